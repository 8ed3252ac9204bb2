/*
 * Works out the button's look from its level's progress each time it is enabled, so a level won
 * since the last showing appears as won. The tap handler is bound once and only writes the shared
 * selection.
 */
#include "menus/LevelSelectionBtn.h"

#include <string>

#include "menus/CampaignLevelSelection.h"
#include "platform/anim/TransformTween.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

void LevelSelectionBtn::LevelSelected() const {
  if (menuStats) menuStats->selectedLevel = levelDataFile;
}

void LevelSelectionBtn::OnEnabled() {
  ImageComponent = gameObject().GetComponent<UiImage>();
  if (UiButton* button = gameObject().GetComponent<UiButton>(); button && !clickBound_) {
    clickBound_ = true;
    // The handler holds a Ref and resolves it on each click, so it does nothing if this component
    // no longer exists.
    button->onClick.AddListener([self = Ref<LevelSelectionBtn>(this)] {
      if (const LevelSelectionBtn* b = self.get()) b->LevelSelected();
    });
  }
  if (!levelDataFile) return;
  UiIcon sprite = levelLockedSprite;
  glm::vec4 color = lockedColor;
  UiImage* image = ImageComponent.get();
  // Tested before IsUnlocked, so a won level that is also unlocked counts as won and is neither
  // enlarged nor scrolled to.
  if (levelDataFile->HasAlreadyPlayed()) {
    sprite = levelCompleteSprite;
    color = wonColor;
  } else if (levelDataFile->IsUnlocked()) {
    sprite = levelCompleteSprite;
    color = openColor;
    TransformTween::ScaleTo(transform(), glm::vec3(kOpenScale), kOpenSeconds);
    if (CampaignLevelSelection* list = gameObject().GetComponentInParent<CampaignLevelSelection>())
      if (UiBox* box = gameObject().GetComponent<UiBox>()) list->SnapTo(*box);
  }
  // The progress checks keep a won or open level pressable even when both sprites are set to the
  // same icon.
  const bool locked = sprite == levelLockedSprite && !levelDataFile->IsUnlocked() && !levelDataFile->HasAlreadyPlayed();
  if (image) image->receivesTaps = !locked;  // a locked level cannot be pressed
  if (UiText* number = leveNo.get()) number->text = "Level-" + std::to_string(levelDataFile->levelNo);
  if (image) image->color = color;
  if (UiImage* shown = spriteImage ? spriteImage.get() : image) shown->sprite = sprite;
}
