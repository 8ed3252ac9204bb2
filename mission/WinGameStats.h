#pragma once
// The results screen inside the win panel. When the panel first shows, it pays the whole win at
// once (the level recorded as won, what the win unlocks, 500 diamonds and the coins: end reward
// plus head-shot reward), then counts the mission reward (ticking) and the gold figure up on
// screen, shows the totals and brings up its buttons:
// next mission, restart, home, and, online, a double reward paid for by a rewarded video.
// It also holds the rate-us prompt.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "types/EnvironmenName.h"
#include "types/MenueScreenType.h"

class AudioSource;
class LevelDataFile;
class MenueSelectionStats;
class PlayerWallet;
class UiText;

class WinGameStats : public Component {
 public:
  static constexpr int32_t kWinDiamonds = 500;       // paid on every win
  static constexpr float kCountPause = 0.25f;        // game seconds after each count-up
  static constexpr float kButtonsDelay = 0.5f;       // game seconds between the totals and the buttons
  static constexpr float kDoubleRewardHide = 0.5f;   // game seconds the offer stays after it paid

  int32_t counterSpeed = 5;                 // step of the on-screen count-up, per frame
  MenueSelectionStats* menueStats = nullptr;  // gives the selected level
  PlayerWallet* playerWallet = nullptr;     // the wallet
  Ref<UiText> missionRewardTxt;             // counts up to the level's end reward
  Ref<UiText> specialRewardTxt;             // counts up to the level's gold figure
  Ref<GameObject> totalRewardRewardOb;      // the totals block, shown after the counts
  Ref<UiText> totalCashRewardTxt;           // total coins: end reward + head-shot reward
  Ref<UiText> totalGoldTxt;                 // gold figure; the doubled total after a double reward
  Ref<AudioSource> counterSound;            // ticks during the first count
  Ref<GameObject> rateUsPanel;              // rate-us prompt
  Ref<GameObject> buttonsPanel;             // next / restart / home
  Ref<GameObject> loadingScreen;            // shown before any scene load
  Ref<GameObject> doubleRewardPanel;        // the double-reward offer; optional
  std::string rateUsLink;                   // the store page the rate-us button opens

  // The menu screen that lists the levels of an environment.
  static MenueScreenType LevelSelectionScreen(EnvironmenName environment);
  // The count-up's last shown value: the first multiple of `step` that reaches `target`.
  static int32_t CountUpEnd(int32_t target, int32_t step);

  void DoubleReward();
  void DisableDoubleReward();
  void NextMission();
  void RestartMission();
  void Home();
  void LookForRateUsPanel();
  void OpenLink(const std::string& link);
  bool CheckInternet() const;

  // What the screen has paid into the wallet so far (the autoplay's report).
  int32_t paidCoins() const { return paidCoins_; }
  int32_t paidDiamonds() const { return paidDiamonds_; }
  int32_t headShotReward() const { return headReward_; }
  bool buttonsShown() const { return buttonsShown_; }

  void OnCreated() override;
  void OnStarted() override;

 private:
  Routine ShowWinStats();
  Routine CountUp(UiText* text, int32_t target);
  void PayTheWin(const LevelDataFile* played);
  void GrantDoubleReward();
  void LeaveFor(const std::string& scene);
  const LevelDataFile* level() const;
  int32_t CoinTotal() const;

  int32_t headReward_ = 0;       // H, read from the mission manager when the screen starts
  int32_t paidCoins_ = 0;
  int32_t paidDiamonds_ = 0;
  bool buttonsShown_ = false;
  bool doubleRewardGranted_ = false;  // one double reward per win, however many taps or videos
  bool leaving_ = false;            // a button already started a scene load
};
