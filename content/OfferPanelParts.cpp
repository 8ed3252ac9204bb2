// The offer panels: one card per offer over a dimmed screen, listing what it gives, with "Get"
// to claim it and "Close"; a claimed card says so for a moment and goes.
#include <string>
#include <vector>

#include "content/EconomyParts.h"
#include "content/Widgets.h"
#include "menus/DailyCalendarPrompt.h"
#include "menus/OfferPanel.h"
#include "menus/OfferPanelsController_B.h"
#include "menus/ShopCatalog.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"
#include "progress/ProgressCatalog.h"
#include "types/EnumNames.h"

using namespace Widgets;
using namespace ShopStyle;

namespace {
constexpr int kOffersCanvasOrder = 60;  // above the menu and the calendar

// Goes through the kinds of gift in a fixed order and adds a line for each flag that is set, so an
// offer may combine several. With 500 coins and no ads the result is "+500 coins" above "No more
// ads"; with no flag set it is empty.
std::string Contents(const OfferContents& offer, const ProgressCatalog& progress) {
  std::string lines;
  // The break goes in front of a line and only once there is text, so the list neither starts nor
  // ends with an empty row.
  auto line = [&lines](const std::string& text) { lines += (lines.empty() ? "" : "\n") + text; };
  if (offer.isCoinOffer) line("+" + std::to_string(offer.coinsToAllocate) + " coins");
  if (offer.isDiamondOffer) line("+" + std::to_string(offer.diamondsToAllocate) + " diamonds");
  if (offer.isWeaponOffer) {
    std::string names;
    // The names share one comma-separated line; each pointer is dereferenced, so the list must
    // hold no null.
    for (const CustomGunsDetail* weapon : offer.weaponsToUnlock)
      names += (names.empty() ? "" : ", ") + weapon->weaponDisplayName;
    line(names);
  }
  // Only the counts are compared: with 40 levels in the catalogue, an offer of 40 reads "Every
  // level open" and one of 10 reads "10 levels open".
  if (offer.isLevelOffer)
    line(offer.levelsToUnlock.size() == progress.levels().size() ? "Every level open"
                                                                 : std::to_string(offer.levelsToUnlock.size()) + " levels open");
  if (offer.isRemoveAdd) line("No more ads");
  return lines;
}

void AddPanel(GameObject& root, OfferPanelsController_B& controller, const OfferContents& contents,
              ProgressCatalog& progress) {
  World& world = root.world();
  // Created switched off, so building the panels shows none of them.
  GameObject* object = world.Create(NameOf(contents.offerId), &root.transform(), false);
  object->AddComponent<UiBox>()->Fill();
  object->AddComponent<UiImage>()->color = {0.0f, 0.0f, 0.0f, 0.65f};  // the menu dims behind the card and takes no taps
  object->AddComponent<UiModal>();  // no banner over an offer's Get
  auto* panel = object->AddComponent<OfferPanel>();
  // The cast selects the OfferContents part of the panel, so one assignment fills in the whole
  // offer and leaves the panel's other fields alone.
  static_cast<OfferContents&>(*panel) = contents;
  // The wallet is passed by address, so it has to outlive the panel.
  panel->playerWallet = &progress.wallet();
  controller.offers.push_back(panel);

  GameObject* card =
      &Panel(object->transform(), "Card", CentredAt(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(1100.0f, 700.0f)), kSheet, 28.0f)
           ->gameObject();
  Label(card->transform(), "Title", Stretched(glm::vec2(0.05f, 0.78f), glm::vec2(0.95f, 0.95f)), contents.title, Text(72.0f))
      ->color = kGold;
  Label(card->transform(), "Contents", Stretched(glm::vec2(0.05f, 0.32f), glm::vec2(0.95f, 0.76f)), Contents(contents, progress),
        Text(50.0f));
  UiText* status =
      Label(card->transform(), "Status", Stretched(glm::vec2(0.05f, 0.22f), glm::vec2(0.95f, 0.32f)), "", Text(44.0f));
  // Both buttons hang from the card's bottom centre: 340 wide at -200 and +200, they leave a gap
  // of 60 between them.
  UiButton* get =
      Button(card->transform(), "Get", CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(-200.0f, 100.0f), glm::vec2(340.0f, 120.0f)),
             "Get", ButtonFace(kBuy));
  UiButton* close =
      Button(card->transform(), "Close", CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(200.0f, 100.0f), glm::vec2(340.0f, 120.0f)),
             "Close", ButtonFace(kPlain));
  // The buttons only pass the tap on; the card's text changes when the panel reports the outcome
  // through the two events below.
  get->onClick.AddListener([panel] { panel->ExecuteOffer(); });
  close->onClick.AddListener([panel] { panel->CloseOffer(); });
  GameObject* getObject = &get->gameObject();
  // The captured pointers are to objects under this panel's own root. Hiding Get leaves Close as
  // the card's only button.
  panel->onSuccessfulPurchase.AddListener([status, getObject] {
    status->text = "Claimed!";
    getObject->SetActive(false);
  });
  panel->onAlreadyPurchase.AddListener([status, getObject] {
    status->text = "Already claimed";
    getObject->SetActive(false);
  });
}
}  // namespace

// The root stays active while its panels start hidden. With no offers in the shop the controller
// is still returned, with nothing added to its list.
OfferPanelsController_B* BuildOfferPanels(World& world, ProgressCatalog& progress, const ShopCatalog& shop) {
  GameObject* root = world.Create("OfferPanels");
  root->AddComponent<Canvas>()->sortOrder = kOffersCanvasOrder;
  auto* controller = root->AddComponent<OfferPanelsController_B>();
  root->AddComponent<DailyCalendarPrompt>();
  for (const OfferContents& contents : shop.offers) AddPanel(*root, *controller, contents, progress);
  return controller;
}
