/*
 * Runs one banner's life as a routine started on each enable. The routine ends by switching the
 * object off, which brings in OnDisabled to undo the slide.
 */
#include "mission/KillEffect.h"

#include "platform/anim/TweenSystem.h"
#include "platform/engine/Engine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiTween.h"

void KillEffect::OnEnabled() {
  canvasGroup = gameObject().GetComponent<CanvasGroup>();
  thisRect = gameObject().GetComponent<UiBox>();
  if (CanvasGroup* group = canvasGroup.get()) group->alpha = 1.0f;
  StartRoutine(HideOutEffect());
}

void KillEffect::OnDisabled() {
  UiBox* box = thisRect.get();
  if (!box) return;
  // Back to the start at once, with no slide left over to drag it away again.
  if (TweenSystem* tweens = world().system<TweenSystem>()) tweens->KillAll(box);
  box->anchoredPosition = glm::vec2(0.0f);
}

Routine KillEffect::HideOutEffect() {
  co_await Seconds{staytime};
  if (UiBox* box = thisRect.get()) UiTween::MoveAnchored(*box, glm::vec2(displacementPosition), fadeSpeed);
  float a = 1.0f;
  do {
    // Slide and fade share one duration: with fadeSpeed 0.5 and 0.1 s frames, the opacity drops by
    // 0.2 a frame and is gone after about half a second.
    a -= Time::deltaTime() / fadeSpeed;
    if (CanvasGroup* group = canvasGroup.get()) group->alpha = a;
    co_await NextFrame{};
  } while (a >= 0.0f);
  gameObject().SetActive(false);
}
