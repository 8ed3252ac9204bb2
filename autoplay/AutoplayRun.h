#pragma once
// One `--autoplay` run as the program sees it: puts the scripted player into the world, waits
// at each mission's end for the results to pay (or the lose panel to show), writes that
// mission's line, and takes the next mission through the buttons a player would press: Next
// Mission, then in the menu the first open level not yet won, tapped as a person finds it
// (Play, the mode, the place, the level, Equip, with Back off that road); Restart after a loss.
// A run that starts at the splash goes through the menu the same way. With the frame figures
// under `--bench`.
#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <string>

#include "autoplay/FrameFigures.h"
#include "autoplay/Skill.h"
#include "platform/engine/Handle.h"

class AutoPlayer;
class GamePlayUIController;
class LevelDataFile;
class UiButton;
class ProgressCatalog;
class World;

class AutoplayRun {
 public:
  AutoplayRun(bool bench, int missions) : bench_(bench), missions_(missions) {}
  void SetSkill(Skill skill) { skill_ = std::move(skill); }  // before Start

  // After the first scene is loaded. `inMenu`: the run starts at the splash, and the first
  // mission is chosen in the menu. `catalog` gives the levels and the wallet; `out` gets a line
  // per mission as it ends.
  void Start(World& world, ProgressCatalog& catalog, std::ostream& out, bool inMenu);
  void AfterFrame(World& world);        // gathers the frame's figures, moves on from a mission's end
  bool ended() const;                   // every mission played, or a tap that could not be made
  // Why the run could not go on: a button the scripted player could not tap, or a menu screen
  // that offered no way to the level. Empty otherwise.
  const std::string& failure() const;
  double missionGameSeconds() const;    // game time since the current mission began
  // What is left to say at the end: the line of an unfinished mission, then
  // "wallet: coins=C diamonds=D won=W lost=L"; for a run without the scripted player
  // "run: frames=F game_s=G wall_s=S speed=X". Under `--bench` the frame figures follow.
  std::string Summary(int frames, double wallSeconds) const;

 private:
  using Clock = std::chrono::steady_clock;
  enum class Phase { Menu, Starting, Playing };
  static constexpr double kMenuStepSeconds = 0.5;   // game seconds the menu settles between taps
  static constexpr double kMenuGiveUpSeconds = 15;  // a menu step that cannot be done by then is skipped
  // "result: won kills=K/T headkills=H waves=W frames=F game_s=G wall_s=S speed=X reward=R
  // headreward=H coins=+C diamonds=+D"
  std::string ResultLine(const char* result, int32_t reward, int32_t headReward, int32_t coins, int32_t diamonds) const;
  // "result: won teamA=A teamB=B target=T deaths=P frames=F game_s=G wall_s=S speed=X"
  std::string TeamMatchLine(const char* result) const;
  bool FinishWin();
  bool FinishLoss();
  void LeaveMission();
  void PlayMenu(World& world);
  bool CloseOffers(World& world);
  UiButton* NextMenuTap(World& world, const LevelDataFile& level) const;
  void StartingMission();
  LevelDataFile* FirstOpenLevel() const;
  void BeginMission();

  AutoPlayer* player_ = nullptr;  // lives as long as the world; kept across scene loads
  ProgressCatalog* catalog_ = nullptr;
  std::ostream* out_ = nullptr;
  bool bench_;                    // add the frame figures
  int missions_;                  // to play
  Skill skill_;                   // the person the scripted player plays as
  Phase phase_ = Phase::Playing;
  double menuStepAt_ = 0;         // game time of the last tap in the menu
  LevelDataFile* nextLevel_ = nullptr;  // the level being chosen in the menu
  std::string menuFailure_;       // the menu offered no way to it
  Ref<GamePlayUIController> endedHud_;  // the HUD of the mission just ended; empty once it is gone
  int played_ = 0;
  int won_ = 0;
  int lost_ = 0;
  int frames_ = 0;                // frames seen
  int missionFirstFrame_ = 0;
  double missionStartGame_ = 0;
  Clock::time_point missionStartWall_ = Clock::now();
  FrameFigures figures_;
};
