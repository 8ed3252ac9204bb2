// The per-frame input state: "Fire1" from the mouse, a finger or the pad's trigger, pressed on
// one frame only; keys, touches and their phases; the pointer; and quitting.
#include <gtest/gtest.h>

#include <functional>

#include "tests/ui/UiWorld.h"

namespace {

// Drives the input system with synthetic mouse, finger, key and pad events and checks what game
// code would read back. Each test queues events on the UiWorld's InputSystem, runs a frame to take
// them in, then queries buttons, keys, touches or the pointer. Order matters: an event shows up in
// these checks after the next Frame(), and the pressed and released answers hold for that frame
// alone. FireCase pairs a press with its release so that one test body serves every source of
// "Fire1".
struct FireCase {
  const char* name;
  std::function<void(InputSystem&)> press;
  std::function<void(InputSystem&)> release;
};

class FireSources : public testing::TestWithParam<FireCase> {};

TEST_P(FireSources, PressIsOneFrameHoldLastsReleaseIsOneFrame) {
  UiWorld w;
  InputSystem& in = *w.input;
  GetParam().press(in);
  w.Frame();
  EXPECT_TRUE(in.GetButtonDown("Fire1"));
  EXPECT_TRUE(in.GetButton("Fire1"));
  // No event is sent before this frame, so the press edge must clear by itself while the hold
  // carries on.
  w.Frame();
  EXPECT_FALSE(in.GetButtonDown("Fire1"));
  EXPECT_TRUE(in.GetButton("Fire1"));
  GetParam().release(in);
  w.Frame();
  EXPECT_TRUE(in.GetButtonUp("Fire1"));
  EXPECT_FALSE(in.GetButton("Fire1"));
  w.Frame();
  EXPECT_FALSE(in.GetButtonUp("Fire1"));
}

// The trigger is an analogue axis, so its case uses values well apart: 0.9 must count as held and
// 0.1 as let go.
INSTANTIATE_TEST_SUITE_P(
    Sources, FireSources,
    testing::Values(
        FireCase{"LeftMouse", [](InputSystem& in) { in.PressMouse(MouseButton::Left, {10, 10}); },
                 [](InputSystem& in) { in.ReleaseMouse(MouseButton::Left, {10, 10}); }},
        FireCase{"Finger", [](InputSystem& in) { in.TouchDown(3, {500, 400}); },
                 [](InputSystem& in) { in.TouchUp(3, {500, 400}); }},
        FireCase{"RightTrigger", [](InputSystem& in) { in.MovePadAxis(PadAxis::RightTrigger, 0.9f); },
                 [](InputSystem& in) { in.MovePadAxis(PadAxis::RightTrigger, 0.1f); }}),
    [](const testing::TestParamInfo<FireCase>& info) { return std::string(info.param.name); });

TEST(InputTest, FireIgnoresOtherControlsAndASecondSourceIsNoNewPress) {
  UiWorld w;
  InputSystem& in = *w.input;
  in.PressMouse(MouseButton::Right, {0, 0});  // zoom, not fire
  in.PressKey(Key::Space);
  in.MovePadAxis(PadAxis::LeftTrigger, 1.0f);
  w.Frame();
  EXPECT_FALSE(in.GetButton("Fire1"));
  // An undefined button name reads as not held instead of failing.
  EXPECT_FALSE(in.GetButton("NoSuchButton"));

  in.PressMouse(MouseButton::Left, {0, 0});
  w.Frame();
  // The finger lands a frame after the mouse press. "Fire1" is already held by then, so the extra
  // source must not raise a second press edge.
  in.TouchDown(1, {5, 5});
  w.Frame();
  EXPECT_FALSE(in.GetButtonDown("Fire1"));
  in.ReleaseMouse(MouseButton::Left, {0, 0});
  w.Frame();
  EXPECT_FALSE(in.GetButtonUp("Fire1"));  // the finger still holds it
  EXPECT_TRUE(in.GetButton("Fire1"));
}

// Both events arrive before the frame, so the button ends it up. The two edges must still be
// reported, or a quick tap would be lost at low frame rates.
TEST(InputTest, TapInsideOneFrameIsBothPressedAndReleased) {
  UiWorld w;
  w.input->TouchDown(9, {100, 100});
  w.input->TouchUp(9, {100, 100});
  w.Frame();
  EXPECT_TRUE(w.input->GetButtonDown("Fire1"));
  EXPECT_TRUE(w.input->GetButtonUp("Fire1"));
  EXPECT_FALSE(w.input->GetButton("Fire1"));
}

TEST(InputTest, KeysReportHeldPressedAndReleased) {
  UiWorld w;
  InputSystem& in = *w.input;
  in.PressKey(Key::R);
  in.PressKey(Key::R);  // a repeat is not a second press
  w.Frame();
  EXPECT_TRUE(in.state().GetKeyDown(Key::R));
  EXPECT_TRUE(in.state().GetKey(Key::R));
  w.Frame();
  EXPECT_FALSE(in.state().GetKeyDown(Key::R));
  EXPECT_TRUE(in.state().GetKey(Key::R));
  in.ReleaseKey(Key::R);
  w.Frame();
  EXPECT_TRUE(in.state().GetKeyUp(Key::R));
  EXPECT_FALSE(in.state().GetKey(Key::R));

  // R was released in the frame before, so only the pad's X can cause the press seen below: any
  // one binding is enough.
  in.DefineButton("Reload", {InputBinding::OfKey(Key::R), InputBinding::OfPadButton(PadButton::X)});
  in.PressPad(PadButton::X);
  w.Frame();
  EXPECT_TRUE(in.GetButtonDown("Reload"));
}

TEST(InputTest, TouchesGoThroughTheirPhasesAndMoveThePointer) {
  UiWorld w;
  InputSystem& in = *w.input;
  in.TouchDown(4, {100, 200});
  w.Frame();
  ASSERT_EQ(in.state().touchCount(), 1);
  EXPECT_EQ(in.state().GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.pointerPosition(), glm::vec2(100, 200));
  w.Frame();
  EXPECT_EQ(in.state().GetTouch(0).phase, TouchPhase::Stationary);
  in.TouchMove(4, {110, 195});
  w.Frame();
  EXPECT_EQ(in.state().GetTouch(0).phase, TouchPhase::Moved);
  // The delta is the move since the last frame: 110 - 100 = 10 and 195 - 200 = -5.
  EXPECT_EQ(in.state().GetTouch(0).delta, glm::vec2(10, -5));
  EXPECT_EQ(in.pointerPosition(), glm::vec2(110, 195));
  // One finger lands as another lifts. The lifted touch stays listed for this frame with phase
  // Ended, hence a count of two, and is dropped in the next.
  in.TouchDown(5, {900, 500});
  in.TouchUp(4, {110, 195});
  w.Frame();
  ASSERT_EQ(in.state().touchCount(), 2);
  // Looked up by finger id, so the check does not depend on the order of the list.
  EXPECT_EQ(in.state().FindTouch(4)->phase, TouchPhase::Ended);
  EXPECT_EQ(in.state().FindTouch(5)->phase, TouchPhase::Began);
  w.Frame();
  EXPECT_EQ(in.state().touchCount(), 1);
  EXPECT_EQ(in.state().FindTouch(4), nullptr);
}

TEST(InputTest, MouseDeltaAndWheelLastOneFrame) {
  UiWorld w;
  InputSystem& in = *w.input;
  in.MoveMouse({100, 100});
  // This frame settles the starting point, so the next delta is measured from (100, 100): 130 -
  // 100 = 30 and 90 - 100 = -10.
  w.Frame();
  in.MoveMouse({130, 90});
  in.Scroll({0, 1});
  w.Frame();
  EXPECT_EQ(in.state().mouseDelta(), glm::vec2(30, -10));
  EXPECT_EQ(in.state().wheel(), glm::vec2(0, 1));
  w.Frame();
  EXPECT_EQ(in.state().mouseDelta(), glm::vec2(0, 0));
  EXPECT_EQ(in.state().wheel(), glm::vec2(0, 0));
}

TEST(InputTest, QuitEventAsksTheWorldToQuit) {
  UiWorld w;
  EXPECT_TRUE(w.input->headless());
  w.Frame();
  EXPECT_FALSE(w.world.quitRequested());
  w.input->RequestQuit();
  w.Frame();
  EXPECT_TRUE(w.world.quitRequested());
}

}  // namespace
