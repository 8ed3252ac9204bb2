// The scoreboard: the start countdown, the respawn countdown, and the slow-motion ending with
// its one result.
#include <gtest/gtest.h>

#include "game/TeamMatchWorld.h"

namespace {

// Checks the scoreboard's timed sequences by stepping frames and reading its panels, digits and
// events. Most tests run one Frame first so the board has started, then stop on either side of a
// moment when something should change. Where the exact moment matters, RunUntil measures the
// remainder and the test adds it to the time already run.
class TeamMatchScoreboard : public TeamMatchWorld {
 protected:
  // Frames until `done` or `limit` seconds; the seconds it took.
  double RunUntil(const std::function<bool()>& done, double limit) {
    double elapsed = 0;
    // The condition is tested before each frame, so one already met costs 0 seconds. Running out
    // of time returns about `limit` without failing, and the caller's check on the total has to
    // catch that.
    for (; elapsed < limit && !done(); elapsed += 1.0 / 60.0) Frame();
    return elapsed;
  }
};

TEST_F(TeamMatchScoreboard, CountsDownFromFiveAndStartsTheMatchAboutEightSecondsIn) {
  bool started = false, begun = false;
  // Listeners go on before the first Frame because the start event fires during it.
  ui->onMultiplayerSequenceStart.AddListener([&] { begun = true; });
  ui->onMultiplayerSequenceEnd.AddListener([&] { started = true; });
  Frame();
  EXPECT_TRUE(begun);
  Run(1.9);
  EXPECT_FALSE(ui->matchStarting->activeSelf());
  Run(0.2);
  EXPECT_TRUE(ui->matchStarting->activeSelf());
  EXPECT_EQ(ui->matchStartTime->text, "5");
  Run(3.0);
  EXPECT_EQ(ui->matchStartTime->text, "2");
  const double rest = RunUntil([&] { return started; }, 5.0);
  EXPECT_EQ(ui->matchStartTime->text, "0");
  // 5.2 seconds are already accounted for, so the rest should be about 2.9. The digits reach 0
  // roughly a second before the match starts.
  EXPECT_NEAR(2.0 + 0.2 + 3.0 + rest, 8.1, 0.1);
}

TEST_F(TeamMatchScoreboard, RespawnPanelShowsTwoSecondsAfterTheCallAndTheRespawnComesSixLater) {
  int respawns = 0;
  ui->onRespawnSequence.AddListener([&] { ++respawns; });
  Frame();
  ui->ExecuteRespawnSequence();
  Run(1.95);
  EXPECT_FALSE(ui->respawnPanel->activeSelf());
  Run(0.1);
  EXPECT_TRUE(ui->respawnPanel->activeSelf());
  EXPECT_EQ(ui->respawnTxt->text, "5");
  Run(5.0);
  EXPECT_EQ(ui->respawnTxt->text, "0");
  // About 7.05 seconds after the call the digits already read 0, yet the respawn waits for the
  // eighth second.
  EXPECT_EQ(respawns, 0);
  const double rest = RunUntil([&] { return respawns > 0; }, 2.0);
  EXPECT_NEAR(2.05 + 5.0 + rest, 8.0, 0.05);
  EXPECT_FALSE(ui->respawnPanel->activeSelf());
  EXPECT_EQ(respawns, 1);
}

TEST_F(TeamMatchScoreboard, EndingShowsTheRightPanelAndLogsOneResult) {
  struct Case {
    bool teamALost;
    const char* line;
  };
  for (const Case c : {Case{false, "Team A wins"}, Case{true, "Team B wins"}}) {
    // A board keeps the first result it is given, so each case needs a fresh one.
    MultiplayerUI* board = Scoreboard();
    LogCapture log;
    Frame();
    board->GameEnded(c.teamALost);
    board->GameEnded(!c.teamALost);  // the other side reaching its target in the slow motion
    Run(MultiplayerUI::kSlowHold + 0.1);
    EXPECT_TRUE(board->victoryPanel->activeSelf());
    EXPECT_EQ(board->victoryTxt->activeSelf(), !c.teamALost);
    EXPECT_EQ(board->defeatTxt->activeSelf(), c.teamALost);
    // Counting both lines together shows that the second, contradictory call logged nothing.
    EXPECT_EQ(log.Count("Team A wins") + log.Count("Team B wins"), 1);
    EXPECT_EQ(log.Count(c.line), 1);
    EXPECT_EQ(board->teamAWon(), !c.teamALost);
  }
}

TEST_F(TeamMatchScoreboard, GameTimersRunAtATenthForFourRealSecondsOfEnding) {
  Frame();
  ui->GameEnded(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), MultiplayerUI::kSlowTimeScale);
  // The fixed step shrinks with the time scale, so the number of physics steps per real second
  // stays the same.
  EXPECT_NEAR(Time::fixedDeltaTime(), 0.1f * GameSpeed::kFullSpeedStep, 1e-6f);
  const float before = Time::time();
  Run(3.9);
  // 3.9 real seconds at a tenth of the speed advance game time by 0.39. The next 0.2 cross the
  // four-second hold, after which scale and step must both be back to full.
  EXPECT_NEAR(Time::time() - before, 0.39f, 0.01f);
  Run(0.2);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), GameSpeed::kFullSpeedStep);
  EXPECT_TRUE(ui->resultShown());
}

TEST_F(TeamMatchScoreboard, ShowsCountsAsDecimals) {
  // Zero must appear as a digit, not as an empty text.
  ui->SetTeamAKills(0);
  ui->SetTeamBKills(17);
  EXPECT_EQ(ui->teamAKIlls->text, "0");
  EXPECT_EQ(ui->teamBKills->text, "17");
}

}  // namespace
