/*
 * Walks the children once in order, carrying a running distance from the group's leading edge:
 * each active box is placed from it, and what it ends at becomes the group's own size.
 */
#include "platform/ui/UiLayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/UiBox.h"

void UiLayoutGroup::Arrange() {
  const bool horizontal = direction == Direction::Horizontal;
  float along = horizontal ? padding.x : padding.z;  // from the left, or down from the top
  bool first = true;
  for (Transform* child : transform().children()) {
    GameObject& object = child->gameObject();
    UiBox* box = object.GetComponent<UiBox>();
    if (!box || !object.activeSelf()) continue;
    if (!first) along += spacing;
    first = false;
    box->anchorMin = box->anchorMax = {0.0f, 1.0f};  // hang from the top-left corner
    const glm::vec2 size = box->sizeDelta;
    if (horizontal) {
      // The pivot's share moves from the box's left edge to its pivot: along 10, width 100 and
      // pivot 0.5 give x = 60.
      box->anchoredPosition = {along + size.x * box->pivot.x, -padding.z - size.y * (1.0f - box->pivot.y)};
      along += size.x;
    } else {
      box->anchoredPosition = {padding.x + size.x * box->pivot.x, -along - size.y * (1.0f - box->pivot.y)};
      along += size.y;
    }
  }
  if (!fitContent) return;
  UiBox* own = gameObject().GetComponent<UiBox>();
  if (!own) return;
  if (horizontal) {
    // `along` already holds the leading padding.
    own->sizeDelta.x = along + padding.y;
  } else {
    own->sizeDelta.y = along + padding.w;
  }
}
