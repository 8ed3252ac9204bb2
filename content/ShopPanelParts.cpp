// The shop panel: a row of five tab buttons and, below it, one tab at a time: gold bundles,
// diamond bundles, the weapon cards, the gift packs (item packs for coins and the offers not yet
// claimed) and the free stuff (rewarded-video rewards and the daily calendar).
#include <string>
#include <vector>

#include "content/EconomyParts.h"
#include "content/Widgets.h"
#include "menus/DiamondBundleUI.h"
#include "menus/DiamondBundlesController.h"
#include "menus/FreeReward.h"
#include "menus/GoldBundleUI.h"
#include "menus/GoldBundlesController.h"
#include "menus/ItemBundle.h"
#include "menus/OfferPanelsController_B.h"
#include "menus/OfferTile.h"
#include "menus/ShopCatalog.h"
#include "menus/ShopPanelController.h"
#include "menus/ShortNotice.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"
#include "progress/ProgressCatalog.h"
#include "types/EnumNames.h"

using namespace Widgets;
using namespace ShopStyle;

namespace {
constexpr float kTileWidth = 320.0f;  // canvas units; five fit across a 1920 wide canvas
constexpr float kTileHeight = 400.0f;
constexpr float kTileGap = 40.0f;

// The order must match the order in which FillShopPanel adds the tabs, since buttons and screens
// are paired by index.
const char* const kTabLabels[] = {"Gold", "Diamonds", "Weapons", "Gift Packs", "Free Stuff"};

// Where tile `index` of `count` sits in its row, the row centred across the tab.
glm::vec2 TileAt(int index, int count) {
  // Five tiles span 5 * 320 + 4 * 40 = 1760, so index 0 sits at -880 + 160 = -720, each next one
  // 360 further right, and index 2 at 0. A single tile lands at 0 as well. The row never wraps:
  // six tiles would span 2120.
  const float span = count * kTileWidth + (count - 1) * kTileGap;
  return {-span / 2 + kTileWidth / 2 + index * (kTileWidth + kTileGap), 0.0f};
}

// `row` is the height in the tab, as a fraction from its bottom, on which the tile is centred. The
// default puts a single row in the middle; the gift packs tab passes 0.68 and 0.22 with lower
// tiles to stack two rows.
GameObject* Tile(GameObject& tab, const std::string& name, int index, int count, float row = 0.5f,
                 float height = kTileHeight) {
  return &Panel(tab.transform(), name, CentredAt(glm::vec2(0.5f, row), TileAt(index, count), glm::vec2(kTileWidth, height)),
                kTile, 20.0f)
              ->gameObject();
}

// Adds a screen that fills the whole content area, so the tabs lie on top of one another and the
// controller has to choose between them. The order of calls fixes each screen's index in
// `shopScreens`. The screen keeps the wallet's address, so the wallet must outlive the panel.
template <class Screen>
Screen* Tab(GameObject& content, ShopPanelController& panel, ShopScreenType type, const PlayerWallet& wallet) {
  GameObject* object = &Box(content.transform(), NameOf(type), Stretched(glm::vec2(0.0f), glm::vec2(1.0f)))->gameObject();
  auto* screen = object->AddComponent<Screen>();
  screen->shopScreenType = type;
  screen->playerWallet = &wallet;
  panel.shopScreens.push_back(screen);
  return screen;
}

void AddGoldTab(GameObject& content, ShopPanelController& panel, const ProgressCatalog& progress, const ShopCatalog& shop) {
  auto* tab = Tab<GoldBundlesController>(content, panel, ShopScreenType::Gold, progress.wallet());
  const int count = static_cast<int>(shop.goldBundles.size());
  for (int i = 0; i < count; ++i) {
    GameObject* tile = Tile(tab->gameObject(), NameOf(shop.goldBundles[i].bundleType), i, count);
    auto* ui = tile->AddComponent<GoldBundleUI>();
    // Points into the catalog's own vector instead of copying, so the catalog must stay alive and
    // unchanged in size for as long as the tile exists.
    ui->bundleFile = &shop.goldBundles[i];
    Label(tile->transform(), "Kind", Stretched(glm::vec2(0.0f, 0.80f), glm::vec2(1.0f, 0.96f)), "COINS", Text(34.0f));
    ui->rewardedGoldText =
        Label(tile->transform(), "Amount", Stretched(glm::vec2(0.0f, 0.45f), glm::vec2(1.0f, 0.75f)), "", Text(56.0f));
    ui->rewardedGoldText->color = kGold;
    UiButton* buy = Button(tile->transform(), "Gold " + std::to_string(i + 1),
                           CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 90.0f), glm::vec2(kTileWidth - 40, 110)),
                           "Gold " + std::to_string(i + 1), ButtonFace(kBuy));
    // The button's own caption becomes the price label, so "Gold 1" is just its starting text,
    // while the object keeps that as its name.
    ui->priceText = buy->gameObject().GetComponentInChildren<UiText>(true);
    // Capturing the bare pointer works because the component sits on the tile, which is the
    // button's parent.
    buy->onClick.AddListener([ui] { ui->PurchaseBundle(); });
  }
}

// Built step for step like the gold tab, with the diamond component and colour; a change to the
// tile layout belongs in both. Here too the tiles point into the catalog, which must outlive them.
void AddDiamondTab(GameObject& content, ShopPanelController& panel, const ProgressCatalog& progress,
                   const ShopCatalog& shop) {
  auto* tab = Tab<DiamondBundlesController>(content, panel, ShopScreenType::Diamonds, progress.wallet());
  const int count = static_cast<int>(shop.diamondBundles.size());
  for (int i = 0; i < count; ++i) {
    GameObject* tile = Tile(tab->gameObject(), NameOf(shop.diamondBundles[i].bundleType), i, count);
    auto* ui = tile->AddComponent<DiamondBundleUI>();
    ui->bundleFile = &shop.diamondBundles[i];
    Label(tile->transform(), "Kind", Stretched(glm::vec2(0.0f, 0.80f), glm::vec2(1.0f, 0.96f)), "DIAMONDS", Text(34.0f));
    ui->rewardedDiamond =
        Label(tile->transform(), "Amount", Stretched(glm::vec2(0.0f, 0.45f), glm::vec2(1.0f, 0.75f)), "", Text(56.0f));
    ui->rewardedDiamond->color = kDiamond;
    UiButton* buy = Button(tile->transform(), "Diamonds " + std::to_string(i + 1),
                           CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 90.0f), glm::vec2(kTileWidth - 40, 110)),
                           "Diamonds " + std::to_string(i + 1), ButtonFace(kBuy));
    ui->priceText = buy->gameObject().GetComponentInChildren<UiText>(true);
    buy->onClick.AddListener([ui] { ui->PurchaseBundle(); });
  }
}

// The cards of the weapon screen, each opening it on its weapon: buying and equipping stay there.
void AddWeaponsTab(GameObject& content, ShopPanelController& panel, ProgressCatalog& progress, const EconomyLinks& links) {
  auto* tab = Tab<ShopScreen>(content, panel, ShopScreenType::Weapons, progress.wallet());
  const int count = static_cast<int>(progress.weapons().size());
  for (int i = 0; i < count; ++i) {
    CustomGunsDetail* weapon = progress.weapons()[i];
    GameObject* tile = Tile(tab->gameObject(), NameOf(weapon->weaponName), i, count);
    Label(tile->transform(), "Name", Stretched(glm::vec2(0.0f, 0.72f), glm::vec2(1.0f, 0.96f)), weapon->weaponDisplayName,
          Text(40.0f));
    // Worked out once, while the panel is built: a weapon priced at 300 reads "300 Diamonds", and
    // one marked free reads "Free" whatever its price. A later change to the record does not reach
    // this label.
    const std::string price = weapon->isFree ? "Free" : std::to_string(weapon->weaponPrice) + " Diamonds";
    Label(tile->transform(), "Price", Stretched(glm::vec2(0.0f, 0.50f), glm::vec2(1.0f, 0.70f)), price, Text(34.0f))->color =
        kDiamond;
    UiButton* open = Button(tile->transform(), "See " + weapon->weaponDisplayName,
                            CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 90.0f), glm::vec2(kTileWidth - 40, 110)),
                            "See " + weapon->weaponDisplayName, ButtonFace(kPlain));
    // The callback is copied into the listener, so `links` may be gone by the time of the click,
    // but the weapon record must still exist. Inside the lambda `open` is that callback and no
    // longer the button. When no callback was given, the click does nothing.
    open->onClick.AddListener([weapon, open = links.openWeapon] {
      if (open) open(*weapon);
    });
  }
}

// Two rows share this tab: the packs from the catalog above, centred for however many there are,
// and below them a fixed row of four offer slots.
void AddGiftPacksTab(GameObject& content, ShopPanelController& panel, const ProgressCatalog& progress,
                     const ShopCatalog& shop, ShortNotice& notice) {
  auto* tab = Tab<ShopScreen>(content, panel, ShopScreenType::GiftPacks, progress.wallet());
  const int count = static_cast<int>(shop.itemPacks.size());
  for (int i = 0; i < count; ++i) {
    GameObject* tile = Tile(tab->gameObject(), shop.itemPacks[i].id, i, count, 0.68f, 300.0f);
    auto* pack = tile->AddComponent<ItemBundle>();
    // ItemBundle is itself an ItemPackContents, so assigning through the base copies the pack's
    // record into the component and leaves its other members alone. Unlike the gold and diamond
    // tiles, this one holds no pointer into the catalog.
    static_cast<ItemPackContents&>(*pack) = shop.itemPacks[i];
    pack->playerWallet = &progress.wallet();
    pack->rewardTxt =
        Label(tile->transform(), "Reward", Stretched(glm::vec2(0.0f, 0.55f), glm::vec2(1.0f, 0.92f)), "", Text(44.0f));
    UiButton* buy = Button(tile->transform(), "Buy " + shop.itemPacks[i].id,
                           CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 80.0f), glm::vec2(kTileWidth - 40, 110)),
                           "Buy " + shop.itemPacks[i].id, ButtonFace(kBuy));
    pack->price = buy->gameObject().GetComponentInChildren<UiText>(true);
    buy->onClick.AddListener([pack] { pack->BuyPack(); });
    // The notice is captured by reference; it is a component of the shop panel, above this tile in
    // the tree, and so must not be removed before the tiles.
    pack->onNotEnoughGold.AddListener([&notice] { notice.Show("Not enough coins"); });
  }
  // The offers not yet claimed, each opening its panel.
  const int offers = 4;
  // The order here is the order on screen, from left to right, whatever order the catalog lists
  // its offers in.
  const OfferId shown[offers] = {OfferId::specialoffer, OfferId::economyoffer, OfferId::UnlockAllLevels,
                                 OfferId::UnlockAllWeapons};
  for (int i = 0; i < offers; ++i) {
    const OfferContents* contents = nullptr;
    // Nothing stops the search at a match, so if an id appears twice the last entry wins.
    for (const OfferContents& offer : shop.offers)
      if (offer.offerId == shown[i]) contents = &offer;
    // An offer the catalog lacks leaves its slot empty and the others do not close up, because
    // position and count stay fixed. Without UnlockAllLevels (index 2), the gap is at x = -700 +
    // 160 + 720 = 180.
    if (!contents) continue;
    GameObject* tile = Tile(tab->gameObject(), NameOf(shown[i]), i, offers, 0.22f, 220.0f);
    Label(tile->transform(), "Title", Stretched(glm::vec2(0.0f, 0.55f), glm::vec2(1.0f, 0.95f)), contents->title, Text(36.0f));
    UiButton* view = Button(tile->transform(), "View " + contents->title,
                            CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 65.0f), glm::vec2(kTileWidth - 40, 100)),
                            "View " + contents->title, ButtonFace(kPlain));
    // Shortens the caption while the object keeps its longer name, which still tells the offers'
    // buttons apart.
    view->gameObject().GetComponentInChildren<UiText>(true)->text = "View";
    // Whether the offer has been claimed is not checked here; the tile component is handed the id,
    // the button and an empty status label to work with.
    auto* offerTile = tile->AddComponent<OfferTile>();
    offerTile->offerId = shown[i];
    offerTile->viewButton = &view->gameObject();
    offerTile->status =
        Label(tile->transform(), "Status", Stretched(glm::vec2(0.0f, 0.05f), glm::vec2(1.0f, 0.45f)), "", Text(40.0f));
    const OfferId id = shown[i];
    // The id is captured by value because `shown` ends with this function. The offers controller
    // is looked up at the click, so it may be created after the shop, and the click does nothing
    // if there is none.
    view->onClick.AddListener([id] {
      if (OfferPanelsController_B::instance()) OfferPanelsController_B::instance()->ShowOffer(id);
    });
  }
}

void AddFreeStuffTab(GameObject& content, ShopPanelController& panel, const ProgressCatalog& progress,
                     const ShopCatalog& shop, const EconomyLinks& links, ShortNotice& notice) {
  auto* tab = Tab<ShopScreen>(content, panel, ShopScreenType::FreeStuff, progress.wallet());
  // One slot more than there are rewards, the last being the daily calendar's. With two rewards
  // the count is 3, so they sit at x = -360 and 0 and the calendar at 360; with none, the calendar
  // stands alone in the centre.
  const int count = static_cast<int>(shop.freeRewards.size()) + 1;
  for (int i = 0; i + 1 < count; ++i) {
    const FreeRewardContents& contents = shop.freeRewards[i];
    GameObject* tile = Tile(tab->gameObject(), contents.id, i, count);
    Label(tile->transform(), "Kind", Stretched(glm::vec2(0.0f, 0.80f), glm::vec2(1.0f, 0.96f)),
          contents.isFreeCoin ? "FREE COINS" : "FREE DIAMONDS", Text(34.0f));
    GameObject* amount =
        &Box(tile->transform(), "Amount", Stretched(glm::vec2(0.0f, 0.45f), glm::vec2(1.0f, 0.75f)))->gameObject();
    UiButton* watch = Button(tile->transform(), "Watch " + contents.id,
                             CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 90.0f), glm::vec2(kTileWidth - 40, 110)),
                             "Watch " + contents.id, ButtonFace(kBuy));
    watch->gameObject().GetComponentInChildren<UiText>(true)->text = "Watch video";
    // The component goes on the button's own object, not on the tile as with the bundles and
    // packs, and no click listener is added here.
    auto* reward = watch->gameObject().AddComponent<FreeReward>();
    // Copies the record's fields through the base class, as for the item packs; the wallet and the
    // amount text are then set on the component itself.
    static_cast<FreeRewardContents&>(*reward) = contents;
    reward->playerWallet = &progress.wallet();
    auto* text = amount->AddComponent<UiText>();
    text->fontSize = 56.0f;
    text->outline = true;
    text->color = contents.isFreeCoin ? kGold : kDiamond;
    reward->freePriceText = text;
    reward->onNoVideo.AddListener([&notice] { notice.Show("No video right now, try again soon"); });
  }
  GameObject* tile = Tile(tab->gameObject(), "DailyRewards", count - 1, count);
  Label(tile->transform(), "Kind", Stretched(glm::vec2(0.0f, 0.80f), glm::vec2(1.0f, 0.96f)), "DAILY REWARDS", Text(34.0f));
  Label(tile->transform(), "About", Stretched(glm::vec2(0.0f, 0.40f), glm::vec2(1.0f, 0.76f)),
        "A prize every day, seven days a week", Text(32.0f));
  UiButton* open = Button(tile->transform(), "Daily Rewards",
                          CentredAt(glm::vec2(0.5f, 0.0f), glm::vec2(0.0f, 90.0f), glm::vec2(kTileWidth - 40, 110)),
                          "Daily Rewards", ButtonFace(kPlain));
  // Holds its own copy of the callback, as the weapon cards do, and ignores the click when it is
  // empty.
  open->onClick.AddListener([open = links.openCalendar] {
    if (open) open();
  });
}

// The component sits on the panel and the visible box is a separate child, so switching the box
// off leaves the component itself active.
ShortNotice& AddNotice(GameObject& panel) {
  auto* notice = panel.AddComponent<ShortNotice>();
  GameObject* box = &Panel(panel.transform(), "Notice", CentredAt(glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(760.0f, 140.0f)),
                           {0.55f, 0.12f, 0.10f, 0.95f}, 20.0f, false)
                         ->gameObject();
  notice->notice = box;
  notice->message = Label(box->transform(), "Message", Stretched(), "", Text(44.0f));
  return *notice;
}
}  // namespace

// The gold and diamond tiles keep plain pointers into this catalog, so the caller has to hold the
// returned pointer for as long as the filled panel lives.
std::shared_ptr<const ShopCatalog> LoadShopCatalog(const RecordFiles& files, const ProgressCatalog& progress) {
  return std::make_shared<const ShopCatalog>(files, progress);
}

// Buttons come first, then the content area and the notice, then the tabs, and the clicks are
// wired last, when buttons and screens both exist. `progress` and `shop` must outlive the panel,
// because its components and listeners keep pointers into them; the callbacks in `links` are
// copied.
void FillShopPanel(GameObject& panel, ProgressCatalog& progress, const ShopCatalog& shop, const EconomyLinks& links) {
  auto* controller = panel.AddComponent<ShopPanelController>();
  GameObject* tabs = &Box(panel.transform(), "Tabs", Stretched(glm::vec2(0.0f, 0.74f), glm::vec2(1.0f, 0.86f)))->gameObject();
  // Centres run from -680 to 680 in steps of 340, which leaves 20 units between buttons 320 wide.
  // The count has to equal the number of labels.
  for (int i = 0; i < 5; ++i) {
    UiButton* button = Button(tabs->transform(), kTabLabels[i],
                              CentredAt(glm::vec2(0.5f), glm::vec2((i - 2) * 340.0f, 0.0f), glm::vec2(320.0f, 110.0f)),
                              kTabLabels[i], ButtonFace(controller->deselectionSprite));
    controller->selectionButtons.push_back(button);
  }
  GameObject* content =
      &Box(panel.transform(), "Content", Stretched(glm::vec2(0.0f, 0.02f), glm::vec2(1.0f, 0.72f)))->gameObject();
  // Must exist before the gift packs and free stuff tabs are added, since their listeners keep a
  // reference to it.
  ShortNotice& notice = AddNotice(panel);
  // These calls fill `shopScreens` in the order of kTabLabels. Swapping two of them would make two
  // buttons open each other's tab.
  AddGoldTab(*content, *controller, progress, shop);
  AddDiamondTab(*content, *controller, progress, shop);
  AddWeaponsTab(*content, *controller, progress, links);
  AddGiftPacksTab(*content, *controller, progress, shop, notice);
  AddFreeStuffTab(*content, *controller, progress, shop, links, notice);
  // Pairs button i with screen i. The loop counts buttons but also indexes the screens, so a new
  // label needs a tab of its own or the lookup runs past the end.
  for (size_t i = 0; i < controller->selectionButtons.size(); ++i) {
    UiButton* button = controller->selectionButtons[i].get();
    ShopScreen* screen = controller->shopScreens[i].get();
    button->onClick.AddListener([controller, button, screen] {
      controller->OpenShopScreen(*screen);
      controller->ButtonSelected(*button);
    });
  }
  // Marks the button alone; no screen is opened by this call.
  controller->ButtonSelected(*controller->selectionButtons[0]);  // gold, the tab it always opens on
}
