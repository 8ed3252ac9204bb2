#pragma once
// One weapon's 3-D model on the weapon screen's stand, with the free-weapon video control
// that belongs to it.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "types/WeaponName.h"

class CustomGunsDetail;
class GameObject;

class GunComponent3D_bl : public Component {
 public:
  CustomGunsDetail* gunFile = nullptr;        // the weapon shown
  Ref<GameObject> freeRewardButton;           // its free-weapon video control, if it has one

  WeaponName GetGunName() const;  // the weapon's name; DesertEagle without a weapon
};
