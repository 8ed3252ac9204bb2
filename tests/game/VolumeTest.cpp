// The sound toggle: its saved choice, its images, and the master volume the sound pool sets
// from it from the next frame on, also after the game is started again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "behaviours/VolumeHandler.h"
#include "engine/SavedStateTempFolder.h"
#include "mission/SoundsManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"

namespace {
// Builds a small world with silent audio and follows one setting from the saved store, through the
// toggle's static flag and images, to the listener volume. The store must be current before the
// toggle's first frame, because the toggle takes its state from there. The flag is static and
// outlives a world, so the fixture and the restart test set it back by hand.
constexpr double kFrame = 1.0 / 60.0;

// One run of the game: a world with sound, the sound pool, and the options screen's toggle.
class GameRun {
 public:
  // Without the toggle, the three pointers stay null, so such a run may only use its frames and
  // master volume.
  explicit GameRun(bool withToggle) {
    world.AddSystem(AudioSystem::Silent());
    GameObject* pool = world.Create("SoundsManager");
    auto* manager = pool->AddComponent<SoundsManager>();
    manager->pooledAudioSources.push_back(world.Create("Source", &pool->transform())->AddComponent<AudioSource>());
    if (!withToggle) return;
    GameObject* button = world.Create("VolumeButton");
    onImg = world.Create("On", &button->transform());
    offImg = world.Create("Off", &button->transform());
    toggle = button->AddComponent<VolumeHandler>();
    toggle->onImg = onImg;
    toggle->offImg = offImg;
  }

  // The cast is unchecked: it holds only while the silent audio system runs on a NullAudioBackend.
  float MasterVolume() const {
    return static_cast<const NullAudioBackend&>(world.system<AudioSystem>()->backend()).listenerVolume();
  }
  void Frame() { world.Frame(kFrame); }

  World world;
  VolumeHandler* toggle = nullptr;
  GameObject* onImg = nullptr;
  GameObject* offImg = nullptr;
};

class Volume : public testing::Test {
 protected:
  Volume() {
    VolumeHandler::volumeEnabled = true;  // as every process starts
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
  }
  // The body runs before the members are destroyed, so the current store is cleared while it still
  // exists.
  ~Volume() override {
    SavedState::SetCurrent(nullptr);
    VolumeHandler::volumeEnabled = true;
  }

  std::unique_ptr<SavedState> store;
};

TEST_F(Volume, AFirstStartStoresSoundOnShowsTheOnImageAndPlaysSound) {
  GameRun run(true);
  run.Frame();
  EXPECT_EQ(store->GetInt("Volume"), 1);
  EXPECT_TRUE(store->HasKey("Volume"));
  EXPECT_TRUE(VolumeHandler::volumeEnabled);
  EXPECT_TRUE(run.onImg->activeSelf());
  EXPECT_FALSE(run.offImg->activeSelf());
  // The flag and images are checked after one frame, the volume after a second, which leaves the
  // pool a frame to pick up the flag.
  run.Frame();
  EXPECT_EQ(run.MasterVolume(), 1.0f);
  EXPECT_EQ(VolumeHandler::instance, run.toggle);
}

struct TapCase {
  int taps;
  int stored;
  float volume;
};

class Taps : public Volume, public testing::WithParamInterface<TapCase> {};

TEST_P(Taps, FlipTheSettingAndTheMasterVolumeFollowsFromTheNextFrame) {
  GameRun run(true);
  run.Frame();
  run.Frame();
  // Calling by name also covers the operation's registration, which a direct call would miss.
  for (int i = 0; i < GetParam().taps; ++i) run.toggle->CallOperation("ChangeState");
  const bool on = GetParam().stored == 1;
  EXPECT_EQ(store->GetInt("Volume"), GetParam().stored);
  EXPECT_EQ(VolumeHandler::volumeEnabled, on);
  EXPECT_EQ(run.onImg->activeSelf(), on);
  EXPECT_EQ(run.offImg->activeSelf(), !on);
  run.Frame();
  EXPECT_EQ(run.MasterVolume(), GetParam().volume);
}

// From a stored 1, an odd number of taps ends at 0 and an even number back at 1; zero taps checks
// the starting state.
INSTANTIATE_TEST_SUITE_P(Toggle, Taps,
                         testing::Values(TapCase{0, 1, 1.0f}, TapCase{1, 0, 0.0f}, TapCase{2, 1, 1.0f}, TapCase{3, 0, 0.0f}));

TEST_F(Volume, SoundOffSilencesASourceThatIsAlreadyPlaying) {
  GameRun run(true);
  // This source is not in the pool's list, so only a volume over the whole listener can silence
  // it.
  auto* music = run.world.Create("Mission")->AddComponent<AudioSource>();
  music->clip = run.world.system<AudioSystem>()->bank().Get("explosion");
  run.Frame();
  music->Play();
  run.Frame();
  ASSERT_EQ(run.MasterVolume(), 1.0f);
  run.toggle->ChangeState();
  run.Frame();
  EXPECT_EQ(run.MasterVolume(), 0.0f) << "one volume over everything, the mission's sounds included";
}

TEST_F(Volume, UntilAToggleStartsSoundIsOnWhateverTheStoreHolds) {
  // A toggle would read this 0 as sound off; with none, the flag keeps the fixture's true.
  store->SetInt("Volume", 0);
  GameRun run(false);
  run.Frame();
  run.Frame();
  EXPECT_EQ(run.MasterVolume(), 1.0f);
}

TEST_F(Volume, AStoredValueOtherThanOneIsNotSoundOnButShowsTheOnImage) {
  store->SetInt("Volume", 2);
  GameRun run(true);
  run.Frame();
  EXPECT_FALSE(VolumeHandler::volumeEnabled);
  EXPECT_TRUE(run.onImg->activeSelf()) << "the images ask only whether the value is 0";
  run.toggle->ChangeState();
  // The flip matches one minus the stored value: 1 gives 0, 0 gives 1, and 2 gives -1.
  EXPECT_EQ(store->GetInt("Volume"), -1);
}

TEST_F(Volume, SoundOffLastsAfterTheGameIsStartedAgain) {
  SavedState::SetCurrent(nullptr);
  SavedStateTempFolder folder;
  ASSERT_FALSE(folder.path().empty());
  {
    // Declared before the run, so the world is destroyed first and the store last.
    std::unique_ptr<SavedState> disk = SavedState::Open(folder.path());
    ASSERT_NE(disk, nullptr);
    SavedState::SetCurrent(disk.get());
    GameRun run(true);
    run.Frame();
    run.toggle->ChangeState();
    run.Frame();
    ASSERT_EQ(run.MasterVolume(), 0.0f);
    SavedState::SetCurrent(nullptr);
  }  // quitting commits the store
  VolumeHandler::volumeEnabled = true;  // a new process

  std::unique_ptr<SavedState> reopened = SavedState::Open(folder.path());
  ASSERT_NE(reopened, nullptr);
  SavedState::SetCurrent(reopened.get());
  // Read before a new toggle exists, so the 0 can only come from disk.
  EXPECT_EQ(reopened->GetInt("Volume"), 0);
  GameRun run(true);
  run.Frame();
  EXPECT_FALSE(VolumeHandler::volumeEnabled);
  EXPECT_TRUE(run.offImg->activeSelf());
  run.Frame();
  EXPECT_EQ(run.MasterVolume(), 0.0f);
  // The reopened store dies with this scope, before the fixture's destructor would clear the
  // pointer.
  SavedState::SetCurrent(nullptr);
}

}  // namespace
