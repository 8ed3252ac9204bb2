// The sound of a headless run, started as the program starts it: nobody hears it, so it plays
// the silent bank, whose clips last exactly as long as the real ones. The mission's voices then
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
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "types/WeaponName.h"

namespace {

TEST(HeadlessSound, TheFirstDesertMissionPlaysTheSilentBankAtTheRealLengths) {
  GameSpeed::Restore();
  Random::Seed(1);
  const std::unique_ptr<SavedState> store = SavedState::InMemory();
  SavedState::SetCurrent(store.get());
  RecordFiles files;
  files.LoadFolder(Paths::Data());
  ProgressCatalog catalog(files);
  CommandLine line;
  line.headless = true;
  {
    World world;
    AddBackends(world, line, nullptr);
    RegisterGameScenes(world, catalog, files);
    LevelDataFile* level = catalog.FindLevel("desert-1");
    ASSERT_NE(level, nullptr);
    catalog.selection().selectedLevel = level;
    catalog.selection().selectedGun = catalog.FindWeapon(WeaponName::DesertEagle);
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
  SavedState::SetCurrent(nullptr);
  GameSpeed::Restore();
}

}  // namespace
