#pragma once
// Renders sound layers into sample buffers and finishes them (echo, DC removal, fade, peak
// level). It carries its own seeded noise, so an effect comes out the same on every run and
// making the bank never disturbs the game's random numbers.
#include <cstdint>
#include <vector>

struct SoundLayer;

class SoundSynth {
 public:
  explicit SoundSynth(uint32_t seed);
  // A synth that renders nothing: a recipe run through it makes a silent buffer exactly as long
  // as the sound, for a mixer that reads only how long each clip plays.
  static SoundSynth Mute();

  static std::vector<float> Silence(float seconds);
  // Adds the layer into `samples`; the part that falls past the end is dropped.
  void Render(const SoundLayer& layer, std::vector<float>& samples);

  // Repeats of the sound `delaySeconds` apart, each `feedback` as loud and duller than the last.
  void AddEcho(std::vector<float>& samples, float delaySeconds, float feedback, float lowpassHz);
  // Takes out the DC and sub-audible rumble the layers leave, fades the tail to silence and
  // scales the loudest sample to `peak`.
  static void Finish(std::vector<float>& samples, float peak);

 private:
  float Noise();  // white, in [-1, 1]
  float Source(const SoundLayer& layer, float hz, double& phase);

  uint32_t state_;     // xorshift state; never 0
  bool muted_ = false;  // renders nothing (Mute)
};
