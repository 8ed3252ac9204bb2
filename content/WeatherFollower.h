#pragma once
// Keeps a weather emitter (rain, snow) hanging above the world camera, so a box of falling
// particles a few tens of metres wide covers the whole map wherever the player stands.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class Camera;

class WeatherFollower : public Component {
 public:
  glm::vec3 offset{0.0f, 12.0f, 0.0f};  // from the camera to the emitter, metres

  void OnAfterFrame() override;

 private:
  Camera* FindWorldCamera() const;      // the enabled camera that draws first
  Ref<Camera> camera_;                  // found once, found again when it goes
};
