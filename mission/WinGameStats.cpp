/*
 * Pays for a won mission and plays its results screen. On start, ShowWinStats reads the head-shot
 * reward, pays the win through PayTheWin, and only then counts the figures up and brings in the
 * buttons, the double-reward offer and the rating panel. The player's choices come in separately:
 * a rewarded video leads to GrantDoubleReward, while NextMission, RestartMission and Home go out
 * through LeaveFor, which sets leaving_ so that a second press does nothing.
 */
#include "mission/WinGameStats.h"

#include "mission/GameManagerController.h"
#include "mission/MissionAds.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiText.h"
#include "progress/GameUtils.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "progress/PlayerWallet.h"
#include "progress/SavedKeys.h"
#include "types/Currency.h"

namespace {
constexpr const char* kMenuScene = "MainMenue";

void SetNumber(UiText* text, int32_t value) {
  if (text) text->text = std::to_string(value);
}
}  // namespace

// Rainy variants share the screen of their dry area, while PortNight has its own. A value outside
// the list falls through to UnKnown.
MenueScreenType WinGameStats::LevelSelectionScreen(EnvironmenName environment) {
  switch (environment) {
    case EnvironmenName::Snow: return MenueScreenType::LevelSelectionScreenSnow;
    case EnvironmenName::Desert:
    case EnvironmenName::DesertRainy: return MenueScreenType::LevelSelectionScreenDesert;
    case EnvironmenName::Industry:
    case EnvironmenName::IndustryRainy: return MenueScreenType::LevelSelectionScreenIndustry;
    case EnvironmenName::OldArea: return MenueScreenType::LevelSelectionScreenOldArea;
    case EnvironmenName::ParkingLot: return MenueScreenType::LevelSelectionScreenParkingLot;
    case EnvironmenName::City: return MenueScreenType::LevelSelectionScreenCity;
    case EnvironmenName::Island: return MenueScreenType::LevelSelectionScreenIsland;
    case EnvironmenName::Village: return MenueScreenType::LevelSelectionScreenVillage;
    case EnvironmenName::Town: return MenueScreenType::LevelSelectionScreenTown;
    case EnvironmenName::Port: return MenueScreenType::LevelSelectionScreenPort;
    case EnvironmenName::PortNight: return MenueScreenType::LevelSelectionScreenPortNight;
  }
  return MenueScreenType::UnKnown;
}

// Rounds the target up to whole steps, the figure a count-up ends on: target 95 with step 10 gives
// 104 / 10 * 10 = 100 in integer division. The sum is made in 64 bits so a target near the 32-bit
// limit does not overflow.
int32_t WinGameStats::CountUpEnd(int32_t target, int32_t step) {
  if (target <= 0 || step <= 0) return 0;
  const int64_t end = (int64_t{target} + step - 1) / step * step;
  return SaturatingAdd(0, end);
}

// Registered by name because GrantDoubleReward schedules it through Invoke with the same string.
void WinGameStats::OnCreated() { RegisterOperation("DisableDoubleReward", [this] { DisableDoubleReward(); }); }

void WinGameStats::OnStarted() { StartRoutine(ShowWinStats()); }

const LevelDataFile* WinGameStats::level() const { return menueStats ? menueStats->selectedLevel : nullptr; }

// Gold is not part of this sum. Without a selected level the head-shot reward stands alone.
int32_t WinGameStats::CoinTotal() const {
  const LevelDataFile* played = level();
  return SaturatingAdd(played ? played->levelEndReward : 0, headReward_);
}

Routine WinGameStats::ShowWinStats() {
  const GameManagerController* manager = GameManagerController::instance();
  // Has to be set before PayTheWin, which pays it out through CoinTotal.
  headReward_ = manager ? manager->GetHeadShotsReward() : 0;
  const LevelDataFile* played = level();
  PayTheWin(played);
  if (AudioSource* sound = counterSound.get()) sound->Play();
  co_await CountUp(missionRewardTxt.get(), played ? played->levelEndReward : 0);
  if (AudioSource* sound = counterSound.get()) sound->Stop();
  co_await Seconds{kCountPause};
  co_await CountUp(specialRewardTxt.get(), played ? played->goldReward : 0);
  co_await Seconds{kCountPause};
  if (GameObject* totals = totalRewardRewardOb.get()) totals->SetActive(true);
  SetNumber(totalCashRewardTxt.get(), CoinTotal());
  SetNumber(totalGoldTxt.get(), played ? played->goldReward : 0);
  co_await NextFrame{};
  co_await Seconds{kButtonsDelay};
  if (GameObject* buttons = buttonsPanel.get()) buttons->SetActive(true);
  buttonsShown_ = true;
  if (CheckInternet())
    if (GameObject* offer = doubleRewardPanel.get()) offer->SetActive(true);
  // Asked beside the buttons, once the win has paid: a player in a good mood rates.
  LookForRateUsPanel();
}

// The whole win is paid in the frame the results open, so the store writes it in one
// transaction: a crash during the count-up can no longer leave a level won and its coins
// unpaid. The count-up only shows what has been paid.
void WinGameStats::PayTheWin(const LevelDataFile* played) {
  if (played) {
    played->SetLevelHasPlayed();
    if (played->nextLevel) played->nextLevel->isFree = true;
    if (played->unlockMode) played->UnlockMode();
  }
  // Diamonds go straight to the saved balance, so they are paid even when no level or wallet is
  // set.
  SavedState::Get().AddInt(SavedKeys::Balance(Currency::Diamonds), kWinDiamonds);
  paidDiamonds_ = SaturatingAdd(paidDiamonds_, kWinDiamonds);
  if (playerWallet) playerWallet->AddCoins(CoinTotal());
  paidCoins_ = SaturatingAdd(paidCoins_, CoinTotal());
}

Routine WinGameStats::CountUp(UiText* text, int32_t target) {
  // One step per drawn frame, whatever the frame's length.
  for (int32_t c = 0; c < target;) {
    // With counterSpeed 10 and a target of 25 the text shows 10, 20, 30. A speed of zero or less
    // makes the step the whole target, so the loop still ends. A target of zero or less never
    // enters it and leaves the text alone.
    c = SaturatingAdd(c, counterSpeed > 0 ? counterSpeed : target);
    SetNumber(text, c);
    co_await NextFrame{};
  }
}

void WinGameStats::DoubleReward() {
  // Paid for by a rewarded video: granted once, and only for a video watched to its end.
  if (doubleRewardGranted_) return;
  MissionAds::ShowRewarded(world(), [this] { GrantDoubleReward(); });
}

void WinGameStats::GrantDoubleReward() {
  // Checked again here because two videos can be asked for before the first has paid.
  if (doubleRewardGranted_) return;
  doubleRewardGranted_ = true;
  SetNumber(totalGoldTxt.get(), 2 * CoinTotal());
  if (playerWallet) playerWallet->AddCash(CoinTotal());
  paidDiamonds_ = SaturatingAdd(paidDiamonds_, CoinTotal());
  Log::Info("Reward Doubled");
  Invoke("DisableDoubleReward", kDoubleRewardHide);
}

void WinGameStats::DisableDoubleReward() {
  if (GameObject* offer = doubleRewardPanel.get()) offer->SetActive(false);
}

void WinGameStats::NextMission() {
  if (leaving_) return;
  if (const LevelDataFile* played = level()) {
    // These two values outlive the scene and ask for the level selection of the area just played;
    // Home leaves them untouched.
    GameUtils::openSpecialScreenRequest = true;
    GameUtils::specialScreeToOpen = LevelSelectionScreen(played->environment);
  }
  LeaveFor(kMenuScene);
}

void WinGameStats::RestartMission() {
  // The scene to load is named after the level's environment, so without a selected level the
  // press does nothing.
  if (const LevelDataFile* played = level(); played && !leaving_) LeaveFor(NameOf(played->environment));
}

void WinGameStats::Home() {
  if (!leaving_) LeaveFor(kMenuScene);
}

void WinGameStats::LeaveFor(const std::string& scene) {
  // Set before anything else, so another press meets the check in its handler while the scene is
  // still changing.
  leaving_ = true;
  if (GameObject* loading = loadingScreen.get()) loading->SetActive(true);
  MissionAds::LeaveMission(world(), scene);
}

void WinGameStats::LookForRateUsPanel() {
  // The panel stays away offline and once OpenLink has stored its mark.
  if (!CheckInternet() || SavedState::Get().GetInt(SavedKeys::AlreadyRated) != 0) return;
  if (GameObject* panel = rateUsPanel.get()) panel->SetActive(true);
}

void WinGameStats::OpenLink(const std::string& link) {
  // The mark is stored on the press itself, even without a Device, since nothing here learns
  // whether a rating followed.
  SavedState::Get().SetInt(SavedKeys::AlreadyRated, 1);
  if (const Device* device = world().system<Device>()) device->OpenLink(link);
  if (GameObject* panel = rateUsPanel.get()) panel->SetActive(false);
}

bool WinGameStats::CheckInternet() const {
  const Device* device = world().system<Device>();
  // A world without a Device counts as offline, which holds back both the double-reward offer and
  // the rating panel.
  return device && device->networkReachability() != NetworkReachability::NotReachable;
}
