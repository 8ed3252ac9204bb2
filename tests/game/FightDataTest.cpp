// The fight's numbers come from environments.json: a designer's edited copy reaches the enemies
// of a real mission and the bots of a team match, and a broken one is refused naming the file,
// the field and the problem.
#include <gtest/gtest.h>

#include <string>

#include "content/EnvironmentCatalog.h"
#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/NPCAttack.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"

namespace {
using Json = nlohmann::json;

// Swaps an edited enemies section into the in-memory copy of environments.json and checks where
// its numbers come out. Register() reads the data, so each edit is added back to `files` under the
// same name before that call. The tests of good data then start a level, step the clock until the
// enemies have spawned and read the values off their components. The tests of broken data change
// one thing per case and expect Register() to throw a DataError.
class FightData : public GameWorld {
 protected:
  // The shipped file with every number of the riflemen changed, the city's marker row, and what
  // the team match's bots draw their damage and range from.
  void EditTheFight() {
    // `doc` is the test's own value and `enemies` refers into it; the game sees the edits only
    // once files.Add stores the dumped text.
    Json doc = files.Get(EnvironmentCatalog::File);
    Json& enemies = doc["enemies"];
    // Assigning a whole object drops the shipped row, so a field left out here would be absent
    // instead of keeping its old number.
    enemies["riflemen"] = {{"hitPoints", 55},  {"damage", 7},      {"burstShots", 2},     {"randomShots", 1},
                           {"fireRate", 0.5},  {"inaccuracy", 0.2}, {"spread", 2},        {"shootDelay", 0.6},
                           {"shotDuration", 1.5}, {"shootRange", 44}};
    enemies["markerDamage"]["Environ4"] = 3;
    // Nearest and farthest are equal, so whatever is picked between them is 33 and the test can
    // expect one exact value. The bots' pairs below do the same.
    enemies["waveShootRange"] = {33, 33};
    enemies["teamBots"] = {{"damage", {9, 9}}, {"shootRange", {44, 44}}};
    files.Add(EnvironmentCatalog::File, doc.dump());
    RegisterKitPrefabs(world);
    Register();
  }

  // The first rifleman of the level's first wave, once it has spawned.
  GameObject* FirstRifleman(const std::string& level) {
    StartLevel(level);
    // Up to 40 steps of 0.25 s, so 10 s of game time; after that the result is null and the caller
    // has to check it.
    for (int guard = 0; guard < 40; ++guard) {
      Run(0.25f);
      // rfind from position 0 tests for a prefix, so an instance whose name adds something after
      // the prefab's still counts, and attackers of other kinds are passed over.
      for (NPCAttack* attack : world.FindAllByType<NPCAttack>())
        if (attack->gameObject().name.rfind(NpcPrefabs::kSoldier, 0) == 0) return &attack->gameObject();
    }
    return nullptr;
  }
};

TEST_F(FightData, AnEditedCopyReachesTheRiflemenOfAMission) {
  EditTheFight();
  struct Case {
    const char* level;
    float damage;  // the riflemen's own in the desert, the city's marker row in the city
  };
  // The same riflemen's row is in force in both levels. Its damage of 7 holds in the desert, while
  // in the city the marker row for Environ4 replaces it with 3.
  for (const Case c : {Case{"desert-1", 7.0f}, Case{"city-1", 3.0f}}) {
    SCOPED_TRACE(c.level);
    GameObject* npc = FirstRifleman(c.level);
    ASSERT_NE(npc, nullptr) << "no rifleman in the first wave";
    const NPCAttack* attack = npc->GetComponent<NPCAttack>();
    EXPECT_FLOAT_EQ(attack->damage, c.damage);
    EXPECT_EQ(attack->burstShots, 2);
    EXPECT_EQ(attack->randomShots, 1);
    EXPECT_FLOAT_EQ(attack->fireRate, 0.5f);
    EXPECT_FLOAT_EQ(attack->inaccuracy, 0.2f);
    // The data calls this number "spread"; the component keeps it in Error.
    EXPECT_FLOAT_EQ(attack->Error, 2.0f);
    const NpcBrain* brain = npc->GetComponent<NpcBrain>();
    EXPECT_FLOAT_EQ(brain->shootDelay, 0.6f);
    EXPECT_FLOAT_EQ(brain->shotDuration, 1.5f);
    // The riflemen's own row says 44, so 33 shows that the wave's pair wins over it.
    EXPECT_FLOAT_EQ(brain->shootRange, 33.0f) << "the wave's range, from the data";
    EXPECT_FLOAT_EQ(npc->GetComponentInChildren<NpcDamageReceiver>(true)->hitPoints, 55.0f);
  }
}

TEST_F(FightData, TheTeamMatchBotsFireAsTheRiflemenDoWithTheirOwnDamageAndRange) {
  EditTheFight();
  StartLevel("teammatch");
  Run(9.0f);  // past the countdown
  // Counted so that a match without bots fails below instead of passing with an empty loop.
  int bots = 0;
  for (NPCAttack* attack : world.FindAllByType<NPCAttack>()) {
    ++bots;
    EXPECT_FLOAT_EQ(attack->fireRate, 0.5f) << attack->gameObject().name;
    EXPECT_FLOAT_EQ(attack->inaccuracy, 0.2f) << attack->gameObject().name;
    // 9 is the teamBots pair; the riflemen's row, which gave the fire rate and inaccuracy above,
    // would have made it 7.
    EXPECT_FLOAT_EQ(attack->damage, 9.0f) << attack->gameObject().name;
    EXPECT_FLOAT_EQ(attack->gameObject().GetComponent<NpcBrain>()->shootRange, 44.0f) << attack->gameObject().name;
  }
  EXPECT_EQ(bots, 8) << "both teams of four";
}

// One way to spoil the data and the error it must cause. `what` also becomes the test's name, so
// it has to be unique and made of letters and digits.
struct BrokenFight {
  const char* what;
  void (*breakIt)(Json& enemies);
  const char* field;    // expected in the error
  const char* problem;  // a part of the message
};

class BrokenFightData : public GameWorld, public testing::WithParamInterface<BrokenFight> {};

TEST_P(BrokenFightData, IsRefusedNamingFileFieldAndProblem) {
  Json doc = files.Get(EnvironmentCatalog::File);
  GetParam().breakIt(doc["enemies"]);
  files.Add(EnvironmentCatalog::File, doc.dump());
  try {
    Register();
    // FAIL() returns from the test, so the check after the catch runs only when Register() threw.
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, EnvironmentCatalog::File);
    EXPECT_EQ(e.record, "enemies");
    EXPECT_EQ(e.field, GetParam().field) << e.what();
    EXPECT_NE(e.problem.find(GetParam().problem), std::string::npos) << e.what();
  }
  // Holds only if the enemies section is checked before the Campaign scene is registered.
  EXPECT_FALSE(world.HasScene("Campaign")) << "nothing half-registered";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenFightData,
    testing::Values(
        BrokenFight{"NoPauseBetweenShots", [](Json& e) { e["riflemen"]["fireRate"] = 0; }, "riflemen.fireRate", "above 0"},
        BrokenFight{"DamageAsText", [](Json& e) { e["markerDamage"]["Environ3"] = "lots"; }, "markerDamage.Environ3", "number"},
        BrokenFight{"AMarkerThatIsNotThere", [](Json& e) { e["markerDamage"]["Environ9"] = 40; }, "markerDamage.Environ9", "unknown"},
        BrokenFight{"AMarkerRowLeftOut", [](Json& e) { e["markerDamage"].erase("Environ7"); }, "markerDamage.Environ7", "missing"},
        BrokenFight{"AKindLeftOut", [](Json& e) { e.erase("gunners"); }, "gunners", "missing"},
        BrokenFight{"MisspeltField", [](Json& e) { e["zombies"]["acuracy"] = 1; }, "zombies.acuracy", "unknown"},
        BrokenFight{"HalfAShot", [](Json& e) { e["marksmen"]["burstShots"] = 1.5; }, "marksmen.burstShots", "whole number"},
        BrokenFight{"RangeBackwards", [](Json& e) { e["waveShootRange"] = {60, 25}; }, "waveShootRange", "nearer"},
        BrokenFight{"NoTeamBots", [](Json& e) { e.erase("teamBots"); }, "teamBots", "missing"},
        BrokenFight{"BotDamageBackwards", [](Json& e) { e["teamBots"]["damage"] = {14, 5}; }, "teamBots.damage", "lower than the lowest"},
        BrokenFight{"BotDamageOfHalves", [](Json& e) { e["teamBots"]["damage"] = {5.5, 9}; }, "teamBots.damage", "whole number"},
        BrokenFight{"BotRangeNotAPair", [](Json& e) { e["teamBots"]["shootRange"] = 30; }, "teamBots.shootRange", "[nearest, farthest"},
        BrokenFight{"BotRangeOfNothing", [](Json& e) { e["teamBots"]["shootRange"] = {0, 30}; }, "teamBots.shootRange", "above 0"},
        BrokenFight{"BotMisspelt", [](Json& e) { e["teamBots"]["damages"] = {5, 9}; }, "teamBots.damages", "unknown"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
