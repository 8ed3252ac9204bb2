#include "platform/kit/LedgeClimb.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/Walker.h"
#include "platform/physics/Collider.h"

void LedgeClimb::OnTriggerEntered(Collider& other) {
  if (walker_) return;
  auto* player = other.gameObject().GetComponentInParent<PlayerController>();
  if (!player || player->dead()) return;
  Walker* walker = player->gameObject().GetComponent<Walker>();
  if (!walker || !walker->physicsActive()) return;
  // Out of physics for the pull-up, so the face does not push back and gravity does not drag.
  walker->DisablePhysics();
  walker_ = walker;
  from_ = walker->transform().position();
  elapsed_ = 0.0f;
}

void LedgeClimb::OnFrame() {
  Walker* walker = walker_.get();
  if (!walker) return;
  elapsed_ += Time::deltaTime();
  const float t = std::min(1.0f, elapsed_ / std::max(duration, 0.01f));
  // Up the face first, then over the edge: the body rises in the first two thirds and moves in
  // over the top in the last, so it never passes through the face.
  const float rise = std::min(1.0f, t / 0.66f);
  const float over = std::max(0.0f, (t - 0.66f) / 0.34f);
  const glm::vec3 up{from_.x, glm::mix(from_.y, top.y, rise), from_.z};
  walker->transform().SetPosition(glm::mix(up, top, over));
  if (t < 1.0f) return;
  walker->EnablePhysics();
  walker_ = nullptr;
  ++climbs_;
}
