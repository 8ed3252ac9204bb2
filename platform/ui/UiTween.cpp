#include "platform/ui/UiTween.h"

#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"

namespace {
enum Property { kAnchoredPosition = 10, kAlpha = 11, kFill = 12 };
}

TweenHandle UiTween::MoveAnchored(UiBox& box, glm::vec2 position, float seconds, TweenOptions options) {
  TweenSystem::Spec spec;
  spec.target = &box;
  spec.property = kAnchoredPosition;
  spec.from = glm::vec4(box.anchoredPosition, 0, 0);
  spec.to = glm::vec4(position, 0, 0);
  spec.seconds = seconds;
  UiBox* b = &box;  // the tween ends with the box, so this never dangles when applied
  spec.apply = [b](const glm::vec4& v) { b->anchoredPosition = glm::vec2(v); };
  return TweenSystem::Of(box.world()).Start(std::move(spec), std::move(options));
}

TweenHandle UiTween::Fade(CanvasGroup& group, float alpha, float seconds, TweenOptions options) {
  TweenSystem::Spec spec;
  spec.target = &group;
  spec.property = kAlpha;
  spec.from = glm::vec4(group.alpha);
  spec.to = glm::vec4(alpha);
  spec.seconds = seconds;
  CanvasGroup* g = &group;
  spec.apply = [g](const glm::vec4& v) { g->alpha = v.x; };
  return TweenSystem::Of(group.world()).Start(std::move(spec), std::move(options));
}

TweenHandle UiTween::Fill(UiImage& image, float amount, float seconds, TweenOptions options) {
  TweenSystem::Spec spec;
  spec.target = &image;
  spec.property = kFill;
  spec.from = glm::vec4(image.fillAmount);
  spec.to = glm::vec4(amount);
  spec.seconds = seconds;
  UiImage* i = &image;
  spec.apply = [i](const glm::vec4& v) { i->fillAmount = v.x; };
  return TweenSystem::Of(image.world()).Start(std::move(spec), std::move(options));
}
