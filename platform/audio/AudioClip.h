#pragma once
// A sound ready to play: mono 16-bit samples at 44.1 kHz under a name. Clips are made once
// (the effect bank builds them at start, in floats) and shared read-only by every source that
// plays them. They are kept as the 16-bit samples the audio device is handed: half the memory
// of floats, and nothing to convert when a clip first plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;  // every clip, so the mixer never resamples
  static constexpr float kFullScale = 32767.0f;  // the 16-bit sample of a float 1.0

  // Samples outside [-1, 1] are clamped and NaN or infinite ones silenced, with one error line:
  // a bad generator must not blow up the mixer or the player's ears.
  AudioClip(std::string name, std::vector<float> samples);
  // `sampleCount` samples of silence: a sound's length without the sound.
  static std::shared_ptr<const AudioClip> Silence(std::string name, size_t sampleCount);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& pcm() const { return pcm_; }
  std::vector<float> samples() const;  // the samples back in [-1, 1], a copy for measuring
  int sampleCount() const { return static_cast<int>(pcm_.size()); }
  float length() const { return static_cast<float>(pcm_.size()) / kSampleRate; }  // seconds
  float Peak() const;  // largest absolute sample, in [0, 1]

 private:
  AudioClip() = default;

  std::string name_;           // how scenes and logs refer to it
  std::vector<int16_t> pcm_;   // mono, -32767 to 32767
};
