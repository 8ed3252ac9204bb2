/*
 * Checks the part of the sound that belongs to the world rather than to one source: listener
 * volume, listener pose and the fallback without a device. Tests change a setting or a transform,
 * run a frame, and read what the mixer received, since the system passes these on at the end of
 * the frame. Where several listeners exist, the one enabled last supplies the pose.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"

namespace {

using AudioSystemTest = SoundWorld;

struct VolumeCase {
  float set;       // what the sound setting asks for
  float expected;  // what the mixer gets
};

class ListenerVolume : public SoundWorld, public testing::WithParamInterface<VolumeCase> {};

TEST_P(ListenerVolume, ReachesTheMixerAtTheEndOfTheFrame) {
  Run(0.02f);
  audio->SetListenerVolume(GetParam().set);
  // The mixer still holds its starting volume of 1; the set value waits in the system until the
  // next frame has run.
  EXPECT_FLOAT_EQ(mixer->listenerVolume(), 1.0f);  // nothing until the frame ends
  Run(0.02f);
  EXPECT_FLOAT_EQ(mixer->listenerVolume(), GetParam().expected);
  EXPECT_FLOAT_EQ(audio->listenerVolume(), GetParam().expected);
}

// Values outside 0 to 1 are clamped to the nearer end: -2 becomes 0 and 3 becomes 1.
INSTANTIATE_TEST_SUITE_P(Setting, ListenerVolume,
                         testing::Values(VolumeCase{0.0f, 0.0f}, VolumeCase{1.0f, 1.0f}, VolumeCase{0.5f, 0.5f},
                                         VolumeCase{-2.0f, 0.0f}, VolumeCase{3.0f, 1.0f}));

// The sound setting is applied by a component each frame; it must silence the next frame.
class VolumeToggle : public Component {
 public:
  bool on = true;  // the setting
  // Runs inside the frame, before the system hands the volume to the mixer at its end, so a change
  // of the flag is heard after one frame, not two.
  void OnFrame() override { world().system<AudioSystem>()->SetListenerVolume(on ? 1.0f : 0.0f); }
};

TEST_F(AudioSystemTest, ASettingAppliedEachFrameTakesEffectThatFrame) {
  VolumeToggle* toggle = world.Create("settings")->AddComponent<VolumeToggle>();
  AudioSource* source = MakeSource();
  source->loop = true;
  source->Play();
  Run(0.02f);
  EXPECT_FLOAT_EQ(mixer->listenerVolume(), 1.0f);
  toggle->on = false;
  Run(0.02f);
  EXPECT_FLOAT_EQ(mixer->listenerVolume(), 0.0f);
  EXPECT_TRUE(source->isPlaying());  // silenced, not stopped
  toggle->on = true;
  Run(0.02f);
  EXPECT_FLOAT_EQ(mixer->listenerVolume(), 1.0f);
}

TEST_F(AudioSystemTest, TheListenerHearsFromItsObjectsPose) {
  GameObject* camera = world.Create("camera");
  camera->AddComponent<AudioListener>();
  camera->transform().SetPosition({3, 1.7f, -4});
  camera->transform().SetEulerAngles({0, 90, 0});  // turned left: forward is -X
  Run(0.02f);
  EXPECT_EQ(mixer->listenerPosition(), glm::vec3(3, 1.7f, -4));
  EXPECT_NEAR(mixer->listenerForward().x, -1.0f, 1e-5f);
  EXPECT_NEAR(mixer->listenerForward().z, 0.0f, 1e-5f);

  camera->transform().SetPosition({0, 0, 10});
  Run(0.02f);
  EXPECT_EQ(mixer->listenerPosition(), glm::vec3(0, 0, 10));
}

// Both listeners are enabled on creation, the bullet camera's second, so it wins. Switching it off
// must return hearing to the player's, which never stopped being enabled.
TEST_F(AudioSystemTest, TheListenerEnabledLastHearsAndHandsBackWhenDisabled) {
  GameObject* player = world.Create("player camera");
  AudioListener* first = player->AddComponent<AudioListener>();
  player->transform().SetPosition({1, 0, 0});
  GameObject* bulletCam = world.Create("bullet camera");
  AudioListener* second = bulletCam->AddComponent<AudioListener>();
  bulletCam->transform().SetPosition({2, 0, 0});
  Run(0.02f);
  EXPECT_EQ(audio->activeListener(), second);
  EXPECT_EQ(mixer->listenerPosition(), glm::vec3(2, 0, 0));

  bulletCam->SetActive(false);
  Run(0.02f);
  EXPECT_EQ(audio->activeListener(), first);
  EXPECT_EQ(mixer->listenerPosition(), glm::vec3(1, 0, 0));

  world.Destroy(player);
  Run(0.02f);
  // The other listener is still inactive, so nobody is left to hear; the system must report null
  // and not a pointer to the destroyed component.
  EXPECT_EQ(audio->activeListener(), nullptr);
  EXPECT_EQ(mixer->listenerPosition(), glm::vec3(1, 0, 0));  // keeps the last pose
}

TEST(AudioSystemStart, WithoutADeviceRunsSilentWithOneLine) {
  // Capturing has to begin before WithDevice, which writes its line while it opens the backend.
  LogCapture log;
  std::unique_ptr<AudioSystem> audio = AudioSystem::WithDevice();
  if (!dynamic_cast<NullAudioBackend*>(&audio->backend())) GTEST_SKIP() << "this machine has an audio device";
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.Contains("Sound is off"));
  EXPECT_FALSE(log.HasErrors());
}

}  // namespace
