#include "mission/GameManagerController.h"

#include "mission/AutoShootController.h"
#include "platform/device/Device.h"
#include "platform/engine/World.h"
#include "platform/kit/KitHooks.h"
#include "platform/kit/NpcHooks.h"
#include "platform/render/Camera.h"

int32_t GameManagerController::GetHeadShotsReward() const {
  // Wraps like the 32-bit product it is; unsigned arithmetic keeps that defined.
  return static_cast<int32_t>(static_cast<uint32_t>(hitPointsHead) * static_cast<uint32_t>(totalHeadShots));
}

void GameManagerController::ShowCameras(bool status) {
  if (Camera* world = mainCamera.get()) world->farClip = status ? mainCameraDefaultFar : kHiddenFar;
  if (Camera* weapon = weaponCamera.get()) weapon->farClip = weaponCameraDefaultFar;
}

void GameManagerController::OnCreated() {
  // A newer mission manager wins: the old one's head-shot count belongs to a finished mission.
  GameManagerController* previous = instance();
  if (previous && previous != this && !previous->destroying()) previous->world().Destroy(previous);
  instance_ = this;
  if (Device* device = world().system<Device>()) device->SetTargetFrameRate(kTargetFrameRate);
  // The kit counts head kills and asks about the bullet camera through the live manager.
  hooks_.Fill(NpcHooks::Of(world()).headKill, [] {
    if (GameManagerController* manager = instance()) ++manager->totalHeadShots;
  });
  hooks_.Fill(KitHooks::Of(world()).slowMotionAllowed, [] {
    const GameManagerController* manager = instance();
    return manager && manager->canPlaySlowmoBullet;
  });
  // The kit's auto-fire reads the toggle's process-wide flag.
  hooks_.Fill(KitHooks::Of(world()).autoShootAllowed, [] { return AutoShootController::canUseAutoShoot; });
}

void GameManagerController::OnStarted() {
  if (const Camera* world = mainCamera.get()) mainCameraDefaultFar = world->farClip;
  if (const Camera* weapon = weaponCamera.get()) weaponCameraDefaultFar = weapon->farClip;
}

void GameManagerController::OnDestroyed() {
  if (instance() == this) instance_.reset();
  hooks_.Clear();
}
