#include "mission/BulletCameraAnimation.h"

#include <algorithm>
#include <cmath>

#include "mission/SlowMoBulletController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/MeshRenderer.h"

namespace {
constexpr int kLastNode = 1;          // the camera approaches the first waypoint, then stays on the second
constexpr float kFinalMotionRate = 0.5f;   // share of the way to the final pose per real second
constexpr float kFinalArrival = 0.1f;      // metres from the final pose that count as there

// Moves `object` towards `to` by `share` of the remaining way.
void Approach(Transform& object, const glm::vec3& to, float share) {
  object.SetPosition(glm::mix(object.position(), to, std::clamp(share, 0.0f, 1.0f)));
}
}  // namespace

int BulletCameraAnimation::ChooseGroup() const {
  const int groups = static_cast<int>(animationGroups.size());
  if (groups == 0) return -1;
  if (IstestingMode) return std::clamp(groupToPlay, 0, groups - 1);
  const int second = static_cast<int>(std::fmod(Time::realtimeExact(), 60.0));
  return second % groups;
}

void BulletCameraAnimation::OnCreated() {
  if (const GameObject* camera = rigCamera.get()) {
    cameraHomePosition_ = camera->transform().localPosition();
    cameraHomeRotation_ = camera->transform().localRotation();
  }
}

void BulletCameraAnimation::OnDisabled() {
  // The camera may have been left behind in the world; the next flight starts from the rig.
  GameObject* camera = rigCamera.get();
  if (!camera) return;
  camera->transform().SetParent(&transform(), false);
  camera->transform().SetLocalPosition(cameraHomePosition_);
  camera->transform().SetLocalRotation(cameraHomeRotation_);
}

void BulletCameraAnimation::OnEnabled() {
  if (MeshRenderer* renderer = bulletRenderer.get(); renderer && !bulletMaterials.empty())
    renderer->material = bulletMaterials[static_cast<size_t>(Random::Range(0, static_cast<int>(bulletMaterials.size())))];
  if (const SlowMoBulletController* controller = slowMoBulletController.get()) {
    bulletSlowDistanceBeforeHit = controller->bulletSlowDistanceBeforeHit;
    targetFar = controller->targetFar;
  }
  curretNode = 0;
  stopFollowBullet = false;
  playingGroup_ = ChooseGroup();
  GameObject* camera = rigCamera.get();
  if (playingGroup_ < 0 || !camera) return;
  const waypointGroups& group = animationGroups[static_cast<size_t>(playingGroup_)];
  if (const GameObject* start = group.cameraTransform.get())
    camera->transform().SetPositionAndRotation(start->transform().position(), start->transform().rotation());
  defaultPosition = camera->transform().position();
  waypoints = group.waypointGroup;
  if (waypoints.empty()) return;
  camAnimationRoutine = StartRoutine(FollowPath());
}

Routine BulletCameraAnimation::FollowPath() {
  StartRoutine(LookAtBullet());
  while (!stopFollowBullet) {
    // Close to the target the camera lets the bullet go on alone into it.
    if (const GameObject* watched = bullet.get(); watched && glm::distance(watched->transform().position(), target) < bulletSlowDistanceBeforeHit) {
      stopFollowBullet = true;
      break;
    }
    GameObject* camera = rigCamera.get();
    const GameObject* node = waypoints[static_cast<size_t>(std::clamp(curretNode, 0, static_cast<int>(waypoints.size()) - 1))].get();
    if (!camera || !node) co_return;
    Approach(camera->transform(), node->transform().position(), animSpeedd * Time::unscaledDeltaTime());
    if (glm::distance(camera->transform().position(), node->transform().position()) <= minStopDistance)
      curretNode = std::clamp(curretNode + 1, 0, kLastNode);
    co_await NextFrame{};
  }
  // From here the camera holds its place in the world and the bullet flies on without it.
  if (GameObject* camera = rigCamera.get()) {
    camera->transform().SetParent(nullptr);
    Look();
  }
}

Routine BulletCameraAnimation::LookAtBullet() {
  co_await NextFrame{};
  while (true) {
    curretNode = std::clamp(curretNode, 0, std::max(0, static_cast<int>(waypoints.size()) - 1));
    Look();
    co_await NextFrame{};
  }
}

void BulletCameraAnimation::Look() const {
  GameObject* camera = rigCamera.get();
  const GameObject* watched = bullet.get();
  if (!camera || !watched) return;
  const glm::vec3 at = watched->transform().position();
  if (glm::distance(at, camera->transform().position()) > 1e-4f) camera->transform().LookAt(at);
}

Routine BulletCameraAnimation::InitiateFinalCameraMOtion() {
  if (GameObject* camera = rigCamera.get()) camera->transform().SetParent(nullptr);
  while (true) {
    GameObject* camera = rigCamera.get();
    const GameObject* end = beforeHitFinalPosition.get();
    if (!camera || !end) co_return;
    const glm::vec3 to = end->transform().position();
    if (glm::distance(camera->transform().position(), to) < kFinalArrival) co_return;
    Approach(camera->transform(), to, Time::unscaledDeltaTime() * kFinalMotionRate);
    co_await NextFrame{};
  }
}
