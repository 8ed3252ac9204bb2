#pragma once
// Puts the player of a team match at a random spawn point, facing the way the point faces:
// once a moment after the scene starts, and again after every respawn.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class LookController;

class PlayerPositinUpdater : public Component {
 public:
  float updateDelay = 0.0f;                    // game seconds from the start to the first placement
  bool updateOnStart = true;                   // place the player once when the scene starts
  Ref<GameObject> fpsPlayer;                   // the root of the kit's player
  std::vector<Ref<GameObject>> randomSpawnPoints;  // where the player may appear; at least one
  Ref<GameObject> targetTransform;             // fixed target when `useYTransform` is off
  bool useYTransform = true;                   // on: the whole position of the spawn point; off: the target's x and z at the player's height
  Ref<LookController> playeRotationControl;    // takes the new facing

  PlayerPositinUpdater();

  void UpdatePosition();

  void OnStarted() override;
};
