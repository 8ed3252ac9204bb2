// Pieces that each pass their own tests and must also be reached in a real mission: the saved
// sound choice, the enemies' health bars and indicator targets, the arsenal a mission starts
// with, and the enemy damage that only the arsenal's markers may change.
#include <gtest/gtest.h>

#include <vector>

#include "behaviours/IndicatorTarget.h"
#include "behaviours/VolumeHandler.h"
#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/ImpactsPoolManager.h"
#include "mission/NPCAttack.h"
#include "mission/PlayerWeapons.h"
#include "platform/audio/AudioSystem.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/WeaponController.h"
#include "platform/packages/HealthBar.h"
#include "progress/CustomGunsDetail.h"
#include "types/ImpactObjects.h"

namespace {

class MissionPieces : public GameWorld {
 protected:
  MissionPieces() {
    world.AddSystem(AudioSystem::Silent());
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
  }
  ~MissionPieces() override { VolumeHandler::volumeEnabled = true; }  // as every process starts

  float MasterVolume() const { return world.system<AudioSystem>()->listenerVolume(); }

  // Runs until the first wave's enemies stand in the level.
  std::vector<NpcDamageReceiver*> FirstEnemies() {
    for (int frame = 0; frame < 600; ++frame) {
      world.Frame(kStep);
      std::vector<NpcDamageReceiver*> npcs = world.FindAllByType<NpcDamageReceiver>();
      if (!npcs.empty()) return npcs;
    }
    return {};
  }
};

TEST_F(MissionPieces, ASavedSoundOffSilencesTheMissionFromItsFirstFrame) {
  store->SetInt("Volume", 0);
  StartLevel("desert-1");
  for (int frame = 0; frame < 120; ++frame) {
    world.Frame(kStep);
    ASSERT_EQ(MasterVolume(), 0.0f) << "frame " << frame;
  }
}

TEST_F(MissionPieces, SoundOnStaysOnInTheMission) {
  store->SetInt("Volume", 1);
  StartLevel("desert-1");
  Run(1.0f);
  EXPECT_EQ(MasterVolume(), 1.0f);
}

TEST_F(MissionPieces, EveryEnemyHasItsHealthBarAndIndicatorTarget) {
  for (const char* level : {"desert-1", "zombie-1"}) {
    SCOPED_TRACE(level);
    StartLevel(level);
    const std::vector<NpcDamageReceiver*> npcs = FirstEnemies();
    ASSERT_FALSE(npcs.empty());
    for (NpcDamageReceiver* npc : npcs) {
      GameObject& root = npc->transform().root()->gameObject();
      const HealthBar* bar = root.GetComponentInChildren<HealthBar>();
      ASSERT_NE(bar, nullptr) << root.name;
      EXPECT_NE(bar->healthSource.get(), nullptr) << root.name;
      ASSERT_NE(root.GetComponentInChildren<IndicatorTarget>(), nullptr) << root.name;
    }
    NpcDamageReceiver* first = npcs.front();
    const IndicatorTarget* target = first->transform().root()->gameObject().GetComponentInChildren<IndicatorTarget>();
    world.Frame(kStep);
    const float before = first->transform().root()->gameObject().GetComponentInChildren<HealthBar>()->value();
    EXPECT_FLOAT_EQ(before, first->hitPoints);
    first->ApplyDamage(1000.0f, {0, 0, -1}, {}, nullptr, true, false, nullptr, 0.0f, HitBodyType::Body);
    EXPECT_TRUE(target->isDie);
    EXPECT_EQ(target->Health, 0.0f);
  }
}

TEST_F(MissionPieces, AMissionOwnsOnlyItsEquippedWeaponTheBackupTheKnifeAndGrenades) {
  progress->selection().selectedGun = progress->FindWeapon(WeaponName::Carbine);
  StartLevel("desert-1");
  Run(0.2f);
  const PlayerWeapons* arsenal = PlayerWeapons::Instance();
  ASSERT_NE(arsenal, nullptr);
  std::vector<std::string> owned;
  for (int slot = 0; slot < static_cast<int>(arsenal->weaponOrder.size()); ++slot)
    if (const WeaponController* weapon = arsenal->SlotController(slot); weapon && weapon->haveWeapon)
      owned.push_back(arsenal->weaponOrder[static_cast<size_t>(slot)]->name);
  EXPECT_EQ(owned, (std::vector<std::string>{"DesertEagle", "Knife", "Carbine", "Grenade"}));
  EXPECT_EQ(arsenal->currentWeapon, 3) << "the equipped Carbine in hand";
}

TEST_F(MissionPieces, EnemyDamageIsNotChangedByAStrayObjectOfAMarkersName) {
  StartLevel("desert-1");
  world.Create("Sniper");    // a sniper marker's name, in the level but not the arsenal's
  world.Create("Environ7");
  const std::vector<NpcDamageReceiver*> npcs = FirstEnemies();
  ASSERT_FALSE(npcs.empty());
  const NPCAttack* attack = npcs.front()->transform().root()->gameObject().GetComponentInChildren<NPCAttack>();
  ASSERT_NE(attack, nullptr);
  EXPECT_FLOAT_EQ(attack->damage, NPCAttack().damage) << "the desert switches no marker on";
}

// The enemies' shots strike the level's surfaces, which say what they are made of and show
// that impact from the mission's pool. A rifleman's ray ends at its aim point, so in a later
// level it is the rounds flying on past the player (the gunners', the fixed gun's) that strike
// the ground.
TEST_F(MissionPieces, EnemyShotsDrawSurfaceImpactsFromThePool) {
  StartLevel("desert-3");
  ASSERT_FALSE(FirstEnemies().empty());
  const ImpactsPoolManager* pool = ImpactsPoolManager::instance;
  ASSERT_NE(pool, nullptr);
  const auto surfaceImpactShowing = [pool] {
    for (int entry = static_cast<int>(ImpactObjects::Concrete); entry <= static_cast<int>(ImpactObjects::Stone); ++entry)
      for (const Ref<GameObject>& copy : pool->objRegistry[static_cast<size_t>(entry)].pooledObjs)
        if (copy && copy->activeSelf()) return true;
    return false;
  };
  bool struck = false;
  for (int frame = 0; frame < 60 * 60 && !struck; ++frame) {
    world.Frame(kStep);
    struck = surfaceImpactShowing();
  }
  EXPECT_TRUE(struck) << "no surface impact was taken from the pool";
}

}  // namespace
