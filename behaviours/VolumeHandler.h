#pragma once
// The sound on/off toggle of the options screen. It keeps the choice in the saved-state store
// under "Volume" and publishes it in `volumeEnabled`; the sound pool reads the flag every frame
// and sets the game's master volume from it. Every mission's environment places one without
// images, so a saved "sound off" holds there too; it sets the master volume itself when it
// starts and on each change, so even a scene's first frame is silent.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class GameObject;

class VolumeHandler : public Component {
 public:
  static inline VolumeHandler* instance = nullptr;  // the toggle of the loaded scene
  static inline bool volumeEnabled = true;          // sound on; true until a toggle starts and reads the store
  Ref<GameObject> onImg;                            // shown while sound is on
  Ref<GameObject> offImg;                           // shown while sound is off

  VolumeHandler();

  void UpdateButtonState() const;
  void ChangeState();
  void ApplyToListener() const;  // the master volume from `volumeEnabled`

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;
};
