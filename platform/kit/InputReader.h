#pragma once
// Turns this frame's keyboard and mouse, gamepad and on-screen touch controls into the actions
// the player's side reads: move, look, fire, zoom, reload, jump, crouch, sprint, grenades,
// weapon selection, leaning and pause. All three sources work at once; each action is the union.
#include <array>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class InputState;
class TouchControls;

class InputReader : public Component {
 public:
  static constexpr int kSelectKeys = 9;  // select 1 .. select 9
  static constexpr int kMouseSettleFrames = 2;  // the capture's own warp arrives a frame late

  // Tuning
  float mouseSensitivity = 0.12f;     // degrees of turn per pixel of mouse movement
  float touchSensitivity = 0.15f;     // degrees per pixel of a look drag
  float padLookSpeed = 140.0f;        // degrees per second at full right stick
  float padDeadZone = 0.18f;          // stick travel that counts as none
  bool invertLook = false;            // up on the mouse looks down
  bool enableInput = true;            // false: every action reads as idle (death, menus)
  // false: mouse motion turns nothing, while the cursor is free to point at the interface.
  bool mouseLook = true;
  Ref<TouchControls> touchControls;   // the on-screen controls, when there are any

  // Actions of this frame
  glm::vec2 move{0.0f};         // x right, y forward, each -1 .. 1
  float lookX = 0.0f;           // degrees to turn right this frame; exactly 0 without input
  float lookY = 0.0f;           // degrees to look up this frame; exactly 0 without input
  bool fireHold = false;        // fire held
  bool firePress = false;       // fire went down this frame
  bool zoomHold = false;        // aim down the sights while true
  bool zoomPress = false;
  bool reloadPress = false;
  bool jumpPress = false;
  bool crouchPress = false;     // toggles crouching
  bool pronePress = false;      // toggles lying down
  bool sprintHold = false;
  int leanHold = 0;             // -1 leaning left, 1 right, 0 upright (both held cancel out)
  bool selectGrenPress = false; // next grenade type
  bool grenadeHold = false;     // an off-hand grenade is being held
  bool dropPress = false;
  bool padUp = false;           // direction pad presses
  bool padDown = false;
  bool padLeft = false;
  bool padRight = false;
  float mouseWheel = 0.0f;      // wheel steps this frame, above 0 away from the player
  bool holsterPress = false;
  bool selectNextPress = false;
  bool selectPrevPress = false;
  bool toggleCameraHold = false; // the camera-toggle button is held
  bool toggleCameraPress = false;
  bool pausePress = false;
  bool lookDragging = false;    // a finger is turning the view right now
  float lastGrenadeHoldTime = -1000.0f;  // game time the grenade input was last held

  bool SelectPress(int number) const;  // select 1 .. 9 went down this frame
  // The mouse was just captured again: its motion of the next frames is the cursor's jump back,
  // not a turn.
  void IgnoreMouseMotion() { mouseSettleFrames_ = kMouseSettleFrames; }

  void OnFrame() override;
  // Reads the input now; OnFrame does it, tests and scripted sources may call it directly.
  void Read();

 private:
  void Clear();
  void ReadKeyboardAndMouse(const InputState& in, bool tapTaken);
  void ReadGamepad(const InputState& in);
  void ReadTouch();
  float DeadZone(float value) const;

  std::array<bool, kSelectKeys> selectPress_{};  // select 1 .. 9 this frame
  bool touchZoomLatched_ = false;                // the on-screen zoom button toggles
  bool clickOnInterface_ = false;                // the left button went down on an interface button
  int mouseSettleFrames_ = 0;                    // frames of mouse motion still to leave unread
};
