#pragma once
// What the sound components need from a mixer: start a voice for a clip, change it while it
// plays, pause, resume, stop, ask its state, and place the listener. OpenAL plays for real;
// the null backend only keeps books, for headless runs and tests.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>

class AudioClip;

using VoiceId = uint64_t;  // 0 is never a voice; ids are not reused, so a stale one is harmless

enum class VoiceState { Stopped, Playing, Paused };

struct VoiceSettings {
  float volume = 1.0f;         // gain of this voice, 0..1
  float pitch = 1.0f;          // playback speed; 1 plays as made, 2 an octave up and twice as fast
  bool loop = false;           // start over at the end instead of stopping
  bool spatial = false;        // 3-D: placed at `position`; 2-D: heard in the head at full volume
  glm::vec3 position{0.0f};    // world position in metres (3-D only)
  float minDistance = 1.0f;    // full volume up to this distance
  float maxDistance = 500.0f;  // beyond this it gets no quieter (sniper range)
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Returns 0 when nothing could start (no clip, an empty clip).
  virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) = 0;
  virtual void Update(VoiceId voice, const VoiceSettings& settings) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;  // only a paused voice
  virtual void Stop(VoiceId voice) = 0;
  virtual VoiceState State(VoiceId voice) const = 0;  // Stopped for unknown or finished voices

  // Forward and up are world directions; the listener hears along forward.
  virtual void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) = 0;
  virtual void SetListenerVolume(float volume) = 0;  // 0..1 over everything

  // Once per frame after every voice was updated; a real mixer runs on its own clock.
  virtual void Advance(float /*realSeconds*/) {}
};
