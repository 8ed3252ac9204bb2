/*
 * Reads the weapon's name from its record, with a fixed fallback.
 */
#include "menus/GunComponent3D_bl.h"

#include "progress/CustomGunsDetail.h"

WeaponName GunComponent3D_bl::GetGunName() const { return gunFile ? gunFile->weaponName : WeaponName::DesertEagle; }
