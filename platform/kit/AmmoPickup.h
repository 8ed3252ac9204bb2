#pragma once
// Ammunition for one weapon, taken by walking into its trigger. It tops the weapon's carried
// rounds up to their maximum; for a weapon the player does not carry yet it also gives the
// weapon and takes it into hand. A box left lying in a level (slot kInHand) holds rounds for
// whatever gun the player has in hand.
#include "platform/engine/Component.h"

class Collider;

class AmmoPickup : public Component {
 public:
  static constexpr int kInHand = -1;
  int weaponNumber = 0;      // the slot whose ammunition it is, or kInHand
  int ammoToAdd = 30;        // rounds it gives
  bool removeOnUse = true;

  bool taken() const { return taken_; }
  bool PickUpAmmo(GameObject& player);

  void OnTriggerEntered(Collider& other) override;

 private:
  bool taken_ = false;
};
