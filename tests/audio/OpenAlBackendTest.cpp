#include <gtest/gtest.h>

#include <cstdlib>

#include "SoundFixture.h"
#include "platform/audio/OpenAlBackend.h"

namespace {

// OpenAL Soft's own silent output lets the real mixer run on machines without a sound card.
// OpenAL reads the driver list once per process; CTest runs every test in a process of its own.
std::unique_ptr<OpenAlBackend> OpenQuietDevice() {
  setenv("ALSOFT_DRIVERS", "null", 1);
  return OpenAlBackend::Open();
}

TEST(OpenAlBackend, RunsAVoiceThroughPauseResumeAndStop) {
  auto mixer = OpenQuietDevice();
  if (!mixer) GTEST_SKIP() << "OpenAL could not open even its silent output";
  const VoiceId voice = mixer->Start(Tone("tone", 2.0f), VoiceSettings{.spatial = true, .position = {1, 0, -3}});
  ASSERT_NE(voice, 0u);
  EXPECT_EQ(mixer->State(voice), VoiceState::Playing);
  mixer->Pause(voice);
  EXPECT_EQ(mixer->State(voice), VoiceState::Paused);
  mixer->Resume(voice);
  EXPECT_EQ(mixer->State(voice), VoiceState::Playing);
  mixer->Update(voice, VoiceSettings{.volume = 0.3f, .pitch = 0.0f});  // pitch 0 is clamped, not refused
  EXPECT_EQ(mixer->State(voice), VoiceState::Playing);
  mixer->Stop(voice);
  EXPECT_EQ(mixer->State(voice), VoiceState::Stopped);
  mixer->Stop(voice);  // a stale id does nothing
  EXPECT_EQ(mixer->State(voice), VoiceState::Stopped);
}

TEST(OpenAlBackend, TheOldestVoiceGivesWayWhenAllSourcesAreBusy) {
  auto mixer = OpenQuietDevice();
  if (!mixer) GTEST_SKIP() << "OpenAL could not open even its silent output";
  const auto clip = Tone("tone", 5.0f);
  const VoiceId first = mixer->Start(clip, VoiceSettings{.loop = true});
  VoiceId last = first;
  for (int i = 0; i < OpenAlBackend::kMaxVoices; ++i) last = mixer->Start(clip, VoiceSettings{});
  EXPECT_EQ(mixer->State(first), VoiceState::Stopped);
  EXPECT_EQ(mixer->State(last), VoiceState::Playing);
}

TEST(OpenAlBackend, RefusesMissingAndEmptyClips) {
  auto mixer = OpenQuietDevice();
  if (!mixer) GTEST_SKIP() << "OpenAL could not open even its silent output";
  EXPECT_EQ(mixer->Start(nullptr, VoiceSettings{}), 0u);
  EXPECT_EQ(mixer->Start(std::make_shared<const AudioClip>("empty", std::vector<float>{}), VoiceSettings{}), 0u);
  mixer->SetListener({0, 1.7f, 0}, {0, 0, -1}, {0, 1, 0});
  mixer->SetListenerVolume(0.0f);
}

}  // namespace
