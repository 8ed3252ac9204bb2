#pragma once
// Plays clips from an object: one main voice (Play, Pause, UnPause, Stop) and any number of
// overlapping one-shots (PlayOneShot) that share its volume, pitch and place. A 3-D source is
// heard where its object is and follows it; a 2-D one is heard in the head. Only a source that
// is enabled on an active object plays; disabling it stops everything it plays.
#include <memory>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  static constexpr int kMaxOneShots = 8;  // a ninth overlapping one-shot cuts off the oldest

  std::shared_ptr<const AudioClip> clip;  // what Play plays
  float volume = 1.0f;                    // 0..1; changes reach playing voices at frame end
  float pitch = 1.0f;                     // playback speed; 1 plays the clip as made
  bool loop = false;                      // the main voice starts over at the end
  bool spatial = false;                   // 3-D at this object's position, else 2-D
  float minDistance = 1.0f;               // 3-D: full volume up to here, metres
  float maxDistance = 500.0f;             // 3-D: no quieter beyond here, metres
  bool playOnEnable = false;              // pooled objects start their clip when activated

  ~AudioSource() override;

  // From the start; on a paused source it carries on where it was paused instead.
  void Play();
  // Over whatever already plays, at `volume` times `volumeScale`; never loops.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Pause();    // holds every voice where it is
  void UnPause();  // lets held voices carry on
  void Stop();     // ends every voice, the one-shots too
  bool isPlaying() const;  // any voice audible now; false while paused
  bool isPaused() const { return paused_; }

  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class AudioSystem;
  struct OneShot {
    VoiceId voice;      // in the mixer
    float volumeScale;  // relative to `volume`
  };
  void Push();  // settings and position to the mixer, forgetting voices that ended
  void Detach() { system_ = nullptr; voice_ = 0; oneShots_.clear(); }
  VoiceSettings Settings(float volumeScale, bool looping) const;
  AudioBackend* mixer() const;
  void Attach();
  bool CanPlay();

  AudioSystem* system_ = nullptr;  // while enabled and the system lives
  VoiceId voice_ = 0;              // the main voice; 0 when none
  std::vector<OneShot> oneShots_;  // one-shots that may still sound
  bool paused_ = false;            // Pause holds the voices until UnPause, Play or Stop
  bool warned_ = false;            // a refused Play was logged once already
};
