/*
 * Turns a table of named recipes into finished clips. A recipe lays noise, tones and clicks over a
 * silent buffer of fixed length, then MakeClip levels the result to the recipe's peak and wraps it
 * as an immutable AudioClip. A clip's position in kRecipes is both its slot in the bank and the
 * source of its noise seed, so the serial constructor and the threaded SharedMaking arrive at the
 * same samples. Silent runs the same recipes through a muted synth, which keeps names, order and
 * lengths without the cost of rendering.
 */
#include "platform/audio/SoundBank.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <iterator>
#include <mutex>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundLayer.h"
#include "platform/audio/SoundSynth.h"
#include "platform/engine/Log.h"

namespace {

using Samples = std::vector<float>;

// What sets one gun apart from another: how sharp the crack, how deep the boom, how long the
// report rolls on. Bigger calibres push everything lower and longer.
struct GunVoice {
  // The Shot functions fill these fields by position and all are floats, so moving or inserting a
  // field shifts the values after it without a compile error.
  float length;        // seconds of the whole clip
  float crackHz;       // high-pass of the supersonic crack
  float crackDecay;    // seconds for the crack to fall to 1/e
  float bodyHz;        // low-pass the muzzle blast starts at
  float bodyDecay;     // seconds for the blast to fall to 1/e
  float thumpHz;       // pitch the chest thump starts at
  float thumpDecay;    // seconds for the thump to fall to 1/e
  float tailDecay;     // seconds for the rolling report to fall to 1/e
  float echoDelay;     // seconds to the first reflection
  float echoFeedback;  // how loud each reflection is against the one before
};

// Four layers are summed, then echoed. Two of them scale with the clip: for the 0.8 s shotgun the
// blast lasts 0.48 s, and the tail runs from 0.015 s to the end, fading over its last 0.24 s. The
// length has to stay above 0.015 s for the tail to exist.
Samples Gunshot(SoundSynth& synth, const GunVoice& g) {
  Samples out = SoundSynth::Silence(g.length);
  synth.Render({.length = 0.08f, .gain = 1.0f, .attack = 0.0004f, .decay = g.crackDecay,
                .filter = FilterKind::HighPass, .cutoffFrom = g.crackHz, .cutoffTo = g.crackHz}, out);
  synth.Render({.length = g.length * 0.6f, .gain = 0.9f, .attack = 0.0008f, .decay = g.bodyDecay,
                .filter = FilterKind::LowPass, .cutoffFrom = g.bodyHz, .cutoffTo = 300.0f}, out);
  // The pitch falls to 35% of its start, 170 Hz to 59.5 Hz for the pistol. The 0.35 s window is
  // the same for every gun, so a shorter clip would cut the thump off.
  synth.Render({.wave = Wave::Sine, .length = 0.35f, .gain = 0.8f, .pitchFrom = g.thumpHz,
                .pitchTo = g.thumpHz * 0.35f, .attack = 0.001f, .decay = g.thumpDecay}, out);
  synth.Render({.start = 0.015f, .length = g.length - 0.015f, .gain = 0.22f, .attack = 0.01f,
                .decay = g.tailDecay, .release = g.length * 0.3f, .filter = FilterKind::LowPass,
                .cutoffFrom = 900.0f, .cutoffTo = 180.0f}, out);
  // Comes after the layers because the echo copies what is already in the buffer. Reflections past
  // the end of the clip are dropped.
  synth.AddEcho(out, g.echoDelay, g.echoFeedback, 1200.0f);
  return out;
}

// A small hard mechanical click: latches, triggers, magazine catches.
void Click(SoundSynth& synth, Samples& out, float at, float hz, float gain) {
  // Render adds into the buffer and never grows it, so the clip needs 0.04 s of room after `at` to
  // hold the whole click.
  synth.Render({.start = at, .length = 0.04f, .gain = gain, .attack = 0.0002f, .decay = 0.005f,
                .filter = FilterKind::BandPass, .cutoffFrom = hz, .cutoffTo = hz, .resonance = 3.0f}, out);
  // A quarter-level tone half as high again as the noise band: a 3000 Hz click gets a 4500 Hz
  // tone.
  synth.Render({.wave = Wave::Sine, .start = at, .length = 0.03f, .gain = gain * 0.25f, .pitchFrom = hz * 1.5f,
                .pitchTo = hz * 1.5f, .attack = 0.0005f, .decay = 0.008f}, out);
}

// Reflections every 0.11 s fit four times into 0.45 s, each at a fifth of the one before or less.
Samples ShotPistol(SoundSynth& s) {
  return Gunshot(s, {0.45f, 2500.0f, 0.010f, 5000.0f, 0.035f, 170.0f, 0.045f, 0.09f, 0.11f, 0.20f});
}
Samples ShotAssaultRifle(SoundSynth& s) {
  return Gunshot(s, {0.5f, 2000.0f, 0.012f, 6000.0f, 0.045f, 140.0f, 0.05f, 0.11f, 0.13f, 0.25f});
}
// The lowest crack and the slowest blast decay of the four guns.
Samples ShotShotgun(SoundSynth& s) {
  return Gunshot(s, {0.8f, 1200.0f, 0.016f, 3500.0f, 0.09f, 110.0f, 0.08f, 0.18f, 0.16f, 0.3f});
}
// The 1.6 s length leaves room for five reflections 0.27 s apart, the first at 0.4 of the shot and
// the second at 0.16, before the low-pass dulls them further.
Samples ShotSniperRifle(SoundSynth& s) {
  return Gunshot(s, {1.6f, 1800.0f, 0.014f, 4500.0f, 0.08f, 95.0f, 0.09f, 0.35f, 0.27f, 0.4f});
}

// Some moments are built from two calls that share a start time: the seating click and its thud at
// 0.45 s, the bolt click and its ring at 0.82 s. Move them together. The ring ends at 0.94 s,
// inside the one-second buffer.
Samples Reload(SoundSynth& s) {
  Samples out = SoundSynth::Silence(1.0f);
  Click(s, out, 0.05f, 3000.0f, 0.8f);  // magazine catch
  s.Render({.start = 0.1f, .length = 0.15f, .gain = 0.25f, .attack = 0.04f, .decay = 0.05f,
            .filter = FilterKind::BandPass, .cutoffFrom = 1800.0f, .cutoffTo = 1100.0f, .resonance = 1.2f}, out);
  Click(s, out, 0.45f, 2200.0f, 1.0f);  // magazine seated
  s.Render({.start = 0.45f, .length = 0.08f, .gain = 0.6f, .attack = 0.001f, .decay = 0.015f,
            .filter = FilterKind::LowPass, .cutoffFrom = 500.0f, .cutoffTo = 300.0f}, out);
  Click(s, out, 0.70f, 3500.0f, 0.7f);  // bolt back
  Click(s, out, 0.82f, 2500.0f, 1.0f);  // bolt home
  s.Render({.wave = Wave::Sine, .start = 0.82f, .length = 0.12f, .gain = 0.15f, .pitchFrom = 1850.0f,
            .pitchTo = 1850.0f, .attack = 0.001f, .decay = 0.03f}, out);
  return out;
}

// The second click begins while the 40 ms first one is in its last 5 ms, so the pair runs together
// as one action.
Samples DryFire(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.15f);
  Click(s, out, 0.0f, 3200.0f, 1.0f);
  Click(s, out, 0.035f, 1800.0f, 0.45f);
  return out;
}

// Both layers are sines without jitter, so the synth's seed has no effect on this clip.
Samples UiClick(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.07f);
  s.Render({.wave = Wave::Sine, .length = 0.06f, .pitchFrom = 1800.0f, .pitchTo = 1500.0f,
            .attack = 0.001f, .decay = 0.012f}, out);
  s.Render({.wave = Wave::Sine, .length = 0.03f, .gain = 0.3f, .pitchFrom = 3600.0f, .pitchTo = 3600.0f,
            .attack = 0.0005f, .decay = 0.006f}, out);
  return out;
}

// The third layer enters 12 ms after the hit, once the first thud has risen, and ends at 0.262 s,
// inside the clip.
Samples ImpactFlesh(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.28f);
  s.Render({.length = 0.2f, .attack = 0.002f, .decay = 0.035f, .filter = FilterKind::LowPass,
            .cutoffFrom = 1000.0f, .cutoffTo = 300.0f}, out);
  s.Render({.wave = Wave::Sine, .length = 0.2f, .gain = 0.8f, .pitchFrom = 120.0f, .pitchTo = 60.0f,
            .attack = 0.002f, .decay = 0.05f}, out);
  s.Render({.start = 0.012f, .length = 0.25f, .gain = 0.6f, .attack = 0.01f, .decay = 0.06f,
            .filter = FilterKind::BandPass, .cutoffFrom = 700.0f, .cutoffTo = 350.0f, .resonance = 2.0f}, out);
  return out;
}

// Hard surfaces share a crack and debris; the band they ring in tells them apart.
Samples HardImpact(SoundSynth& s, float length, float bandHz, float thudHz, float debrisRate) {
  Samples out = SoundSynth::Silence(length);
  s.Render({.length = 0.05f, .attack = 0.0003f, .decay = 0.008f, .filter = FilterKind::HighPass,
            .cutoffFrom = 1500.0f, .cutoffTo = 1500.0f}, out);
  // The band slides down to 70% of where it starts, 2400 Hz to 1680 Hz for concrete.
  s.Render({.length = 0.15f, .gain = 0.9f, .attack = 0.0005f, .decay = 0.025f, .filter = FilterKind::BandPass,
            .cutoffFrom = bandHz, .cutoffTo = bandHz * 0.7f, .resonance = 1.5f}, out);
  s.Render({.wave = Wave::Sine, .length = 0.12f, .gain = 0.35f, .pitchFrom = thudHz, .pitchTo = thudHz * 0.6f,
            .attack = 0.001f, .decay = 0.025f}, out);
  // Debris scales with the clip: at 0.35 s it runs for 0.33 s with a decay of 0.105 s, and
  // concrete's 900 clicks a second thin out to 270. The length must be more than 0.02 s.
  s.Render({.wave = Wave::Crackle, .start = 0.02f, .length = length - 0.02f, .gain = 0.6f, .pitchFrom = debrisRate,
            .pitchTo = debrisRate * 0.3f, .attack = 0.005f, .decay = length * 0.3f,
            .filter = FilterKind::HighPass, .cutoffFrom = 1800.0f, .cutoffTo = 1800.0f}, out);
  return out;
}

// Concrete and stone are equally long, so only the band, the thud pitch and the debris rate
// separate them.
Samples ImpactConcrete(SoundSynth& s) { return HardImpact(s, 0.35f, 2400.0f, 220.0f, 900.0f); }
Samples ImpactStone(SoundSynth& s) { return HardImpact(s, 0.35f, 1600.0f, 180.0f, 600.0f); }

Samples ImpactMetal(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.6f);
  s.Render({.length = 0.03f, .gain = 0.6f, .attack = 0.0002f, .decay = 0.004f, .filter = FilterKind::HighPass,
            .cutoffFrom = 3000.0f, .cutoffTo = 3000.0f}, out);
  // Inharmonic partials, the higher ones dying sooner, are what makes a plate sound like metal.
  const float partials[][3] = {{1250.0f, 0.5f, 0.2f}, {2930.0f, 0.35f, 0.12f}, {4410.0f, 0.25f, 0.08f},
                               {6100.0f, 0.15f, 0.05f}};
  // Each row is frequency, gain and decay. The lowest partial is still at about e^-3, or 5%, when
  // its 0.6 s run out, hence a release of 0.1 s in place of the default 5 ms.
  for (const auto& [hz, gain, decay] : partials)
    s.Render({.wave = Wave::Sine, .length = 0.6f, .gain = gain, .pitchFrom = hz, .pitchTo = hz * 0.995f,
              .attack = 0.0005f, .decay = decay, .release = 0.1f}, out);
  return out;
}

// The tones at 420 and 980 Hz are in no whole-number ratio and die within tens of milliseconds,
// which gives a knock and not a note.
Samples ImpactWood(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.3f);
  s.Render({.length = 0.12f, .attack = 0.0005f, .decay = 0.02f, .filter = FilterKind::BandPass,
            .cutoffFrom = 700.0f, .cutoffTo = 600.0f, .resonance = 2.5f}, out);
  s.Render({.wave = Wave::Sine, .length = 0.25f, .gain = 0.5f, .pitchFrom = 420.0f, .pitchTo = 400.0f,
            .attack = 0.001f, .decay = 0.04f}, out);
  s.Render({.wave = Wave::Sine, .length = 0.15f, .gain = 0.3f, .pitchFrom = 980.0f, .pitchTo = 950.0f,
            .attack = 0.001f, .decay = 0.025f}, out);
  return out;
}

// The grains pass a low-pass here, where HardImpact uses a high-pass, so they sound soft and not
// brittle.
Samples ImpactDirt(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.3f);
  s.Render({.length = 0.25f, .attack = 0.002f, .decay = 0.05f, .filter = FilterKind::LowPass,
            .cutoffFrom = 1500.0f, .cutoffTo = 300.0f}, out);
  s.Render({.wave = Wave::Crackle, .start = 0.01f, .length = 0.28f, .gain = 0.5f, .pitchFrom = 600.0f,
            .pitchTo = 150.0f, .attack = 0.005f, .decay = 0.06f, .filter = FilterKind::LowPass,
            .cutoffFrom = 3000.0f, .cutoffTo = 1500.0f}, out);
  return out;
}

// The level peaks when the 0.2 s attack ends. By then the exponential sweep from 3200 to 700 Hz
// has reached about 1630 Hz, so the loudest moment falls in the middle of the drop.
Samples BulletWhoosh(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.45f);
  // Rising as it comes, falling in pitch as it passes: the ear reads that as a near miss.
  s.Render({.length = 0.45f, .attack = 0.2f, .decay = 0.07f, .release = 0.05f, .filter = FilterKind::BandPass,
            .cutoffFrom = 3200.0f, .cutoffTo = 700.0f, .resonance = 2.5f}, out);
  // Shares the 0.2 s attack so that the hiss peaks together with the main layer.
  s.Render({.length = 0.45f, .gain = 0.15f, .attack = 0.2f, .decay = 0.05f, .filter = FilterKind::HighPass,
            .cutoffFrom = 5000.0f, .cutoffTo = 2000.0f}, out);
  return out;
}

// The sweep ends at 24 Hz, just under the 25 Hz high-pass in Finish, so the very bottom of the
// fall comes out thinned.
Samples SlowmoDrop(SoundSynth& s) {
  Samples out = SoundSynth::Silence(1.8f);
  // The world dropping into slow motion: a sub-bass fall under a dull, far-away thud.
  s.Render({.wave = Wave::Sine, .length = 1.6f, .pitchFrom = 70.0f, .pitchTo = 24.0f, .attack = 0.01f,
            .decay = 0.7f, .release = 0.4f}, out);
  s.Render({.length = 0.9f, .gain = 0.45f, .attack = 0.004f, .decay = 0.25f, .release = 0.3f,
            .filter = FilterKind::LowPass, .cutoffFrom = 900.0f, .cutoffTo = 90.0f}, out);
  s.AddEcho(out, 0.31f, 0.35f, 300.0f);
  return out;
}

Samples BulletTravel(SoundSynth& s) {
  Samples out = SoundSynth::Silence(1.0f);
  // A steady airy whine that loops without a seam: no attack, no tail.
  s.Render({.length = 1.0f, .gain = 0.8f, .attack = 0.0f, .release = 0.0f, .filter = FilterKind::BandPass,
            .cutoffFrom = 1400.0f, .cutoffTo = 1400.0f, .resonance = 3.0f}, out);
  s.Render({.wave = Wave::Sine, .length = 1.0f, .gain = 0.12f, .pitchFrom = 180.0f, .pitchTo = 180.0f,
            .attack = 0.0f, .release = 0.0f}, out);
  return out;
}

// The click starts with the beep and lies well above its 1000 Hz, giving the soft sine a sharp
// onset.
Samples CountdownTick(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.09f);
  s.Render({.wave = Wave::Sine, .length = 0.09f, .pitchFrom = 1000.0f, .pitchTo = 1000.0f,
            .attack = 0.001f, .decay = 0.02f}, out);
  Click(s, out, 0.0f, 4000.0f, 0.4f);
  return out;
}

// The grit is high-passed at 2500 Hz, clear of the thud below 700 Hz, so either can be changed
// without masking the other.
Samples Footstep(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.22f);
  s.Render({.length = 0.15f, .attack = 0.003f, .decay = 0.03f, .filter = FilterKind::LowPass,
            .cutoffFrom = 700.0f, .cutoffTo = 300.0f}, out);
  s.Render({.wave = Wave::Sine, .length = 0.12f, .gain = 0.6f, .pitchFrom = 85.0f, .pitchTo = 50.0f,
            .attack = 0.003f, .decay = 0.03f}, out);
  s.Render({.wave = Wave::Crackle, .start = 0.01f, .length = 0.2f, .gain = 0.3f, .pitchFrom = 900.0f,
            .pitchTo = 200.0f, .attack = 0.005f, .decay = 0.03f, .filter = FilterKind::HighPass,
            .cutoffFrom = 2500.0f, .cutoffTo = 2500.0f}, out);
  return out;
}

// The layers hand over in time: the crack is gone in 40 ms, the blast carries the middle, and the
// slow rumble swells over 0.1 s and lasts until 2.45 s of the 2.5 s buffer.
Samples Explosion(SoundSynth& s) {
  Samples out = SoundSynth::Silence(2.5f);
  s.Render({.length = 0.04f, .gain = 0.8f, .attack = 0.0005f, .decay = 0.015f, .filter = FilterKind::HighPass,
            .cutoffFrom = 1500.0f, .cutoffTo = 1500.0f}, out);
  s.Render({.length = 2.2f, .attack = 0.002f, .decay = 0.45f, .release = 0.6f, .filter = FilterKind::LowPass,
            .cutoffFrom = 3000.0f, .cutoffTo = 150.0f}, out);
  s.Render({.wave = Wave::Sine, .length = 1.5f, .pitchFrom = 60.0f, .pitchTo = 28.0f, .attack = 0.003f,
            .decay = 0.4f, .release = 0.3f}, out);
  // At 80 clicks a second falling to 15, single clicks can stand apart, where the hundreds used
  // for impacts blur into grit.
  s.Render({.wave = Wave::Crackle, .start = 0.05f, .length = 1.8f, .gain = 0.6f, .pitchFrom = 80.0f,
            .pitchTo = 15.0f, .attack = 0.01f, .decay = 0.5f, .release = 0.3f, .filter = FilterKind::LowPass,
            .cutoffFrom = 2500.0f, .cutoffTo = 900.0f}, out);
  s.Render({.start = 0.05f, .length = 2.4f, .gain = 0.35f, .attack = 0.1f, .decay = 0.8f, .release = 0.8f,
            .filter = FilterKind::LowPass, .cutoffFrom = 400.0f, .cutoffTo = 120.0f}, out);
  s.AddEcho(out, 0.23f, 0.3f, 600.0f);
  return out;
}

// The ring starts at 0.07 s and lasts 0.28 s, exactly to the end of the buffer. Lengthening it
// needs a longer buffer too.
Samples GrenadePin(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.35f);
  Click(s, out, 0.0f, 2800.0f, 0.7f);
  s.Render({.start = 0.02f, .length = 0.08f, .gain = 0.3f, .attack = 0.02f, .decay = 0.03f,
            .filter = FilterKind::BandPass, .cutoffFrom = 4500.0f, .cutoffTo = 3500.0f, .resonance = 3.0f}, out);
  s.Render({.wave = Wave::Sine, .start = 0.07f, .length = 0.28f, .gain = 0.35f, .pitchFrom = 3100.0f,
            .pitchTo = 3080.0f, .attack = 0.0005f, .decay = 0.07f, .release = 0.05f}, out);
  s.Render({.wave = Wave::Sine, .start = 0.07f, .length = 0.2f, .gain = 0.2f, .pitchFrom = 5230.0f,
            .pitchTo = 5200.0f, .attack = 0.0005f, .decay = 0.04f}, out);
  return out;
}

// The rustle peaks at 40 ms and is fading by the time the first click lands at 0.12 s.
Samples WeaponSwitch(SoundSynth& s) {
  Samples out = SoundSynth::Silence(0.32f);
  s.Render({.length = 0.15f, .gain = 0.35f, .attack = 0.04f, .decay = 0.05f, .filter = FilterKind::BandPass,
            .cutoffFrom = 1200.0f, .cutoffTo = 900.0f, .resonance = 0.8f}, out);
  Click(s, out, 0.12f, 2600.0f, 0.8f);
  Click(s, out, 0.21f, 1900.0f, 0.5f);
  return out;
}

// With formants set, Render ignores `filter` and uses `resonance` as the Q of each band. Tremolo
// runs on a layer's own time, so two layers that both start at 0 with 7 Hz pulse in step; a
// different start or rate would break that.
Samples ZombieGrowl(SoundSynth& s) {
  Samples out = SoundSynth::Silence(1.6f);
  s.Render({.wave = Wave::Saw, .length = 1.6f, .pitchFrom = 78.0f, .pitchTo = 60.0f, .jitter = 0.06f,
            .attack = 0.15f, .release = 0.35f, .tremoloHz = 7.0f, .tremoloDepth = 0.5f, .resonance = 5.0f,
            .formants = {{450.0f, 1.0f}, {950.0f, 0.6f}, {2500.0f, 0.2f}}}, out);
  s.Render({.length = 1.6f, .gain = 0.25f, .attack = 0.2f, .release = 0.4f, .tremoloHz = 7.0f,
            .tremoloDepth = 0.6f, .filter = FilterKind::BandPass, .cutoffFrom = 700.0f, .cutoffTo = 500.0f,
            .resonance = 1.0f}, out);
  return out;
}

Samples DeathCry(SoundSynth& s) {
  Samples out = SoundSynth::Silence(1.0f);
  s.Render({.wave = Wave::Saw, .length = 1.0f, .pitchFrom = 320.0f, .pitchTo = 140.0f, .jitter = 0.02f,
            .attack = 0.04f, .release = 0.4f, .tremoloHz = 5.5f, .tremoloDepth = 0.25f, .resonance = 6.0f,
            .formants = {{800.0f, 1.0f}, {1200.0f, 0.7f}, {2800.0f, 0.25f}}}, out);
  s.Render({.length = 0.9f, .gain = 0.12f, .attack = 0.05f, .release = 0.4f, .filter = FilterKind::BandPass,
            .cutoffFrom = 1500.0f, .cutoffTo = 900.0f, .resonance = 1.0f}, out);
  return out;
}

// Row order matters beyond lookup: the index seeds the noise, so a row inserted in the middle
// changes the noise of the rows after it, while one added at the end leaves the others as they
// were.
struct Recipe {
  const char* name;                          // what scenes ask for
  float peak;                                // loudest sample after finishing
  // May run on several threads at once, so it must touch nothing but its synth and its own buffer.
  // The returned length must not depend on what was rendered, because MakeSilentClip relies on it.
  std::function<Samples(SoundSynth&)> make;  // the layers
};

// Peaks set the mix: shots and the explosion carry the fight, interface sounds sit well below.
const Recipe kRecipes[] = {
    {"shot_pistol", 0.9f, ShotPistol},
    {"shot_assault_rifle", 0.92f, ShotAssaultRifle},
    {"shot_shotgun", 0.95f, ShotShotgun},
    {"shot_sniper_rifle", 0.98f, ShotSniperRifle},
    {"reload", 0.6f, Reload},
    {"dry_fire", 0.5f, DryFire},
    {"weapon_switch", 0.5f, WeaponSwitch},
    {"click", 0.45f, UiClick},
    {"impact_flesh", 0.75f, ImpactFlesh},
    {"impact_concrete", 0.75f, ImpactConcrete},
    {"impact_stone", 0.75f, ImpactStone},
    {"impact_metal", 0.7f, ImpactMetal},
    {"impact_wood", 0.75f, ImpactWood},
    {"impact_dirt", 0.65f, ImpactDirt},
    {"bullet_whoosh", 0.7f, BulletWhoosh},
    {"bullet_travel", 0.7f, BulletTravel},
    {"slowmo_drop", 0.9f, SlowmoDrop},
    {"countdown_tick", 0.55f, CountdownTick},
    {"footstep", 0.45f, Footstep},
    {"explosion", 0.98f, Explosion},
    {"grenade_pin", 0.55f, GrenadePin},
    {"zombie_growl", 0.8f, ZombieGrowl},
    {"death_cry", 0.8f, DeathCry},
};


// The seed wraps modulo 2^32: index 0 gives 2654435761, index 1 gives 1013904226. The multiplier
// is odd, so no slot can reach 0 and land on the synth's fallback seed.
std::shared_ptr<const AudioClip> MakeClip(size_t index) {
  const Recipe& r = kRecipes[index];
  // Each effect its own noise, stable across runs and whichever thread makes it.
  SoundSynth synth((static_cast<uint32_t>(index) + 1u) * 2654435761u);
  Samples samples = r.make(synth);
  // Levelling has to follow the whole recipe, since the summed layers have no fixed peak.
  SoundSynth::Finish(samples, r.peak);
  return std::make_shared<const AudioClip>(r.name, std::move(samples));
}

// The same recipe through a synth that renders nothing: the clip's length without its sound.
std::shared_ptr<const AudioClip> MakeSilentClip(size_t index) {
  // Recipes still allocate their buffers with a muted synth, and Render and AddEcho return at
  // once, so size() matches the audible clip exactly.
  SoundSynth mute = SoundSynth::Mute();
  return AudioClip::Silence(kRecipes[index].name, kRecipes[index].make(mute).size());
}

// Taken from the table, so a new row extends the loops and the slot array together.
constexpr size_t kClipCount = std::size(kRecipes);

// The shared bank while it is being made: every thread that asks for it before it is done takes
// the next clip not yet started, until none is left, then waits for the others' last ones. The
// program's start-up thread begins it; a run that needs it while loading its first scene helps
// instead of waiting idle. Each clip comes out the same on any thread, in its own slot.
class SharedMaking {
 public:
  // Safe to call from several threads and repeatedly. Once all clips are made, a call claims one
  // index past the end, finds the wait already satisfied and returns the same bank.
  const SoundBank& Join() {
    // fetch_add hands each index to one thread only, so no clip is made twice and no slot has two
    // writers.
    for (size_t i = next_.fetch_add(1); i < kClipCount; i = next_.fetch_add(1)) {
      made_[i] = MakeClip(i);
      // With 23 clips, the thread that sees 22 here is the last and wakes the rest. Taking and
      // dropping the mutex first closes the gap in which a waiter has tested the count but is not
      // yet asleep; without it the notify could be missed.
      if (finished_.fetch_add(1) + 1 == kClipCount) {
        { std::lock_guard<std::mutex> lock(mutex_); }
        done_.notify_all();
      }
    }
    {
      std::unique_lock<std::mutex> lock(mutex_);
      // The predicate also covers a thread that arrives after the notify, and spurious wake-ups.
      done_.wait(lock, [this] { return finished_.load() == kClipCount; });
    }
    // Several threads can leave the wait together; one builds the bank and the others block here
    // until bank_ is set. The slots are copied in index order, whichever order they were finished
    // in.
    std::call_once(assembled_, [this] { bank_ = std::make_unique<const SoundBank>(std::vector(made_.begin(), made_.end())); });
    return *bank_;
  }

 private:
  // Next index to claim. It ends above kClipCount, as each Join overshoots by one.
  std::atomic<size_t> next_{0};
  // Slots filled, raised only after the clip is stored, so reaching kClipCount means every slot
  // can be read.
  std::atomic<size_t> finished_{0};
  // Needs no lock: a slot is written by the thread that claimed it and read after the count is
  // complete.
  std::array<std::shared_ptr<const AudioClip>, kClipCount> made_;
  std::mutex mutex_;
  std::condition_variable done_;
  std::once_flag assembled_;
  // Set once under assembled_ and never replaced, so references from Join stay valid as long as
  // this object.
  std::unique_ptr<const SoundBank> bank_;
};

}  // namespace

// Makes the clips one after another on the calling thread, apart from the shared bank.
SoundBank::SoundBank() {
  for (size_t i = 0; i < kClipCount; ++i) clips_.push_back(MakeClip(i));
}

// Entries must not be null, because Find and names() dereference each one.
SoundBank::SoundBank(std::vector<std::shared_ptr<const AudioClip>> clips) : clips_(std::move(clips)) {}

// The static's guarded initialisation covers only the empty SharedMaking. The work happens in
// Join, outside that guard, which is what lets a second thread help.
const SoundBank& SoundBank::Shared() {
  static SharedMaking making;
  return making.Join();
}

// Here the whole bank is built inside the static's initialiser, so threads arriving meanwhile wait
// for it.
const SoundBank& SoundBank::Silent() {
  static const SoundBank bank = [] {
    std::vector<std::shared_ptr<const AudioClip>> clips;
    for (size_t i = 0; i < kClipCount; ++i) clips.push_back(MakeSilentClip(i));
    return SoundBank(std::move(clips));
  }();
  return bank;
}

// The first match wins if two clips share a name. The returned pointer shares ownership, so a clip
// can outlive its bank.
std::shared_ptr<const AudioClip> SoundBank::Find(std::string_view name) const {
  for (const auto& clip : clips_)
    if (clip->name() == name) return clip;
  return nullptr;
}

// Logs on every miss, so a caller that only wants to test for a name should use Has, which stays
// quiet.
std::shared_ptr<const AudioClip> SoundBank::Get(std::string_view name) const {
  if (auto clip = Find(name)) return clip;
  Log::Error("No sound effect named \"" + std::string(name) + "\"");
  return nullptr;
}

// Returns copies, which stay valid independently of the bank.
std::vector<std::string> SoundBank::names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size());
  for (const auto& clip : clips_) out.push_back(clip->name());
  return out;
}
