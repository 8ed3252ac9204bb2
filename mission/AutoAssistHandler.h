#pragma once
// The aim assist on/off toggle of the options screen and the mission HUD. The choice is kept under
// "AutoAssist" and published in `canUseAutoAssist`, which the game reads wherever the aid works.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/input/InputCodes.h"

class GameObject;

class AutoAssistHandler : public Component {
 public:
  static inline AutoAssistHandler* instance = nullptr;  // the toggle of the loaded scene
  static inline bool canUseAutoAssist = true;  // on until a toggle starts and reads the store
  static constexpr Key kShortcutKey = Key::B;       // flips the HUD's toggle in play
  static constexpr const char* kShortcutName = "B";
  Ref<GameObject> onImg;                            // shown while the aid is on
  Ref<GameObject> offImg;                           // shown while it is off

  AutoAssistHandler();

  void UpdateButtonState() const;
  void ChangeState();

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
};
