#include "content/menu/MenuPanels.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"

// Where the offers appear, above every screen; empty and hidden until the offers exist.
GameObject* BuildOffersPanel(MenuBuild& build) {
  GameObject* offers = build.world.Create("Offers", &build.screens);
  offers->AddComponent<UiBox>()->Fill();
  offers->SetActive(false);
  return offers;
}
