/*
 * Renders layers additively into a caller's float buffer: Silence sizes it, Render adds layers,
 * AddEcho feeds the mix back into itself, and Finish filters, fades and levels it last. All
 * randomness comes from one generator state, so the same seed and the same calls in the same order
 * give the same samples.
 */
#include "platform/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/AudioClip.h"
#include "platform/audio/Biquad.h"
#include "platform/audio/SoundLayer.h"
#include "platform/engine/PortableMath.h"

namespace {

constexpr float kRate = static_cast<float>(AudioClip::kSampleRate);
constexpr int kRetuneEvery = 16;  // samples between filter retunes during a sweep

// Negative times count as 0.
int ToSamples(float seconds) {
  return static_cast<int>(std::lround(std::max(seconds, 0.0f) * kRate));
}

// Exponential sweep, which the ear hears as a steady glide.
float Sweep(float from, float to, float t) {
  // A ratio needs both ends positive; otherwise the sweep is linear. From 70 to 24 Hz the halfway
  // point is about 41 Hz, against 47 on a straight line.
  if (from <= 0.0f || to <= 0.0f) return from + (to - from) * t;
  return from * Portable::Pow(to / from, t);
}

// An attack of 0 never reaches the division, since t starts at 0. Release and tremolo multiply on
// top of attack or decay: at depth 0.5 the level swings between 0.5 and 1.
float Envelope(const SoundLayer& layer, float t) {
  float level = 1.0f;
  if (t < layer.attack) {
    level = t / layer.attack;
  } else if (layer.decay > 0.0f) {
    level = Portable::Exp(-(t - layer.attack) / layer.decay);
  }
  const float untilEnd = layer.length - t;
  if (layer.release > 0.0f && untilEnd < layer.release) level *= std::max(untilEnd, 0.0f) / layer.release;
  if (layer.tremoloDepth > 0.0f) {
    const float wobble = 0.5f * (1.0f + Portable::Sin(2.0f * std::numbers::pi_v<float> * layer.tremoloHz * t));
    level *= 1.0f - layer.tremoloDepth * wobble;
  }
  return level;
}

}  // namespace

// Zero would stick, as xorshift maps it to itself and the noise would be constant.
SoundSynth::SoundSynth(uint32_t seed) : state_(seed == 0 ? 0x9E3779B9u : seed) {}

SoundSynth SoundSynth::Mute() {
  SoundSynth synth(0);
  synth.muted_ = true;
  return synth;
}

std::vector<float> SoundSynth::Silence(float seconds) {
  return std::vector<float>(static_cast<size_t>(ToSamples(seconds)), 0.0f);
}

// Xorshift scaled to -1..1; a state of 2^31 gives 0.
float SoundSynth::Noise() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_) / 2147483648.0f - 1.0f;
}

float SoundSynth::Source(const SoundLayer& layer, float hz, double& phase) {
  switch (layer.wave) {
    case Wave::Noise:
      return Noise();
    case Wave::Crackle:
      // The first draw, mapped to 0..1, fires with probability hz / kRate, so about hz clicks a
      // second. A second draw sets the click's height and sign.
      return (Noise() * 0.5f + 0.5f) < hz / kRate ? Noise() : 0.0f;
    case Wave::Sine:
    case Wave::Saw:
      break;
  }
  // Accumulating phase keeps the wave continuous while the pitch moves.
  phase += hz / kRate;
  phase -= std::floor(phase);
  if (layer.wave == Wave::Sine) return static_cast<float>(Portable::Sin(2.0 * std::numbers::pi * phase));
  return static_cast<float>(2.0 * phase - 1.0);
}

void SoundSynth::Render(const SoundLayer& layer, std::vector<float>& samples) {
  if (muted_) return;
  const int first = ToSamples(layer.start);
  const int count = ToSamples(layer.length);
  if (count <= 0) return;
  // At least one band, so bands[0] exists without formants.
  std::vector<Biquad> bands(std::max<size_t>(layer.formants.size(), 1));
  double phase = 0.0;
  float wander = 0.0f;  // slow drift, about 10 Hz wide; times 60 it swings by about one
  for (int i = 0; i < count; ++i) {
    const size_t at = static_cast<size_t>(first + i);
    // Layers past the buffer's end are cut, never extending it.
    if (at >= samples.size()) break;
    const float t = static_cast<float>(i) / kRate;
    const float along = static_cast<float>(i) / static_cast<float>(count);
    if (i % kRetuneEvery == 0) {
      if (layer.formants.empty()) {
        bands[0].Tune(layer.filter, Sweep(layer.cutoffFrom, layer.cutoffTo, along), layer.resonance, kRate);
      } else {
        for (size_t b = 0; b < bands.size(); ++b)
          bands[b].Tune(FilterKind::BandPass, layer.formants[b].hz, layer.resonance, kRate);
      }
    }
    // Drawn even without jitter, so any layer's length affects the noise of the layers after it.
    wander += (Noise() - wander) * 0.0015f;  // a one-pole walk, a few hertz wide
    const float hz = Sweep(layer.pitchFrom, layer.pitchTo, along) * (1.0f + layer.jitter * wander * 60.0f);
    const float raw = Source(layer, std::max(hz, 0.0f), phase);
    float shaped = 0.0f;
    if (layer.formants.empty()) {
      shaped = bands[0].Process(raw);
    } else {
      for (size_t b = 0; b < bands.size(); ++b) shaped += layer.formants[b].gain * bands[b].Process(raw);
    }
    samples[at] += layer.gain * Envelope(layer, t) * shaped;
  }
}

void SoundSynth::AddEcho(std::vector<float>& samples, float delaySeconds, float feedback, float lowpassHz) {
  const size_t delay = static_cast<size_t>(ToSamples(delaySeconds));
  // A zero delay would feed each sample into itself.
  if (muted_ || delay == 0 || delay >= samples.size()) return;
  Biquad dull;
  dull.Tune(FilterKind::LowPass, lowpassHz, 0.707f, kRate);
  const float keep = std::clamp(feedback, 0.0f, 0.95f);  // at 1 or more it would never die away
  // Reads samples already echoed, so reflections repeat, each quieter and duller.
  for (size_t i = delay; i < samples.size(); ++i) samples[i] += keep * dull.Process(samples[i - delay]);
}

void SoundSynth::Finish(std::vector<float>& samples, float peak) {
  Biquad rumble;
  rumble.Tune(FilterKind::HighPass, 25.0f, 0.707f, kRate);
  for (float& s : samples) s = rumble.Process(s);
  const size_t fade = std::min(samples.size(), static_cast<size_t>(ToSamples(0.01f)));
  // The last sample is multiplied by 0, so the clip ends on silence.
  for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
  float loudest = 0.0f;
  for (const float s : samples) loudest = std::max(loudest, std::fabs(s));
  // A silent or empty buffer would divide by zero below.
  if (loudest <= 0.0f) return;
  // Measured after filter and fade, both of which change the peak.
  const float scale = std::clamp(peak, 0.0f, 1.0f) / loudest;
  for (float& s : samples) s *= scale;
}
