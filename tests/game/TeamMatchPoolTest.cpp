// Bot pools: spawn points in turn, the saved path counter, random range and damage, one
// replacement per death, bodies removed, the end test, and nothing new once the match is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/TeamMatchWorld.h"
#include "progress/SavedKeys.h"

namespace {

// Each pool here is built inactive, so a test can finish setting it up before Start activates it;
// the first bots can be read after one Frame. Kill drives a bot's damage receiver, whose death
// event reaches the bot's identifier and, through it, the pool's count and the scoreboard.
// Replacements and body removal run on timers, so tests step just short of a deadline and then
// just past it. The fixture is rebuilt for each test with an empty store and the same random seed,
// which keeps the random draws repeatable.
class TeamMatchPool : public TeamMatchWorld {};

TEST_F(TeamMatchPool, StartsItsStreamAtSpawnPointsTakenInTurnInEveryMatch) {
  for (int match = 0; match < 2; ++match) {
    MultiplayerPool* pool = Pool(Group::Npc, 3, 1, 5);
    Start(*pool);
    Frame();
    std::vector<float> zs;
    for (const MultiplayerPoolIdentifier* bot : Bots(pool)) zs.push_back(bot->transform().position().z);
    // Three points at z 0, -10 and -20 serve five bots, so the fourth and fifth wrap round to 0
    // and -10. The second match must give the same list; a turn kept from the first would begin at
    // -20, since 5 mod 3 is 2.
    EXPECT_EQ(zs, (std::vector<float>{0, -10, -20, 0, -10})) << "match " << match;
    world.Destroy(&pool->gameObject());
  }
}

TEST_F(TeamMatchPool, PathCounterCarriesOverBetweenMatchesThroughTheStore) {
  struct Case {
    Group group;
    int saved;       // the counter before the bot
    int paths;
    int wantPath;
  };
  const Case cases[] = {
      {Group::Npc, 7, 3, 2},        // 8 mod 3
      {Group::Companion, 0, 3, 1},  // a fresh install starts at the second path
      {Group::Npc, 0, 1, 0},        // the only path
  };
  for (const Case& c : cases) {
    const std::string key = SavedKeys::TeamPath(c.group);
    store->SetInt(key, c.saved);
    // An initial stream of 0 launches no bots, so the direct GetRandomPath call below is the one
    // thing that advances the counter.
    MultiplayerPool* pool = Pool(c.group, 1, c.paths, 0);
    Start(*pool);
    Frame();
    EXPECT_EQ(pool->GetRandomPath(), pool->wayPointGroups[static_cast<size_t>(c.wantPath)].get()) << key << " " << c.saved;
    EXPECT_EQ(store->GetInt(key), c.saved + 1) << key;
  }
  // The loop takes its key from TeamPath for both writing and reading, so it would pass with any
  // spelling. These literals pin the names under which counters are already stored.
  EXPECT_EQ(std::string(SavedKeys::TeamPath(Group::Companion)), "CompanionPath");
  EXPECT_EQ(std::string(SavedKeys::TeamPath(Group::Npc)), "NpcPath");
}

TEST_F(TeamMatchPool, ConfiguresEachBotToRunItsPathWithRandomRangeAndDamage) {
  // 400 bots are enough for ten whole damage values all to turn up, and for some ranges to fall
  // within half a unit of each end of 10 to 30.
  MultiplayerPool* pool = Pool(Group::Npc, 2, 2, 400);
  Start(*pool);
  Frame();
  std::set<int> damages;
  float shortest = 1e9f, longest = 0.0f;
  for (const MultiplayerPoolIdentifier* bot : Bots(pool)) {
    const NpcBrain* brain = bot->gameObject().GetComponent<NpcBrain>();
    EXPECT_FALSE(brain->standWatch);
    EXPECT_FALSE(brain->patrolOnce);
    EXPECT_FALSE(brain->walkOnPatrol);
    EXPECT_TRUE(brain->patrolPath);
    shortest = std::min(shortest, brain->shootRange);
    longest = std::max(longest, brain->shootRange);
    const float damage = bot->gameObject().GetComponent<NPCAttack>()->damage;
    // Casting to int and back drops any fraction, so 7.5 would come back as 7 and fail.
    EXPECT_EQ(damage, static_cast<float>(static_cast<int>(damage))) << "a whole number";
    damages.insert(static_cast<int>(damage));
  }
  EXPECT_EQ(damages, (std::set<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14})) << "never 15";
  EXPECT_GE(shortest, 10.0f);
  EXPECT_LE(longest, 30.0f);
  EXPECT_LT(shortest, 10.5f);
  EXPECT_GT(longest, 29.5f);
  // Both ends belong to the range: a pool with one value gives exactly that value.
  pool->minshootRange = pool->maxShootRange = 30.0f;
  pool->LaunchRandomNewNpc();
  // Bots lists in creation order, so the last one is the bot just launched.
  EXPECT_EQ(Bots(pool).back()->gameObject().GetComponent<NpcBrain>()->shootRange, 30.0f);
}

TEST_F(TeamMatchPool, TwoDeathsInOneFrameBringTwoReplacementsASecondLaterAndBodiesGoAfterThree) {
  MultiplayerPool* pool = Pool(Group::Npc, 3, 1);
  Start(*pool);
  Frame();
  std::vector<MultiplayerPoolIdentifier*> bots = LiveBots(pool);
  ASSERT_EQ(bots.size(), 4u);
  // No frame runs between the two kills, so a pool remembering a single pending replacement would
  // bring back one bot instead of two. The counts and texts below are also read before a frame, so
  // they must change within the kill itself.
  Kill(*bots[0]);
  Kill(*bots[1]);
  EXPECT_EQ(pool->totalDeaths, 2);
  EXPECT_EQ(pool->totalDeathsTxt->text, "2");
  EXPECT_EQ(ui->teamBKills->text, "2");
  Run(0.9);
  EXPECT_EQ(LiveBots(pool).size(), 2u);
  Run(0.2);
  EXPECT_EQ(LiveBots(pool).size(), 4u);
  // Four live bots plus two bodies make six; 3.1 seconds after the deaths only the four remain.
  EXPECT_EQ(Bots(pool).size(), 6u) << "the two bodies still lie there";
  Run(2.0);
  EXPECT_EQ(Bots(pool).size(), 4u) << "and are gone three seconds after the deaths";
}

TEST_F(TeamMatchPool, ATeamLosesWhenItsCountReachesOrPassesTheTargetByABotOrThePlayer) {
  struct Case {
    const char* what;
    Group group;
    int before;       // deaths already counted
    bool playerDies;  // the last death is the player's
    bool ends;
    bool teamA;       // the side reported as lost
  };
  const Case cases[] = {
      {"the 20th bot of Team B", Group::Npc, 19, false, true, false},
      {"the 19th bot of Team B", Group::Npc, 18, false, false, false},
      {"the player as Team A's 20th", Group::Companion, 19, true, true, true},
      {"a bot after the player passed the target", Group::Companion, 20, false, true, true},
      {"the 20th bot of Team A", Group::Companion, 19, false, true, true},
  };
  for (const Case& c : cases) {
    // The scoreboard is shared by all the cases, so an end reached in one must be cleared before
    // the next.
    ui->gameEnded = false;
    MultiplayerPool* pool = Pool(c.group, 1, 1, 1);
    Start(*pool);
    Frame();
    // Set after the start, so one more death gives before + 1. From 20 that is 21, which a test
    // for exact equality with the target would miss.
    pool->totalDeaths = c.before;
    if (c.playerDies)
      pool->PlayerDied();
    else
      Kill(*LiveBots(pool).front());
    EXPECT_EQ(ui->gameEnded, c.ends) << c.what;
    // Each side's text shows that side's own deaths, so 19 before becomes "20".
    EXPECT_EQ((c.group == Group::Companion ? ui->teamAKIlls : ui->teamBKills)->text, std::to_string(c.before + 1)) << c.what;
    world.Destroy(&pool->gameObject());
    Frame();
  }
}

TEST_F(TeamMatchPool, ThePlayersDeathLaunchesNoReplacement) {
  MultiplayerPool* pool = Pool(Group::Companion, 1, 1, 2);
  Start(*pool);
  Frame();
  pool->PlayerDied();
  // Well past the one-second replacement delay, so a third bot launched by mistake would be
  // standing by now.
  Run(2.0);
  EXPECT_EQ(pool->totalDeaths, 1);
  EXPECT_EQ(LiveBots(pool).size(), 2u);
}

TEST_F(TeamMatchPool, TheMatchEndRemovesLiveBotsUncountedAndStopsReplacements) {
  MultiplayerPool* teamA = Pool(Group::Companion, 2, 1);
  MultiplayerPool* teamB = Pool(Group::Npc, 2, 1);
  Start(*teamA);
  Start(*teamB);
  Frame();
  teamB->totalDeaths = 19;
  Kill(*LiveBots(teamB).front());  // ends the match and schedules one replacement
  ASSERT_TRUE(ui->gameEnded);
  Run(MultiplayerUI::kSlowHold + 0.1);
  EXPECT_TRUE(ui->resultShown());
  Frame();
  EXPECT_TRUE(Bots(teamA).empty());
  EXPECT_EQ(teamA->totalDeaths, 0) << "a bot removed by the end is not a death";
  // The bots left alive in Team B are removed as well; counting them would push the total past 20.
  EXPECT_EQ(teamB->totalDeaths, 20);
  // The replacement came due during the slow motion or after it: it is never made.
  Run(3.0);
  EXPECT_TRUE(LiveBots(teamA).empty());
  EXPECT_TRUE(LiveBots(teamB).empty());
  // Called directly, with no timer involved, to show that launching itself refuses once the match
  // is over.
  teamB->LaunchRandomNewNpc();
  EXPECT_TRUE(LiveBots(teamB).empty());
}

TEST_F(TeamMatchPool, ABotOfAPoolSwitchedOffIsNotCountedButItsBodyStillGoes) {
  MultiplayerPool* pool = Pool(Group::Npc, 1, 1, 1);
  Start(*pool);
  Frame();
  MultiplayerPoolIdentifier* bot = LiveBots(pool).front();
  pool->SetEnabled(false);
  Kill(*bot);
  EXPECT_EQ(pool->totalDeaths, 0);
  // The body's three seconds must run out even though the pool that made the bot is disabled.
  Run(3.1);
  EXPECT_TRUE(Bots(pool).empty());
}

}  // namespace
