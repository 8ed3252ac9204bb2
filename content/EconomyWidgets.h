#pragma once
// The few interface pieces the shop, offer and calendar screens are made of: a box, a label, a
// coloured button with its label, a tile. Canvas units, origin bottom left; every button is at
// least a touch target tall.
#include <glm/glm.hpp>
#include <string>

class GameObject;
class UiButton;
class UiImage;
class UiText;

namespace economy_ui {
inline const glm::vec4 kSheet{0.06f, 0.08f, 0.11f, 0.96f};     // panel backgrounds
inline const glm::vec4 kTile{0.16f, 0.20f, 0.26f, 1.0f};       // a bundle, pack or card
inline const glm::vec4 kBuy{0.20f, 0.62f, 0.28f, 1.0f};        // buttons that give or buy
inline const glm::vec4 kPlain{0.26f, 0.32f, 0.42f, 1.0f};      // buttons that open or close
inline const glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};        // coin texts
inline const glm::vec4 kDiamond{0.55f, 0.85f, 1.0f, 1.0f};     // diamond texts

// A box centred on `anchor` (a fraction of the parent) moved by `position`, of `size`.
GameObject* Box(GameObject& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                bool active = true);
// A box stretched between two anchors of the parent.
GameObject* Stretch(GameObject& parent, const std::string& name, glm::vec2 anchorMin, glm::vec2 anchorMax);
UiImage* Fill(GameObject& object, glm::vec4 color, float cornerRadius = 0.0f);
UiText* Label(GameObject& parent, const std::string& name, const std::string& text, float fontSize,
              glm::vec2 anchorMin = glm::vec2(0.0f), glm::vec2 anchorMax = glm::vec2(1.0f));
// A rounded button whose label is its name, so the scripted player can tap it by its text.
UiButton* Button(GameObject& parent, const std::string& label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 glm::vec4 color);
}  // namespace economy_ui
