/*
 * Makes the frame the menu's screens share: a hidden full-size panel listed with the screen
 * controller, a top bar, and an empty body for the caller to fill. Buttons reach the controller
 * through its static instance when they are tapped, so they do nothing if there is none. Rest and
 * start positions for the slides are stored on the screen itself.
 */
#include "content/menu/MenuKit.h"

#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "menus/MenueScreensController_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace MenuStyle;
using namespace Widgets;

void OpenScreen(MenueScreenType type) {
  if (MenueScreensController_bl* screens = MenueScreensController_bl::instance) screens->OpenNewScreen(type);
}

namespace {

void Back() {
  if (MenueScreensController_bl* screens = MenueScreensController_bl::instance) screens->OpenLastScreen();
}

// A diamond chip and a coin chip, right to left from the top right corner.
void AddBalances(MenuBuild& build, Transform& bar, Ref<UiText>* diamondSlot) {
  struct Chip {
    const char* name;
    UiIcon icon;
    glm::vec4 color;
    float x;
  };
  // x places a chip's right edge. The diamond chip covers -280 to -32 from the bar's right end, so
  // the coin chip at -300 leaves a gap of 20.
  const Chip chips[] = {{"DiamondBalance", UiIcon::Diamond, kDiamond, -32.0f}, {"CoinBalance", UiIcon::Coin, kGold, -300.0f}};
  for (const Chip& chip : chips) {
    UiImage* back = Panel(bar, chip.name, At({1, 0.5f}, {chip.x, 0}, {248, 88}), kPanel, 44.0f);
    Icon(back->transform(), "Icon", At({0, 0.5f}, {14, 0}, {60, 60}), chip.icon, chip.color);
    UiText* amount = Label(back->transform(), "Amount", Inset(84.0f, 20.0f), "0", Text(kBodySize * 1.15f, UiTextAlign::Right));
    // The text takes its chip's name too, so the two amounts can be told apart by name.
    amount->gameObject().name = chip.name;
    // The diamond text fills the one slot the caller passed; coin texts from every screen gather
    // in a shared list.
    if (chip.icon == UiIcon::Diamond) *diamondSlot = amount;
    else build.main.coinBalanceTexts.emplace_back(amount);
  }
}

}  // namespace

MenueScreen_bl* MenuScreen(MenuBuild& build, const std::string& name, MenueScreenType type, const std::string& title,
                           Ref<UiText>* balances) {
  World& world = build.world;
  GameObject* panel = world.Create(name, &build.screens);
  panel->AddComponent<UiBox>()->Fill();
  panel->AddComponent<CanvasGroup>()->alpha = 0.0f;
  auto* screen = panel->AddComponent<MenueScreen_bl>();
  screen->screenType = type;
  build.controller.availableScreens.emplace_back(screen);

  UiBox* bar = world.Create("TopBar", &panel->transform())->AddComponent<UiBox>();
  bar->SetAnchors({0, 1}, {1, 1});
  bar->pivot = {0.5f, 1};
  bar->sizeDelta = {0, kTopBarHeight};
  if (!title.empty()) {
    Button(bar->transform(), "Back", At({0, 0.5f}, {32, 0}, {220, 96}), "Back", ButtonFace(), Back);
    UiText* heading = Label(bar->transform(), "Title", At({0.5f, 0.5f}, {0, 0}, {900, 100}), title, Text(kHeadingSize));
    heading->outline = true;
  }
  if (balances) AddBalances(build, bar->transform(), balances);
  SlideIn(*screen, *bar, {0, kTopBarHeight});

  UiBox* body = world.Create("Body", &panel->transform())->AddComponent<UiBox>();
  body->Fill();
  body->sizeDelta = {0, -kTopBarHeight};
  // Shortening the box by 132 takes 66 off each end; moving it down 66 brings the foot back to the
  // panel's and leaves the whole 132 clear at the top.
  body->anchoredPosition = {0, -kTopBarHeight * 0.5f};
  panel->SetActive(false);
  return screen;
}

// Only for screens made by MenuScreen: the result of Find is used unchecked.
Transform& ScreenBody(MenueScreen_bl& screen) { return *screen.transform().Find("Body"); }

// The three lists grow together, so one index means the same box in each. Call it once per box and
// after its final place is set: the current position is taken as the resting one, and a second
// call would record the shifted start as the rest.
void SlideIn(MenueScreen_bl& screen, UiBox& box, glm::vec2 offset) {
  screen.animatedComponents.emplace_back(&box);
  screen.animatedPosition.push_back(box.anchoredPosition);
  screen.defaultPosition.push_back(box.anchoredPosition + offset);
  box.anchoredPosition += offset;
}
