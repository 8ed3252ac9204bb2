/*
 * Turns a stream of input events into one frame's snapshot of keys, mouse, fingers and gamepad.
 * BeginFrame has to run before the frame's events are applied, because it wipes the one-frame
 * flags and sums that Apply then fills in. Apply switches on the event kind and hands touches to
 * three helpers, which find a finger's slot by its id. Held states, axis values, positions and
 * focus carry over from frame to frame until an event changes them.
 */
#include "platform/input/InputState.h"

#include <algorithm>

void InputState::BeginFrame() {
  keysPressed_.reset();
  keysReleased_.reset();
  mousePressed_.reset();
  mouseReleased_.reset();
  padPressed_.reset();
  padReleased_.reset();
  mouseDelta_ = {0, 0};
  wheel_ = {0, 0};
  quit_ = false;
  appHidden_ = false;
  appShown_ = false;
  touchBegan_ = false;
  touchEnded_ = false;
  // Lifted fingers stay visible for exactly one frame, so a tap is never missed.
  int kept = 0;
  // Closes the gaps in place: kept never runs ahead of i, so no unread touch is overwritten. With
  // finger 3 ended in slot 0 and finger 5 down in slot 1, finger 5 moves to slot 0 and the count
  // becomes 1. Slots can therefore change between frames, while finger ids do not.
  for (int i = 0; i < touchCount_; ++i) {
    Touch& t = touches_[static_cast<size_t>(i)];
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
    t.phase = TouchPhase::Stationary;
    t.delta = {0, 0};
    touches_[static_cast<size_t>(kept++)] = t;
  }
  touchCount_ = kept;
}

// A nonzero touchCount_ is not enough here, since it includes fingers lifted this frame.
bool InputState::anyTouchHeld() const {
  for (int i = 0; i < touchCount_; ++i) {
    const TouchPhase p = touches_[static_cast<size_t>(i)].phase;
    if (p != TouchPhase::Ended && p != TouchPhase::Canceled) return true;
  }
  return false;
}

void InputState::Apply(const InputEvent& e) {
  switch (e.kind) {
    case InputEventKind::KeyDown:
      if (e.key == Key::Unknown) break;
      if (!keysHeld_[Index(e.key)]) keysPressed_[Index(e.key)] = true;  // key repeat is not a new press
      keysHeld_[Index(e.key)] = true;
      break;
    case InputEventKind::KeyUp:
      // A release counts only after a press. A key pressed and released within one frame ends up
      // not held, with both its pressed and released flags set.
      if (e.key == Key::Unknown || !keysHeld_[Index(e.key)]) break;
      keysHeld_[Index(e.key)] = false;
      keysReleased_[Index(e.key)] = true;
      break;
    case InputEventKind::MouseMove:
      mousePosition_ = e.position;
      // Summed because several moves can arrive in one frame.
      mouseDelta_ += e.motion;
      pointerPosition_ = e.position;
      break;
    case InputEventKind::MouseDown:
      mousePosition_ = pointerPosition_ = e.position;
      if (!mouseHeld_[Index(e.mouseButton)]) mousePressed_[Index(e.mouseButton)] = true;
      mouseHeld_[Index(e.mouseButton)] = true;
      break;
    case InputEventKind::MouseUp:
      mousePosition_ = pointerPosition_ = e.position;
      if (!mouseHeld_[Index(e.mouseButton)]) break;
      mouseHeld_[Index(e.mouseButton)] = false;
      mouseReleased_[Index(e.mouseButton)] = true;
      break;
    case InputEventKind::Wheel:
      wheel_ += e.motion;
      break;
    case InputEventKind::TouchDown:
      TouchDown(e);
      break;
    case InputEventKind::TouchMove:
      TouchMoved(e);
      break;
    case InputEventKind::TouchUp:
      TouchLifted(e, TouchPhase::Ended);
      break;
    case InputEventKind::TouchCancel:
      TouchLifted(e, TouchPhase::Canceled);
      break;
    case InputEventKind::PadButtonDown:
      if (!padHeld_[Index(e.padButton)]) padPressed_[Index(e.padButton)] = true;
      padHeld_[Index(e.padButton)] = true;
      break;
    case InputEventKind::PadButtonUp:
      if (!padHeld_[Index(e.padButton)]) break;
      padHeld_[Index(e.padButton)] = false;
      padReleased_[Index(e.padButton)] = true;
      break;
    case InputEventKind::PadAxisMove:
      padAxes_[Index(e.padAxis)] = std::clamp(e.value, -1.0f, 1.0f);
      break;
    case InputEventKind::Quit:
      quit_ = true;
      break;
    case InputEventKind::AppHidden:
      appHidden_ = true;
      break;
    case InputEventKind::AppShown:
      appShown_ = true;
      break;
    case InputEventKind::FocusLost:
    case InputEventKind::FocusGained:
      focused_ = e.kind == InputEventKind::FocusGained;
      break;
  }
}

const Touch* InputState::FindTouch(int fingerId) const {
  for (int i = 0; i < touchCount_; ++i)
    if (touches_[static_cast<size_t>(i)].fingerId == fingerId) return &touches_[static_cast<size_t>(i)];
  return nullptr;
}

Touch* InputState::FindTouchMutable(int fingerId) {
  return const_cast<Touch*>(static_cast<const InputState*>(this)->FindTouch(fingerId));
}

void InputState::TouchDown(const InputEvent& e) {
  // A finger id that returns in the frame it was lifted reuses its slot and becomes Began again;
  // touchEnded_ still records the lift.
  Touch* t = FindTouchMutable(e.fingerId);
  if (!t) {
    if (touchCount_ == kMaxTouches) return;  // an eleventh finger is ignored, not a crash
    t = &touches_[static_cast<size_t>(touchCount_++)];
    *t = Touch{};
  }
  t->fingerId = e.fingerId;
  t->position = e.position;
  t->delta = {0, 0};
  t->phase = TouchPhase::Began;
  touchBegan_ = true;
  pointerPosition_ = e.position;
}

void InputState::TouchMoved(const InputEvent& e) {
  Touch* t = FindTouchMutable(e.fingerId);
  if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) return;
  // Must come before position is overwritten. Moves from x 10 to 14 and then 19 add 4 and 5,
  // giving a delta of 9 for the frame.
  t->delta += e.position - t->position;
  t->position = e.position;
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;  // a new finger stays Began for its first frame
  pointerPosition_ = e.position;
}

void InputState::TouchLifted(const InputEvent& e, TouchPhase phase) {
  Touch* t = FindTouchMutable(e.fingerId);
  if (!t) return;
  t->delta += e.position - t->position;
  t->position = e.position;
  // The slot stays occupied until the next BeginFrame. For a tap that starts and ends in one frame
  // this replaces Began, but touchBegan_ stays set.
  t->phase = phase;
  touchEnded_ = true;
  pointerPosition_ = e.position;
}
