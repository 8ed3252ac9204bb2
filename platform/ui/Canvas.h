#pragma once
// The root of an interface: everything under it is laid out in canvas units on a 1920x1080
// reference, scaled to the window by its height in landscape (by its width in portrait), so
// a button is the same share of the screen on a phone and on a monitor. Canvases draw in
// order of `sortOrder`, later ones on top and first to be tapped.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"

class World;

class Canvas : public Component {
 public:
  static constexpr float kMinTouchSize = 96.0f;  // canvas units: the least a tap target covers

  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  int sortOrder = 0;                             // higher draws later and is tapped first
  // Strips at the canvas's edges, in canvas units, that its children are laid out clear of
  // (a banner's strip): the root box is the canvas less these. Hit tests and drawing still
  // reach the whole window.
  struct Insets {
    float top = 0.0f;
    float bottom = 0.0f;
    float left = 0.0f;
    float right = 0.0f;
  } safeArea;

  glm::ivec2 screenSize() const;                 // the window, from the overlay (1920x1080 without)
  float scaleFactor() const;                     // window pixels per canvas unit
  glm::vec2 size() const;                        // the canvas in canvas units
  UiPlacement rootPlacement() const;             // the safe area: what children lay out in

  glm::vec2 CanvasToScreen(glm::vec2 p) const;
  glm::vec2 ScreenToCanvas(glm::vec2 p) const;
  UiRect CanvasToScreen(const UiRect& r) const;

  // Brings every layout group of the world up to date now, so positions read right after
  // children were added or resized are final.
  static void ForceUpdateCanvases(World& world);

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
};
