#pragma once
// A sound ready to play: mono float samples at 44.1 kHz under a name. Clips are made once
// (the effect bank builds them at start) and shared read-only by every source that plays them.
#include <string>
#include <vector>

class AudioClip {
 public:
  static constexpr int kSampleRate = 44100;  // every clip, so the mixer never resamples

  // Samples outside [-1, 1] are clamped and NaN or infinite ones silenced, with one error line:
  // a bad generator must not blow up the mixer or the player's ears.
  AudioClip(std::string name, std::vector<float> samples);

  const std::string& name() const { return name_; }
  const std::vector<float>& samples() const { return samples_; }
  int sampleCount() const { return static_cast<int>(samples_.size()); }
  float length() const { return static_cast<float>(samples_.size()) / kSampleRate; }  // seconds
  float Peak() const;  // largest absolute sample

 private:
  std::string name_;           // how scenes and logs refer to it
  std::vector<float> samples_; // mono, in [-1, 1]
};
