/*
 * Reads the path from the children at each call; an index outside them gives the group's own
 * position.
 */
#include "platform/kit/NpcWaypointGroup.h"

#include "platform/engine/Transform.h"

int NpcWaypointGroup::waypointCount() const { return transform().childCount(); }

glm::vec3 NpcWaypointGroup::WaypointAt(int index) const {
  const Transform& self = transform();
  if (index < 0 || index >= self.childCount()) return self.position();
  return self.GetChild(index)->position();
}
