/*
 * Derives the button's usable state and the lock's visibility from one result, so the two are set
 * to opposite states each time the component is enabled.
 */
#include "menus/Mode.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SavedState.h"
#include "platform/ui/UiButton.h"

void Mode::LookForModeUnlock() const {
  const bool unlocked = SavedState::Get().GetInt(modeName) == 1 || isFree;
  if (UiButton* b = button.get()) b->interactable = unlocked;
  if (GameObject* lock = lockImg.get()) lock->SetActive(!unlocked);
}
