#pragma once
// Where a team match is fought, read from `teammatch.json`: for each environment that hosts
// matches, the player's and both teams' spawn points with the way they face, the patrol paths
// each team's bots run (they cross in the middle of the arena), the pools' stream and target,
// and the names the matchmaking screen draws from.
#include <glm/glm.hpp>
#include <string>
#include <vector>

class EnvironmentCatalog;
class LevelDataFile;
class RecordFiles;

struct TeamMatchArena {
  struct Side {
    std::vector<glm::vec2> spawns;                // x and z in metres, on the ground; at least one
    float yaw = 0.0f;                             // degrees about +Y every spawn point faces
  };
  std::string id;                                 // the environment's name
  std::string layout;                             // the layout the points stand on
  int targetDeaths = 20;                          // deaths at which a team loses
  int initialStream = 4;                          // bots per team at once
  Side player;                                    // where the player appears
  Side teamA;                                     // the friendly bots
  Side teamB;                                     // the enemy bots
  std::vector<std::vector<glm::vec2>> pathsA;     // patrol paths of Team A; at least one, each with a waypoint
  std::vector<std::vector<glm::vec2>> pathsB;     // and of Team B
};

struct TeamMatchData {
  static constexpr const char* kFile = "teammatch.json";

  std::vector<std::string> names;                 // bot names for the matchmaking screen; ten or more
  std::vector<TeamMatchArena> arenas;

  // Throws DataError naming the file, the record and the field of anything wrong.
  static TeamMatchData Load(const RecordFiles& files);
  const TeamMatchArena* FindArena(const std::string& id) const;
  // Every team-match level must have an arena for its place, on a layout that exists; found at
  // load, not as a match that never starts. Throws DataError naming the level or the arena.
  void CheckLevels(const std::vector<LevelDataFile*>& levels, const EnvironmentCatalog& catalog) const;
};
