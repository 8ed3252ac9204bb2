#include "content/PresetLayout.h"

#include <cmath>

#include "platform/engine/PortableMath.h"

float PresetLayout::YawOf(const Spawn& spawn) const {
  if (spawn.yaw) return *spawn.yaw;
  const glm::vec2 to = enemyArea - spawn.position;
  if (glm::length(to) < 1e-3f) return 0.0f;
  // Forward is -Z, and turning by +yaw about +Y swings it towards -X.
  return glm::degrees(Portable::Atan2(-to.x, -to.y));
}
