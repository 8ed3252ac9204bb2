/*
 * Links a weapon's list button to the selection screen: enabling finds the screen and binds the
 * click, and a tap hands this button to GunSelected. Scale and lock image are set by separate
 * calls.
 */
#include "menus/GunComponentUI.h"

#include "menus/GunsSelectionController.h"
#include "platform/anim/TransformTween.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "progress/CustomGunsDetail.h"

WeaponName GunComponentUI::GetWeaponName() const { return gunFile ? gunFile->weaponName : WeaponName::DesertEagle; }

void GunComponentUI::OnEnabled() {
  // Looked up at each enabling, ahead of the early return, so the screen is renewed even when the
  // click is already bound.
  gunSelectionController = gameObject().GetComponentInParent<GunsSelectionController>();
  UiButton* button = gameObject().GetComponent<UiButton>();
  if (!button || clickBound_) return;
  clickBound_ = true;
  button->onClick.AddListener([self = Ref<GunComponentUI>(this)] {
    if (GunComponentUI* b = self.get()) b->OnButtonDown();
  });
}

void GunComponentUI::OnButtonDown() {
  if (GunsSelectionController* screen = gunSelectionController.get()) screen->GunSelected(*this);
}

void GunComponentUI::OnSelected(bool isSelected) const {
  const float f = isSelected ? kSelectedGrowth : 1.0f;
  Transform& t = transform();
  // Width and height start from defaultScale, not the present scale, so an interrupted tween
  // leaves no error: 1.2 * 0.7 = 0.84 when selected, 0.7 otherwise.
  TransformTween::ScaleTo(t, {f * defaultScale, f * defaultScale, f * t.localScale().z}, kSelectSeconds);
}

void GunComponentUI::UpdateLockStatus() const {
  UiImage* image = lockImage.get();
  if (!image || !gunFile) return;
  image->sprite = gunFile->HasGun() ? unlockedImage : lockedImage;
}
