#pragma once
// Chooses the weapon in hand when the game brings no arsenal of its own (a practice range, the
// kit's tests): number keys pick a slot, the wheel and next/previous cycle through the owned
// weapons, holster empties the hand. It fills the arsenal hooks only while nobody else has, and
// stands aside for good as soon as the game's arsenal takes them.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class WeaponController;

class WeaponSwitcher : public Component {
 public:
  int firstWeapon = 4;          // slot taken into hand at start (the sniper rifle)
  int maxWeapons = 10;          // what the pickups may fill up to

  bool inCharge() const;        // no game arsenal has taken over
  void Select(int slot);
  int currentWeapon() const { return current_; }
  int slotCount() const { return static_cast<int>(slots_.size()); }
  WeaponController* slot(int index) const;
  int TotalWeapons() const;
  void GiveAllWeapons();      // every weapon owned, ammunition at its maximum

  void OnStarted() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void Collect();
  void Cycle(int step);
  bool Selectable(int slot) const;

  std::vector<Ref<WeaponController>> slots_;  // index = slot number
  int current_ = -1;                          // slot in hand; -1 before the first selection
};
