/*
 * Drives AudioSource through a recording mixer and checks which voices its fields and calls
 * produce. Each fixture test makes a source holding the half-second tone, sets fields, plays,
 * steps the world in 1/50 s frames, and then reads the mixer. started() is the history of voices
 * begun and Sounding() the ones not yet ended, so the two together tell a restart or a resume from
 * an added voice. Two parameterised suites cover how long a voice lasts and the states in which a
 * source refuses to play; the last test has a world with no audio system.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace {

using AudioSourceTest = SoundWorld;

TEST_F(AudioSourceTest, PlayStartsOneVoiceWithTheSourceSettings) {
  AudioSource* source = MakeSource();
  source->volume = 0.4f;
  source->pitch = 1.25f;
  source->Play();

  // No frame has run yet, so the settings must have been handed over by Play itself.
  ASSERT_EQ(mixer->started().size(), 1u);
  const PlayedSound& played = mixer->started()[0];
  EXPECT_EQ(played.clip, "tone");
  EXPECT_FLOAT_EQ(played.volume, 0.4f);
  EXPECT_FLOAT_EQ(played.pitch, 1.25f);
  EXPECT_FALSE(played.spatial);
  EXPECT_FALSE(played.loop);
  EXPECT_TRUE(source->isPlaying());
}

// The second start must replace the first voice: two entries in started(), yet one voice in
// Sounding(). Had the first voice simply run on, it would have ended at 0.5 s and isPlaying would
// be false at 0.6 s.
TEST_F(AudioSourceTest, PlayAgainRestartsInsteadOfAddingAVoice) {
  AudioSource* source = MakeSource();
  source->Play();
  Run(0.3f);
  source->Play();
  Run(0.3f);  // 0.6 s since the first start: only a restarted voice still sounds
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->Sounding().size(), 1u);
  EXPECT_EQ(mixer->started().size(), 2u);
}

TEST_F(AudioSourceTest, SpatialSourceFollowsItsObject) {
  AudioSource* source = MakeSource();
  source->spatial = true;
  source->transform().SetPosition({1, 2, 3});
  source->Play();
  ASSERT_EQ(mixer->started().size(), 1u);
  EXPECT_TRUE(mixer->started()[0].spatial);
  EXPECT_EQ(mixer->started()[0].position, glm::vec3(1, 2, 3));

  source->transform().SetPosition({5, 0, -8});
  // The move is made after Play, so the voice can learn of it only from a frame; one frame of 0.02
  // s has to be enough.
  Run(0.02f);
  ASSERT_EQ(mixer->Sounding().size(), 1u);
  EXPECT_EQ(mixer->Sounding()[0].position, glm::vec3(5, 0, -8));
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingVoiceAtFrameEnd) {
  AudioSource* source = MakeSource();
  // Looping keeps the voice alive whatever the pitch, so the check depends only on the changed
  // fields.
  source->loop = true;
  source->Play();
  source->volume = 0.25f;
  source->pitch = 0.5f;
  Run(0.02f);
  ASSERT_EQ(mixer->Sounding().size(), 1u);
  EXPECT_FLOAT_EQ(mixer->Sounding()[0].volume, 0.25f);
  EXPECT_FLOAT_EQ(mixer->Sounding()[0].pitch, 0.5f);
}

struct LengthCase {
  const char* name;
  float pitch;
  bool loop;
  float seconds;  // run after Play
  bool playing;   // expected afterwards
};

// Joins the fixture's world and mixer to a table row; WithParamInterface is needed because
// SoundWorld already derives from testing::Test.
class VoiceLength : public SoundWorld, public testing::WithParamInterface<LengthCase> {};

TEST_P(VoiceLength, EndsWhenTheClipHasPlayedThrough) {
  const LengthCase& c = GetParam();
  AudioSource* source = MakeSource();
  source->pitch = c.pitch;
  source->loop = c.loop;
  source->Play();
  Run(c.seconds);
  EXPECT_EQ(source->isPlaying(), c.playing);
}

// The tone lasts 0.5 s divided by the pitch. At pitch 2 that is 0.25 s, over by 0.3 s; at pitch
// 0.5 it is 1 s, still sounding at 0.8 s. The looping row runs for six clip lengths.
const LengthCase kLengthCases[] = {
    {"midway", 1.0f, false, 0.4f, true},
    {"past_the_end", 1.0f, false, 0.6f, false},
    {"double_speed_ends_sooner", 2.0f, false, 0.3f, false},
    {"half_speed_lasts_longer", 0.5f, false, 0.8f, true},
    {"looping_never_ends", 1.0f, true, 3.0f, true},
};

INSTANTIATE_TEST_SUITE_P(Clip, VoiceLength, testing::ValuesIn(kLengthCases),
                         [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

// A one-shot's volume is the source's volume times the scale given: 0.8 * 0.5 = 0.4. The second
// call comes while the first still sounds and must add a voice, not replace one.
TEST_F(AudioSourceTest, OneShotsOverlapAtTheScaledVolume) {
  AudioSource* source = MakeSource();
  source->volume = 0.8f;
  source->PlayOneShot(tone, 0.5f);
  Run(0.1f);
  source->PlayOneShot(tone, 0.5f);

  const auto sounding = mixer->Sounding();
  ASSERT_EQ(sounding.size(), 2u);
  for (const PlayedSound& s : sounding) EXPECT_FLOAT_EQ(s.volume, 0.4f);
  // Play was never called here, so isPlaying is true because of the one-shots alone.
  EXPECT_TRUE(source->isPlaying());
  // 0.45 s is 22.5 frames, and either rounding works: the first voice reaches 0.54 or 0.56 s, past
  // its 0.5 s, while the second is at 0.44 or 0.46 s.
  Run(0.45f);  // the first has ended, the second has not
  EXPECT_EQ(mixer->Sounding().size(), 1u);
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsNeitherLoopNorReplaceTheMainVoice) {
  AudioSource* source = MakeSource();
  source->loop = true;
  source->Play();
  source->PlayOneShot(tone);
  // Twice the clip's length, so a one-shot that took over the source's loop flag would still be
  // sounding and make the count 2.
  Run(1.0f);
  ASSERT_EQ(mixer->Sounding().size(), 1u);  // only the looping main voice is left
  EXPECT_TRUE(mixer->Sounding()[0].loop);
}

TEST_F(AudioSourceTest, TooManyOneShotsCutOffTheOldest) {
  AudioSource* source = MakeSource();
  // No frame runs between the calls, so no voice can end by itself; the three beyond the limit
  // must push others out.
  for (int i = 0; i < AudioSource::kMaxOneShots + 3; ++i) source->PlayOneShot(tone);
  EXPECT_EQ(static_cast<int>(mixer->Sounding().size()), AudioSource::kMaxOneShots);
}

TEST_F(AudioSourceTest, StopEndsTheMainVoiceAndEveryOneShot) {
  AudioSource* source = MakeSource();
  source->loop = true;
  source->Play();
  source->PlayOneShot(tone);
  source->PlayOneShot(tone);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(mixer->Sounding().empty());
}

// The clip's time must stand still during a pause. The main voice plays 0.2 s, is held for 2 s,
// then plays 0.2 s and another 0.2 s, ending only in that last stretch at 0.6 s.
TEST_F(AudioSourceTest, PauseHoldsVoicesUntilUnPause) {
  AudioSource* source = MakeSource();
  source->Play();
  source->PlayOneShot(tone);
  Run(0.2f);
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  Run(2.0f);  // held voices do not run on
  // Sounding() counts held voices too: both the main voice and the one-shot must survive the
  // pause.
  EXPECT_EQ(mixer->Sounding().size(), 2u);

  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->PlayingCount(), 2);
  Run(0.2f);
  EXPECT_TRUE(source->isPlaying());  // 0.4 s of 0.5 s played
  Run(0.2f);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAPausedSourceCarriesOn) {
  AudioSource* source = MakeSource();
  source->Play();
  Run(0.3f);
  source->Pause();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(source->isPaused());
  EXPECT_EQ(mixer->started().size(), 1u);  // resumed, not started over
  // 0.3 s before the pause and 0.3 s after it make 0.6 s, past the end of the clip; a voice
  // started over would still have 0.2 s to go.
  Run(0.3f);
  EXPECT_FALSE(source->isPlaying());
}

// A pause left behind by Stop would make the next Play resume, as in the test above. The second
// entry in started() shows a fresh voice instead.
TEST_F(AudioSourceTest, StopClearsAPause) {
  AudioSource* source = MakeSource();
  source->Play();
  source->Pause();
  source->Stop();
  EXPECT_FALSE(source->isPaused());
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(mixer->started().size(), 2u);
}

struct SilentCase {
  const char* name;
  // Takes the source by reference, so a row can change the source, its object or the object's
  // parents.
  std::function<void(AudioSource&)> silence;  // done before Play
};

class SilentSource : public SoundWorld, public testing::WithParamInterface<SilentCase> {};

// The source was made active and is silenced afterwards, so these rows cover a source that was
// once enabled. Neither the main voice nor a one-shot may reach the mixer.
TEST_P(SilentSource, DoesNotPlay) {
  AudioSource* source = MakeSource();
  GetParam().silence(*source);
  LogCapture log;
  source->Play();
  source->PlayOneShot(tone);
  Run(0.02f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(mixer->started().empty());
}

const SilentCase kSilentCases[] = {
    {"object_inactive", [](AudioSource& s) { s.gameObject().SetActive(false); }},
    {"component_disabled", [](AudioSource& s) { s.SetEnabled(false); }},
    {"parent_inactive",
     [](AudioSource& s) {
       // Only the parent is switched off; the source's own object keeps its active flag, so the
       // refusal must take the whole chain of parents into account.
       GameObject* parent = s.world().Create("holder");
       s.transform().SetParent(&parent->transform());
       parent->SetActive(false);
     }},
};

INSTANTIATE_TEST_SUITE_P(Refused, SilentSource, testing::ValuesIn(kSilentCases),
                         [](const testing::TestParamInfo<SilentCase>& info) { return info.param.name; });

TEST_F(AudioSourceTest, PlayWithoutAClipPlaysNothing) {
  AudioSource* source = MakeSource();
  source->clip = nullptr;
  source->Play();
  source->PlayOneShot(nullptr);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(mixer->started().empty());
}

// The object is created inactive and stays so. Two Play calls must leave one log line naming it,
// so a pooled object played often does not fill the log.
TEST_F(AudioSourceTest, ANeverActivatedSourceSaysWhyItIsSilentOnce) {
  AudioSource* source = MakeSource("pooled", false);
  LogCapture log;
  source->Play();
  source->Play();
  EXPECT_EQ(log.Count("pooled"), 1);
  EXPECT_TRUE(mixer->started().empty());
}

TEST_F(AudioSourceTest, DeactivatingTheObjectStopsItsVoices) {
  AudioSource* source = MakeSource();
  source->loop = true;
  source->Play();
  source->PlayOneShot(tone);
  source->gameObject().SetActive(false);
  EXPECT_TRUE(mixer->Sounding().empty());
  source->gameObject().SetActive(true);
  // Even a looping voice is ended, not held, when the object goes inactive; a new Play is needed
  // to hear it again.
  EXPECT_FALSE(source->isPlaying());  // coming back does not resume
}

// A loop never ends by itself, so a voice that outlived its object would sound on with nothing
// left to stop it.
TEST_F(AudioSourceTest, DestroyingTheObjectStopsALoop) {
  AudioSource* source = MakeSource();
  source->loop = true;
  source->Play();
  world.Destroy(&source->gameObject());
  Run(0.02f);
  EXPECT_TRUE(mixer->Sounding().empty());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWhenAPooledObjectIsActivated) {
  AudioSource* source = MakeSource("pooled", false);
  // Set while the object is still inactive, because the field is acted on at the moment of
  // activation.
  source->playOnEnable = true;
  EXPECT_TRUE(mixer->started().empty());
  source->gameObject().SetActive(true);
  EXPECT_TRUE(source->isPlaying());
}

// This world is built without AddSystem, so the source finds no audio system. Each call, and a
// frame in between, must do nothing rather than crash.
TEST(AudioSourceWithoutSystem, PlaysNothingAndDoesNotFail) {
  World world;
  AudioSource* source = world.Create("speaker")->AddComponent<AudioSource>();
  source->clip = Tone("tone", 0.1f);
  source->Play();
  source->PlayOneShot(source->clip);
  source->Pause();
  source->UnPause();
  world.Frame(0.02);
  EXPECT_FALSE(source->isPlaying());
  source->Stop();
}

}  // namespace
