#pragma once
// The vocabulary of input: keys, mouse buttons, gamepad buttons and axes, touch phases, and the
// raw events the input system turns into each frame's state. Our own codes, so nothing above
// the input folder ever sees a backend's numbers.
#include <cstdint>
#include <glm/glm.hpp>

enum class Key : uint8_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Escape, Space, Return, Tab, Backspace, LeftShift, RightShift, LeftControl, RightControl,
  LeftAlt, RightAlt, Up, Down, Left, Right,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
constexpr int kKeyCount = static_cast<int>(Key::Count);

enum class MouseButton : uint8_t { Left, Right, Middle, Count };
constexpr int kMouseButtonCount = static_cast<int>(MouseButton::Count);

enum class PadButton : uint8_t {
  A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
  DPadUp, DPadDown, DPadLeft, DPadRight, Count
};
constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

// Sticks run -1..1 (x right, y down as the pads report it); triggers run 0..1.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// A finger's life: it begins, moves or rests, and ends (lifted) or is cancelled (the system took it).
enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

enum class InputEventKind : uint8_t {
  KeyDown, KeyUp,
  MouseMove,       // position in window pixels, delta in `motion`
  MouseDown, MouseUp,
  Wheel,           // `motion` holds the wheel steps (y up is away from the player)
  TouchDown, TouchMove, TouchUp, TouchCancel,
  PadButtonDown, PadButtonUp,
  PadAxisMove,     // `value` is the axis' new position
  Quit,            // the window was closed or the system asked the game to end
  AppHidden,       // the game went to the background (another app, the home screen, minimised)
  AppShown,        // the game came back to the foreground
  FocusLost,       // another window took the keyboard and mouse
  FocusGained      // they came back
};

struct InputEvent {
  InputEventKind kind = InputEventKind::KeyDown;
  Key key = Key::Unknown;                     // key events
  MouseButton mouseButton = MouseButton::Left;// mouse button events
  PadButton padButton = PadButton::A;         // gamepad button events
  PadAxis padAxis = PadAxis::LeftX;           // gamepad axis events
  int fingerId = 0;                           // touch events: stable while the finger is down
  glm::vec2 position{0.0f};                   // window pixels, origin top left, y down
  glm::vec2 motion{0.0f};                     // mouse movement or wheel steps
  float value = 0.0f;                         // gamepad axis position
};
