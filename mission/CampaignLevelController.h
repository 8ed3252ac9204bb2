#pragma once
// One level preset of a mode scene: the layout it answers to, the player and the spawn points.
// Each time it is switched on it puts the player at a random spawn point and, a moment later,
// hands the player to physics, so the move lands before gravity acts.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/ControllerScene.h"

class GameObject;

class CampaignLevelController : public Component {
 public:
  static constexpr float kPhysicsDelay = 0.35f;  // game seconds between placing and physics

  ControllerScene controllerSet = ControllerScene::CampaignDesert;  // the preset value it answers to
  Ref<GameObject> fpsPlayer;                     // the player object of the shooter kit
  std::vector<Ref<GameObject>> playerSpawnPosition;  // spawn points (position and rotation); at least one

  void EnableRigidbody();

  void OnCreated() override;
  void OnEnabled() override;
};
