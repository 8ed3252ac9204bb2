#include "content/EconomyParts.h"
#include "content/menu/MenuPanels.h"
#include "menus/CampaignLevelSelection.h"
#include "menus/GunsSelectionController.h"
#include "menus/OfferPanel.h"
#include "menus/OfferPanelsController_B.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/ui/UiBox.h"

namespace {
// Claiming an unlock-all offer takes away the buttons that led to it, on every list of the menu
// loaded at the time; their saved flags keep them away in later menus.
void HideUnlockAllButtons(OfferPanelsController_B& offers) {
  for (const Ref<OfferPanel>& ref : offers.offers) {
    OfferPanel* panel = ref.get();
    if (!panel) continue;
    World* world = &panel->world();
    if (panel->offerId == OfferId::UnlockAllLevels)
      panel->onSuccessfulPurchase.AddListener([world] {
        for (CampaignLevelSelection* list : world->FindAllByType<CampaignLevelSelection>(true)) list->OfferBought();
      });
    if (panel->offerId == OfferId::UnlockAllWeapons)
      panel->onSuccessfulPurchase.AddListener([world] {
        for (GunsSelectionController* screen : world->FindAllByType<GunsSelectionController>(true)) screen->UnlockallBought();
      });
  }
}
}  // namespace

// The offers above every screen (kept across loads with their controller; the copy a later menu
// brings gives way to it) and the daily calendar above the menu, both hidden until shown.
GameObject* BuildOffersPanel(MenuBuild& build) {
  World& world = build.world;
  const bool first = OfferPanelsController_B::instance() == nullptr;
  OfferPanelsController_B* offers = BuildOfferPanels(world, build.catalog, build.shop);
  if (first) HideUnlockAllButtons(*offers);
  BuildDailyCalendar(world, build.catalog, build.shop);
  return &offers->gameObject();
}
