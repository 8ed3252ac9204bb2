/*
 * Checks the sound bank by measuring its clips: length, peak, loudness over a stretch and zero
 * crossings, with no reference recordings. Most tests read one bank made once for the process, and
 * the effect table gives each named clip its limits. Later tests compare banks with each other: a
 * second one, the shared one used by the mixers and the silent one must agree in names and in
 * samples or lengths. The last two cover how AudioClip turns float samples into 16-bit ones.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Log.h"

namespace {

const SoundBank& Bank() {
  static const SoundBank bank;  // made once: every case reads the same clips
  return bank;
}

// Root mean square of the samples between two times. The end is cut to the clip's length, and a
// stretch that starts past the end gives 0, so clips of different lengths can be compared over the
// same seconds.
float Rms(const std::vector<float>& s, float fromSeconds, float toSeconds) {
  const size_t from = static_cast<size_t>(fromSeconds * AudioClip::kSampleRate);
  const size_t to = std::min(s.size(), static_cast<size_t>(toSeconds * AudioClip::kSampleRate));
  if (to <= from) return 0.0f;
  double sum = 0.0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return static_cast<float>(std::sqrt(sum / static_cast<double>(to - from)));
}

// Zero crossings per second: a rough but honest measure of how bright a sound is.
float Brightness(const AudioClip& clip) {
  const auto& s = clip.samples();
  int crossings = 0;
  // Starts at 1 because each sample is compared with the one before it. Zero counts as positive,
  // so a silent stretch adds no crossings. A pure tone crosses twice per cycle: 440 Hz gives about
  // 880.
  for (size_t i = 1; i < s.size(); ++i)
    if ((s[i - 1] < 0.0f) != (s[i] < 0.0f)) ++crossings;
  return static_cast<float>(crossings) / clip.length();
}

struct EffectCase {
  const char* name;
  float minSeconds;  // shortest it may be
  float maxSeconds;  // longest it may be
  float minPeak;     // at least this loud at its loudest
  float maxPeak;     // at most this loud
};

// Lengths are in seconds and peaks are parts of full scale. Every name here must exist in the
// bank; the lookup test below checks that as well.
const EffectCase kEffects[] = {
    {"shot_pistol", 0.2f, 0.8f, 0.8f, 1.0f},       {"shot_assault_rifle", 0.2f, 0.8f, 0.8f, 1.0f},
    {"shot_shotgun", 0.4f, 1.2f, 0.85f, 1.0f},     {"shot_sniper_rifle", 1.0f, 2.5f, 0.9f, 1.0f},
    {"reload", 0.6f, 1.5f, 0.3f, 0.8f},            {"dry_fire", 0.05f, 0.3f, 0.2f, 0.7f},
    {"weapon_switch", 0.15f, 0.5f, 0.2f, 0.7f},    {"click", 0.02f, 0.15f, 0.2f, 0.6f},
    {"impact_flesh", 0.1f, 0.5f, 0.5f, 0.9f},      {"impact_concrete", 0.1f, 0.6f, 0.5f, 0.9f},
    {"impact_stone", 0.1f, 0.6f, 0.5f, 0.9f},      {"impact_metal", 0.2f, 1.0f, 0.5f, 0.9f},
    {"impact_wood", 0.1f, 0.6f, 0.5f, 0.9f},       {"impact_dirt", 0.1f, 0.6f, 0.4f, 0.9f},
    {"bullet_whoosh", 0.2f, 0.8f, 0.4f, 0.9f},     {"countdown_tick", 0.03f, 0.2f, 0.3f, 0.8f},
    {"footstep", 0.1f, 0.4f, 0.2f, 0.7f},          {"explosion", 1.5f, 4.0f, 0.9f, 1.0f},
    {"grenade_pin", 0.15f, 0.6f, 0.3f, 0.8f},      {"zombie_growl", 0.8f, 2.5f, 0.5f, 0.9f},
    {"death_cry", 0.5f, 1.5f, 0.5f, 0.9f},
};

class Effect : public testing::TestWithParam<EffectCase> {};

TEST_P(Effect, IsAPlayableClipOfTheRightLengthAndLevel) {
  const EffectCase& c = GetParam();
  const auto clip = Bank().Get(c.name);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), c.name);
  EXPECT_GE(clip->length(), c.minSeconds);
  EXPECT_LE(clip->length(), c.maxSeconds);
  const auto& s = clip->samples();
  // A single NaN would slip through a peak search, since comparisons with it are false, so
  // finiteness is checked on its own.
  EXPECT_TRUE(std::all_of(s.begin(), s.end(), [](float x) { return std::isfinite(x); }));
  EXPECT_GE(clip->Peak(), c.minPeak);
  EXPECT_LE(clip->Peak(), c.maxPeak);
}

// A jump from silence to a loud sample, or back, is heard as a click. The start may reach 0.05,
// leaving room for a sharp attack; the last sample must be under 0.001 and the final 3 ms must be
// quiet as a whole.
TEST_P(Effect, StartsAndEndsWithoutAClick) {
  const auto clip = Bank().Get(GetParam().name);
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  EXPECT_LT(std::fabs(s.front()), 0.05f);
  EXPECT_LT(std::fabs(s.back()), 0.001f);
  EXPECT_LT(Rms(s, clip->length() - 0.003f, clip->length()), 0.01f);
}

TEST_P(Effect, CarriesNoOffset) {
  const auto clip = Bank().Get(GetParam().name);
  ASSERT_TRUE(clip);
  double sum = 0.0;
  for (const float x : clip->samples()) sum += x;
  EXPECT_LT(std::fabs(sum / clip->sampleCount()), 0.01);  // a DC offset would thump on start and stop
}

INSTANTIATE_TEST_SUITE_P(Bank, Effect, testing::ValuesIn(kEffects),
                         [](const testing::TestParamInfo<EffectCase>& info) { return info.param.name; });

class Shot : public testing::TestWithParam<const char*> {};

TEST_P(Shot, IsLoudAtOnceAndDecays) {
  const auto clip = Bank().Get(GetParam());
  ASSERT_TRUE(clip);
  const auto& s = clip->samples();
  // Compares absolute values, because the largest swing may be a negative one.
  const auto loudest = std::max_element(s.begin(), s.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b); });
  EXPECT_LT(static_cast<float>(loudest - s.begin()) / AudioClip::kSampleRate, 0.02f) << "the crack comes first";

  const float length = clip->length();
  // Three stretches describe the decay: the first 50 ms must be over four times as loud as the
  // middle third, and the middle third louder than the last quarter. The last two scale with the
  // clip, so short and long shots obey the same rule.
  const float opening = Rms(s, 0.0f, 0.05f);
  const float middle = Rms(s, length * 0.33f, length * 0.66f);
  const float end = Rms(s, length * 0.75f, length);
  EXPECT_GT(opening, 4.0f * middle);
  EXPECT_GT(middle, end);
}

INSTANTIATE_TEST_SUITE_P(Bank, Shot,
                         testing::Values("shot_pistol", "shot_assault_rifle", "shot_shotgun", "shot_sniper_rifle",
                                         "explosion"));

TEST(SoundBankCharacter, BiggerGunsRollOnLongerAndDeeper) {
  const auto pistol = Bank().Get("shot_pistol");
  const auto sniper = Bank().Get("shot_sniper_rifle");
  EXPECT_GT(sniper->length(), pistol->length());
  // The same seconds are used for both guns, not the same share of each clip. A pistol clip
  // shorter than 0.3 s would count as 0 here.
  EXPECT_GT(Rms(sniper->samples(), 0.3f, 0.6f), Rms(pistol->samples(), 0.3f, 0.6f));
  EXPECT_LT(Brightness(*Bank().Get("explosion")), Brightness(*pistol));
}

TEST(SoundBankCharacter, MetalRingsBrighterThanDirt) {
  EXPECT_GT(Brightness(*Bank().Get("impact_metal")), 1.5f * Brightness(*Bank().Get("impact_dirt")));
  EXPECT_GT(Brightness(*Bank().Get("click")), Brightness(*Bank().Get("footstep")));
}

TEST(SoundBankLookup, EveryNameIsUniqueAndFound) {
  const auto names = Bank().names();
  for (const auto& name : names) {
    // Counts each name over the whole list, so a duplicate shows up as 2.
    EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
    EXPECT_TRUE(Bank().Has(name));
  }
  for (const EffectCase& c : kEffects) EXPECT_TRUE(Bank().Has(c.name)) << c.name;
}

TEST(SoundBankLookup, AnUnknownNameIsNullWithAnError) {
  LogCapture log;
  EXPECT_EQ(Bank().Get("shot_railgun"), nullptr);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_TRUE(log.Contains("shot_railgun"));
}

// Making a bank must give the same result each time. The sample vectors are compared exactly, so
// anything random in the making has to repeat itself.
TEST(SoundBankLookup, TwoBanksHoldTheSameSamples) {
  const SoundBank again;
  for (const auto& clip : Bank().clips()) EXPECT_EQ(again.Get(clip->name())->samples(), clip->samples()) << clip->name();
}

// The process makes its bank once, possibly on several threads at once (each asking thread
// makes clips not yet begun): every mixer, real or null, plays the shared clips, and they are
// the samples a bank made here holds, in its order.
TEST(SoundBankLookup, EveryMixerSharesTheOneBankOfTheProcess) {
  // Sized before the threads start and never resized, so the element each thread writes to stays
  // in place and no two threads share one.
  std::vector<const SoundBank*> seen(4, nullptr);
  {
    std::vector<std::thread> askers;
    // The loop variable is itself a reference, so the lambda captures the vector's element and
    // stays valid after the loop moves on.
    for (const SoundBank*& got : seen) askers.emplace_back([&got] { got = &SoundBank::Shared(); });
    // Joining makes the writes visible to this thread; only then may the results be read.
    for (std::thread& t : askers) t.join();
  }
  for (const SoundBank* got : seen) EXPECT_EQ(got, &SoundBank::Shared());
  EXPECT_EQ(SoundBank::Shared().names(), Bank().names());
  const auto first = AudioSystem::Silent();
  const auto second = AudioSystem::Silent();
  EXPECT_EQ(&first->bank(), &second->bank());
  EXPECT_EQ(&first->bank(), &SoundBank::Shared());
  for (const auto& clip : Bank().clips())
    EXPECT_EQ(SoundBank::Shared().Get(clip->name())->samples(), clip->samples()) << clip->name();
}

// A run nobody hears plays the silent bank: a clip there one sample shorter or longer than the
// real one would end a voice on another frame, and a headless run could play out differently.
TEST(SilentBank, HoldsEveryClipUnderItsNameAndToTheSampleItsLengthWithNoSound) {
  const SoundBank& silent = SoundBank::Silent();
  EXPECT_EQ(silent.names(), Bank().names());
  for (const auto& clip : Bank().clips()) {
    const auto quiet = silent.Get(clip->name());
    ASSERT_TRUE(quiet) << clip->name();
    // Counted in samples, not seconds, because a rounded length could hide a difference of one
    // sample.
    EXPECT_EQ(quiet->sampleCount(), clip->sampleCount()) << clip->name();
    EXPECT_EQ(quiet->Peak(), 0.0f) << clip->name();
  }
  EXPECT_EQ(&SoundBank::Silent(), &silent) << "made once";
  EXPECT_EQ(&AudioSystem::Unheard()->bank(), &silent);
  EXPECT_EQ(&AudioSystem::Silent()->bank(), &SoundBank::Shared()) << "tests that read samples keep the real ones";
}

TEST(AudioClipInput, OutOfRangeSamplesAreRepairedWithOneError) {
  LogCapture log;
  const AudioClip clip("broken", {0.5f, 2.0f, -3.0f, std::nanf(""), INFINITY, -0.25f});
  // Values beyond full scale are clamped, so 2 becomes 32767 and -3 becomes -32767; NaN and
  // infinity become 0. The others are scaled by 32767 and rounded: 0.5 gives 16383.5, kept as
  // 16384, and -0.25 gives -8191.75, kept as -8192.
  EXPECT_EQ(clip.pcm(), (std::vector<int16_t>{16384, 32767, -32767, 0, 0, -8192}));
  // Four samples are bad, but the clip is named in one message only.
  EXPECT_EQ(log.Count("broken"), 1);
  EXPECT_TRUE(log.HasErrors());
  EXPECT_FLOAT_EQ(clip.length(), 6.0f / AudioClip::kSampleRate);
}

// Kept as the nearest 16-bit sample, the rounding the audio device was always handed.
TEST(AudioClipInput, CleanSamplesAreKeptAsTheNearest16BitSample) {
  LogCapture log;
  const AudioClip clip("fine", {0.0f, 1.0f, -1.0f, 0.3f, -0.3f, 1.4f / AudioClip::kFullScale});
  // 0.3 * 32767 is 9830.1 and is kept as 9830; 1.4 steps are kept as 1.
  EXPECT_EQ(clip.pcm(), (std::vector<int16_t>{0, 32767, -32767, 9830, -9830, 1}));
  EXPECT_FLOAT_EQ(clip.Peak(), 1.0f);
  // Rounding to the nearest step can move a sample by at most half a step.
  EXPECT_NEAR(clip.samples()[3], 0.3f, 0.5f / AudioClip::kFullScale);
  EXPECT_FALSE(log.HasErrors());
}

}  // namespace
