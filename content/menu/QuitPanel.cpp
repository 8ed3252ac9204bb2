#include "content/menu/MenuPanels.h"

#include "menus/MainMenueController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiText.h"

using namespace MenuStyle;

// The question back asks on the first screen: a dimmed screen that takes every tap, and two
// answers.
GameObject* BuildQuitPanel(MenuBuild& build) {
  World& world = build.world;
  UiImage* shade = MenuImage(world, "QuitPanel", build.screens, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 0.6f});
  shade->gameObject().GetComponent<UiBox>()->Fill();
  GameObject* panel = &shade->gameObject();
  panel->AddComponent<UiModal>();  // no banner over the question
  UiImage* card = MenuImage(world, "Card", shade->transform(), {0.5f, 0.5f}, {0, 0}, {900, 440}, kPanel, 28.0f);
  MenuLabel(world, "Question", card->transform(), {0.5f, 1}, {0, -60}, {820, 100}, "Leave the game?", kHeadingSize,
            UiTextAlign::Center);
  MainMenueController* main = &build.main;
  MenuButton(world, "Yes", card->transform(), {0.5f, 0}, {-200, 60}, {340, kButtonHeight}, "Quit", [main] { main->ExitGame(); });
  MenuButton(world, "No", card->transform(), {0.5f, 0}, {200, 60}, {340, kButtonHeight}, "Stay",
             [ref = Ref<GameObject>(panel)] {
               if (GameObject* p = ref.get()) p->SetActive(false);
             },
             true);
  panel->SetActive(false);
  return panel;
}
