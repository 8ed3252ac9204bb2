// The team match's road through the menu: the weapon equipped, the Snow screen's matchmaking
// fills both teams and loads the match, whatever level was chosen before.
#include <gtest/gtest.h>

#include "game/MenuWorld.h"
#include "progress/LevelDataFile.h"
#include "teammatch/MultiplayerMatchMaking.h"
#include "teammatch/MultiplayerUI.h"

namespace {

class TeamMatchMenu : public MenuWorld {};

TEST_F(TeamMatchMenu, MatchmakingFillsBothTeamsAndLoadsTheMatchOverTheCity) {
  LogCapture log;
  OpenMenu();
  ASSERT_EQ(Play("tap Play\ntap Team Match\ntap Equip\nexpect FINDING PLAYERS\nexpect searching..."), "");
  const MultiplayerMatchMaking* screen = world.FindByType<MultiplayerMatchMaking>();
  ASSERT_NE(screen, nullptr);
  EXPECT_GE(screen->randNames.size(), 10u);
  // Both teams fill within 25 s; the load follows 2 s later.
  for (int frame = 0; frame < 60 * 30 && !world.IsSceneLoaded("Multiplayer"); ++frame) Frame();
  ASSERT_TRUE(world.IsSceneLoaded("City"));
  ASSERT_TRUE(world.IsSceneLoaded("Multiplayer"));
  EXPECT_FALSE(world.IsSceneLoaded("MainMenue"));
  EXPECT_EQ(log.Count("Done EveryThing"), 1);
  ASSERT_NE(progress->selection().selectedLevel, nullptr);
  EXPECT_EQ(progress->selection().selectedLevel->modeType, ModesTypes::Multiplayer);
  Run(0.2);
  EXPECT_NE(MultiplayerUI::instance, nullptr);
}

// Leaving the matchmaking cancels it; coming back starts it afresh, and a load scheduled before
// the player left never fires.
TEST_F(TeamMatchMenu, LeavingTheMatchmakingCancelsItAndComingBackStartsAfresh) {
  LogCapture log;
  OpenMenu();
  ASSERT_EQ(Play("tap Play\ntap Team Match\ntap Equip\nwait 3\ntap Back\ntap Equip\nexpect searching..."), "");
  for (int frame = 0; frame < 60 * 30 && !world.IsSceneLoaded("Multiplayer"); ++frame) Frame();
  EXPECT_TRUE(world.IsSceneLoaded("Multiplayer")) << "the second search fills both teams and loads";

  LogCapture second;
  OpenMenu();
  ASSERT_EQ(Play("tap Play\ntap Team Match\ntap Equip"), "");
  for (int frame = 0; frame < 60 * 30 && second.Count("Done EveryThing") == 0; ++frame) Frame();
  ASSERT_EQ(second.Count("Done EveryThing"), 1);
  ASSERT_EQ(Play("tap Back"), "");  // within the 2 s before the load
  Run(MultiplayerMatchMaking::kLoadDelay + 1.0);
  EXPECT_FALSE(world.IsSceneLoaded("Multiplayer")) << "a load scheduled before leaving fired";
  EXPECT_TRUE(world.IsSceneLoaded("MainMenue"));
}

}  // namespace
