#pragma once
// Offsets that animation clips drive for one weapon: where the camera and the weapon sit and how
// they are turned on top of their usual pose. The camera control reads the camera pair and the
// ironsights the weapon pair; this component only carries the values.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class CamAndWeapAnims : public Component {
 public:
  glm::vec3 camPosAnim{0.0f};     // camera position offset, metres
  glm::vec3 camAngleAnim{0.0f};   // camera angle offset, degrees
  glm::vec3 weapPosAnim{0.0f};    // weapon position offset, metres
  glm::vec3 weapAngleAnim{0.0f};  // weapon angle offset, degrees
};
