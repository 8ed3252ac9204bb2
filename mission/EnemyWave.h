#pragma once
// One wave of enemies: the wave template of a mode scene and every copy the wave controller
// makes of it. Half a second after a copy is switched on it spawns its NPCs from the kit's NPC
// prefabs at its spawn points (the far half of them, seen from the player, unless told
// otherwise), and tells the controller about each death and about the last one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"

class EnemyWaveController;
class GameObject;

class EnemyWave : public Component {
 public:
  static constexpr float kSetUpDelay = 0.5f;  // game seconds between switching a copy on and its NPCs appearing

  // How a wave reaches the kit's NPC on a spawned copy: the death notification of its damage
  // receiver, and its brain's hunt-the-player flag and shooting range. The defaults find the
  // kit's NPC damage receiver and brain anywhere in the copy; a scene may put NPCs together
  // differently and say so here.
  struct NpcControls {
    std::function<SceneNotification<>*(GameObject& npc)> deathNotification;  // null when it has none
    std::function<void(GameObject& npc, float shootRange)> huntPlayer;       // sets the flag and the range
  };
  static NpcControls KitNpcControls();

  bool spawnEnemyFar = true;                      // spawn only at the farther half of the spawn points
  Ref<GameObject> fpsPlayer;                      // the player; spawn points are ranked by distance to it
  std::vector<std::string> NPCPrefab;             // names of the NPC prefabs to choose from
  std::vector<Ref<GameObject>> enemySpawnPoints;  // where NPCs appear; this copy's own list
  int32_t npcCount = 1;                           // NPCs of this wave still alive; set before the copy is switched on
  int32_t minShootRange = 10;                     // lower bound of an NPC's shooting range
  int32_t maxShootRaange = 10;                    // upper bound, exclusive unless equal to the lower
  Ref<EnemyWaveController> respondController;     // told of every death; set when the wave is launched
  NpcControls npcControls = KitNpcControls();     // how to reach the kit's NPC; set in the template

  EnemyWave();

  // Everything the template carries, so a copy spawns what the template would.
  void CopySettingsFrom(const EnemyWave& wave);

  void SetUpWave();
  void LaunchAI(int spawnPointIndex, int waypointGroupIndex);
  void OnthisWaveEnemyDeath();

  void OnEnabled() override;
};
