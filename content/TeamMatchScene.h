#pragma once
// The "Multiplayer" mode scene, added on top of the environment a team-match level names: the
// player with the arsenal, both teams' spawn points and crossing patrol paths, the two bot pools
// (switched on when the start countdown ends), the scoreboard with its panels, the player's
// placement and respawn, and the pools of effects the bots' shots use.
#include <memory>
#include <vector>

struct TeamMatchData;
class CustomGunsDetail;
class EnvironmentCatalog;
class MenueSelectionStats;
class PlayerWallet;
class World;

class TeamMatchScene {
 public:
  static constexpr const char* kBotA = "TeamBotA";  // a friendly bot's prefab
  static constexpr const char* kBotB = "TeamBotB";  // an enemy bot's prefab

  // Registers the scene and the two bot prefabs. `catalog` gives the ground the points stand on.
  static void Register(World& world, std::shared_ptr<const EnvironmentCatalog> catalog, std::shared_ptr<const TeamMatchData> data,
                       MenueSelectionStats* selection, PlayerWallet* wallet, const std::vector<CustomGunsDetail*>& weapons);
};
