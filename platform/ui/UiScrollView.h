#pragma once
// A window onto content larger than itself: the content box is dragged by a finger or the
// mouse (a drag that starts on a button scrolls instead of clicking), keeps moving a little
// after release, never leaves the window's edges, and is drawn and tapped only inside the
// window. Runs on real time so menus scroll while the game is paused.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class UiBox;

class UiScrollView : public Component {
 public:
  Ref<UiBox> content;              // a child box, usually with a layout group
  bool horizontal = true;
  bool vertical = true;
  bool clipContent = true;         // draw and tap the content only inside this box
  bool inertia = true;
  float decelerationRate = 0.135f; // share of the speed left after one second

  void Drag(glm::vec2 canvasDelta);             // moves the content by a pointer's movement
  void EndDrag(glm::vec2 canvasVelocity);       // lets it glide on
  void StopMovement() { velocity_ = {0, 0}; }
  bool dragging() const { return dragging_; }
  glm::vec2 velocity() const { return velocity_; }
  // Pulls the content back so it covers the window (or sits at its start if smaller).
  void ClampContent();

  void OnFrame() override;

 private:
  friend class UiSystem;
  glm::vec2 velocity_{0.0f};   // canvas units per second after a release
  bool dragging_ = false;      // a pointer holds it
};
