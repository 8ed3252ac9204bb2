#include "mission/CampaignLevelController.h"

#include <cstdio>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"

namespace {
// The game time of a mission's own log lines, so the delay before physics can be read off them.
std::string GameTimeText() {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", Time::time());
  return text;
}
}  // namespace

void CampaignLevelController::OnCreated() {
  RegisterOperation("EnableRigidbody", [this] { EnableRigidbody(); });
}

void CampaignLevelController::OnEnabled() {
  GameObject* player = fpsPlayer.get();
  if (!player) {
    Log::Error("Preset " + NameOf(controllerSet) + " has no player to place");
    return;
  }
  const int count = static_cast<int>(playerSpawnPosition.size());
  if (count == 0) {
    // Without a spawn point the player stays where the scene put it, physics off, rather than
    // falling from wherever the prefab happened to stand.
    Log::Error("Preset " + NameOf(controllerSet) + " has no spawn point; the player stays where it is");
    return;
  }
  const int i = Random::Range(0, count);
  const GameObject* spawn = playerSpawnPosition[static_cast<size_t>(i)].get();
  if (!spawn) {
    Log::Error("Spawn " + std::to_string(i) + " of " + NameOf(controllerSet) + " is gone; the player stays where it is");
    return;
  }
  player->transform().SetPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
  Log::Info("Player placed at spawn " + std::to_string(i) + " of " + NameOf(controllerSet) + " at " + GameTimeText());
  Invoke("EnableRigidbody", kPhysicsDelay);
}

void CampaignLevelController::EnableRigidbody() {
  GameObject* player = fpsPlayer.get();
  if (!player) return;
  if (PhysicsBody* body = player->GetComponentInChildren<PhysicsBody>(true)) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  if (CapsuleCollider* capsule = player->GetComponentInChildren<CapsuleCollider>(true)) capsule->SetEnabled(true);
  if (SphereCollider* sphere = player->GetComponentInChildren<SphereCollider>(true)) sphere->SetEnabled(true);
  Log::Info("Player physics on at " + GameTimeText());
}
