#pragma once
// The level presets of a mode scene. When created it switches on exactly the presets laid out
// for the chosen level and switches every other one off.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class CampaignLevelController;
class MenueSelectionStats;

class CampaignPresetController : public Component {
 public:
  MenueSelectionStats* menueStats = nullptr;                           // the shared selection
  std::vector<Ref<CampaignLevelController>> campaignLevelsController;  // the presets, in scene order

  void OnCreated() override;
};
