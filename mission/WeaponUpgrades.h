#pragma once
// What a weapon's bought upgrades do in a mission. The weapon keeps its own tuning from the
// kit, and each upgraded statistic is scaled by the record's effective value over its base
// value: damage, clip size, the zoomed field of view, and stability as the spread of its
// shots. A weapon with no upgrades plays exactly as tuned.
class CustomGunsDetail;
class WeaponController;

void ApplyUpgrades(WeaponController& weapon, const CustomGunsDetail& record);
