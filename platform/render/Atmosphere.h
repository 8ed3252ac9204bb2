#pragma once
// The look of a scene's air and sky: hemispheric ambient light, exponential fog and the sky's
// gradient. One per scene, on any object; without one the renderer uses these defaults.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class Atmosphere : public Component {
 public:
  glm::vec3 ambientSky{0.42f, 0.50f, 0.62f};     // cool light from above
  glm::vec3 ambientGround{0.26f, 0.24f, 0.20f};  // bounce light from below
  glm::vec3 fogColor{0.70f, 0.78f, 0.86f};       // what distant things fade into
  float fogDensity = 0.004f;                     // per metre; 0 for clear air
  glm::vec3 skyTop{0.24f, 0.45f, 0.78f};         // straight up
  glm::vec3 skyHorizon{0.72f, 0.80f, 0.88f};     // at eye level
  glm::vec3 skyBottom{0.50f, 0.50f, 0.48f};      // below the horizon
  float sunGlow = 1.0f;                          // how bright the sun's disc and halo are
};
