#pragma once
// The one kit every interface of the game is built with (the mission's HUD and panels, the
// team match's boards, the menus, the shop and the Showroom): a box, a panel, an icon, a bar, a
// label and a button. Each takes its parent, its name and its place, then what it shows, and
// gives back the component a builder goes on to set. Canvas units on the 1080-tall reference,
// origin bottom left. Builders only build with it: what a tap does is the screen controller's.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiIcon.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

class Transform;

namespace Widgets {

// Where a widget sits in its parent: its anchors (fractions of the parent), its pivot
// (a fraction of itself), the pivot's offset from the anchors, and its size beyond their span.
struct Place {
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 position{0.0f};
  glm::vec2 size{0.0f};
};
// Pinned to one point of its parent and pivoting on it: anchor {0, 1} with position {24, -24}
// puts the widget's top-left corner 24 units in from the parent's top left.
Place At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Pinned to one point of its parent, its centre `position` away from it.
Place CentredAt(glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
// Stretched between two anchors of its parent: the whole parent unless told otherwise.
Place Stretched(glm::vec2 anchorMin = glm::vec2(0.0f), glm::vec2 anchorMax = glm::vec2(1.0f));
// The whole parent less a margin left and right.
Place Inset(float left, float right);

struct TextLook {
  float size = 36.0f;                        // canvas units
  glm::vec4 color{1.0f};
  UiTextAlign align = UiTextAlign::Center;
  bool outline = false;                      // for text over a busy world
  bool wrap = false;                         // break lines to the box's width
};

struct ButtonLook {
  glm::vec4 face{1.0f};
  float cornerRadius = 18.0f;
  TextLook caption;
  glm::vec2 captionMargins{0.0f};            // canvas units kept clear left (x) and right (y) of the caption
  float minHeight = 0.0f;                    // the button grows to at least this
  bool clicks = false;                       // plays the interface's click on every tap
};

UiBox* Box(Transform& parent, const std::string& name, const Place& place, bool active = true);
// A plain or rounded rectangle of colour; it takes the taps that reach it.
UiImage* Panel(Transform& parent, const std::string& name, const Place& place, const glm::vec4& color, float cornerRadius = 0.0f,
               bool active = true);
// One of the interface's icons, square in its box; decoration, so taps pass through it.
UiImage* Icon(Transform& parent, const std::string& name, const Place& place, UiIcon icon, const glm::vec4& color = glm::vec4(1.0f));
// A picture shown in part (health, cool-downs, reload): `shape` an icon or a plain rectangle.
// Decoration: a drag over it still turns the view.
UiImage* Bar(Transform& parent, const std::string& name, const Place& place, const glm::vec4& color, UiImage::FillMethod fill,
             UiIcon shape = UiIcon::None);
UiText* Label(Transform& parent, const std::string& name, const Place& place, const std::string& text, const TextLook& look);
// A face with its caption in a child named "Label"; `name` is what the scripted player taps.
UiButton* Button(Transform& parent, const std::string& name, const Place& place, const std::string& caption, const ButtonLook& look,
                 std::function<void()> onClick = {});
// A round button with an icon in its middle, `iconShare` of its size.
UiButton* IconButton(Transform& parent, const std::string& name, const Place& place, UiIcon icon, float iconShare = 0.55f);
// The caption made with a button.
UiText* CaptionOf(const UiButton& button);

}  // namespace Widgets

// The mission's HUD and its panels: amber buttons with dark captions, light text outlined.
namespace HudStyle {
inline const glm::vec4 kPanelDim{0.02f, 0.03f, 0.04f, 0.78f};
inline const glm::vec4 kCard{0.09f, 0.11f, 0.13f, 0.94f};
inline const glm::vec4 kAmber{0.85f, 0.62f, 0.18f, 1.0f};
inline const glm::vec4 kInk{0.08f, 0.06f, 0.03f, 1.0f};
inline const glm::vec4 kWin{0.98f, 0.84f, 0.30f, 1.0f};
inline const glm::vec4 kLoss{0.92f, 0.22f, 0.18f, 1.0f};
inline const glm::vec4 kGrey{0.5f, 0.5f, 0.55f, 1.0f};
inline const glm::vec4 kRoundButton{0.05f, 0.06f, 0.07f, 0.62f};
inline constexpr glm::vec2 kButtonSize{460.0f, 110.0f};

// Light text gets an outline: it stands over sky, sand and snow.
inline Widgets::TextLook Text(float size, const glm::vec4& color = glm::vec4(1.0f), UiTextAlign align = UiTextAlign::Center) {
  return {size, color, align, color.r + color.g + color.b > 1.5f, false};
}
inline Widgets::ButtonLook Caption(const glm::vec4& face = kAmber) { return {face, 18.0f, Text(44.0f, kInk)}; }
}  // namespace HudStyle

// The menu's screens: dark rounded buttons with paper-white captions, one amber accent.
namespace MenuStyle {
constexpr float kTitleSize = 96.0f;
constexpr float kHeadingSize = 60.0f;
constexpr float kButtonSize = 44.0f;
constexpr float kBodySize = 34.0f;
constexpr float kButtonHeight = 112.0f;  // a finger's room and then some
constexpr float kTopBarHeight = 132.0f;
constexpr glm::vec4 kAccent{0.96f, 0.64f, 0.20f, 1.0f};
constexpr glm::vec4 kAccentDark{0.55f, 0.34f, 0.10f, 1.0f};
constexpr glm::vec4 kPanel{0.05f, 0.07f, 0.09f, 0.80f};
constexpr glm::vec4 kPanelLight{1.0f, 1.0f, 1.0f, 0.10f};
constexpr glm::vec4 kButton{0.16f, 0.20f, 0.25f, 0.95f};
constexpr glm::vec4 kInk{0.10f, 0.08f, 0.05f, 1.0f};
constexpr glm::vec4 kPaper{0.95f, 0.96f, 0.97f, 1.0f};
constexpr glm::vec4 kMuted{0.70f, 0.73f, 0.77f, 1.0f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};
constexpr glm::vec4 kDiamond{0.45f, 0.85f, 1.0f, 1.0f};
constexpr glm::vec4 kGood{0.40f, 0.85f, 0.40f, 1.0f};
constexpr glm::vec4 kBad{0.90f, 0.30f, 0.25f, 1.0f};

// Text in the menu's paper white.
inline Widgets::TextLook Text(float size, UiTextAlign align = UiTextAlign::Center) { return {size, kPaper, align}; }
// A rounded button that clicks; `accent` for the one a screen is about (Equip, Buy, Stay).
inline Widgets::ButtonLook ButtonFace(bool accent = false) {
  return {accent ? kAccent : kButton, 22.0f, {kButtonSize, accent ? kInk : kPaper}, {16.0f, 16.0f}, 0.0f, true};
}
}  // namespace MenuStyle

// The shop, the offers and the calendar: tiles on a dark sheet, wrapped outlined text, buttons
// at least a touch target tall, green for what gives or buys.
namespace ShopStyle {
inline const glm::vec4 kSheet{0.06f, 0.08f, 0.11f, 0.96f};  // panel backgrounds
inline const glm::vec4 kTile{0.16f, 0.20f, 0.26f, 1.0f};    // a bundle, pack or card
inline const glm::vec4 kBuy{0.20f, 0.62f, 0.28f, 1.0f};     // buttons that give or buy
inline const glm::vec4 kPlain{0.26f, 0.32f, 0.42f, 1.0f};   // buttons that open or close
inline const glm::vec4 kGold{1.0f, 0.80f, 0.25f, 1.0f};     // coin texts
inline const glm::vec4 kDiamond{0.55f, 0.85f, 1.0f, 1.0f};  // diamond texts

inline Widgets::TextLook Text(float size) { return {size, glm::vec4(1.0f), UiTextAlign::Center, true, true}; }
inline Widgets::ButtonLook ButtonFace(const glm::vec4& face) {
  return {face, 18.0f, Text(40.0f), glm::vec2(0.0f), Canvas::kMinTouchSize};
}
}  // namespace ShopStyle
