// The input reader: desktop keys and buttons, the gamepad, and the on-screen touch controls
// all reach the same actions.
#include "KitScene.h"

namespace {

// Each test starts with a player spawned without physics, so no floor is needed, and with one
// frame already run. Tests queue raw events on the headless input and read the result from the
// reader only after Frame().
class InputReaderTest : public KitScene {
 protected:
  InputReaderTest() {
    SpawnPlayer({0, 0, 0}, false);
    reader = player->gameObject().GetComponent<InputReader>();
    Frame();
  }
  InputReader* reader = nullptr;
};

struct KeyCase {
  Key key;
  const char* action;
  // A pointer to member, so one loop can check a different flag of the same reader for each row.
  bool InputReader::*flag;
};

TEST_F(InputReaderTest, DesktopKeysReachTheirActions) {
  const KeyCase cases[] = {
      {Key::R, "reload", &InputReader::reloadPress},       {Key::Space, "jump", &InputReader::jumpPress},
      {Key::C, "crouch", &InputReader::crouchPress},       {Key::LeftShift, "sprint", &InputReader::sprintHold},
      {Key::G, "grenade", &InputReader::grenadeHold},      {Key::H, "holster", &InputReader::holsterPress},
      {Key::X, "drop", &InputReader::dropPress},           {Key::Escape, "pause", &InputReader::pausePress},
      {Key::E, "next", &InputReader::selectNextPress},     {Key::Q, "previous", &InputReader::selectPrevPress},
      {Key::V, "camera toggle", &InputReader::toggleCameraHold},
  };
  // Every key gets one frame down and one frame up, so no case leaves a key held for the next.
  // Press and hold flags alike must be false in the frame after release.
  for (const KeyCase& c : cases) {
    input->PressKey(c.key);
    Frame();
    EXPECT_TRUE(reader->*c.flag) << c.action;
    input->ReleaseKey(c.key);
    Frame();
    EXPECT_FALSE(reader->*c.flag) << c.action << " after release";
  }
}

TEST_F(InputReaderTest, MovementMouseWheelAndNumbers) {
  input->PressKey(Key::W);
  input->PressKey(Key::D);
  input->PressMouse(MouseButton::Left, {10, 10});
  input->PressMouse(MouseButton::Right, {10, 10});
  input->Scroll({0, -1});
  input->PressKey(Key::Num3);
  // Everything above and this motion is queued before a single Frame(), so one frame has to
  // combine them all. W and D together would give (1, 1) with length 1.41, which must come out as
  // 1.
  InputEvent move;
  move.kind = InputEventKind::MouseMove;
  move.motion = {10, -20};
  input->Inject(move);
  Frame();
  EXPECT_NEAR(glm::length(reader->move), 1.0f, 1e-5f);  // diagonals are no faster
  EXPECT_GT(reader->move.x, 0);
  EXPECT_GT(reader->move.y, 0);
  EXPECT_TRUE(reader->firePress && reader->fireHold && reader->zoomHold);
  EXPECT_FLOAT_EQ(reader->mouseWheel, -1);
  EXPECT_TRUE(reader->SelectPress(3));
  EXPECT_FALSE(reader->SelectPress(4));
  EXPECT_FALSE(reader->SelectPress(10));
  // The expected value has no time step in it: 10 pixels of motion turn the view equally far at
  // any frame rate.
  EXPECT_FLOAT_EQ(reader->lookX, 10 * reader->mouseSensitivity);
  EXPECT_FLOAT_EQ(reader->lookY, 20 * reader->mouseSensitivity);  // mouse up looks up
  // With no new events, the press flag lasts just the one frame, while the hold stays on because
  // the button was never released.
  Frame();
  EXPECT_FALSE(reader->firePress);
  EXPECT_TRUE(reader->fireHold);
  EXPECT_EQ(reader->lookX, 0.0f);  // exactly nothing without movement: aim assist relies on it
}

TEST_F(InputReaderTest, GamepadSticksHaveADeadZone) {
  input->MovePadAxis(PadAxis::LeftY, -1.0f);
  // A deflection of 0.1 lies inside the dead zone and must read as exactly zero, hence EXPECT_EQ
  // below instead of a tolerance.
  input->MovePadAxis(PadAxis::RightX, 0.1f);
  input->MovePadAxis(PadAxis::RightTrigger, 1.0f);
  input->PressPad(PadButton::DPadDown);
  Frame();
  EXPECT_NEAR(reader->move.y, 1.0f, 1e-5f);  // pads report up as negative
  EXPECT_EQ(reader->lookX, 0.0f);
  EXPECT_TRUE(reader->fireHold);
  EXPECT_TRUE(reader->padDown);
}

TEST_F(InputReaderTest, SwitchedOffReadsIdleButPauseStillWorks) {
  reader->enableInput = false;
  input->PressKey(Key::W);
  input->PressKey(Key::Escape);
  input->PressMouse(MouseButton::Left, {10, 10});
  Frame();
  EXPECT_EQ(reader->move, glm::vec2(0));
  EXPECT_FALSE(reader->fireHold);
  EXPECT_TRUE(reader->pausePress);
}

class TouchTest : public InputReaderTest {
 protected:
  // Window pixels of a control's centre (no window: the 1920 x 1080 reference).
  glm::vec2 Centre(TouchControls::Control c) {
    // Taken from the laid-out box at call time, so the taps follow the controls if the layout
    // changes.
    const UiBox* box = touch()->button(c)->gameObject().GetComponent<UiBox>();
    return box->screenRect().center();
  }
  TouchControls* touch() { return reader->touchControls.get(); }
  // The controls stay hidden until a finger is first seen; that first tap only shows them.
  void Reveal() {
    // Finger 9 is used here so that it cannot be confused with fingers 1 to 3 in the tests.
    input->TouchDown(9, {960, 60});
    Frame();
    input->TouchUp(9, {960, 60});
    Frame();
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(touch()->shown());
  }
};

TEST_F(TouchTest, ButtonsAreBigEnoughForAThumb) {
  for (int c = 0; c < TouchControls::ControlCount; ++c) {
    const UiBox* box = touch()->button(static_cast<TouchControls::Control>(c))->gameObject().GetComponent<UiBox>();
    EXPECT_GE(box->screenRect().size().y, 96.0f) << c;
  }
}

TEST_F(TouchTest, FireButtonStickAndLookDragAtOnce) {
  EXPECT_FALSE(touch()->shown());
  Reveal();
  // Three fingers land in the same frame, and each id must stay with the control it started on.
  // The Frame() after them lets the reader see where the drags begin before they move.
  input->TouchDown(1, Centre(TouchControls::Fire));
  input->TouchDown(2, {300, 800});   // left thumb
  input->TouchDown(3, {1300, 400});  // right thumb, clear of the buttons
  Frame();
  EXPECT_TRUE(reader->fireHold);
  input->TouchMove(2, {300, 650});   // pushed up the screen: forward
  // Screen y grows downwards, so 40 right and 20 up must give positive lookX and lookY.
  input->TouchMove(3, {1340, 380});
  Frame();
  EXPECT_GT(reader->move.y, 0.9f);
  EXPECT_NEAR(reader->move.x, 0.0f, 1e-5f);
  EXPECT_GT(reader->lookX, 0.0f);
  EXPECT_GT(reader->lookY, 0.0f);
  EXPECT_TRUE(reader->lookDragging);
  EXPECT_TRUE(reader->fireHold);
  // Lifting fingers 1 and 2 while 3 stays down shows that fire and move each end with their own
  // finger.
  input->TouchUp(1, Centre(TouchControls::Fire));
  input->TouchUp(2, {300, 650});
  Frame();
  EXPECT_FALSE(reader->fireHold);
  EXPECT_EQ(reader->move, glm::vec2(0));
}

TEST_F(TouchTest, ZoomButtonToggles) {
  Reveal();
  // The first tap must leave zoom on and the second must turn it off. The check comes after the
  // finger is lifted, so zoomHold has to be remembered between taps.
  for (const bool expected : {true, false}) {
    input->TouchDown(1, Centre(TouchControls::Zoom));
    Frame();
    input->TouchUp(1, Centre(TouchControls::Zoom));
    Frame();
    EXPECT_EQ(reader->zoomHold, expected);
  }
}

}  // namespace
