#pragma once
// The process's sound pool: plays interface sounds (button clicks) on a small ring of sources,
// and once a frame applies the sound setting to everything the game plays. The first one made
// stays for the whole run; one in a later scene removes itself and leaves the first in charge.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class AudioClip;
class AudioListener;
class AudioSource;

class SoundsManager : public Component {
 public:
  std::vector<Ref<AudioSource>> pooledAudioSources;  // the ring; at least one
  int32_t currentPooledSource = 0;                   // plays so far; picks the next source
  Ref<AudioListener> audioListener;                  // kept for the scene; nothing reads it
  static inline SoundsManager* instance = nullptr;   // the live sound pool

  void PlaySound(std::shared_ptr<const AudioClip> clipToPlay);

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;
};
