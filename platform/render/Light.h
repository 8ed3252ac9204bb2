#pragma once
// A light on an object: the sun (a directional light shining along the object's forward axis)
// or a lamp (a point light with a range), for night scenes. Its intensity may change each frame.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Directional;
  glm::vec3 color{1.0f, 0.93f, 0.80f};  // a warm sun by default
  float intensity = 1.0f;               // multiplies the colour
  float range = 12.0f;                  // metres a lamp reaches; not read for the sun
};
