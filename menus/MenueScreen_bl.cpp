/*
 * Runs a panel's entrance and exit from the enable and disable callbacks. Enabling looks up the
 * opacity group, which the fade and the later reset both use, then starts the slide and the fade
 * side by side with the same duration.
 */
#include "menus/MenueScreen_bl.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiTween.h"

void MenueScreen_bl::OnEnabled() {
  canvasGroup = gameObject().GetComponent<CanvasGroup>();
  SlideTo(animatedPosition);
  StartRoutine(SmoothFadeIn(animationSpeed));
}

void MenueScreen_bl::OnDisabled() {
  SlideTo(defaultPosition);
  if (CanvasGroup* group = canvasGroup.get()) group->alpha = 0.0f;
}

void MenueScreen_bl::SlideTo(const std::vector<glm::vec2>& positions) const {
  TweenOptions options;
  options.clock = TweenClock::Real;
  // The two lists are filled separately and may differ in length. Only pairs present in both are
  // moved: 3 children with 2 positions slide the first 2.
  const size_t count = std::min(animatedComponents.size(), positions.size());
  for (size_t i = 0; i < count; ++i)
    if (UiBox* box = animatedComponents[i].get()) UiTween::MoveAnchored(*box, positions[i], animationSpeed, options);
}

Routine MenueScreen_bl::SmoothFadeIn(float seconds) {
  CanvasGroup* group = canvasGroup.get();
  if (!group) co_return;
  group->alpha = 0.0f;
  // Real frame time: the fade runs at time scale 0 too. A zero duration shows the panel at once.
  while (group->alpha < 1.0f) {
    // With 0.25 seconds and a frame of 0.05, alpha grows by 0.2 a frame; the cap stops a long
    // frame from passing 1.
    group->alpha = seconds > 0.0f ? std::min(1.0f, group->alpha + Time::unscaledDeltaTime() / seconds) : 1.0f;
    co_await NextFrame{};
  }
}
