/*
 * Animates interface values by handing requests to the tween system of the target's world. Each
 * function takes the target's present value as the start, packs it into a vec4 and supplies a
 * callback that writes each interpolated value back through a raw pointer. The returned handle
 * comes from the tween system.
 */
#include "platform/ui/UiTween.h"

#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"

namespace {
// Names the value a request drives on its target; the numbers must stay distinct.
enum Property { kAnchoredPosition = 10, kAlpha = 11, kFill = 12 };
}

TweenHandle UiTween::MoveAnchored(UiBox& box, glm::vec2 position, float seconds, TweenOptions options) {
  TweenSystem::Request request;
  request.target = &box;
  request.property = kAnchoredPosition;
  // Read at the time of the call, so a box already part of the way slides on from there.
  request.from = glm::vec4(box.anchoredPosition, 0, 0);
  request.to = glm::vec4(position, 0, 0);
  request.seconds = seconds;
  UiBox* b = &box;  // the tween ends with the box, so this never dangles when applied
  request.apply = [b](const glm::vec4& v) { b->anchoredPosition = glm::vec2(v); };
  return TweenSystem::Of(box.world()).Start(std::move(request), std::move(options));
}

TweenHandle UiTween::Fade(CanvasGroup& group, float alpha, float seconds, TweenOptions options) {
  TweenSystem::Request request;
  request.target = &group;
  request.property = kAlpha;
  // Fills all four components with the alpha; the callback reads back only x.
  request.from = glm::vec4(group.alpha);
  request.to = glm::vec4(alpha);
  request.seconds = seconds;
  CanvasGroup* g = &group;
  request.apply = [g](const glm::vec4& v) { g->alpha = v.x; };
  return TweenSystem::Of(group.world()).Start(std::move(request), std::move(options));
}

TweenHandle UiTween::Fill(UiImage& image, float amount, float seconds, TweenOptions options) {
  TweenSystem::Request request;
  request.target = &image;
  request.property = kFill;
  request.from = glm::vec4(image.fillAmount);
  request.to = glm::vec4(amount);
  request.seconds = seconds;
  UiImage* i = &image;
  request.apply = [i](const glm::vec4& v) { i->fillAmount = v.x; };
  return TweenSystem::Of(image.world()).Start(std::move(request), std::move(options));
}
