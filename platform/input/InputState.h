#pragma once
// What the player is doing this frame: keys, mouse, wheel, fingers and gamepad, each with held,
// pressed-this-frame and released-this-frame. Built from events, so real and scripted input
// produce exactly the same state. Fixed-size arrays: reading input never allocates.
#include <array>
#include <bitset>
#include <glm/glm.hpp>

#include "platform/input/InputCodes.h"

struct Touch {
  int fingerId = 0;              // stable while the finger is down
  glm::vec2 position{0.0f};      // window pixels, origin top left, y down
  glm::vec2 delta{0.0f};         // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

class InputState {
 public:
  static constexpr int kMaxTouches = 10;

  // Start of a frame: this-frame flags and deltas are cleared, ended fingers are dropped and
  // fingers that did not move become stationary.
  void BeginFrame();
  void Apply(const InputEvent& event);

  bool GetKey(Key key) const { return keysHeld_[Index(key)]; }
  bool GetKeyDown(Key key) const { return keysPressed_[Index(key)]; }
  bool GetKeyUp(Key key) const { return keysReleased_[Index(key)]; }
  bool anyKeyDown() const { return keysPressed_.any(); }  // some key went down this frame

  bool GetMouseButton(MouseButton b) const { return mouseHeld_[Index(b)]; }
  bool GetMouseButtonDown(MouseButton b) const { return mousePressed_[Index(b)]; }
  bool GetMouseButtonUp(MouseButton b) const { return mouseReleased_[Index(b)]; }
  glm::vec2 mousePosition() const { return mousePosition_; }
  glm::vec2 mouseDelta() const { return mouseDelta_; }
  glm::vec2 wheel() const { return wheel_; }

  int touchCount() const { return touchCount_; }
  const Touch& GetTouch(int index) const { return touches_.at(static_cast<size_t>(index)); }
  const Touch* FindTouch(int fingerId) const;
  bool anyTouchBegan() const { return touchBegan_; }  // a finger went down this frame
  bool anyTouchEnded() const { return touchEnded_; }  // a finger lifted this frame
  bool anyTouchHeld() const;                          // a finger is down right now

  bool GetPadButton(PadButton b) const { return padHeld_[Index(b)]; }
  bool GetPadButtonDown(PadButton b) const { return padPressed_[Index(b)]; }
  bool GetPadButtonUp(PadButton b) const { return padReleased_[Index(b)]; }
  bool anyPadButtonDown() const { return padPressed_.any(); }
  float GetPadAxis(PadAxis a) const { return padAxes_[Index(a)]; }

  // The pointer: where the mouse or the latest finger is, whichever moved last.
  glm::vec2 pointerPosition() const { return pointerPosition_; }
  bool quitRequested() const { return quit_; }
  bool appHidden() const { return appHidden_; }  // the game went to the background this frame
  bool appShown() const { return appShown_; }    // it came back to the foreground this frame
  bool windowFocused() const { return focused_; }     // until a focus-lost event says otherwise

 private:
  template <class E>
  static size_t Index(E e) { return static_cast<size_t>(e); }
  Touch* FindTouchMutable(int fingerId);
  void TouchDown(const InputEvent& e);
  void TouchMoved(const InputEvent& e);
  void TouchLifted(const InputEvent& e, TouchPhase phase);

  std::bitset<kKeyCount> keysHeld_;          // down right now
  std::bitset<kKeyCount> keysPressed_;       // went down this frame
  std::bitset<kKeyCount> keysReleased_;      // went up this frame
  std::bitset<kMouseButtonCount> mouseHeld_;
  std::bitset<kMouseButtonCount> mousePressed_;
  std::bitset<kMouseButtonCount> mouseReleased_;
  std::bitset<kPadButtonCount> padHeld_;
  std::bitset<kPadButtonCount> padPressed_;
  std::bitset<kPadButtonCount> padReleased_;
  std::array<float, kPadAxisCount> padAxes_{};  // sticks -1..1, triggers 0..1
  glm::vec2 mousePosition_{0.0f};            // window pixels
  glm::vec2 mouseDelta_{0.0f};               // this frame's movement, also in relative mode
  glm::vec2 wheel_{0.0f};                    // this frame's wheel steps
  glm::vec2 pointerPosition_{0.0f};          // mouse or latest finger
  std::array<Touch, kMaxTouches> touches_{}; // the first touchCount_ are live
  int touchCount_ = 0;                       // fingers down, plus those lifted this frame
  bool touchBegan_ = false;                  // a finger went down this frame
  bool touchEnded_ = false;                  // a finger lifted or was cancelled this frame
  bool quit_ = false;                        // a quit event arrived this frame
  bool appHidden_ = false;                   // a going-to-the-background event arrived this frame
  bool appShown_ = false;                    // a back-to-the-foreground event arrived this frame
  bool focused_ = true;                      // the window has the keyboard and mouse
};
