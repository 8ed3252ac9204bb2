#pragma once
// A carried weapon's numbers come from its record in the designer data with the player's bought
// upgrades counted in, the same values the menu shows: damage, fire rate, clip, ammunition,
// zoom, stability and the weapon's class. An edit of weapons.json or a bought upgrade changes
// the menu, the HUD and the hit alike.
#include "platform/kit/WeaponTuning.h"

class CustomGunsDetail;

WeaponTuning TuningOf(const CustomGunsDetail& record);
