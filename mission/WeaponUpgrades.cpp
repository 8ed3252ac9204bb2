/*
 * Scales a mission weapon's own tuning by how far upgrades have moved each statistic from the
 * record's base. ApplyUpgrades multiplies in place, so it belongs once on a freshly tuned weapon;
 * a second call would scale it again.
 */
#include "mission/WeaponUpgrades.h"

#include <algorithm>
#include <cmath>

#include "platform/kit/WeaponController.h"
#include "progress/CustomGunsDetail.h"

namespace {
// Effective over base; a record without a base value for a statistic leaves it alone.
float Ratio(float effective, float base) { return base > 0.0f && effective > 0.0f ? effective / base : 1.0f; }
}  // namespace

void ApplyUpgrades(WeaponController& weapon, const CustomGunsDetail& record) {
  weapon.damage *= Ratio(static_cast<float>(record.Getdamage()), static_cast<float>(record.damage));

  const float clip = Ratio(static_cast<float>(record.GetBuleltsPerClip()), static_cast<float>(record.bulletsPerClip));
  if (clip != 1.0f && weapon.bulletsPerClip > 0) {
    const int before = weapon.bulletsPerClip;
    // A clip of 30 at a ratio of 1.2 becomes 36; the floor of 1 keeps a small clip from rounding
    // to nothing.
    weapon.bulletsPerClip = std::max(1, static_cast<int>(std::lround(static_cast<float>(before) * clip)));
    if (weapon.bulletsLeft == before) weapon.bulletsLeft = weapon.bulletsPerClip;  // it starts loaded
    if (weapon.bulletsToReload == before) weapon.bulletsToReload = weapon.bulletsPerClip;
  }

  weapon.zoomFov *= Ratio(record.GetZoom(), record.FOV);
  const float steadier = Ratio(record.GetStability(), record.stability);
  weapon.shotSpread *= steadier;
  weapon.aimSpread *= steadier;
}
