#pragma once
// Where a level preset puts the player and where its enemies come from, on one layout. Spawn
// points stand on open ground; unless the data turns one, it faces the enemy area.
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "types/ControllerScene.h"

struct PresetLayout {
  struct Spawn {
    glm::vec2 position{0.0f};          // x and z in metres, on the ground
    std::optional<float> yaw;          // degrees about +Y; none faces the enemy area
  };
  // A fixed gun on the enemies' side, firing bursts towards the player's ground in the
  // preset's later levels.
  struct Emplacement {
    glm::vec2 position{0.0f};          // x and z in metres, on the ground
    int32_t fromLevel = 1;             // the first level number it stands in
  };
  ControllerScene controllerSet = ControllerScene::CampaignDesert;  // the value it answers to
  std::string layout;                  // the layout its points belong to
  std::vector<Spawn> playerSpawns;     // at least one
  glm::vec2 enemyArea{0.0f};           // centre of where the enemies come from
  std::vector<glm::vec2> enemySpawns;  // where they appear, near cover; at least one
  std::vector<Emplacement> emplacements;  // none unless the data places them

  float YawOf(const Spawn& spawn) const;  // degrees; forward (-Z) turned towards the enemies
};
