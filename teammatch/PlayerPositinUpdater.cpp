#include "teammatch/PlayerPositinUpdater.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/kit/LookController.h"
#include "platform/physics/PhysicsBody.h"

PlayerPositinUpdater::PlayerPositinUpdater() {
  RegisterOperation("UpdatePosition", [this] { UpdatePosition(); });
}

void PlayerPositinUpdater::OnStarted() {
  if (updateOnStart) Invoke("UpdatePosition", updateDelay);
}

void PlayerPositinUpdater::UpdatePosition() {
  GameObject* player = fpsPlayer.get();
  if (!player || randomSpawnPoints.empty()) return;
  const int i = Random::Range(0, static_cast<int>(randomSpawnPoints.size()));
  const GameObject* spawn = randomSpawnPoints[static_cast<size_t>(i)].get();
  if (!spawn) return;
  Transform& body = player->transform();
  if (useYTransform) {
    body.SetPosition(spawn->transform().position());
  } else if (const GameObject* target = targetTransform.get()) {
    const glm::vec3 at = target->transform().position();
    body.SetPosition({at.x, body.position().y, at.z});
  }
  // A player who died falling keeps no speed into the new life.
  if (PhysicsBody* rigid = player->GetComponentInChildren<PhysicsBody>(true)) rigid->SetVelocity(glm::vec3(0.0f));
  const float yaw = Transform::ToEuler(spawn->transform().rotation()).y;
  const float playerYaw = Transform::ToEuler(body.rotation()).y;
  LookController* look = playeRotationControl.get();
  if (!look) return;
  // The kit's look angle turns right for positive degrees, the transform's yaw turns left, and
  // the angle is the player's whole facing: turning it by the difference faces the spawn's way.
  look->horizontalAngle -= yaw - playerYaw;
  look->ClampAngles();
}
