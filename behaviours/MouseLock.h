#pragma once
// Captures the mouse while a person plays with it: the cursor is hidden and held in the window,
// and the view turns from the mouse's relative motion, with no edge of the screen to stop it.
// It gives the pointer back whenever the game needs one: a panel over the game (pause, lose,
// win, results: `pointerWanted` says so), an ad card, the window losing focus, and while Alt is
// held, so the HUD's buttons can be clicked as in desktop games that show the cursor on Alt.
// While the cursor points (Alt, a panel) mouse motion turns nothing; taking the mouse back
// never jumps the view: the motion of the first frames after the capture is left unread.
// Touch and pad play are not touched; without a device it does nothing.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class InputReader;

class MouseLock : public Component {
 public:
  Ref<InputReader> look;              // the player's: reads mouse motion only while captured
  std::function<bool()> pointerWanted;  // a panel of the game is up

  bool captured() const { return captured_; }

  void OnFrame() override;
  void OnDisabled() override;

 private:
  void Capture(bool on);
  bool captured_ = false;
};
