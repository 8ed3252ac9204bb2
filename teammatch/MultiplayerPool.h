#pragma once
// Keeps one team of a match at strength: creates its bots from a template at spawn points taken
// in turn, hands each a patrol path (the turn of paths carries over between matches through the
// saved state), a random shooting range and a random damage, and a set time after each death
// creates a replacement. It counts its team's dead, the player among them for Team A, and
// tells the scoreboard; a team whose count reaches its target loses.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/Group.h"

class MultiplayerUI;
class NpcWaypointGroup;
class UiText;

class MultiplayerPool : public Component {
 public:
  Group groupName = Group::Companion;                   // the team this pool feeds
  glm::vec4 gizmoColor{0.0f, 0.6f, 1.0f, 0.5f};         // editor aid: the box drawn at the pool
  glm::vec3 gizmoSize{1.0f};                            // editor aid: its size
  std::vector<Ref<NpcWaypointGroup>> wayPointGroups;    // patrol paths handed out; at least one
  std::vector<Ref<GameObject>> randomSpawnPonints;      // spawn points, used in turn; at least one
  std::string sourceNPC;                                // the bot template's prefab; carries a MultiplayerPoolIdentifier
  int32_t initialStream = 4;                            // bots created when the pool starts
  int32_t launWaitOnDeath = 1;                          // game seconds from a death to its replacement
  std::vector<Ref<NpcWaypointGroup>> waypointsList;     // kept empty
  float minshootRange = 10.0f;                          // metres, lowest shooting range of a new bot
  float maxShootRange = 30.0f;                          // metres, highest
  int32_t minDamage = 5;                                // a new bot's damage per shot, lowest
  int32_t maxDamage = 14;                               // and highest
  Ref<UiText> totalDeathsTxt;                           // shows this pool's death count
  int32_t totalDeaths = 0;                              // deaths so far, bots and (Team A) the player
  int32_t targetDeaths = 20;                            // count at which this team loses
  Ref<MultiplayerUI> multiplayerManager;                // the scoreboard
  int32_t randomSpawnPoint = 0;                         // next spawn point, in memory only

  MultiplayerPool();

  void LaunchInitialStream();
  void LaunchRandomNewNpc();
  GameObject* GetRandomSpawnPoint();
  NpcWaypointGroup* GetRandomPath();
  void OnNpcDeath();
  void PlayerDied();

  void OnStarted() override;

 private:
  // Adds one death; once the count reaches the target (however it got there) the team loses.
  void CountDeath();
};
