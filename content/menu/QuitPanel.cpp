/*
 * Builds the question asked before leaving the game and returns its root object hidden, for the
 * caller to show. "Quit" hands over to the menu controller's ExitGame, while "Stay" just hides the
 * panel again.
 */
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
using namespace Widgets;

// The question back asks on the first screen: a dimmed screen that takes every tap, and two
// answers.
GameObject* BuildQuitPanel(MenuBuild& build) {
  UiImage* shade = Panel(build.screens, "QuitPanel", Stretched(), {0, 0, 0, 0.6f});
  GameObject* panel = &shade->gameObject();
  panel->AddComponent<UiModal>();  // no banner over the question
  UiImage* card = Panel(shade->transform(), "Card", At({0.5f, 0.5f}, {0, 0}, {900, 440}), kPanel, 28.0f);
  Label(card->transform(), "Question", At({0.5f, 1}, {0, -60}, {820, 100}), "Leave the game?", Text(kHeadingSize));
  MainMenueController* main = &build.main;
  Button(card->transform(), "Yes", At({0.5f, 0}, {-200, 60}, {340, kButtonHeight}), "Quit", ButtonFace(),
         [main] { main->ExitGame(); });
  // The panel is switched off and not destroyed, so the same object can ask again later. The Ref
  // makes a tap harmless if the panel is already gone.
  Button(card->transform(), "No", At({0.5f, 0}, {200, 60}, {340, kButtonHeight}), "Stay", ButtonFace(true),
         [ref = Ref<GameObject>(panel)] {
           if (GameObject* p = ref.get()) p->SetActive(false);
         });
  panel->SetActive(false);
  return panel;
}
