#pragma once
// The silent mixer: keeps the books a real one would (which voices play, where, how loud, how
// far through their clip) without making a sound. Headless runs use it, and tests read it to
// see what the game played.
#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"

// One voice as the null mixer saw it.
struct PlayedSound {
  std::string clip;          // the clip's name
  float volume = 1.0f;       // as last set
  float pitch = 1.0f;        // as last set
  bool loop = false;         // as last set
  bool spatial = false;      // 3-D when true
  glm::vec3 position{0.0f};  // world position (3-D only), as last set
};

class NullAudioBackend : public AudioBackend {
 public:
  VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceSettings& settings) override;
  void Update(VoiceId voice, const VoiceSettings& settings) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  VoiceState State(VoiceId voice) const override;
  void SetListener(const glm::vec3& position, const glm::vec3& forward, const glm::vec3& up) override;
  void SetListenerVolume(float volume) override { listenerVolume_ = volume; }
  void Advance(float realSeconds) override;  // voices run on, non-looping ones end

  const std::vector<PlayedSound>& started() const { return started_; }  // every Start, as started
  std::vector<PlayedSound> Sounding() const;  // playing or paused now, with current settings
  int PlayingCount() const;                   // playing now, paused ones not counted
  void ClearStarted() { started_.clear(); }
  float listenerVolume() const { return listenerVolume_; }
  glm::vec3 listenerPosition() const { return listenerPosition_; }
  glm::vec3 listenerForward() const { return listenerForward_; }

 private:
  struct Voice {
    VoiceId id;               // what callers hold
    std::string clip;         // name, for the books
    float length;             // seconds of the clip
    VoiceSettings settings;   // as last set
    float played = 0.0f;      // seconds of the clip played so far
    bool paused = false;      // held by Pause
  };
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  static PlayedSound Describe(const std::string& clip, const VoiceSettings& settings);

  std::vector<Voice> voices_;                // playing or paused
  std::vector<PlayedSound> started_;         // history of Start calls
  VoiceId nextId_ = 1;                       // ids are never reused
  float listenerVolume_ = 1.0f;              // as last set
  glm::vec3 listenerPosition_{0.0f};         // as last set
  glm::vec3 listenerForward_{0.0f, 0.0f, -1.0f};  // as last set
};
