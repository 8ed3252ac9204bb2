/*
 * Creates a team's bots and counts its deaths. The first bots come from a loop at the start, later
 * ones from a delayed call after each bot's death, and both go through the same launch method,
 * which stops creating once the scoreboard says the game has ended. Bot and player deaths meet in
 * one counter that updates the text and the scoreboard.
 */
#include "teammatch/MultiplayerPool.h"

#include <string>

#include "mission/NPCAttack.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/World.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcWaypointGroup.h"
#include "platform/ui/UiText.h"
#include "progress/SavedKeys.h"
#include "teammatch/MultiplayerPoolIdentifier.h"
#include "teammatch/MultiplayerUI.h"

MultiplayerPool::MultiplayerPool() {
  RegisterOperation("LaunchRandomNewNpc", [this] { LaunchRandomNewNpc(); });
}

void MultiplayerPool::OnStarted() {
  waypointsList.clear();
  LaunchInitialStream();
}

void MultiplayerPool::LaunchInitialStream() {
  for (int32_t i = 0; i < initialStream; ++i) LaunchRandomNewNpc();
}

void MultiplayerPool::LaunchRandomNewNpc() {
  const MultiplayerUI* manager = multiplayerManager.get();
  // Checked at every launch, so a replacement scheduled before the end of the game creates nothing
  // when its delay runs out.
  if (manager && manager->gameEnded) return;
  GameObject* spawn = GetRandomSpawnPoint();
  NpcWaypointGroup* path = GetRandomPath();
  GameObject* bot = world().Instantiate(sourceNPC);
  if (!bot) {
    Log::Error("Pool " + NameOf(groupName) + " has no bot template \"" + sourceNPC + "\"");
    return;
  }
  if (spawn) bot->transform().SetPositionAndRotation(spawn->transform().position(), spawn->transform().rotation());
  if (NpcBrain* brain = bot->GetComponentInChildren<NpcBrain>(true)) {
    brain->standWatch = false;
    brain->patrolOnce = false;
    brain->walkOnPatrol = false;
    brain->patrolPath = path;
    brain->shootRange = Random::Range(minshootRange, maxShootRange);
  }
  if (NPCAttack* attack = bot->GetComponentInChildren<NPCAttack>(true))
    attack->damage = static_cast<float>(Random::Range(minDamage, maxDamage + 1));
  // A template is built without knowing the pool that copies it.
  if (MultiplayerPoolIdentifier* id = bot->GetComponentInChildren<MultiplayerPoolIdentifier>(true); id && !id->referencePool)
    id->referencePool = this;
  // Activated last, when position, path, range, damage and pool are already set.
  bot->SetActive(true);
}

GameObject* MultiplayerPool::GetRandomSpawnPoint() {
  if (randomSpawnPonints.empty()) return nullptr;
  // The counter keeps growing and the remainder wraps it: with four points the turns go 0, 1, 2,
  // 3, 0.
  const size_t i = static_cast<size_t>(randomSpawnPoint) % randomSpawnPonints.size();
  ++randomSpawnPoint;
  return randomSpawnPonints[i].get();
}

NpcWaypointGroup* MultiplayerPool::GetRandomPath() {
  const std::string key = SavedKeys::TeamPath(groupName);
  SavedState& store = SavedState::Get();
  store.AddInt(key, 1);
  const int32_t n = store.GetInt(key);
  if (wayPointGroups.empty()) return nullptr;
  // A counter that once went negative in a hand-edited store still picks a path.
  const auto count = static_cast<int32_t>(wayPointGroups.size());
  // In C++ the remainder of a negative number is not positive, hence the second step: with three
  // paths, -1 gives -1, then 2, and 4 gives 1.
  const int32_t i = ((n % count) + count) % count;
  return wayPointGroups[static_cast<size_t>(i)].get();
}

void MultiplayerPool::OnNpcDeath() {
  Invoke("LaunchRandomNewNpc", static_cast<float>(launWaitOnDeath));
  CountDeath();
}

// Counts towards the same target as a bot's death but schedules no replacement.
void MultiplayerPool::PlayerDied() { CountDeath(); }

void MultiplayerPool::CountDeath() {
  ++totalDeaths;
  if (UiText* text = totalDeathsTxt.get()) text->text = std::to_string(totalDeaths);
  MultiplayerUI* manager = multiplayerManager.get();
  if (!manager) return;
  const bool teamA = groupName == Group::Companion;
  // With a target of 20, the 20th death ends the game, and any counted after it calls GameEnded
  // again. The argument tells whether the losing team is Team A.
  if (totalDeaths >= targetDeaths) manager->GameEnded(teamA);
  if (teamA)
    manager->SetTeamAKills(totalDeaths);
  else
    manager->SetTeamBKills(totalDeaths);
}
