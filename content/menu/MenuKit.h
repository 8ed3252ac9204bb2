#pragma once
// What every panel builder of the menu shares beside the widget kit: a full-screen panel for one
// screen type with its title, back button and balances, its body, and the slide it comes in
// with. Sizes are canvas units on the 1080-tall reference.
#include <glm/glm.hpp>
#include <string>

#include "content/Widgets.h"
#include "platform/engine/Handle.h"
#include "types/MenueScreenType.h"

struct LinkAddresses;
class MainMenueController;
class MenueScreen_bl;
class MenueScreensController_bl;
class ProgressCatalog;
class ShopCatalog;
class Transform;
class World;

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
