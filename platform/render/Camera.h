#pragma once
// A view into the world: where the picture is taken from (its object's pose), how wide, how
// near and how far it sees, which layers it draws and what it clears first. Cameras draw in
// order of depth, lowest first, so a weapon camera with a higher depth draws over the world.
// The maths needs no GPU, so world-to-screen works the same in headless runs.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

enum class CameraClear {
  Sky,         // the gradient sky of the scene's atmosphere
  SolidColor,  // backgroundColor
  DepthOnly,   // keep the picture of earlier cameras, draw over it
  Nothing,     // keep colour and depth
};

// Part of the window a camera draws into, as fractions of its size; origin top left.
struct ViewportRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 1.0f;
  float height = 1.0f;
};

struct CameraRay {
  glm::vec3 origin;     // on the near plane
  glm::vec3 direction;  // unit length, into the scene
};

class Camera : public Component {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;

  float depth = 0.0f;                            // drawing order; lower draws first
  CameraClear clearFlags = CameraClear::Sky;     // what is cleared before drawing
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};  // for SolidColor
  uint32_t cullingMask = kAllLayers;             // bit n set: objects on layer n are drawn
  float fieldOfView = 60.0f;                     // vertical, degrees
  float nearClip = 0.05f;                        // metres; close enough for a weapon in hand
  float farClip = 1000.0f;                       // metres; 0.1 hides almost everything
  ViewportRect rect;                             // where in the window it draws
  bool backdrop = false;                         // a slow view behind menus: drawn at a lower
                                                 // resolution and every other frame

  bool DrawsLayer(int layer) const;
  float effectiveNear() const;                   // never at or beyond the far plane

  glm::mat4 viewMatrix() const;                  // world to eye (eye looks down -Z)
  glm::mat4 projectionMatrix(float aspect) const;
  glm::mat4 projectionMatrix(float aspect, float farLimit) const;  // far plane no further than farLimit
  glm::ivec4 PixelRect(glm::ivec2 screen) const; // x, y (top left), width, height in pixels
  float Aspect(glm::ivec2 screen) const;

  // Window pixels (origin top left, y down) and, in z, the distance in front of the camera
  // along its forward axis; z <= 0 means behind, where x and y mean nothing.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::ivec2 screen) const;
  // The ray from the camera through a window pixel.
  CameraRay ScreenPointToRay(const glm::vec2& pixel) const;
  CameraRay ScreenPointToRay(const glm::vec2& pixel, glm::ivec2 screen) const;

  glm::ivec2 screenSize() const;                 // the window's, or 1280x720 without one
};
