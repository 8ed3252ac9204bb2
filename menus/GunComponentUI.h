#pragma once
// One weapon's button in the weapon list: a tap shows that weapon on the screen, the shown one
// grows a little, and a lock marks a weapon not owned yet.
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/WeaponName.h"
#include "platform/ui/UiIcon.h"

class CustomGunsDetail;
class GunsSelectionController;
class UiBox;
class UiImage;
class UiText;

class GunComponentUI : public Component {
 public:
  static constexpr float kSelectedGrowth = 1.2f;
  static constexpr float kSelectSeconds = 0.1f;

  CustomGunsDetail* gunFile = nullptr;        // the weapon
  Ref<UiText> gunNameTxt;                     // its name
  UiIcon lockedImage = UiIcon::Lock;          // shown while not owned
  UiIcon unlockedImage = UiIcon::Check;       // shown once owned
  Ref<UiImage> lockImage;                     // the image that shows one of the two
  Ref<UiBox> thisRectTransform;               // its rectangle
  float defaultScale = 0.7f;                  // its scale when not selected
  Ref<GunsSelectionController> gunSelectionController;  // the screen, found among its parents

  WeaponName GetWeaponName() const;  // the weapon's name; DesertEagle without a weapon
  void OnButtonDown();
  void OnSelected(bool isSelected) const;
  void UpdateLockStatus() const;

  void OnCreated() override { UpdateLockStatus(); }
  void OnEnabled() override;

 private:
  bool clickBound_ = false;  // the handler is registered once, however often it is shown
};
