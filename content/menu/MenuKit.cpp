#include "content/menu/MenuKit.h"

#include "behaviours/ButtonPressSoundEffect.h"
#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "menus/MenueScreensController_bl.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

using namespace MenuStyle;

UiBox* MenuBox(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  return world.Create(name, &parent)->AddComponent<UiBox>(anchor, anchor, anchor, position, size);
}

UiImage* MenuImage(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                   glm::vec2 size, const glm::vec4& color, float cornerRadius) {
  UiImage* image = MenuBox(world, name, parent, anchor, position, size)->gameObject().AddComponent<UiImage>();
  image->color = color;
  image->cornerRadius = cornerRadius;
  return image;
}

UiText* MenuLabel(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                  glm::vec2 size, const std::string& text, float fontSize, UiTextAlign alignment) {
  UiText* label = MenuBox(world, name, parent, anchor, position, size)->gameObject().AddComponent<UiText>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = kPaper;
  return label;
}

UiText* MenuInsetLabel(World& world, const std::string& name, Transform& parent, const std::string& text, float fontSize,
                       float left, float right, UiTextAlign alignment) {
  UiText* label = MenuLabel(world, name, parent, {0.5f, 0.5f}, {0, 0}, {0, 0}, text, fontSize, alignment);
  UiBox* box = label->gameObject().GetComponent<UiBox>();
  box->Fill();
  box->sizeDelta = {-(left + right), 0.0f};
  box->anchoredPosition = {(left - right) * 0.5f, 0.0f};
  return label;
}

UiButton* MenuButton(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position,
                     glm::vec2 size, const std::string& label, std::function<void()> onClick, bool accent) {
  UiImage* face = MenuImage(world, name, parent, anchor, position, size, accent ? kAccent : kButton, 22.0f);
  UiButton* button = face->gameObject().AddComponent<UiButton>();
  if (onClick) button->onClick.AddListener(std::move(onClick));
  // Every tap clicks, through the menu's sound pool.
  auto* click = face->gameObject().AddComponent<ButtonPressSoundEffect>();
  if (const AudioSystem* audio = world.system<AudioSystem>()) click->audioClip = audio->bank().Get("click");
  UiText* text = MenuInsetLabel(world, "Label", face->transform(), label, kButtonSize, 16.0f, 16.0f, UiTextAlign::Center);
  text->color = accent ? kInk : kPaper;
  return button;
}

UiText* ButtonLabel(const UiButton& button) {
  const Transform* label = button.transform().Find("Label");
  return label ? label->gameObject().GetComponent<UiText>() : nullptr;
}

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
  const Chip chips[] = {{"DiamondBalance", UiIcon::Diamond, kDiamond, -32.0f}, {"CoinBalance", UiIcon::Coin, kGold, -300.0f}};
  for (const Chip& chip : chips) {
    UiImage* back = MenuImage(build.world, chip.name, bar, {1, 0.5f}, {chip.x, 0}, {248, 88}, kPanel, 44.0f);
    UiImage* icon = MenuImage(build.world, "Icon", back->transform(), {0, 0.5f}, {14, 0}, {60, 60}, chip.color);
    icon->sprite = chip.icon;
    icon->receivesTaps = false;
    UiText* amount = MenuInsetLabel(build.world, "Amount", back->transform(), "0", kBodySize * 1.15f, 84.0f, 20.0f, UiTextAlign::Right);
    amount->gameObject().name = chip.name;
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
    MenuButton(world, "Back", bar->transform(), {0, 0.5f}, {32, 0}, {220, 96}, "Back", Back);
    UiText* heading = MenuLabel(world, "Title", bar->transform(), {0.5f, 0.5f}, {0, 0}, {900, 100}, title, kHeadingSize,
                                UiTextAlign::Center);
    heading->outline = true;
  }
  if (balances) AddBalances(build, bar->transform(), balances);
  SlideIn(*screen, *bar, {0, kTopBarHeight});

  UiBox* body = world.Create("Body", &panel->transform())->AddComponent<UiBox>();
  body->Fill();
  body->sizeDelta = {0, -kTopBarHeight};
  body->anchoredPosition = {0, -kTopBarHeight * 0.5f};
  panel->SetActive(false);
  return screen;
}

Transform& ScreenBody(MenueScreen_bl& screen) { return *screen.transform().Find("Body"); }

void SlideIn(MenueScreen_bl& screen, UiBox& box, glm::vec2 offset) {
  screen.animatedComponents.emplace_back(&box);
  screen.animatedPosition.push_back(box.anchoredPosition);
  screen.defaultPosition.push_back(box.anchoredPosition + offset);
  box.anchoredPosition += offset;
}
