#pragma once
// One physical control behind a named button ("Fire1"): a key, a mouse button, any finger, a
// gamepad button, or a gamepad axis pushed past a threshold (a trigger pulled).
#include "platform/input/InputCodes.h"

struct InputBinding {
  enum class Source { Key, Mouse, AnyTouch, PadButton, PadAxis };
  Source source = Source::Key;
  Key key = Key::Unknown;                   // Source::Key
  MouseButton mouseButton = MouseButton::Left;  // Source::Mouse
  PadButton padButton = PadButton::A;       // Source::PadButton
  PadAxis padAxis = PadAxis::RightTrigger;  // Source::PadAxis
  float threshold = 0.5f;                   // Source::PadAxis: held at or beyond this

  static InputBinding OfKey(Key k) { InputBinding b; b.source = Source::Key; b.key = k; return b; }
  static InputBinding OfMouse(MouseButton m) { InputBinding b; b.source = Source::Mouse; b.mouseButton = m; return b; }
  static InputBinding OfAnyTouch() { InputBinding b; b.source = Source::AnyTouch; return b; }
  static InputBinding OfPadButton(PadButton p) { InputBinding b; b.source = Source::PadButton; b.padButton = p; return b; }
  static InputBinding OfPadAxis(PadAxis a, float threshold = 0.5f) {
    InputBinding b; b.source = Source::PadAxis; b.padAxis = a; b.threshold = threshold; return b;
  }
};
