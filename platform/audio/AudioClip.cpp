/*
 * Converts float samples to 16-bit once, at construction, and derives the float copy and the peak
 * from them with the same scale.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/engine/Log.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples) : name_(std::move(name)) {
  int repaired = 0;
  pcm_.reserve(samples.size());
  for (float s : samples) {
    // Tested first because NaN fails both comparisons below and would reach lround.
    if (!std::isfinite(s)) {
      s = 0.0f;
      ++repaired;
    } else if (s > 1.0f || s < -1.0f) {
      s = std::clamp(s, -1.0f, 1.0f);
      ++repaired;
    }
    // Halves round away from zero: 0.5 times 32767 is 16383.5, stored as 16384. After the clamp
    // the result fits int16_t.
    pcm_.push_back(static_cast<int16_t>(std::lround(s * kFullScale)));
  }
  if (repaired > 0)
    Log::Error("Sound clip \"" + name_ + "\" had " + std::to_string(repaired) +
               " samples out of range; they were clamped or silenced");
}

std::shared_ptr<const AudioClip> AudioClip::Silence(std::string name, size_t sampleCount) {
  // The default constructor is private, so make_shared could not reach it.
  std::shared_ptr<AudioClip> clip(new AudioClip);
  clip->name_ = std::move(name);
  clip->pcm_.assign(sampleCount, 0);
  return clip;
}

std::vector<float> AudioClip::samples() const {
  std::vector<float> out(pcm_.size());
  std::transform(pcm_.begin(), pcm_.end(), out.begin(), [](int16_t s) { return static_cast<float>(s) / kFullScale; });
  return out;
}

float AudioClip::Peak() const {
  int peak = 0;
  for (const int16_t s : pcm_) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return static_cast<float>(peak) / kFullScale;
}
