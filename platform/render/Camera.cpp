/*
 * Turns the camera's settings and its object's pose into matrices, pixel rectangles and
 * conversions between world points and window pixels. Both conversions build on `PixelRect`, the
 * `Aspect` taken from it, and the same projection and view matrices, so a point's pixel and the
 * ray through that pixel agree when given the same screen size.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/render/Overlay.h"

bool Camera::DrawsLayer(int layer) const {
  // Shifting a 32-bit mask by a negative count, or by 32 or more, is undefined, so such layers are
  // refused.
  if (layer < 0 || layer > 31) return false;
  return (cullingMask >> layer) & 1u;
}

float Camera::effectiveNear() const {
  // A far clip of 0.1 is how the game hides the world; keep a valid (tiny) frustum for it.
  const float farPlane = std::max(farClip, 1e-4f);
  return std::clamp(nearClip, 1e-4f, farPlane * 0.5f);
}

glm::mat4 Camera::viewMatrix() const { return transform().worldToLocal(); }

glm::mat4 Camera::projectionMatrix(float aspect) const { return projectionMatrix(aspect, farClip); }

glm::mat4 Camera::projectionMatrix(float aspect, float farLimit) const {
  const float fov = glm::radians(std::clamp(fieldOfView, 0.1f, 179.0f));
  const float farPlane = std::max(std::min(farClip, farLimit), 1e-4f);
  // `effectiveNear` knows only `farClip`, so a short `farLimit` needs its own cap: 0.06 brings a
  // near plane of 0.05 to 0.03.
  return Portable::Perspective(fov, std::max(aspect, 1e-4f), std::min(effectiveNear(), farPlane * 0.5f), farPlane);
}

glm::ivec4 Camera::PixelRect(glm::ivec2 screen) const {
  const float x = std::clamp(rect.x, 0.0f, 1.0f), y = std::clamp(rect.y, 0.0f, 1.0f);
  // The size is cut to what the offset leaves: x 0.75 and width 0.5 on 1280 pixels give 960 and
  // 320. The minimum of one pixel keeps `Aspect` from dividing by zero.
  const float w = std::clamp(rect.width, 0.0f, 1.0f - x), h = std::clamp(rect.height, 0.0f, 1.0f - y);
  return {static_cast<int>(x * screen.x + 0.5f), static_cast<int>(y * screen.y + 0.5f),
          std::max(static_cast<int>(w * screen.x + 0.5f), 1), std::max(static_cast<int>(h * screen.y + 0.5f), 1)};
}

float Camera::Aspect(glm::ivec2 screen) const {
  const glm::ivec4 r = PixelRect(screen);
  return static_cast<float>(r.z) / static_cast<float>(r.w);
}

glm::ivec2 Camera::screenSize() const {
  if (const Overlay* overlay = world().system<Overlay>()) return overlay->screenSize();
  return {1280, 720};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return WorldToScreenPoint(world, screenSize()); }

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const {
  const glm::vec4 eye = viewMatrix() * glm::vec4(world, 1.0f);
  const glm::vec4 clip = projectionMatrix(Aspect(screen)) * eye;
  const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  const glm::ivec4 r = PixelRect(screen);
  // `ndc.y` points up and window y down, hence the sign change; ndc (0, 0) in a full 1280x720
  // window lands on (640, 360).
  return {static_cast<float>(r.x) + (ndc.x * 0.5f + 0.5f) * static_cast<float>(r.z),
          static_cast<float>(r.y) + (0.5f - ndc.y * 0.5f) * static_cast<float>(r.w), -eye.z};
}

CameraRay Camera::ScreenPointToRay(const glm::vec2& pixel) const { return ScreenPointToRay(pixel, screenSize()); }

CameraRay Camera::ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 screen) const {
  const glm::ivec4 r = PixelRect(screen);
  const float nx = (pixel.x - static_cast<float>(r.x)) / static_cast<float>(r.z) * 2.0f - 1.0f;
  const float ny = 1.0f - (pixel.y - static_cast<float>(r.y)) / static_cast<float>(r.w) * 2.0f;
  const glm::mat4 inverse = glm::inverse(projectionMatrix(Aspect(screen)) * viewMatrix());
  // Depth -1 is taken as the near plane and 1 as the far one, so the projection must use that
  // range.
  const glm::vec4 nearPoint = inverse * glm::vec4(nx, ny, -1.0f, 1.0f);
  const glm::vec4 farPoint = inverse * glm::vec4(nx, ny, 1.0f, 1.0f);
  const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
  return {a, glm::normalize(b - a)};
}
