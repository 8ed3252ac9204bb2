#pragma once
// Builds one mode scene ("Campaign", "CampaignZombie", "SniperMode"): the player, the mission
// manager watching the player's cameras, and the preset controller with one level preset per
// layout the mode is played on, each with its player spawn points, its enemy area and the
// fixed guns of the chosen level.
#include <vector>

struct PresetLayout;
struct WorldLayout;
class CampaignLevelController;
class CustomGunsDetail;
class GameObject;
class MenueSelectionStats;
class Transform;
class World;

class ModeSceneBuilder {
 public:
  struct Preset {
    const PresetLayout* points;   // spawn points and enemy area
    const WorldLayout* layout;    // the ground they stand on
  };

  ModeSceneBuilder(World& world, std::vector<Preset> presets);

  // `weapons` are the records the arsenal puts on the kit player's slots.
  void Build(MenueSelectionStats* selection, const std::vector<CustomGunsDetail*>& weapons) const;

 private:
  GameObject* AddPlayer() const;
  void AddManager(GameObject& player) const;
  CampaignLevelController* AddPreset(const Preset& preset, Transform& parent, GameObject& player,
                                     const MenueSelectionStats* selection) const;
  void AddEnemyArea(const Preset& preset, Transform& parent) const;
  // The preset's fixed guns that stand in the chosen level.
  void AddEmplacements(const Preset& preset, Transform& parent, const MenueSelectionStats* selection) const;

  World& world_;                  // where the objects go
  std::vector<Preset> presets_;   // in preset value order
};
