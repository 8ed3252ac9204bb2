/*
 * Picks the preset that a mode scene plays with. On creation it reads the chosen level from the
 * shared selection, compares its layout with that of each preset and sets each preset's object
 * active or inactive to match. Without a selected level it returns before touching any preset.
 */
#include "mission/CampaignPresetController.h"

#include <string>

#include "mission/CampaignLevelController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

void CampaignPresetController::OnCreated() {
  const LevelDataFile* level = menueStats ? menueStats->selectedLevel : nullptr;
  if (!level) {
    Log::Error("CampaignPresetController on '" + gameObject().name + "' has no selected level; no preset is enabled");
    return;
  }
  bool any = false;
  for (const Ref<CampaignLevelController>& entry : campaignLevelsController) {
    CampaignLevelController* preset = entry.get();
    if (!preset) continue;
    const bool match = preset->controllerSet == level->controllerScene;
    // Said before switching on, so the line comes ahead of the placement it causes.
    if (match) Log::Info("Preset " + NameOf(preset->controllerSet) + " enabled");
    // Accumulates instead of stopping at the first match, so later presets are still switched off
    // and two presets with the same layout both go on.
    any = any || match;
    preset->gameObject().SetActive(match);
  }
  if (!any) Log::Error("No preset of this scene answers to " + NameOf(level->controllerScene) + "; the player stays where it is");
}
