#pragma once
// The mission HUD: the health bar the player controller feeds every frame, the reload
// indicator running down through each reload, the whole-HUD fades on zooming, the pause panel
// (which also keeps look, fire and movement from reaching the world), and the outcome: a short
// defeat or win message followed, on game time, by the lose or win panel.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Routine.h"
#include "platform/kit/KitHook.h"

class CanvasGroup;
class InputReader;
class MenueSelectionStats;
class UiImage;

class GamePlayUIController : public Component {
 public:
  static constexpr float kLoosePanelDelay = 5.0f;  // game seconds from the death to the lose panel
  static constexpr float kWinPanelDelay = 4.0f;    // game seconds the win message stands alone

  static inline GamePlayUIController* instance = nullptr;  // the live HUD, set when created

  Ref<UiImage> healthBarImage;      // fill amount is the health fraction
  Ref<CanvasGroup> mainGameplyHud;  // the whole HUD; its opacity is faded
  Ref<UiImage> reloadPng;           // reload indicator, fill 1 -> 0 through a reload
  Ref<GameObject> winGamePanel;     // holds the results screen
  Ref<GameObject> winMessage;       // shown before the win panel
  Ref<GameObject> pausePanel;
  Ref<GameObject> loosePanel;
  Ref<GameObject> defeatMessage;    // shown before the lose panel
  Ref<InputReader> playerInput;     // the player's: its pause press opens the panel, and it is muted while paused
  MenueSelectionStats* menueStats = nullptr;  // the level being played, for Restart
  Ref<GameObject> loadingScreen;    // shown before the lose or pause panel leaves the mission

  void ShowPausePanel(bool status);
  void MissionFailed();
  void DelayedLoosePanel();
  void ShowWinGamePanel();
  void DelayedWin();
  void UpdateHealthBar(float currentHealthBar, float maxHealthBar);
  void DoFadeInHud(float speed);
  void DoFadeOutHud(float speed);
  void ShowReloadIndicator(float reloadTime);
  // The lose and pause panels' ways out.
  void RestartMission();
  void Home();
  // The lose panel's skip, once its video has run to its end: the level counts as passed,
  // without its reward, and the next one starts (the menu's level list at a chain's end).
  void PassLevelWithoutReward();

  bool paused() const { return paused_; }
  // The pause, lose or win panel (with the results) is up: the player needs a pointer.
  bool panelShown() const;

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  Routine FadeInHud(float speed);
  Routine FadeOutHud(float speed);
  Routine StartReloadSign(float reloadTime);
  void MuteWorldInput(bool mute);
  void SetPaused(bool status);  // the pause itself, panel and clock, without the pause's ad
  bool OutcomeShown() const;    // the win or lose sequence has begun

  KitHookScope hooks_{this};    // the kit's slots this HUD fills
  RoutineHandle fade_;          // the running fade, stopped by the next one
  RoutineHandle reloadSign_;    // the running reload countdown
  void LeaveFor(const std::string& scene, bool throughAnAd = true);

  bool paused_ = false;
  bool leaving_ = false;        // a button already started a scene load
  bool inputWasEnabled_ = true; // the player's input switch before the pause muted it
};
