#pragma once
// One ingredient of a synthesised effect: a source (noise, an oscillator, crackle), shaped by
// an envelope and a swept filter, placed at a time in the clip. Every field has a sensible
// default, so a recipe names only what makes its sound.
#include <vector>

#include "platform/audio/Biquad.h"

enum class Wave {
  Noise,    // white noise: cracks, blasts, hiss
  Sine,     // pure tone: thumps, rings, beeps
  Saw,      // buzzy tone: voices and growls through formants
  Crackle,  // sparse random clicks: debris, fizz; `pitchFrom` is clicks per second
};

// A resonance of the vocal tract: a voice is a buzz through a few of these.
struct Formant {
  float hz = 500.0f;   // centre frequency
  float gain = 1.0f;   // relative level
};

struct SoundLayer {
  Wave wave = Wave::Noise;       // the source
  float start = 0.0f;            // seconds into the clip where it begins
  float length = 0.1f;           // seconds it lasts
  float gain = 1.0f;             // level against the other layers
  float pitchFrom = 220.0f;      // oscillator Hz at the start (Crackle: clicks per second)
  float pitchTo = 220.0f;        // oscillator Hz at the end, swept exponentially
  float jitter = 0.0f;           // slow random pitch wander, as a fraction of the pitch
  float attack = 0.001f;         // seconds from silence to full level
  float decay = 0.0f;            // seconds for the level to fall to 1/e after the attack; 0 holds
  float release = 0.005f;        // seconds of linear fade at the end, so nothing clicks
  float tremoloHz = 0.0f;        // rate of level wobble (growls, cries)
  float tremoloDepth = 0.0f;     // 0 none, 1 down to silence
  FilterKind filter = FilterKind::None;  // shapes the source (ignored when formants are set)
  float cutoffFrom = 1000.0f;    // filter Hz at the start
  float cutoffTo = 1000.0f;      // filter Hz at the end, swept exponentially
  float resonance = 0.707f;      // filter Q
  std::vector<Formant> formants{};  // band-passes in parallel at Q `resonance`, instead of `filter`
};
