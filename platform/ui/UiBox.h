#pragma once
// A rectangle of the interface placed inside its parent's: anchors (fractions of the parent
// that its corners follow), a pivot (the point that stays put as it grows), an anchored
// position (the pivot's offset from the anchors) and a size delta (its size beyond the
// anchors' span). Its transform's local scale scales it about the pivot. Canvas units
// (1080 tall), origin bottom left, y up.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/ui/UiPlacement.h"
#include "platform/ui/UiRect.h"

class Canvas;

class UiBox : public Component {
 public:
  UiBox() = default;
  UiBox(glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 anchoredPosition, glm::vec2 sizeDelta)
      : anchorMin(anchorMin), anchorMax(anchorMax), pivot(pivot), anchoredPosition(anchoredPosition), sizeDelta(sizeDelta) {}

  glm::vec2 anchorMin{0.5f};         // lower-left corner's anchor, fraction of the parent
  glm::vec2 anchorMax{0.5f};         // upper-right corner's anchor
  glm::vec2 pivot{0.5f};             // fraction of the box itself
  glm::vec2 anchoredPosition{0.0f};  // pivot relative to the anchors' reference point
  glm::vec2 sizeDelta{100.0f};       // size minus the anchors' span

  // The box inside a parent rectangle, before any scaling, in the parent's units.
  struct Layout {
    UiRect rect;
    glm::vec2 pivotPoint{0.0f};
  };
  static Layout Resolve(const UiRect& parent, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                        glm::vec2 anchoredPosition, glm::vec2 sizeDelta);
  Layout Resolve(const UiRect& parent) const { return Resolve(parent, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta); }
  // This box given its parent's placement (the canvas's for a top-level box).
  UiPlacement PlaceIn(const UiPlacement& parent) const;

  // Up-to-date placement, walking up to the canvas; an orphan box is placed in an empty parent.
  UiPlacement placement() const;
  UiRect canvasRect() const { return placement().canvasRect(); }
  UiRect screenRect() const;                 // window pixels, origin top left
  glm::vec2 size() const { return placement().local.size(); }  // in its own units
  glm::vec2 worldPivot() const;              // the pivot in canvas units
  glm::vec2 CanvasToLocal(glm::vec2 canvasPoint) const { return placement().ToLocal(canvasPoint); }
  Canvas* canvas() const;                    // the canvas above it, if any

  void SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretch over the whole parent.
  void Fill() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {0, 0};
    sizeDelta = {0, 0};
  }
};
