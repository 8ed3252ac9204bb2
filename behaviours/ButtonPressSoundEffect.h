#pragma once
// Gives a button its click: when the button on the same object is tapped, the process's sound
// pool plays the click sound. The sound pool lives with the mission code, above this folder, so
// it puts itself in `soundPool` while it is the live one and takes itself out when it goes.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/kit/KitHook.h"

class AudioClip;
class AudioSource;
class UiButton;

class ButtonPressSoundEffect : public Component {
 public:
  std::shared_ptr<const AudioClip> audioClip;  // the click; none plays nothing
  Ref<AudioSource> audioSource;                // kept for the scene; the sound pool plays the click
  // The live sound pool's PlaySound; empty while there is none.
  static inline KitHook<void(std::shared_ptr<const AudioClip> clip)> soundPool;

  void PlaySoundOnButtonPress() const;

  void OnEnabled() override;
  void OnDestroyed() override;

 private:
  Ref<UiButton> button_;   // the button listened to
  ListenerId listener_;    // one registration however often the object is switched on
};
