#pragma once
// A patrol path: the waypoints an NPC walks in turn are this object's children, in order, so a
// scene lays a path out by placing child objects. Bots of a team match are handed one each.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class NpcWaypointGroup : public Component {
 public:
  bool loop = true;  // after the last waypoint the walk starts again at the first

  int waypointCount() const;
  glm::vec3 WaypointAt(int index) const;  // world position; the group's own position when it has none
};
