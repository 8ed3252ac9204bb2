#pragma once
// The player's current choice of level and weapon, shared by the menu and every gameplay scene.
// It travels in memory only: a restart brings back the defaults the data gives it.
class CustomGunsDetail;
class LevelDataFile;

class MenueSelectionStats {
 public:
  LevelDataFile* selectedLevel = nullptr;     // the level (or a mode's entry level) chosen
  CustomGunsDetail* selectedGun = nullptr;    // the weapon chosen and equipped
};
