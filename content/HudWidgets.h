#pragma once
// The few shapes the mission HUD and its panels are made of: a box, a picture, a label and a
// button with a caption or an icon, in the HUD's colours. Decoration never takes taps, so a drag
// over the health bar still turns the view.
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiIcon.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace HudWidgets {

inline const glm::vec4 kPanelDim{0.02f, 0.03f, 0.04f, 0.78f};
inline const glm::vec4 kCard{0.09f, 0.11f, 0.13f, 0.94f};
inline const glm::vec4 kAmber{0.85f, 0.62f, 0.18f, 1.0f};
inline const glm::vec4 kInk{0.08f, 0.06f, 0.03f, 1.0f};
inline const glm::vec4 kWin{0.98f, 0.84f, 0.30f, 1.0f};
inline const glm::vec4 kLoss{0.92f, 0.22f, 0.18f, 1.0f};

// A box with one anchor point (min = max), pivot at the anchor.
inline UiBox* Box(World& world, GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                  bool active = true) {
  GameObject* object = world.Create(name, &parent.transform(), active);
  return object->AddComponent<UiBox>(anchor, anchor, anchor, position, size);
}

inline UiBox* Filled(World& world, GameObject& parent, const std::string& name, bool active = true) {
  GameObject* object = world.Create(name, &parent.transform(), active);
  UiBox* box = object->AddComponent<UiBox>();
  box->Fill();
  return box;
}

inline UiImage* Picture(UiBox& box, const glm::vec4& color, UiIcon icon = UiIcon::None, bool takesTaps = false) {
  UiImage* image = box.gameObject().AddComponent<UiImage>();
  image->color = color;
  image->sprite = icon;
  image->preserveAspect = icon != UiIcon::None;
  image->receivesTaps = takesTaps;
  return image;
}

inline UiText* Label(UiBox& box, const std::string& text, float size, const glm::vec4& color = glm::vec4(1.0f),
                     UiTextAlign align = UiTextAlign::Center) {
  UiText* label = box.gameObject().AddComponent<UiText>();
  label->text = text;
  label->fontSize = size;
  label->color = color;
  label->alignment = align;
  label->outline = color.r + color.g + color.b > 1.5f;  // light text over a busy world
  return label;
}

// A rounded amber button with a dark caption; the caption is the button's object name too, so
// the scripted interface player can tap it by its label.
inline UiButton* CaptionButton(World& world, GameObject& parent, const std::string& caption, glm::vec2 anchor, glm::vec2 position,
                               glm::vec2 size = {460.0f, 110.0f}, const glm::vec4& color = kAmber) {
  UiBox* box = Box(world, parent, caption, anchor, position, size);
  UiImage* back = Picture(*box, color, UiIcon::None, true);
  back->cornerRadius = 18.0f;
  UiButton* button = box->gameObject().AddComponent<UiButton>();
  UiBox* text = Filled(world, box->gameObject(), "Label");
  Label(*text, caption, 44.0f, kInk);
  return button;
}

// A round icon button (pause, medical kit); `name` is what the scripted player taps.
inline UiButton* IconButton(World& world, GameObject& parent, const std::string& name, UiIcon icon, glm::vec2 anchor,
                            glm::vec2 position, float size) {
  UiBox* box = Box(world, parent, name, anchor, position, glm::vec2(size));
  Picture(*box, glm::vec4(0.05f, 0.06f, 0.07f, 0.62f), UiIcon::Circle, true);
  UiButton* button = box->gameObject().AddComponent<UiButton>();
  UiBox* art = Box(world, box->gameObject(), "Icon", glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(size * 0.55f));
  Picture(*art, glm::vec4(1.0f), icon);
  return button;
}

}  // namespace HudWidgets
