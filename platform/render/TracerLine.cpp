/*
 * Restarts a streak at age zero, ages it by game time each frame while visible, and derives its
 * brightness from that age.
 */
#include "platform/render/TracerLine.h"

#include <algorithm>

#include "platform/engine/Time.h"

void TracerLine::Show(const glm::vec3& from, const glm::vec3& to) {
  start = from;
  end = to;
  age = 0.0f;
}

float TracerLine::fade() const {
  if (!visible() || lifetime <= 0.0f) return 0.0f;
  return std::clamp(1.0f - age / lifetime, 0.0f, 1.0f);
}

void TracerLine::OnFrame() {
  if (visible()) age += Time::deltaTime();
}
