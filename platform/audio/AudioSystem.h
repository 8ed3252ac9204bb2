#pragma once
// Owns the mixer for the world. At the end of every frame it places the listener at the active
// listener's pose, applies the global listener volume (the game's sound setting), hands every
// playing source's settings and position to the mixer, and lets the mixer's clock run on.
#include <memory>
#include <vector>

#include "platform/engine/Handle.h"
#include "platform/engine/WorldSystem.h"

class AudioBackend;
class AudioListener;
class AudioSource;
class SoundBank;

class AudioSystem : public WorldSystem {
 public:
  // Plays `bank` (the shared one when null), which outlives the system.
  explicit AudioSystem(std::unique_ptr<AudioBackend> backend, const SoundBank* bank = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // OpenAL on the default device; without one the game runs silent with one information line.
  static std::unique_ptr<AudioSystem> WithDevice();
  // The null mixer: tests, which may read the samples the game plays.
  static std::unique_ptr<AudioSystem> Silent();
  // The null mixer with the silent bank: a run nobody hears (headless), where only which clip
  // plays and for how long counts, so the samples are never made.
  static std::unique_ptr<AudioSystem> Unheard();

  AudioBackend& backend() const { return *backend_; }
  const SoundBank& bank() const;  // the synthesised effects (or their silent copy), made once a process on first use

  // 0 silences everything, 1 is full volume; reaches the mixer at the end of this frame.
  void SetListenerVolume(float volume);
  float listenerVolume() const { return listenerVolume_; }
  // The most recently enabled listener that is still enabled; none keeps the last pose.
  AudioListener* activeListener() const;

  void EndOfFrame(World& world) override;

 private:
  friend class AudioSource;
  friend class AudioListener;
  void Add(AudioSource& source);
  void Remove(const AudioSource& source);
  void Add(AudioListener& listener);
  void Remove(const AudioListener& listener);

  std::unique_ptr<AudioBackend> backend_;   // the mixer, real or null
  const SoundBank* bank_;                   // what it plays; null for the shared bank
  std::vector<Ref<AudioSource>> sources_;   // enabled sources, in enabling order
  std::vector<Ref<AudioListener>> listeners_; // enabled listeners; the last one hears
  float listenerVolume_ = 1.0f;             // the global volume, 0..1
};
