/*
 * Checks the game's real weapon and level data against rules of design that the loader does not
 * enforce: how campaign chains grow, which levels and weapons exist, and whether upgrades come to
 * an end. Most tests load the two shipped files into a catalog over a fresh store and walk its
 * records. The last test uses a store on disk instead, wins a level, closes everything and loads
 * again, to show that progress comes from the store and not from the records in memory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <unistd.h>

#include "StoreFixture.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Records.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

namespace {
// Only our two files: another folder's data must not decide whether these tests pass.
RecordFiles ShippedFiles() {
  RecordFiles files;
  for (const char* name : {ProgressCatalog::WeaponsFile, ProgressCatalog::LevelsFile}) {
    std::ifstream in(Paths::Data() + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    files.Add(name, text.str());
  }
  return files;
}

class ShippedData : public StoreFixture {
 protected:
  // Declared before the catalog because members are built in this order and the catalog's
  // initializer reads it.
  const RecordFiles files = ShippedFiles();
  ProgressCatalog catalog{files};  // throws, failing the test, when the data is refused
};

// Follows nextLevel until it is null. The loop has no limit of its own and relies on the catalog
// having refused cyclic links while loading.
std::vector<const LevelDataFile*> Chain(const LevelDataFile* first) {
  std::vector<const LevelDataFile*> chain;
  for (const LevelDataFile* level = first; level; level = level->nextLevel) chain.push_back(level);
  return chain;
}

// Chain starts: levels no other level opens.
std::vector<const LevelDataFile*> ChainStarts(const ProgressCatalog& catalog) {
  std::set<const LevelDataFile*> opened;
  // The last level of a chain puts nullptr in the set, which changes nothing because the set is
  // only asked about real levels.
  for (const LevelDataFile* level : catalog.levels()) opened.insert(level->nextLevel);
  std::vector<const LevelDataFile*> starts;
  for (const LevelDataFile* level : catalog.levels())
    if (!opened.count(level)) starts.push_back(level);
  return starts;
}

// Gives the preset a campaign level in this environment must use. The rainy variants share the
// preset of their dry counterpart; for the others the name is composed, so Desert gives
// CampaignDesert. The parsed result is dereferenced directly, so an environment with no preset of
// its composed name needs a case of its own.
ControllerScene CampaignPreset(const EnvironmenName environment) {
  switch (environment) {
    case EnvironmenName::DesertRainy: return ControllerScene::CampaignDesert;
    case EnvironmenName::IndustryRainy: return ControllerScene::CampaignIndustry;
    default: return *ParseEnum<ControllerScene>("Campaign" + NameOf(environment));
  }
}

TEST_F(ShippedData, EveryEnvironmentHasACampaignChainThatGrowsHarder) {
  std::map<EnvironmenName, int> chains;
  for (const LevelDataFile* start : ChainStarts(catalog)) {
    // Zombie, sniper and team match levels can start chains too, but the rules below are for
    // campaigns only.
    if (start->modeType != ModesTypes::Campaign) continue;
    const auto chain = Chain(start);
    SCOPED_TRACE(start->id);
    ++chains[start->environment];
    EXPECT_GE(chain.size(), 3u);
    EXPECT_LE(chain.size(), 5u);
    EXPECT_TRUE(start->isFree);
    for (size_t i = 0; i < chain.size(); ++i) {
      EXPECT_EQ(chain[i]->environment, start->environment) << chain[i]->id;
      EXPECT_EQ(chain[i]->modeType, ModesTypes::Campaign) << chain[i]->id;
      EXPECT_EQ(chain[i]->controllerScene, CampaignPreset(start->environment)) << chain[i]->id;
      // Level numbers must run 1, 2, 3 along the links. They also feed the save keys, so a gap or
      // repeat would change where progress is stored.
      EXPECT_EQ(chain[i]->levelNo, static_cast<int>(i + 1)) << chain[i]->id;
      // The first level has no predecessor, so the comparisons start with the second.
      if (i == 0) continue;
      EXPECT_FALSE(chain[i]->isFree) << chain[i]->id;
      // Kills must rise at every step, while waves and reward may stay level between neighbours.
      // The check after the loop still demands more waves at the end of the chain than at its
      // start.
      EXPECT_GT(chain[i]->totalKills, chain[i - 1]->totalKills) << chain[i]->id;
      EXPECT_GE(chain[i]->maxWave, chain[i - 1]->maxWave) << chain[i]->id;
      EXPECT_GE(chain[i]->levelEndReward, chain[i - 1]->levelEndReward) << chain[i]->id;
    }
    EXPECT_GT(chain.back()->maxWave, chain.front()->maxWave);
  }
  // Goes through the whole enum and not just the environments found. Indexing the map creates a
  // zero for an environment without a chain, which then fails against 1.
  for (const auto& [value, name] : EnumTable<EnvironmenName>::values) EXPECT_EQ(chains[value], 1) << name;
}

TEST_F(ShippedData, ZombieSniperAndTeamMatchLevelsExist) {
  int zombieStarts = 0, sniper = 0, teamMatch = 0;
  for (const LevelDataFile* level : catalog.levels()) {
    if (level->modeType == ModesTypes::CampaignZombie) {
      EXPECT_EQ(level->environment, EnvironmenName::Industry) << level->id;
      // Of the zombie levels only free ones are counted, so exactly one may be open from the
      // beginning.
      if (level->isFree) ++zombieStarts;
    }
    // Sniper levels are recognised by their preset here, not by their mode.
    if (level->controllerScene == ControllerScene::SniperIndustry) ++sniper;
    if (level->modeType == ModesTypes::Multiplayer) {
      EXPECT_EQ(level->controllerScene, ControllerScene::Multiplayer);
      ++teamMatch;
    }
  }
  EXPECT_EQ(zombieStarts, 1);
  EXPECT_GT(sniper, 0);
  EXPECT_EQ(teamMatch, 1);
}

TEST_F(ShippedData, TheZombieModeIsUnlockedByAnIndustryWin) {
  // Flag and key name must sit on the same level, because UnlockMode writes nothing when the flag
  // is off.
  bool found = false;
  for (const LevelDataFile* level : catalog.levels())
    if (level->unlockMode && level->modeToUnlock == "zombieMode") found = level->environment == EnvironmenName::Industry;
  EXPECT_TRUE(found);
}

TEST_F(ShippedData, OnlyThePistolIsFreeAndEveryWeaponIsThere) {
  // The catalog refuses a weapon name that appears twice, so a count equal to the enum's size
  // means that every weapon is present once.
  ASSERT_EQ(catalog.weapons().size(), EnumCount<WeaponName>());
  for (const CustomGunsDetail* weapon : catalog.weapons()) {
    SCOPED_TRACE(NameOf(weapon->weaponName));
    EXPECT_EQ(weapon->isFree, weapon->weaponName == WeaponName::DesertEagle);
    // Holds in both directions: a free weapon costs nothing, and a weapon that costs nothing must
    // be marked free.
    EXPECT_EQ(weapon->weaponPrice == 0, weapon->isFree);
    EXPECT_FALSE(weapon->weaponDisplayName.empty());
  }
  // Assertions, because the lines below dereference both pointers.
  ASSERT_NE(catalog.selection().selectedGun, nullptr);
  ASSERT_NE(catalog.selection().selectedLevel, nullptr);
  EXPECT_TRUE(catalog.selection().selectedGun->isFree);
  EXPECT_TRUE(catalog.selection().selectedLevel->isFree);
}

// A statistic whose target its steps never meet would stay on offer for ever.
TEST_F(ShippedData, EveryUpgradeRunsOutWithinTenSteps) {
  const struct {
    UpdateComponentType statistic;
    // The steps are const members: they change the store and leave the record alone, so they can
    // be called on the catalog's const weapons.
    void (CustomGunsDetail::*step)() const;
  } statistics[] = {
      {UpdateComponentType::Ammo, &CustomGunsDetail::UpdateAmmo},
      {UpdateComponentType::Zoom, &CustomGunsDetail::UpdateZoom},
      {UpdateComponentType::Damage, &CustomGunsDetail::UpdateDamage},
      {UpdateComponentType::BulletsPerClip, &CustomGunsDetail::UpdateBulletsPerClip},
      {UpdateComponentType::FireRate, &CustomGunsDetail::UpdateFireRate},
      {UpdateComponentType::Stability, &CustomGunsDetail::UpdateStability},
  };
  for (const CustomGunsDetail* weapon : catalog.weapons()) {
    for (const auto& s : statistics) {
      int steps = 0;
      // Availability only asks whether the value differs from its target, so steps that jump over
      // it could go on without end. The limit of ten turns that into a failed check below.
      while (weapon->isUpdateAvailable(s.statistic) && steps < 10) {
        (weapon->*s.step)();
        ++steps;
      }
      EXPECT_FALSE(weapon->isUpdateAvailable(s.statistic)) << NameOf(weapon->weaponName) << " " << NameOf(s.statistic);
      // Each statistic must also offer at least one step on a new save; one that starts at its
      // target would pass the check above without any upgrade.
      EXPECT_GT(steps, 0) << NameOf(weapon->weaponName) << " " << NameOf(s.statistic);
    }
    // Upgrades lower these two values, so they are checked after all steps are taken, when they
    // are at their smallest.
    EXPECT_GT(weapon->GetFireRate(), 0) << NameOf(weapon->weaponName);
    EXPECT_GT(weapon->GetZoom(), 0) << NameOf(weapon->weaponName);
  }
}

// A real store on disk, closed and opened again, as between two runs of the game.
TEST(ProgressAcrossRestarts, WonLevelsStayWonAndTheirNextLevelsStayOpen) {
  // The process id keeps test runs that happen at the same time out of each other's folder.
  // Whatever an earlier process with the same id left behind is removed first.
  const auto folder = std::filesystem::temp_directory_path() / ("scopeline-progress-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const RecordFiles files = ShippedFiles();
  {
    // The inner block stands for the first run: store and catalog are both destroyed at its end,
    // so only what was committed can reach the second half.
    const auto store = SavedState::Open(folder.string());
    ASSERT_NE(store, nullptr);
    SavedState::SetCurrent(store.get());
    ProgressCatalog catalog(files);
    LevelDataFile* first = catalog.FindLevel("desert-1");
    ASSERT_NE(first, nullptr);
    first->SetLevelHasPlayed();
    first->nextLevel->isFree = true;  // what a win does to the next record in memory
    EXPECT_TRUE(store->Commit());
    // Cleared while the store still exists, since the closing brace destroys it and the current
    // pointer would be left dangling.
    SavedState::SetCurrent(nullptr);
  }
  const auto store = SavedState::Open(folder.string());
  ASSERT_NE(store, nullptr);
  SavedState::SetCurrent(store.get());
  ProgressCatalog catalog(files);
  EXPECT_TRUE(catalog.FindLevel("desert-1")->HasAlreadyPlayed());
  // The isFree set in memory is gone with the first catalog, and the data file still says the
  // level is not free. IsUnlocked can therefore only be true through the marker saved by the win,
  // and desert-3 stays closed because a win opens just one level.
  EXPECT_FALSE(catalog.FindLevel("desert-2")->isFree);
  EXPECT_TRUE(catalog.FindLevel("desert-2")->IsUnlocked());
  EXPECT_FALSE(catalog.FindLevel("desert-2")->HasAlreadyPlayed());
  EXPECT_FALSE(catalog.FindLevel("desert-3")->IsUnlocked());
  SavedState::SetCurrent(nullptr);
  std::filesystem::remove_all(folder);
}
}  // namespace
