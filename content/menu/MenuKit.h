#pragma once
// The menu's building blocks, shared by every panel builder: boxes, labels, buttons in the
// menu's colours, a full-screen panel for one screen type with its title, back button and
// balances. Sizes are canvas units on the 1080-tall reference; buttons are at least 96 tall.
#include <functional>
#include <glm/glm.hpp>
#include <string>

#include "platform/engine/Handle.h"
#include "types/MenueScreenType.h"

class GameObject;
struct LinkAddresses;
class MainMenueController;
class MenueScreen_bl;
class MenueScreensController_bl;
class ProgressCatalog;
class ShopCatalog;
class Transform;
class UiBox;
class UiButton;
class UiImage;
class UiText;
class World;
enum class UiTextAlign;

namespace MenuStyle {
constexpr float kTitleSize = 96.0f;
constexpr float kHeadingSize = 60.0f;
constexpr float kButtonSize = 44.0f;
constexpr float kBodySize = 34.0f;
constexpr float kButtonHeight = 112.0f;   // a finger's room and then some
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
}  // namespace MenuStyle

// What every panel builder works with.
struct MenuBuild {
  World& world;
  ProgressCatalog& catalog;
  Transform& screens;                     // the canvas: screen panels and overlays go here
  MainMenueController& main;              // balances, ads, links
  MenueScreensController_bl& controller;  // the screens and the back stack
  const ShopCatalog& shop;                // bundles, packs, offers and the calendar's days
  const LinkAddresses& links;             // what the link buttons open
};

// A box pinned to one point of its parent and pivoting on it: anchor {0, 1} with position
// {24, -24} puts its top-left corner 24 units in from the parent's top left.
UiBox* MenuBox(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size);
UiImage* MenuImage(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const glm::vec4& color, float cornerRadius = 0.0f);
UiText* MenuLabel(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, const std::string& text, float fontSize, UiTextAlign alignment);
// A label filling its parent less a margin left and right.
UiText* MenuInsetLabel(World& world, const std::string& name, Transform& parent, const std::string& text, float fontSize,
                       float left, float right, UiTextAlign alignment);
// A rounded button with a centred label; the label is what `tap LABEL` finds it by.
UiButton* MenuButton(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, const std::string& label, std::function<void()> onClick, bool accent = false);
UiText* ButtonLabel(const UiButton& button);  // the label made with the button

// A full-screen panel answering to `type`, listed with the screen controller and hidden until
// opened. With `title` it gets a top bar with the title and a "Back" button; with `balances`
// (a slot of MainMenueController) the diamond and coin balances at the top right.
MenueScreen_bl* MenuScreen(MenuBuild& build, const std::string& name, MenueScreenType type, const std::string& title,
                           Ref<UiText>* balances);
// The screen's content area below its top bar.
Transform& ScreenBody(MenueScreen_bl& screen);
// A child of the screen that slides in from `offset` below (or beside) where it rests.
void SlideIn(MenueScreen_bl& screen, UiBox& box, glm::vec2 offset);

// Opens a screen type through the controller of the loaded menu.
void OpenScreen(MenueScreenType type);
