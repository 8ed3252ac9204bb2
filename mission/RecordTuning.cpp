#include "mission/RecordTuning.h"

#include <algorithm>

#include "progress/CustomGunsDetail.h"

WeaponTuning TuningOf(const CustomGunsDetail& record) {
  WeaponTuning tuning;
  tuning.type = record.weaponType;
  tuning.damage = static_cast<float>(record.Getdamage());
  tuning.fireRate = record.GetFireRate();
  tuning.clip = record.GetBuleltsPerClip();
  tuning.ammo = record.GetAmmo();
  // The ammunition cap is the upgrade's; a restock never takes away what upgrades gave.
  tuning.maxAmmo = std::max(record.maxAmmo, tuning.ammo);
  tuning.zoomFov = record.GetZoom();
  tuning.stability = record.GetStability();
  return tuning;
}
