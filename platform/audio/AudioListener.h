#pragma once
// Marks the object whose ears the player hears through, usually the main camera. When several
// are enabled, the one enabled last hears; its pose reaches the mixer at the end of each frame.
#include "platform/engine/Component.h"

class AudioSystem;

class AudioListener : public Component {
 public:
  ~AudioListener() override;

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AudioSystem;
  void Detach() { system_ = nullptr; }

  AudioSystem* system_ = nullptr;  // while enabled and the system lives
};
