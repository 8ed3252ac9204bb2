#pragma once
// Turns the player's view from the input reader's look input: a horizontal angle that turns
// the whole player about world up and a vertical angle, clamped so nobody looks past straight
// up or down, that the camera control gives the camera. Others (aim assist, a respawn) may
// write the angles directly; they take effect the same frame.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class InputReader;

class LookController : public Component {
 public:
  float horizontalAngle = 0.0f;      // degrees, positive turns right; 0 looks along -Z
  float verticalAngle = 0.0f;        // degrees, positive looks up
  float minimumVertical = -80.0f;    // lowest the view goes
  float maximumVertical = 80.0f;     // highest the view goes
  float sensitivityScale = 1.0f;     // the ironsights slow the turn while zoomed
  bool enableLook = true;            // false: the view holds still (death, bullet camera)
  Ref<InputReader> input;            // found on the same object when not set

  // Points the angles along a world direction at once (spawn points, tests).
  void LookAlong(const glm::vec3& direction);
  void ClampAngles();

  void OnStarted() override;
  void OnFrame() override;

 private:
  void ApplyYaw();
};
