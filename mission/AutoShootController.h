#pragma once
// The auto-fire on/off toggle of the options screen and the mission HUD. The choice is kept under
// "AutoShoot" and published in `canUseAutoShoot`, which the game reads wherever the aid works.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class GameObject;

class AutoShootController : public Component {
 public:
  static inline AutoShootController* instance = nullptr;  // the toggle of the loaded scene
  static inline bool canUseAutoShoot = true;  // on until a toggle starts and reads the store
  Ref<GameObject> onImg;                            // shown while the aid is on
  Ref<GameObject> offImg;                           // shown while it is off

  AutoShootController();

  void UpdateButtonState() const;
  void ChangeState();

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
};
