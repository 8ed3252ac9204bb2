/*
 * Spawns one wave's NPCs and reports their deaths. Being enabled schedules the set-up, which ranks
 * the spawn points by distance to the player and launches npcCount NPCs at random points from the
 * allowed part of that ranking. Each NPC's death notification leads back here, where the wave's
 * count and the controller's count go down together, and the wave's last death hands control to
 * the controller.
 */
#include "mission/EnemyWave.h"

#include <algorithm>

#include "mission/EnemyWaveController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"

namespace {
float SquaredDistance(const Ref<GameObject>& point, const glm::vec3& from) {
  // A lost point counts as distance zero, so it ranks among the nearest. Squared distances are
  // enough for ranking.
  if (!point) return 0.0f;
  const glm::vec3 d = point->transform().position() - from;
  return glm::dot(d, d);
}
}  // namespace

EnemyWave::NpcControls EnemyWave::KitNpcControls() {
  NpcControls controls;
  // Looked for below inactive objects too: a copy may be spawned under a wave not yet shown.
  controls.deathNotification = [](GameObject& npc) -> SceneNotification<>* {
    NpcDamageReceiver* receiver = npc.GetComponentInChildren<NpcDamageReceiver>(true);
    return receiver ? &receiver->onDeath : nullptr;
  };
  controls.huntPlayer = [](GameObject& npc, float shootRange) {
    NpcBrain* brain = npc.GetComponentInChildren<NpcBrain>(true);
    if (!brain) return;
    brain->huntPlayer = true;
    brain->shootRange = shootRange;
  };
  return controls;
}

EnemyWave::EnemyWave() {
  RegisterOperation("SetUpWave", [this] { SetUpWave(); });
}

// respondController is left out; whoever launches the copy sets it, along with the copy's own
// npcCount.
void EnemyWave::CopySettingsFrom(const EnemyWave& wave) {
  spawnEnemyFar = wave.spawnEnemyFar;
  fpsPlayer = wave.fpsPlayer;
  NPCPrefab = wave.NPCPrefab;
  enemySpawnPoints = wave.enemySpawnPoints;
  npcCount = wave.npcCount;
  minShootRange = wave.minShootRange;
  maxShootRaange = wave.maxShootRaange;
  npcControls = wave.npcControls;
}

// The controller assigns respondController only after activating the copy, so the delay also
// ensures it is set before any NPC can die.
void EnemyWave::OnEnabled() { Invoke("SetUpWave", kSetUpDelay); }

void EnemyWave::SetUpWave() {
  if (spawnEnemyFar) {
    if (const GameObject* player = fpsPlayer.get()) {
      const glm::vec3 from = player->transform().position();
      std::stable_sort(enemySpawnPoints.begin(), enemySpawnPoints.end(),
                       [&from](const Ref<GameObject>& a, const Ref<GameObject>& b) {
                         return SquaredDistance(a, from) < SquaredDistance(b, from);
                       });
    }
  }
  const int count = static_cast<int>(enemySpawnPoints.size());
  // The far half starts at the middle rank; with one point that is the point itself.
  const int first = spawnEnemyFar ? count / 2 : 0;
  // Five points sorted near to far give first = 2, so ranks 2, 3 and 4 are used. With no points at
  // all, LaunchAI rejects the index.
  for (int i = 0; i < npcCount; ++i) LaunchAI(Random::Range(first, count), 0);
}

void EnemyWave::LaunchAI(int spawnPointIndex, int /*waypointGroupIndex*/) {
  if (NPCPrefab.empty() || spawnPointIndex < 0 || spawnPointIndex >= static_cast<int>(enemySpawnPoints.size())) return;
  const GameObject* spawnPoint = enemySpawnPoints[static_cast<size_t>(spawnPointIndex)].get();
  const std::string& prefab = NPCPrefab[static_cast<size_t>(Random::Range(0, static_cast<int>(NPCPrefab.size())))];
  if (!spawnPoint) return;
  GameObject* npc = world().Instantiate(prefab);
  if (!npc) return;
  // The prefab's own rotation stays: the brain turns the NPC towards the player itself.
  npc->transform().SetPosition(spawnPoint->transform().position());
  npc->transform().SetParent(&transform(), true);
  npc->SetActive(true);
  SceneNotification<>* death = npcControls.deathNotification ? npcControls.deathNotification(*npc) : nullptr;
  if (death) {
    // The listener holds a Ref instead of a bare this, and checks it, because an NPC's
    // notification may be raised after the wave is gone.
    death->AddListener([self = Ref<EnemyWave>(this)] {
      if (EnemyWave* wave = self.get()) wave->OnthisWaveEnemyDeath();
    });
  }
  const float shootRange = static_cast<float>(Random::Range(minShootRange, maxShootRaange));
  if (npcControls.huntPlayer) npcControls.huntPlayer(*npc, shootRange);
}

void EnemyWave::OnthisWaveEnemyDeath() {
  npcCount -= 1;
  EnemyWaveController* controller = respondController.get();
  if (!controller) return;
  controller->currentEnemies -= 1;
  controller->SetUpCurrentEnemies();
  // Comes last because OnWaveEnd may launch the next wave or begin the level's end, and both
  // counts and the text must be current by then. The count only falls, so zero is met once.
  if (npcCount == 0) controller->OnWaveEnd();
}
