#pragma once
// A weapon lying in the world, taken by walking into its trigger. Taking a weapon the player
// already carries gives its ammunition; a new one makes room when the player carries the most
// weapons allowed (drops the weapon in hand or another droppable one), then is marked owned and
// taken into hand through the arsenal hooks.
#include "platform/engine/Component.h"

class Collider;
class WeaponController;

class WeaponPickup : public Component {
 public:
  int weaponNumber = 0;          // the slot of the weapon it gives
  int ammoToAdd = 0;             // rounds that come with it; 0 gives a full clip
  bool removeOnUse = true;       // gone once taken

  bool taken() const { return taken_; }
  // What walking into it does; the trigger calls it with the player.
  bool PickUpWeapon(GameObject& player);

  void OnTriggerEntered(Collider& other) override;

  // The weapon controller of a slot on this player, found among its weapons (in hand or not).
  static WeaponController* FindWeapon(GameObject& player, int slot);

 private:
  void MakeRoom(GameObject& player, const WeaponController& incoming);

  bool taken_ = false;
};
