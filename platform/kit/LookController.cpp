#include "platform/kit/LookController.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Transform.h"
#include "platform/kit/InputReader.h"

void LookController::OnStarted() {
  if (!input) input = gameObject().GetComponent<InputReader>();
  // Spawned facing somewhere: start from the yaw the object was placed with.
  const glm::vec3 f = transform().forward();
  if (std::abs(f.x) + std::abs(f.z) > 1e-4f) horizontalAngle = glm::degrees(Portable::Atan2(f.x, -f.z));
}

void LookController::OnFrame() {
  const InputReader* reader = input.get();
  if (enableLook && reader) {
    horizontalAngle += reader->lookX * sensitivityScale;
    verticalAngle += reader->lookY * sensitivityScale;
  }
  ClampAngles();
  ApplyYaw();
}

void LookController::LookAlong(const glm::vec3& direction) {
  const float flat = std::sqrt(direction.x * direction.x + direction.z * direction.z);
  if (flat < 1e-6f && std::abs(direction.y) < 1e-6f) return;
  horizontalAngle = glm::degrees(Portable::Atan2(direction.x, -direction.z));
  verticalAngle = glm::degrees(Portable::Atan2(direction.y, flat));
  ClampAngles();
  ApplyYaw();
}

void LookController::ClampAngles() {
  verticalAngle = glm::clamp(verticalAngle, minimumVertical, maximumVertical);
  // Kept near zero so the float never loses precision over a long match of turning.
  horizontalAngle = std::remainder(horizontalAngle, 360.0f);
}

void LookController::ApplyYaw() {
  // The transform's yaw turns left for positive angles; ours turns right.
  transform().SetRotation(Portable::AngleAxis(glm::radians(-horizontalAngle), glm::vec3(0, 1, 0)));
}
