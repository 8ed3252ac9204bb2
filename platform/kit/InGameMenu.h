#pragma once
// The kit's pause menu: the pause input (Esc, the pad's Start) stops the world's clock and
// shows Resume and Give All Weapons, the second calling the arsenal's give-all hook. Pausing
// again or Resume sets the clock going.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class InputReader;
class UiButton;

class InGameMenu : public Component {
 public:
  bool usePauseInput = true;     // false: only the game's own pause controls open it
  Ref<InputReader> input;        // the player's; found above this object

  bool paused() const { return paused_; }
  void Pause();
  void Resume();
  void GiveAllWeapons();
  UiButton* resumeButton() const;
  UiButton* giveAllButton() const;

  void OnCreated() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void Build();
  UiButton* MakeButton(GameObject& parent, const char* label, float y);

  bool paused_ = false;
  Ref<GameObject> panel_;         // shown while paused
  Ref<UiButton> resume_;
  Ref<UiButton> giveAll_;
};
