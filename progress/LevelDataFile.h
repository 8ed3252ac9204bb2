#pragma once
// One level: where it is played, in which mode and preset, how many enemies come in what waves,
// what a win pays and which level it opens. Whether the player won it lives in the saved-state
// store under keys made from the level's mode, number and UID.
#include <cstdint>
#include <string>

#include "types/ControllerScene.h"
#include "types/EnvironmenName.h"
#include "types/ModesTypes.h"

class LevelDataFile {
 public:
  bool HasAlreadyPlayed() const;
  // Marks the level won. A win also writes the next level's unlock marker, so the level it
  // opened stays open after a restart.
  void SetLevelHasPlayed() const;
  void UnlockLevel() const;
  // Open when the record is free, or when a win or a reward has written its unlock marker.
  bool IsUnlocked() const;
  void UnlockMode() const;

  // The stem of every progress key of this level (mode name or digits, then UID).
  std::string KeyStem() const;
  std::string CompletionKey() const;  // stem + "HasPlayed"
  std::string UnlockKey() const;      // stem + "Level"

  bool isFree = false;                                          // open to play; a win of the previous level sets it
  EnvironmenName environment = EnvironmenName::Snow;            // environment; names the scene to load
  ModesTypes modeType = ModesTypes::Campaign;                   // mode; names the mode scene, part of the keys
  ControllerScene controllerScene = ControllerScene::CampaignDesert;  // preset of the mode scene to switch on
  int32_t levelNo = 0;                                          // level number, part of the keys, shown as "Level-N"
  int32_t totalKills = 10;                                      // enemies to kill
  int32_t minWave = 1;                                          // smallest wave
  int32_t maxWave = 2;                                          // largest wave
  LevelDataFile* nextLevel = nullptr;                           // opened by winning this one; none at a chain's end
  int32_t levelEndReward = 500;                                 // coins for the win
  int32_t goldReward = 20;                                      // special reward shown on the win screen
  std::string UID = "CM";                                       // distinguishes the progress keys
  bool unlockMode = false;                                      // a win unlocks a mode
  std::string modeToUnlock;                                     // saved-state key of that mode
  float cameraFar = 0;                                          // camera far plane of the level
  std::string id;                                               // the record's name in the data and on the command line
};
