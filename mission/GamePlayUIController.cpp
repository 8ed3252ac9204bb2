/*
 * Drives the mission HUD from kit callbacks, per-frame input and named delayed operations. Health
 * and reload reports arrive through hooks filled at creation, while OnFrame toggles the pause or
 * sets it when the app is hidden. Restart, Home and the skip meet in LeaveFor, which lets the
 * first request through, lifts the pause and then hands the scene to the ads or loads it directly.
 * Fades and the reload countdown are routines held by handle, so a new one can stop the old.
 */
#include "mission/GamePlayUIController.h"

#include <algorithm>

#include "mission/MissionAds.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/InputReader.h"
#include "platform/kit/KitHooks.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiImage.h"
#include "mission/WinGameStats.h"
#include "progress/GameUtils.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

void GamePlayUIController::OnCreated() {
  instance = this;
  // These names tie to the Invoke calls in MissionFailed and ShowWinGamePanel; both sides must be
  // spelled alike.
  RegisterOperation("DelayedLoosePanel", [this] { DelayedLoosePanel(); });
  RegisterOperation("DelayedWin", [this] { DelayedWin(); });
  KitHooks& hooks = KitHooks::Of(world());
  hooks_.Fill(hooks.healthReport, [this](float hp, float max) { UpdateHealthBar(hp, max); });
  hooks_.Fill(hooks.reloadStarted, [this](float seconds) { ShowReloadIndicator(seconds); });
}

void GamePlayUIController::OnDestroyed() {
  hooks_.Clear();
  // Leaving the scene from the pause panel must not leave the next one frozen.
  if (paused_) ShowPausePanel(false);
  // A newer HUD may already have taken the pointer; it must keep it.
  if (instance == this) instance = nullptr;
}

bool GamePlayUIController::panelShown() const {
  for (const Ref<GameObject>& panel : {pausePanel, loosePanel, winGamePanel})
    if (const GameObject* p = panel.get(); p && p->activeInHierarchy()) return true;
  return false;
}

void GamePlayUIController::OnFrame() {
  // Frames still run at time scale 0, so the pause input works both ways.
  const InputReader* input = playerInput.get();
  if (input && input->pausePress) ShowPausePanel(!paused_);
  // Leaving the screen pauses a running mission, without an ad: nobody is there to see one.
  const InputSystem* system = world().system<InputSystem>();
  // This runs after the pause press above, so it sees the state that press left. Nothing here
  // resumes when the player comes back.
  if (system && system->interfaceState().appHidden() && !paused_ && !OutcomeShown()) SetPaused(true);
}

bool GamePlayUIController::OutcomeShown() const {
  // The two messages count too, so hiding the app between a death and its panel sets no pause.
  // Unlike panelShown this reads each object's own switch, so one under a switched-off parent
  // still counts.
  for (const Ref<GameObject>* panel : {&winMessage, &winGamePanel, &defeatMessage, &loosePanel})
    if (const GameObject* shown = panel->get(); shown && shown->activeSelf()) return true;
  return false;
}

void GamePlayUIController::ShowPausePanel(bool status) {
  SetPaused(status);
  // The pause is set first, so the clock is already stopped when an ad opens. Resuming shows none.
  if (status && MissionAds::MemoryGateOpen(world())) MissionAds::ShowInterstitial(world());
}

void GamePlayUIController::SetPaused(bool status) {
  // Muting must happen once per pause. A second SetPaused(true) would store the already muted
  // input as the state to return to, and resuming would leave the player without control.
  const bool changed = status != paused_;
  paused_ = status;
  GameSpeed::SlowTo(status ? 0.0f : 1.0f);
  if (GameObject* panel = pausePanel.get()) panel->SetActive(status);
  if (changed) MuteWorldInput(status);
}

void GamePlayUIController::MuteWorldInput(bool mute) {
  // The pause panel takes every tap; the mouse and keys must not turn, move or fire behind it.
  InputReader* input = playerInput.get();
  if (!input) return;
  if (mute) {
    inputWasEnabled_ = input->enableInput;
    input->enableInput = false;
  } else {
    input->enableInput = inputWasEnabled_;
  }
}

void GamePlayUIController::RestartMission() {
  const LevelDataFile* level = menueStats ? menueStats->selectedLevel : nullptr;
  if (level) LeaveFor(NameOf(level->environment));
}

void GamePlayUIController::Home() { LeaveFor("MainMenue"); }

void GamePlayUIController::PassLevelWithoutReward() {
  const LevelDataFile* played = menueStats ? menueStats->selectedLevel : nullptr;
  // LeaveFor has the same guard, but it would come too late here: selectedLevel moves on below, so
  // a second call would mark the following level as passed as well.
  if (!played || leaving_) return;
  played->SetLevelHasPlayed();
  if (played->nextLevel) played->nextLevel->isFree = true;
  played->UnlockMode();
  LevelDataFile* next = played->nextLevel;
  if (!next) {
    // At the chain's end the selection stays where it is, and these static fields carry the
    // request across the scene change to the menu.
    GameUtils::openSpecialScreenRequest = true;
    GameUtils::specialScreeToOpen = WinGameStats::LevelSelectionScreen(played->environment);
  } else {
    menueStats->selectedLevel = next;
  }
  // Straight on: the player has just watched a whole video for it, so no card comes between.
  LeaveFor(next ? std::string(NameOf(next->environment)) : std::string("MainMenue"), false);
}

void GamePlayUIController::LeaveFor(const std::string& scene, bool throughAnAd) {
  if (leaving_) return;
  leaving_ = true;
  // Lifting the pause here gives back the clock and the input before the scene goes, so
  // OnDestroyed finds nothing left to undo.
  if (paused_) ShowPausePanel(false);
  if (GameObject* loading = loadingScreen.get()) loading->SetActive(true);
  if (throughAnAd) {
    MissionAds::LeaveMission(world(), scene);
    return;
  }
  GameSpeed::Restore();
  world().LoadScene(scene);
}

void GamePlayUIController::MissionFailed() { Invoke("DelayedLoosePanel", kLoosePanelDelay); }

void GamePlayUIController::DelayedLoosePanel() {
  if (GameObject* message = defeatMessage.get()) message->SetActive(false);
  if (GameObject* panel = loosePanel.get()) panel->SetActive(true);
}

void GamePlayUIController::ShowWinGamePanel() {
  if (GameObject* message = winMessage.get()) message->SetActive(true);
  Invoke("DelayedWin", kWinPanelDelay);
}

void GamePlayUIController::DelayedWin() {
  if (GameObject* message = winMessage.get()) message->SetActive(false);
  if (GameObject* panel = winGamePanel.get()) panel->SetActive(true);
}

void GamePlayUIController::UpdateHealthBar(float currentHealthBar, float maxHealthBar) {
  UiImage* bar = healthBarImage.get();
  // A maximum of zero would divide by zero, so the bar keeps its last fill. Otherwise 35 of 100
  // shows 0.35, and 120 of 100 is cut from 1.2 to 1.
  if (!bar || maxHealthBar <= 0.0f) return;
  // Medical kits may heal past the maximum; the bar shows at most full.
  bar->fillAmount = std::clamp(currentHealthBar / maxHealthBar, 0.0f, 1.0f);
}

void GamePlayUIController::DoFadeInHud(float speed) {
  // Both directions share one handle; two fades running together would write the same opacity in
  // turn.
  StopRoutine(fade_);
  fade_ = StartRoutine(FadeInHud(speed));
}

void GamePlayUIController::DoFadeOutHud(float speed) {
  StopRoutine(fade_);
  fade_ = StartRoutine(FadeOutHud(speed));
}

void GamePlayUIController::ShowReloadIndicator(float reloadTime) {
  if (!reloadPng || reloadTime <= 0.0f) return;
  StopRoutine(reloadSign_);
  reloadSign_ = StartRoutine(StartReloadSign(reloadTime));
}

Routine GamePlayUIController::FadeInHud(float speed) {
  // Named for the game's zoom-in: the HUD fades away while the player looks down the sights.
  float a = 1.0f;
  do {
    // The fade lasts about 1 / speed game seconds: speed 4 takes 0.25 s. It starts from full
    // opacity even when it cuts another fade short, and the last value written lies just below 0.
    a -= Time::deltaTime() * speed;
    if (CanvasGroup* hud = mainGameplyHud.get()) hud->alpha = a;
    co_await NextFrame{};
  } while (a >= 0.0f);
  co_await NextFrame{};
}

Routine GamePlayUIController::FadeOutHud(float speed) {
  float v = 0.0f;
  do {
    v += Time::deltaTime() * speed;
    if (CanvasGroup* hud = mainGameplyHud.get()) hud->alpha = speed * v;
    co_await NextFrame{};
  } while (v <= 1.0f);
  co_await NextFrame{};
}

Routine GamePlayUIController::StartReloadSign(float reloadTime) {
  float c = 1.0f;
  if (UiImage* image = reloadPng.get()) image->gameObject().SetActive(true);
  do {
    // A 2.5 s reload at 0.02 s a frame loses 0.008 per step. ShowReloadIndicator has ruled out a
    // zero time, and a countdown stopped midway leaves the image on for the next one to refill.
    c -= Time::deltaTime() / reloadTime;
    if (UiImage* image = reloadPng.get()) image->fillAmount = c;
    co_await NextFrame{};
  } while (c >= 0.0f);
  if (UiImage* image = reloadPng.get()) image->gameObject().SetActive(false);
  co_await NextFrame{};
}
