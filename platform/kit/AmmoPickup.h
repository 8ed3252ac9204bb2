#pragma once
// Ammunition for one weapon, taken by walking into its trigger. It tops the weapon's carried
// rounds up to their maximum; for a weapon the player does not carry yet it also gives the
// weapon and takes it into hand.
#include "platform/engine/Component.h"

class Collider;

class AmmoPickup : public Component {
 public:
  int weaponNumber = 0;      // the slot whose ammunition it is
  int ammoToAdd = 30;        // rounds it gives
  bool removeOnUse = true;

  bool taken() const { return taken_; }
  bool PickUpAmmo(GameObject& player);

  void OnTriggerEntered(Collider& other) override;

 private:
  bool taken_ = false;
};
