/*
 * Builds interface elements in layers: Box creates the object with its placement, Panel adds an
 * image, and icons, bars and buttons are made from panels, while Label puts text on a box. A Place
 * made by the first four functions says where each one goes. The objects belong to the parent's
 * world, and callers get plain pointers to adjust further.
 */
#include "content/Widgets.h"

#include <algorithm>

#include "behaviours/ButtonPressSoundEffect.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"

namespace Widgets {

// The pivot equals the anchor, so the position is measured between matching points: anchor (1, 1)
// with position (-20, -20) sets the element's top right corner 20 units in from the parent's.
Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, anchor, position, size}; }

// Here the position is that of the element's centre, whatever the anchor.
Place CentredAt(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) { return {anchor, anchor, glm::vec2(0.5f), position, size}; }

Place Stretched(glm::vec2 anchorMin, glm::vec2 anchorMax) { return {anchorMin, anchorMax, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(0.0f)}; }

// The size is relative to the stretched anchors, so a negative width shrinks the box. Margins 99
// and 11 give an offset of 44 and a width of -110: in a parent 330 wide, the box runs from 99 to
// 319.
Place Inset(float left, float right) {
  return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.5f), {(left - right) * 0.5f, 0.0f}, {-(left + right), 0.0f}};
}

UiBox* Box(Transform& parent, const std::string& name, const Place& place, bool active) {
  GameObject* object = parent.gameObject().world().Create(name, &parent, active);
  return object->AddComponent<UiBox>(place.anchorMin, place.anchorMax, place.pivot, place.position, place.size);
}

UiImage* Panel(Transform& parent, const std::string& name, const Place& place, const glm::vec4& color, float cornerRadius, bool active) {
  UiImage* image = Box(parent, name, place, active)->gameObject().AddComponent<UiImage>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

UiImage* Icon(Transform& parent, const std::string& name, const Place& place, UiIcon icon, const glm::vec4& color) {
  UiImage* image = Panel(parent, name, place, color);
  image->sprite = icon;
  image->preserveAspect = true;
  // Lets a tap on the icon reach the button it is drawn on.
  image->receivesTaps = false;
  return image;
}

UiImage* Bar(Transform& parent, const std::string& name, const Place& place, const glm::vec4& color, UiImage::FillMethod fill,
             UiIcon shape) {
  UiImage* image = Panel(parent, name, place, color);
  image->sprite = shape;
  // A bar with a shape keeps the shape's proportions; a plain one fills its whole place.
  image->preserveAspect = shape != UiIcon::None;
  image->fillMethod = fill;
  image->receivesTaps = false;
  return image;
}

UiText* Label(Transform& parent, const std::string& name, const Place& place, const std::string& text, const TextLook& look) {
  UiText* label = Box(parent, name, place)->gameObject().AddComponent<UiText>();
  label->text = text;
  label->fontSize = look.size;
  label->color = look.color;
  label->alignment = look.align;
  label->outline = look.outline;
  label->wrap = look.wrap;
  return label;
}

UiButton* Button(Transform& parent, const std::string& name, const Place& place, const std::string& caption, const ButtonLook& look,
                 std::function<void()> onClick) {
  Place grown = place;
  // Only the height is raised: 40 with a minimum of 64 becomes 64, and a taller button keeps its
  // own.
  grown.size.y = std::max(grown.size.y, look.minHeight);
  UiImage* face = Panel(parent, name, grown, look.face, look.cornerRadius);
  GameObject& object = face->gameObject();
  UiButton* button = object.AddComponent<UiButton>();
  // An empty function is not added, since calling one would throw.
  if (onClick) button->onClick.AddListener(std::move(onClick));
  if (look.clicks) {
    auto* click = object.AddComponent<ButtonPressSoundEffect>();
    if (const AudioSystem* audio = object.world().system<AudioSystem>()) click->audioClip = audio->bank().Get("click");
  }
  // CaptionOf finds the caption by this child's name, so the two must change together.
  Label(face->transform(), "Label", Inset(look.captionMargins.x, look.captionMargins.y), caption, look.caption);
  return button;
}

// Adds neither a listener nor a click sound; the caller connects onClick. The icon's size is a
// share of the button's: 100 by 100 with a share of 0.5 gives 50 by 50.
UiButton* IconButton(Transform& parent, const std::string& name, const Place& place, UiIcon icon, float iconShare) {
  UiImage* face = Panel(parent, name, place, HudStyle::kRoundButton);
  face->sprite = UiIcon::Circle;
  face->preserveAspect = true;
  UiButton* button = face->gameObject().AddComponent<UiButton>();
  Icon(face->transform(), "Icon", At(glm::vec2(0.5f), glm::vec2(0.0f), place.size * iconShare), icon);
  return button;
}

// Gives null for a button without a "Label" child, such as one from IconButton.
UiText* CaptionOf(const UiButton& button) {
  const Transform* label = button.transform().Find("Label");
  return label ? label->gameObject().GetComponent<UiText>() : nullptr;
}

}  // namespace Widgets
