#pragma once
// The auto-fire on/off toggle of the options screen and the mission HUD. The choice is kept under
// "AutoShoot" and published in `canUseAutoShoot`, which the game reads wherever the aid works.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/input/InputCodes.h"

class GameObject;

class AutoShootController : public Component {
 public:
  static inline AutoShootController* instance = nullptr;  // the toggle of the loaded scene
  static inline bool canUseAutoShoot = true;  // on until a toggle starts and reads the store
  static constexpr Key kShortcutKey = Key::N;       // flips the HUD's toggle in play
  static constexpr const char* kShortcutName = "N";
  Ref<GameObject> onImg;                            // shown while the aid is on
  Ref<GameObject> offImg;                           // shown while it is off

  AutoShootController();

  void UpdateButtonState() const;
  void ChangeState();

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
};
