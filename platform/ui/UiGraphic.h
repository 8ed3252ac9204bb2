#pragma once
// Something the interface draws in a box: an image or a text. It has a colour, can be a tap
// target (the top-most one under a finger gets the tap), and carries the tint its button
// gives it while pressed or disabled.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/UiPlacement.h"

class Overlay;
class UiFont;
class UiMesh;
class UiSprites;

// What a graphic draws with this frame.
struct UiDrawContext {
  Overlay& overlay;
  UiMesh& mesh;
  UiSprites& sprites;
  UiFont& font;
};

class UiGraphic : public Component {
 public:
  glm::vec4 color{1.0f};        // straight alpha
  bool receivesTaps = true;     // false: taps go to whatever lies below
  glm::vec4 tint{1.0f};         // set by a button on the same object

  // Draws into the box; `opacity` is the product of the canvas groups above it.
  virtual void Draw(UiDrawContext& context, const UiPlacement& placement, float opacity) = 0;
  glm::vec4 shownColor(float opacity) const { return color * tint * glm::vec4(1, 1, 1, opacity); }
};
