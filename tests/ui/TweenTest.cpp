// Tweens reach their targets at their time, on game time or real time; game-time tweens stand
// still while the game is paused; a tween ends quietly with its target and gives way to a
// newer tween of the same property.
#include <gtest/gtest.h>

#include "platform/anim/TransformTween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTween.h"
#include "tests/ui/UiWorld.h"

namespace {

// Runs position, opacity and scale tweens through whole frames and checks where they stand part
// way, at the end and afterwards. A tween is started by a static call on its target, and
// w.Frames() then moves it on, with sixty frames making one real second. The tween's clock decides
// whether GameSpeed slows or stops it. Completion callbacks count into local variables, which
// shows that a finished tween reports once and a replaced or orphaned one not at all.
struct ClockCase {
  const char* name;
  TweenClock clock;
  float timeScale;
  bool arrives;  // after one second of real frames
};

class TweenClocks : public testing::TestWithParam<ClockCase> {};

TEST_P(TweenClocks, ArriveOnTimeOrStandStill) {
  const ClockCase& c = GetParam();
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiBox* banner = w.MakeBox("KillBanner", canvas->transform(), {0, 0}, {300, 80});
  CanvasGroup* group = banner->gameObject().AddComponent<CanvasGroup>();
  Transform& t = banner->transform();
  int completed = 0;
  TweenOptions options;
  options.clock = c.clock;
  options.ease = Ease::Linear;
  options.onComplete = [&] { ++completed; };
  // The same settings without the callback, so that completed counts the move alone and not all
  // three tweens.
  TweenOptions plain;
  plain.clock = c.clock;
  plain.ease = Ease::Linear;
  GameSpeed::SlowTo(c.timeScale);
  UiTween::MoveAnchored(*banner, {120, -60}, 1.0f, options);
  UiTween::Fade(*group, 0.0f, 1.0f, plain);
  TransformTween::ScaleTo(t, {1.1f, 1.1f, 1.1f}, 1.0f, plain);

  // Thirty frames are half of the one-second tween, and with linear easing 120 * 0.5 = 60.
  w.Frames(30);
  if (c.arrives) {
    EXPECT_NEAR(banner->anchoredPosition.x, 60.0f, 0.5f);  // halfway at half time
    EXPECT_NEAR(group->alpha, 0.5f, 0.01f);
  } else {
    EXPECT_FLOAT_EQ(banner->anchoredPosition.x, 0.0f);
  }
  w.Frames(30);
  if (c.arrives) {
    // Compared exactly: the last step has to land on the target itself, not merely close to it.
    EXPECT_EQ(banner->anchoredPosition, glm::vec2(120, -60));
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.1f));
    EXPECT_EQ(completed, 1);
  } else {
    EXPECT_EQ(banner->anchoredPosition, glm::vec2(0, 0));
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(t.localScale(), glm::vec3(1.0f));
    EXPECT_EQ(completed, 0);
  }
  // Extra frames past the end would show a callback that fires again.
  w.Frames(10);
  EXPECT_EQ(completed, c.arrives ? 1 : 0);  // once only
}

INSTANTIATE_TEST_SUITE_P(Clocks, TweenClocks,
                         testing::Values(ClockCase{"GameTime", TweenClock::Game, 1.0f, true},
                                         ClockCase{"GamePaused", TweenClock::Game, 0.0f, false},
                                         ClockCase{"RealTimeWhilePaused", TweenClock::Real, 0.0f, true},
                                         ClockCase{"RealTimeInSlowMotion", TweenClock::Real, 0.1f, true}),
                         [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(TweenTest, SlowMotionStretchesGameTimeTweens) {
  UiWorld w;
  GameObject* button = w.world.Create("Level-2");
  GameSpeed::SlowTo(0.1f);
  // The clock is left at its default, which this test needs to be game time.
  TweenOptions linear;
  linear.ease = Ease::Linear;
  TransformTween::ScaleTo(button->transform(), {2, 2, 2}, 0.5f, linear);
  w.Frames(60);  // one real second is a tenth of a game second
  // A tenth of a second out of 0.5 is a fifth of the way, so the scale goes from 1 to 1 + 0.2 * (2
  // - 1) = 1.2.
  EXPECT_NEAR(button->transform().localScale().x, 1.2f, 0.01f);
}

TEST(TweenTest, NewTweenOfTheSamePropertyReplacesTheRunningOne) {
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiBox* child = w.MakeBox("Panel", canvas->transform(), {0, 0}, {100, 100});
  int firstDone = 0, secondDone = 0;
  TweenOptions a, b;
  a.onComplete = [&] { ++firstDone; };
  b.onComplete = [&] { ++secondDone; };
  const TweenHandle first = UiTween::MoveAnchored(*child, {500, 0}, 0.25f, a);
  // Five frames are a third of the 0.25 seconds, so the first tween is still under way when the
  // second starts.
  w.Frames(5);
  UiTween::MoveAnchored(*child, {0, 0}, 0.25f, b);  // the screen closed again mid-slide
  EXPECT_FALSE(TweenSystem::Of(w.world).IsRunning(first));
  // Half a second is twice the tween's length, long enough for the first to have finished too had
  // it survived. Its count staying at zero shows that replacement is not completion.
  w.Frames(30);
  EXPECT_EQ(child->anchoredPosition, glm::vec2(0, 0));
  EXPECT_EQ(firstDone, 0);
  EXPECT_EQ(secondDone, 1);
}

TEST(TweenTest, ZeroTimeJumpsAtOnceAndDestroyedTargetsEndTheirTweens) {
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiBox* banner = w.MakeBox("Banner", canvas->transform(), {0, 0}, {100, 100});
  banner->anchoredPosition = {40, 40};
  int done = 0;
  TweenOptions options;
  options.onComplete = [&] { ++done; };
  UiTween::MoveAnchored(*banner, {0, 0}, 0.0f, options);
  // No frame has run since the call, so both the jump and the callback happen inside MoveAnchored
  // itself.
  EXPECT_EQ(banner->anchoredPosition, glm::vec2(0, 0));
  EXPECT_EQ(done, 1);

  // Reuses the options with the counting callback, so a completion after the target is gone would
  // raise done to 2.
  const TweenHandle h = UiTween::MoveAnchored(*banner, {300, 0}, 1.0f, options);
  w.Frames(3);
  // The banner pointer must not be used from here on; the handle remains the way to ask about the
  // tween.
  w.world.Destroy(&banner->gameObject());
  w.Frames(90);  // nothing is written to the freed box, and no callback runs
  EXPECT_FALSE(TweenSystem::Of(w.world).IsRunning(h));
  EXPECT_EQ(done, 1);
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
  // Only the ends are pinned down, since a curve such as OutBack overshoots its target on the way.
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic, Ease::InOutSine, Ease::OutBack}) {
    EXPECT_NEAR(Easing::Apply(e, 0.0f), 0.0f, 1e-5f) << static_cast<int>(e);
    EXPECT_NEAR(Easing::Apply(e, 1.0f), 1.0f, 1e-5f) << static_cast<int>(e);
    EXPECT_NEAR(Easing::Apply(e, 2.0f), 1.0f, 1e-5f) << "clamped";
  }
}

}  // namespace
