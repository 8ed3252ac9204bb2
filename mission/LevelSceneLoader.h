#pragma once
// Sits in every environment scene and adds the mode scene of the chosen level on top of it
// when the scene starts, unless a scene of that name is already loaded.
#include "platform/engine/Component.h"

class MenueSelectionStats;

class LevelSceneLoader : public Component {
 public:
  MenueSelectionStats* menueStats = nullptr;  // the shared selection; names the mode scene

  bool CheckIfsceneAlreadyLoaded() const;

  void OnStarted() override;
};
