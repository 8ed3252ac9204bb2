#include "platform/ui/UiBox.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"

UiBox::Layout UiBox::Resolve(const UiRect& parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 piv,
                             glm::vec2 position, glm::vec2 delta) {
  const glm::vec2 span = parent.size();
  const glm::vec2 anchorLow = parent.min + span * aMin;
  const glm::vec2 anchorHigh = parent.min + span * aMax;
  const glm::vec2 size = (anchorHigh - anchorLow) + delta;
  // The anchored position is measured from the point of the anchors' span that the pivot sits
  // on, so a box anchored to a corner keeps its offset from that corner as the parent grows.
  const glm::vec2 pivotPoint = anchorLow + (anchorHigh - anchorLow) * piv + position;
  Layout out;
  out.pivotPoint = pivotPoint;
  out.rect.min = pivotPoint - size * piv;
  out.rect.max = out.rect.min + size;
  return out;
}

UiPlacement UiBox::PlaceIn(const UiPlacement& parent) const {
  const Layout layout = Resolve(parent.local);
  const glm::vec2 s = glm::vec2(transform().localScale());
  UiPlacement out;
  out.local = layout.rect;
  out.pivot = layout.pivotPoint;
  // own -> parent: pivot + s * (p - pivot); then parent -> canvas.
  out.scale = parent.scale * s;
  out.offset = parent.offset + parent.scale * (layout.pivotPoint - s * layout.pivotPoint);
  return out;
}

namespace {
UiPlacement PlacementOf(const GameObject& object) {
  if (const Canvas* c = object.GetComponent<Canvas>()) return c->rootPlacement();
  const UiBox* box = object.GetComponent<UiBox>();
  const Transform* parent = object.transform().parent();
  const UiPlacement above = parent ? PlacementOf(parent->gameObject()) : UiPlacement{};
  return box ? box->PlaceIn(above) : above;  // a plain object passes its parent's area through
}
}  // namespace

UiPlacement UiBox::placement() const { return PlacementOf(gameObject()); }

UiRect UiBox::screenRect() const {
  const UiRect r = canvasRect();
  const Canvas* c = canvas();
  if (!c) return r;
  return c->CanvasToScreen(r);
}

glm::vec2 UiBox::worldPivot() const {
  const UiPlacement p = placement();
  return p.ToCanvas(p.pivot);
}

Canvas* UiBox::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }
