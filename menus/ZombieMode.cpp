/*
 * Gates the mode on either of two conditions: a dependent level already played, or a saved flag.
 * The lock hint is refreshed on enabling and after UnlockMode. A tap works the state out afresh
 * and does not rely on the hint.
 */
#include "menus/ZombieMode.h"

#include "menus/MenueScreensController_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SavedState.h"
#include "platform/ui/UiButton.h"
#include "progress/LevelDataFile.h"

namespace {
// Only the value 1 counts as unlocked.
bool FlagSet(const std::string& key) { return SavedState::Get().GetInt(key) == 1; }
}  // namespace

void ZombieMode::OnEnabled() {
  SetUpLockStatus();
  if (clickBound_) return;
  UiButton* button = gameObject().GetComponent<UiButton>();
  // clickBound_ is still false here, so the next enable tries again.
  if (!button) return;
  clickBound_ = true;
  button->onClick.AddListener([self = Ref<ZombieMode>(this)] {
    if (const ZombieMode* mode = self.get()) mode->OnModeClicked();
  });
}

void ZombieMode::SetUpLockStatus() const {
  GameObject* hint = lockInfo.get();
  if (!hint) return;
  // A played level hides the hint even if the flag was never saved.
  if (dependentLevel && dependentLevel->HasAlreadyPlayed()) hint->SetActive(false);
  else hint->SetActive(!FlagSet(modeName));
}

bool ZombieMode::IsModeUnLocked() const { return (dependentLevel && dependentLevel->HasAlreadyPlayed()) || FlagSet(modeName); }

void ZombieMode::UnlockMode() const {
  SavedState::Get().SetInt(modeName, 1);
  SetUpLockStatus();
}

void ZombieMode::OnModeClicked() const {
  if (IsModeUnLocked()) {
    if (MenueScreensController_bl* screens = MenueScreensController_bl::instance)
      screens->OpenNewScreen(MenueScreenType::LevelSelectionScreenIndustry);
    return;
  }
  if (GameObject* panel = lockPanel.get()) panel->SetActive(true);
}
