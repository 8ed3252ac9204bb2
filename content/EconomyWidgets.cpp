/*
 * Builds interface pieces as child objects under a given parent, in that parent's world. Box and
 * Stretch create and place the object, Fill and Label put a picture or text on one, and Button
 * combines them into a tappable whole. No state is kept between calls; callers adjust a piece
 * through the returned pointer.
 */
#include "content/EconomyWidgets.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace economy_ui {
// Both anchors are the same point, so the size stays fixed when the parent resizes. Anchor {0.5,
// 1} with position {0, -60} centres the box 60 units below the middle of the parent's top edge.
GameObject* Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                bool active) {
  GameObject* object = parent.world().Create(name, &parent.transform(), active);
  object->AddComponent<UiBox>(anchor, anchor, glm::vec2(0.5f), position, size);
  return object;
}

// With zero offset and size the anchors alone set the edges: {0, 0.5} to {1, 1} covers the
// parent's upper half.
GameObject* Stretch(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax) {
  GameObject* object = parent.world().Create(name, &parent.transform());
  object->AddComponent<UiBox>(anchorMin, anchorMax, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f));
  return object;
}

UiImage* Fill(GameObject& object, glm::vec4 color, float cornerRadius) {
  auto* image = object.AddComponent<UiImage>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

UiText* Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize, glm::vec2 anchorMin,
              glm::vec2 anchorMax) {
  GameObject* object = Stretch(parent, name, anchorMin, anchorMax);
  auto* label = object->AddComponent<UiText>();
  label->text = text;
  label->fontSize = fontSize;
  label->wrap = true;
  label->outline = true;
  return label;
}

UiButton* Button(GameObject& parent, const std::string& label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 glm::vec4 color) {
  // Raises only a height that is too small; the box grows evenly around its centre, so tight rows
  // can overlap.
  size.y = std::max(size.y, Canvas::kMinTouchSize);
  GameObject* object = Box(parent, label, anchor, position, size);
  Fill(*object, color, 18.0f);
  auto* button = object->AddComponent<UiButton>();
  Label(*object, "Label", label, 40.0f);
  return button;
}
}  // namespace economy_ui
