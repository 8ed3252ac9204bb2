/*
 * Turns a change of a transform's local scale or position into a request for the world's
 * TweenSystem, with the current value as the start and a callback that writes each step back.
 */
#include "platform/anim/TransformTween.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {
// Different ids let a scale and a move run together on one object, while a second tween of the
// same kind replaces the first.
enum Property { kScale = 1, kLocalPosition = 2 };  // ids shared with no other tween kind
}

TweenHandle TransformTween::ScaleTo(Transform& transform, glm::vec3 scale, float seconds, TweenOptions options) {
  TweenSystem::Request request;
  request.target = &transform.gameObject();
  request.property = kScale;
  // Read at the call, so a tween that replaces a running one carries on from the size reached so
  // far.
  request.from = glm::vec4(transform.localScale(), 0.0f);
  request.to = glm::vec4(scale, 0.0f);
  request.seconds = seconds;
  Transform* t = &transform;  // lives exactly as long as its object, which bounds the tween
  request.apply = [t](const glm::vec4& v) { t->SetLocalScale(glm::vec3(v)); };
  return TweenSystem::Of(transform.gameObject().world()).Start(std::move(request), std::move(options));
}

TweenHandle TransformTween::MoveLocalTo(Transform& transform, glm::vec3 position, float seconds, TweenOptions options) {
  TweenSystem::Request request;
  request.target = &transform.gameObject();
  request.property = kLocalPosition;
  request.from = glm::vec4(transform.localPosition(), 0.0f);
  request.to = glm::vec4(position, 0.0f);
  request.seconds = seconds;
  Transform* t = &transform;
  request.apply = [t](const glm::vec4& v) { t->SetLocalPosition(glm::vec3(v)); };
  return TweenSystem::Of(transform.gameObject().world()).Start(std::move(request), std::move(options));
}
