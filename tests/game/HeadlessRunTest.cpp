// A headless run, started as the program starts it. Nothing shows the overlay, so no triangles
// are built for it, yet a person's taps find the same buttons. Nobody hears it either, so it
// plays the silent bank, whose clips last exactly as long as the real ones: the mission's voices
// start and end on the frames they would with the real samples.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameScenes.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiFinder.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "types/WeaponName.h"

namespace {

class HeadlessRun : public testing::Test {
 protected:
  HeadlessRun() {
    GameSpeed::Restore();
    Random::Seed(1);
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    catalog = std::make_unique<ProgressCatalog>(files);
    CommandLine line;
    line.headless = true;
    renderer = &AddBackends(world, line, nullptr);
    RegisterGameScenes(world, *catalog, files);
  }
  ~HeadlessRun() override {
    SavedState::SetCurrent(nullptr);
    GameSpeed::Restore();
  }

  const std::unique_ptr<SavedState> store = SavedState::InMemory();
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
  World world;
  Renderer* renderer = nullptr;
};

TEST_F(HeadlessRun, BuildsNoTrianglesButTapsStillReachTheMenusButtons) {
  ASSERT_TRUE(world.LoadScene("MainMenue"));
  for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
  EXPECT_FALSE(world.system<Overlay>()->shown());
  EXPECT_EQ(renderer->stats().overlayTriangles, 0) << "the menu is laid out but not drawn";
  // The daily calendar opens over the menu of a new player; its button is where a tap finds it.
  const UiFinder::Target claim = UiFinder::FindButton(world, "Claim");
  EXPECT_NE(claim.button, nullptr) << claim.problem;
}

TEST_F(HeadlessRun, TheFirstDesertMissionPlaysTheSilentBankAtTheRealLengths) {
  LevelDataFile* level = catalog->FindLevel("desert-1");
  ASSERT_NE(level, nullptr);
  catalog->selection().selectedLevel = level;
  catalog->selection().selectedGun = catalog->FindWeapon(WeaponName::DesertEagle);
  ASSERT_TRUE(world.LoadScene(NameOf(level->environment)));
  AutoPlayer* autoplay = world.Create("AutoPlayer")->AddComponent<AutoPlayer>();
  world.KeepAcrossLoads(&autoplay->gameObject());
  for (int i = 0; i < 2400; ++i) world.Frame(1.0 / 60.0);

  const AudioSystem& audio = *world.system<AudioSystem>();
  EXPECT_EQ(&audio.bank(), &SoundBank::Silent());
  const auto& mixer = dynamic_cast<const NullAudioBackend&>(audio.backend());
  std::set<std::string> played;
  for (const PlayedSound& sound : mixer.started()) played.insert(sound.clip);
  EXPECT_TRUE(played.count("shot_pistol")) << "the autoplay fought in these 40 s";
  for (const std::string& name : played) {
    const auto heard = SoundBank::Shared().Get(name);
    ASSERT_TRUE(heard) << name;
    EXPECT_EQ(audio.bank().Get(name)->sampleCount(), heard->sampleCount()) << name;
  }
}

}  // namespace
