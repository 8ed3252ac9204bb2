// The autoplay's eyes and ears are a person's: it shoots only at an enemy inside the picture
// with nothing in front of it, no sooner than its skill's reaction time after the enemy shows,
// and finds one behind it only by what the game shows or plays: the damage arrow, a shot heard.
#include <gtest/gtest.h>

#include <algorithm>

#include "autoplay/AutoPlayer.h"
#include "autoplay/Skill.h"
#include "kit/NpcScene.h"
#include "mission/NPCAttack.h"
#include "platform/kit/AmmoPickup.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Records.h"
#include "platform/engine/Paths.h"
#include "platform/packages/DamageIndicator.h"

namespace {

class AutoplaySight : public NpcScene {
 protected:
  AutoplaySight() {
    files.LoadFolder(Paths::Data());
    Floor();
    SpawnPlayer();  // looking along -Z
    Hold(KitWeapon::DesertEagle);
    Run(0.5f);
  }
  AutoPlayer* Play(const std::string& skill) {
    AutoPlayer* autoplay = world.Create("AutoPlayer")->AddComponent<AutoPlayer>();
    autoplay->skill = LoadSkill(files, skill);
    return autoplay;
  }
  // An enemy that stands its ground and never shoots, so only the player's shots count.
  GameObject* Enemy(const glm::vec3& feet) {
    GameObject* npc = Npc(feet);
    npc->GetComponent<NpcBrain>()->standWatch = true;
    return npc;
  }
  int Shots() const { return player->weaponController.get()->shotsFired(); }
  glm::vec3 Facing() const { return player->gameObject().GetComponentInChildren<Camera>()->transform().forward(); }

  RecordFiles files;
};

TEST_F(AutoplaySight, ANovicesFirstShotComesNoSoonerThanItsReactionAfterTheEnemyShows) {
  GameObject* npc = Enemy({0, 0, 20});  // behind the player, out of the picture
  AutoPlayer* autoplay = Play("novice");
  autoplay->sweepDegreesPerSecond = 0.0f;  // it keeps looking ahead, where the enemy will show
  Run(2.0f);
  ASSERT_EQ(Shots(), 0) << "behind it, unseen";
  npc->transform().SetPosition({0.5f, 0, -20});  // right in front of the sights: no turn to make
  const double shown = Time::timeExact();
  ASSERT_TRUE(RunUntil([&] { return Shots() > 0; }, 5.0f)) << "it shoots once it has seen the enemy";
  EXPECT_GE(Time::timeExact() - shown, autoplay->skill.reactionSeconds);
}

// Every round spent: what a person does then is strike with the knife, go back for a box of
// rounds it has seen, and walk round what stands in the way.
class AutoplayOutOfRounds : public AutoplaySight {
 protected:
  AutoplayOutOfRounds() {
    for (WeaponController* gun : player->gameObject().GetComponentsInChildren<WeaponController>(true)) {
      if (gun->handling == WeaponHandling::Thrown) gun->ammo = 0;  // no grenade either
      if (gun->bulletsPerClip <= 0) continue;
      gun->ammo = 0;
      gun->SetBulletsLeft(0);
    }
  }
  float Health(GameObject& npc) const { return npc.GetComponent<NpcDamageReceiver>()->hitPoints; }
};

TEST_F(AutoplayOutOfRounds, ItStrikesAnEnemyAtArmsLengthWithTheKnifeAndKeepsItInHand) {
  // It used to switch from the empty pistol to the knife and on again each second, and an empty
  // knife never struck: a mission against an enemy standing next to it never ended.
  GameObject* npc = Enemy({0.3f, 0, -1.6f});
  Play("average");
  const float full = Health(*npc);
  EXPECT_TRUE(RunUntil([&] { return Health(*npc) < full; }, 8.0f)) << "never struck";
  EXPECT_EQ(player->weaponController.get(), Weapon(KitWeapon::Knife)) << "the knife is still in hand";
}

TEST_F(AutoplayOutOfRounds, ItGetsRoundWhatStandsBetweenItAndTheEnemy) {
  struct Case {
    const char* what;
    glm::vec3 centre, size;
  };
  const Case cases[] = {
      {"a car, with the enemy seen over it", {0, 0.7f, -4}, {4.5f, 1.4f, 1.8f}},
      {"a wall, with the enemy hidden behind it", {0, 1.5f, -4}, {6, 3, 0.4f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoxCollider* block = Box("Block", c.centre, c.size);
    GameObject* npc = Enemy({0, 0, -7});
    AutoPlayer* autoplay = Play("average");
    const float full = Health(*npc);
    EXPECT_TRUE(RunUntil([&] { return Health(*npc) < full; }, 40.0f)) << "never got to it";
    world.Destroy(&autoplay->gameObject());
    world.Destroy(npc);
    world.Destroy(&block->gameObject());
    player->transform().SetPosition({0, 0, 0});
    Run(0.2f);
  }
}

TEST_F(AutoplayOutOfRounds, ItGoesBackForAnAmmunitionBoxItHasSeen) {
  // As a place lays one: a trigger to walk into, nothing solid.
  GameObject* box = world.Create("AmmoBox");
  box->transform().SetPosition({3, 0, -8});
  auto* reach = box->AddComponent<BoxCollider>();
  reach->SetSize({1.4f, 1.6f, 1.4f});
  reach->SetCenter({0.0f, 0.8f, 0.0f});
  reach->SetTrigger(true);
  box->AddComponent<AmmoPickup>()->weaponNumber = AmmoPickup::kInHand;
  Play("average");
  WeaponController* pistol = Weapon(KitWeapon::DesertEagle);
  EXPECT_TRUE(RunUntil([&] { return pistol->ammo + pistol->bulletsLeft() > 0; }, 20.0f)) << "the box it saw is still lying there";
}

class AutoplayEverySkill : public AutoplaySight, public testing::WithParamInterface<const char*> {};

TEST_P(AutoplayEverySkill, FiresAtNoEnemyHiddenBehindAWall) {
  Box("Wall", {0, 1.5f, -10}, {6, 3, 0.5f});
  GameObject* npc = Enemy({0, 0, -20});
  Play(GetParam());
  // It has just hit the player from there: known to be behind the wall, and still not a mark.
  player->lastAttacker = npc;
  Run(4.0f);
  EXPECT_EQ(Shots(), 0) << "it never saw the enemy";
  // Seen and shot at in the open, then back behind the wall: the firing stops with the sight.
  npc->transform().SetPosition({8, 0, -20});
  ASSERT_TRUE(RunUntil([&] { return Shots() > 0; }, 5.0f));
  npc->transform().SetPosition({0, 0, -20});
  Frame();
  const int before = Shots();
  Run(3.0f);
  EXPECT_EQ(Shots(), before);
}
INSTANTIATE_TEST_SUITE_P(Skills, AutoplayEverySkill, testing::Values("novice", "average", "expert"));

// Behind the player on open ground, with the slow look round switched off: nothing is seen and
// nothing shot until a cue a person has turns the view.
class AutoplayBehind : public AutoplaySight {
 protected:
  AutoplayBehind() {
    npc = Enemy({0, 0, 12});
    autoplay = Play("expert");
    autoplay->sweepDegreesPerSecond = 0.0f;
    Run(3.0f);
  }
  void ExpectUnseen() {
    EXPECT_EQ(Shots(), 0);
    EXPECT_LT(Facing().z, -0.9f) << "still looking the way it started";
  }
  GameObject* npc = nullptr;
  AutoPlayer* autoplay = nullptr;
};

TEST_F(AutoplayBehind, TheDamageArrowTurnsItRound) {
  ExpectUnseen();
  auto* indicator = world.Create("DamageIndicator")->AddComponent<DamageIndicator>();
  indicator->viewCamera = player->gameObject().GetComponentInChildren<Camera>();
  DamageIndicatorRequest hit;
  hit.sender = npc;
  hit.direction = npc->transform().position() - player->transform().position();
  indicator->Show(hit);
  EXPECT_TRUE(RunUntil([&] { return Shots() > 0; }, 4.0f)) << "it turned where the arrow points and shot";
}

TEST_F(AutoplayBehind, AShotHeardTurnsItRoundAndASilentGameDoesNot) {
  ExpectUnseen();
  // The enemy's own voice plays a shot, as its weapon does when it fires.
  AudioSource* voice = npc->AddComponent<AudioSource>();
  voice->spatial = true;
  NPCAttack* gun = npc->AddComponent<NPCAttack>();
  const auto& clips = world.system<AudioSystem>()->bank().clips();
  const auto longest = *std::max_element(clips.begin(), clips.end(), [](const auto& a, const auto& b) { return a->length() < b->length(); });
  auto fire = [&] {
    gun->shootStartTime = Time::time();
    voice->PlayOneShot(longest);
  };
  world.system<AudioSystem>()->SetListenerVolume(0.0f);  // the player turned the sound off
  fire();
  Run(1.0f);
  ExpectUnseen();
  world.system<AudioSystem>()->SetListenerVolume(1.0f);
  fire();
  EXPECT_TRUE(RunUntil([&] { return Shots() > 0; }, 4.0f)) << "it turned towards the shot and fired back";
}

// The grenade it throws at a group is the one the player carries: a thrown weapon lying loose in
// the world is none of its, and with two carried the first in the player's hierarchy is taken.
TEST_F(AutoplaySight, TheGrenadeItReachesForIsTheOneThePlayerCarries) {
  WeaponController* own = Weapon(KitWeapon::Grenade);
  ASSERT_NE(own, nullptr);
  const auto thrownWeapon = [&](GameObject& on) {
    auto* w = on.AddComponent<WeaponController>();
    w->handling = WeaponHandling::Thrown;
    return w;
  };
  GameObject* loose = world.Create("LooseGrenade");
  WeaponController* lying = thrownWeapon(*loose);
  EXPECT_EQ(AutoPlayer::CarriedGrenade(*player), own) << "the one lying in the world is not carried";

  own->transform().SetParent(nullptr);  // dropped: it no longer counts, nor does the loose one
  EXPECT_EQ(AutoPlayer::CarriedGrenade(*player), nullptr);
  loose->transform().SetParent(&player->transform());  // picked up
  EXPECT_EQ(AutoPlayer::CarriedGrenade(*player), lying);

  // Two carried: the one on the player's own object comes first in its hierarchy, though the
  // world met it last.
  loose->transform().SetParent(nullptr);
  own->transform().SetParent(&player->transform());
  WeaponController* onPlayer = thrownWeapon(player->gameObject());
  EXPECT_EQ(AutoPlayer::CarriedGrenade(*player), onPlayer);
  world.Destroy(onPlayer);
  EXPECT_EQ(AutoPlayer::CarriedGrenade(*player), own) << "one being destroyed is gone at once";
}

}  // namespace
