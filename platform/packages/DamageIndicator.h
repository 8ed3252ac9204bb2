#pragma once
// Arrows at the edge of the screen that point towards whoever hit the player, turning as the
// player turns and fading out over their time to show. One arrow per attacker: a new hit by
// the same one shows its arrow afresh. A fixed set of arrows is kept, the oldest one reused.
#include <array>
#include <glm/glm.hpp>
#include <span>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/packages/DamageIndicatorArrow.h"

class Camera;
class GameObject;
class Overlay;
class Transform;

class DamageIndicator : public Component {
 public:
  static constexpr int kMaxArrows = 8;          // attackers shown at once
  static constexpr float kReferenceHeight = 1080.0f;  // sizes are given for this many lines

  Ref<Camera> viewCamera;                        // the player's world camera; arrows are drawn for its view
  glm::vec4 arrowColor{0.86f, 0.12f, 0.08f, 0.9f};  // for requests without a colour of their own
  glm::vec2 arrowSize{56.0f, 72.0f};             // width and length in pixels at 1080 lines

  void Show(const DamageIndicatorRequest& request);
  std::span<const DamageIndicatorArrow> arrows() const { return arrows_; }  // free slots included
  const DamageIndicatorArrow* ArrowFor(const GameObject* sender) const;     // the live arrow of an attacker
  int activeCount() const;

  // Degrees clockwise from straight up the screen at which a world direction lies for a view:
  // 0 ahead, 90 to the right, 180 behind, -90 to the left.
  static float ScreenAngle(const Transform& view, const glm::vec3& direction);
  // Where an arrow at `angle` sits: on the screen's edge, `inset` pixels in.
  static glm::vec2 EdgePoint(float angle, glm::vec2 screen, float inset);

  void OnFrame() override;
  void OnAfterFrame() override;

 private:
  DamageIndicatorArrow* SlotFor(const GameObject* sender);
  void Place(DamageIndicatorArrow& arrow, glm::vec2 screen) const;
  void Draw(Overlay& overlay, const DamageIndicatorArrow& arrow, float scale) const;
  glm::vec2 SizeOf(const DamageIndicatorArrow& arrow) const;
  glm::vec2 ScreenSize() const;

  std::array<DamageIndicatorArrow, kMaxArrows> arrows_;  // made once, reused
};
