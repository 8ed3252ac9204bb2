#pragma once
// A bullet's streak of light from the muzzle to where it went: a thin bright ribbon that
// faces the camera and fades out over its lifetime. Shown again and again by a weapon's
// effects, so it is reused rather than destroyed.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"

class TracerLine : public Component {
 public:
  glm::vec3 start{0.0f};                         // world, the muzzle end
  glm::vec3 end{0.0f};                           // world, where the shot went
  glm::vec4 color{1.0f, 0.86f, 0.55f, 0.9f};     // hot brass
  float width = 0.025f;                          // metres
  float lifetime = 0.07f;                        // seconds of game time it stays
  float age = 1e9f;                              // seconds since shown; hidden when past lifetime

  void Show(const glm::vec3& from, const glm::vec3& to);
  bool visible() const { return age < lifetime; }
  float fade() const;                            // 1 when just shown, 0 at the end

  void OnFrame() override;
};
