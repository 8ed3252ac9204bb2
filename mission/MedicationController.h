#pragma once
// The medical-kit button of the mission HUD: shows the kits left, heals the player by a fixed
// amount per tap, then locks itself for 3 s of game time while its filler drains. The mission's
// stock is the scene's base count plus the stock bought or won in the menu, which a use never
// lowers. A mission with no kits shows the button locked from the start.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/engine/Routine.h"
#include "platform/input/InputCodes.h"

class PlayerController;
class UiButton;
class UiImage;
class UiText;

class MedicationController : public Component {
 public:
  static constexpr float kCooldownSeconds = 3.0f;
  static constexpr Key kShortcutKey = Key::F;              // a desktop player heals without the mouse
  static constexpr PadButton kShortcutPad = PadButton::DPadUp;
  static constexpr const char* kShortcutName = "F";

  Ref<PlayerController> fpsPlayer;     // its hit points are raised
  Ref<UiImage> fillerImage;            // cooldown indicator, fill 1 -> 0
  Ref<UiText> totalMedics;             // shows currentMedics
  int32_t currentMedics = 2;           // kits left in this mission
  SceneNotification<> onSuccessfulTake;  // raised on every use
  float healthGain = 40.0f;            // hit points per use
  Ref<UiButton> buttonComponent;       // the button on this object, taken when started
  Ref<UiImage> imageComponent;         // no behaviour

  void UseMedicKit();

  void OnStarted() override;

 private:
  Routine startMedicSuquence();
  void ShowCount();
  void SetInteractable(bool interactable);
};
