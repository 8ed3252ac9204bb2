#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)) {
  int repaired = 0;
  for (float& s : samples_) {
    if (!std::isfinite(s)) {
      s = 0.0f;
      ++repaired;
    } else if (s > 1.0f || s < -1.0f) {
      s = std::clamp(s, -1.0f, 1.0f);
      ++repaired;
    }
  }
  if (repaired > 0)
    Log::Error("Sound clip \"" + name_ + "\" had " + std::to_string(repaired) +
               " samples out of range; they were clamped or silenced");
}

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (const float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}
