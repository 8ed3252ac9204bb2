/*
 * Each frame, moves its object to the lowest-depth camera's position plus an offset, searching
 * again whenever its camera handle is empty.
 */
#include "content/WeatherFollower.h"

#include "platform/engine/World.h"
#include "platform/render/Camera.h"

Camera* WeatherFollower::FindWorldCamera() const {
  Camera* best = nullptr;
  for (Camera* c : world().FindAllByType<Camera>())
    if (!best || c->depth < best->depth) best = c;
  return best;
}

void WeatherFollower::OnAfterFrame() {
  if (!camera_) camera_ = FindWorldCamera();
  const Camera* eye = camera_.get();
  if (!eye) return;
  transform().SetPosition(eye->transform().position() + offset);
}
