/*
 * Builds the weapon screen in three columns: the list of weapons, the shown weapon with its price
 * and buttons, and the upgrade rows. The builders share one GunsSelectionController: they fill its
 * lists and label pointers, and the buttons for stepping, buying, equipping and upgrading call
 * back into it. The weapon models are real meshes on a turntable far from the menu's backdrop,
 * drawn by a second camera whose viewport follows a box in the middle column. BuildWeaponPanel
 * runs the steps in an order that matters, because later ones read what earlier ones stored in the
 * controller.
 */
#include "content/menu/MenuPanels.h"

#include <algorithm>

#include "behaviours/RotateCoins.h"
#include "menus/GetFreeGun.h"
#include "menus/GunComponent3D_bl.h"
#include "menus/GunComponentUI.h"
#include "menus/GunUpdateComponentUI.h"
#include "menus/GunsSelectionController.h"
#include "menus/LoadingCaption.h"
#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "menus/OfferPanelsController_B.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

using namespace MenuStyle;
using namespace Widgets;

namespace {

constexpr float kColumn = 600.0f;              // each of the three columns
constexpr glm::vec2 kGunButton{560, 120};      // before the buttons' own scale; five fit the list on a short screen
// Also decides where the weapon list ends. The button's top is at 40 + 110 = 150 from the bottom;
// the list gives up 110 + 80 = 190 of the height and starts 20 below the top, so it ends at 170,
// which leaves a gap of 20.
constexpr float kUnlockAllHeight = 110.0f;
constexpr glm::vec2 kModelView{600, 420};
constexpr glm::vec2 kStatRow{600, 170};
constexpr int kStandLayer = 20;                // only the weapon camera draws the stand
constexpr glm::vec3 kStandAt{0.0f, 400.0f, 0.0f};  // far above the backdrop, out of its camera's view
constexpr float kShownLength = 1.7f;           // metres the longest side of a long gun is shown at
constexpr float kMostScale = 3.0f;             // so the pistol does not come out as big as a rifle

// The switch has no default, so a compiler that checks enum switches can point out a weapon
// without a model. A value outside the listed names falls through to the carbine.
WeaponModel ModelOf(WeaponName name) {
  switch (name) {
    case WeaponName::DesertEagle: return WeaponModel::Pistol;
    case WeaponName::Carbine: return WeaponModel::Carbine;
    case WeaponName::ShotGun: return WeaponModel::Shotgun;
    case WeaponName::FNScar: return WeaponModel::BattleRifle;
    case WeaponName::KochMS590: return WeaponModel::SniperRifle;
  }
  return WeaponModel::Carbine;
}

// The weapon camera draws into the box that holds it on screen, whatever the window's shape.
class ViewportFollowsBox : public Component {
 public:
  Ref<Camera> camera;
  Ref<UiBox> box;
  // Turns the box's place on screen into fractions of the canvas each frame, so resizing and
  // moving are followed. On a canvas 1920 wide, a box starting at 480 and 600 wide gives 0.25 and
  // 0.3125. When the camera, the box or its canvas is missing, the last rectangle stays.
  void OnAfterFrame() override {
    Camera* c = camera.get();
    UiBox* b = box.get();
    const Canvas* canvas = b ? b->canvas() : nullptr;
    if (!c || !canvas) return;
    const glm::vec2 screen(canvas->screenSize());
    const UiRect r = b->screenRect();
    c->rect = {r.min.x / screen.x, r.min.y / screen.y, r.size().x / screen.x, r.size().y / screen.y};
  }
};

// The stand is there only while the weapon screen is.
class ShowWithPanel : public Component {
 public:
  // The stand is created at the root of the world and not under the panel, so hiding the panel
  // would not hide it by itself.
  Ref<GameObject> shown;
  void OnEnabled() override { Set(true); }
  void OnDisabled() override { Set(false); }

 private:
  void Set(bool on) const {
    if (GameObject* o = shown.get()) o->SetActive(on);
  }
};

// Sets the layer object by object down the tree, so it has to run after the whole tree is built; a
// child added later keeps its own layer and the weapon camera would not draw it.
void OnLayer(GameObject& root, int layer) {
  root.layer = layer;
  for (Transform* child : root.transform().children()) OnLayer(child->gameObject(), layer);
}

// The turntable with every weapon's model on it, and the camera that looks at it.
GameObject* BuildStand(World& world, GunsSelectionController& screen, const ProgressCatalog& catalog, UiBox& view) {
  GameObject* stand = world.Create("WeaponStand");
  stand->transform().SetPosition(kStandAt);
  GameObject* base = world.Create("Stand", &stand->transform());
  base->transform().SetLocalPosition({0, -0.55f, 0});
  base->transform().SetLocalScale({0.9f, 0.08f, 0.9f});
  base->AddComponent<MeshRenderer>(MeshLibrary::Cylinder(), Material{{0.16f, 0.17f, 0.19f, 1.0f}});
  // The spin sits on the turntable, so one component turns whichever model is shown.
  GameObject* turntable = world.Create("Turntable", &stand->transform());
  auto* spin = turntable->AddComponent<RotateCoins>();
  spin->Up = true;
  spin->speed = 30.0f;
  for (CustomGunsDetail* gun : catalog.weapons()) {
    GameObject* model = world.Create(std::string(NameOf(gun->weaponName)), &turntable->transform());
    model->transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // Every weapon at one length with its middle on the turntable's axis, so the long rifles
    // stay inside the frame as they turn and the pistol is not lost in it.
    const auto shape = MeshLibrary::Weapon(ModelOf(gun->weaponName));
    const glm::vec3 size = shape->boundsMax() - shape->boundsMin();
    // A model 2.0 long gets 1.7 / 2.0 = 0.85. One 0.2 long would get 8.5, is held to 3 and shows
    // at 0.6. The 0.01 in the list keeps an empty mesh from dividing by zero.
    const float scale = std::min(kShownLength / std::max({size.x, size.y, size.z, 0.01f}), kMostScale);
    GameObject* mesh = world.Create("Model", &model->transform());
    mesh->transform().SetLocalScale(glm::vec3(scale));
    // Scaling happens before the offset, so the centre has to be scaled too: with the centre at
    // 0.4 and a scale of 0.85 the mesh moves by -0.34. The quarter turn stays on the parent, which
    // therefore turns the mesh about its middle.
    mesh->transform().SetLocalPosition(-shape->boundsCenter() * scale);
    mesh->AddComponent<MeshRenderer>(shape, Material{});
    auto* entry = model->AddComponent<GunComponent3D_bl>();
    entry->gunFile = gun;
    screen.weaponsList.emplace_back(entry);
  }
  GameObject* eye = world.Create("WeaponCamera", &stand->transform());
  eye->transform().SetLocalPosition({0.0f, 0.35f, 2.6f});
  // LookAt takes a point in the world, unlike the local position above it, hence kStandAt in the
  // sum. The stand must already be in its place by now.
  eye->transform().LookAt(kStandAt + glm::vec3(0.0f, -0.1f, 0.0f));
  Camera* camera = eye->AddComponent<Camera>();
  camera->depth = 1.0f;
  // Clearing depth alone leaves the picture behind the weapon in place and still keeps the
  // backdrop's depth from hiding the model.
  camera->clearFlags = CameraClear::DepthOnly;
  camera->cullingMask = 1u << kStandLayer;
  camera->fieldOfView = 38.0f;
  camera->farClip = 20.0f;
  auto* follow = eye->AddComponent<ViewportFollowsBox>();
  follow->camera = camera;
  follow->box = &view;
  OnLayer(*stand, kStandLayer);
  stand->SetActive(false);
  return stand;
}

void AddWeaponList(World& world, GunsSelectionController& screen, const ProgressCatalog& catalog, Transform& body) {
  // From the top of the screen down to just above "Unlock all weapons", however tall the screen
  // is below the banner's strip: the list draws past its panel, so a taller panel laid the
  // last weapon under that button, where no tap reaches it.
  const Place listPlace{{0, 0}, {0, 1}, {0, 1}, {40, -20}, {kColumn, -(kUnlockAllHeight + 80)}};
  UiImage* window = Panel(body, "WeaponList", listPlace, kPanel, 24.0f);
  auto* scroll = window->gameObject().AddComponent<UiScrollView>();
  scroll->horizontal = false;
  UiBox* content = world.Create("Content", &window->transform())->AddComponent<UiBox>();
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  content->sizeDelta = {kColumn, 0};
  auto* layout = content->gameObject().AddComponent<UiLayoutGroup>();
  layout->direction = UiLayoutGroup::Direction::Vertical;
  layout->padding = {20, 20, 10, 10};
  scroll->content = content;
  screen.contentPanel = content;
  for (CustomGunsDetail* gun : catalog.weapons()) {
    const std::string name(NameOf(gun->weaponName));
    UiButton* button = Button(content->transform(), name + "-Btn", At({0, 1}, {0, 0}, kGunButton), name, ButtonFace());
    // Scaling works about the pivot, so with the pivot in the middle the button grows and shrinks
    // evenly instead of away from its top left corner.
    button->gameObject().GetComponent<UiBox>()->pivot = {0.5f, 0.5f};
    UiText* label = CaptionOf(*button);
    label->fontSize = kButtonSize * 1.25f;
    // Makes room for the lock, which covers 30 to 110 from the button's left edge.
    label->gameObject().GetComponent<UiBox>()->anchoredPosition.x += 40.0f;
    UiImage* lock = Panel(button->transform(), "Lock", At({0, 0.5f}, {30, 0}, {80, 80}), kPaper);
    lock->receivesTaps = false;
    auto* ui = button->gameObject().AddComponent<GunComponentUI>();
    ui->gunFile = gun;
    ui->gunNameTxt = label;
    ui->lockImage = lock;
    ui->thisRectTransform = button->gameObject().GetComponent<UiBox>();
    button->transform().SetLocalScale({ui->defaultScale, ui->defaultScale, 1.0f});
    screen.gunUIcomponents.emplace_back(ui);
  }
}

// A short refusal, hidden until a refused tap shows it; `text` is its label.
GameObject* Notice(Transform& parent, const std::string& name, glm::vec2 at, const std::string& message,
                   UiText** text = nullptr) {
  UiImage* back = Panel(parent, name, At({0.5f, 0}, at, {560, 90}), {0.35f, 0.06f, 0.05f, 0.95f}, 20.0f);
  back->receivesTaps = false;
  UiText* label = Label(back->transform(), "Text", Inset(16, 16), message, Text(kBodySize));
  if (text) *text = label;
  back->gameObject().SetActive(false);
  return &back->gameObject();
}

void AddShownWeapon(MenuBuild& build, GunsSelectionController& screen, Transform& body) {
  World& world = build.world;
  // Everything in this column is placed by hand from its top: the name from 0 to 80, the model
  // from 90 to 510, the price from 530 to 606, buy or equip from 630, the video button from 760 to
  // 856. That nearly fills the 860, so making one part taller means moving those below it.
  UiBox* centre = Box(body, "ShownWeapon", At({0.5f, 1}, {0, -20}, {kColumn, 860}));
  Transform& c = centre->transform();
  UiText* name = Label(c, "WeaponName", At({0.5f, 1}, {0, 0}, {kColumn, 80}), "", Text(kHeadingSize));
  name->outline = true;
  screen.weaponNameTxt = name;

  UiImage* view = Panel(c, "ModelView", At({0.5f, 1}, {0, -90}, kModelView), {0.02f, 0.03f, 0.04f, 0.6f}, 24.0f);
  view->receivesTaps = false;
  GunsSelectionController* s = &screen;
  UiButton* previous = Button(view->transform(), "Previous", At({0, 0.5f}, {12, 0}, {96, 96}), "", ButtonFace(),
                              [s] { s->StepShownWeapon(false); });
  Icon(previous->transform(), "Arrow", At({0.5f, 0.5f}, {0, 0}, {64, 64}), UiIcon::ArrowLeft, kPaper);
  UiButton* next =
      Button(view->transform(), "Next", At({1, 0.5f}, {-12, 0}, {96, 96}), "", ButtonFace(), [s] { s->StepShownWeapon(true); });
  Icon(next->transform(), "Arrow", At({0.5f, 0.5f}, {0, 0}, {64, 64}), UiIcon::ArrowRight, kPaper);
  // BuildStand also fills the screen's weaponsList, which the loop over the video buttons below
  // reads, so it has to come first.
  screen.guns.emplace_back(BuildStand(world, screen, build.catalog, *view->gameObject().GetComponent<UiBox>()));

  // Price, then buy or equip in the same place.
  UiImage* priceIcon = Panel(c, "PriceIcon", At({0.5f, 1}, {-90, -540}, {56, 56}), kDiamond);
  priceIcon->sprite = UiIcon::Diamond;
  screen.weaponPrice =
      Label(c, "WeaponPrice", At({0.5f, 1}, {40, -530}, {200, 76}), "0", Text(kHeadingSize * 0.9f, UiTextAlign::Left));
  screen.buyWeaponButton = &Button(c, "BuyButton", At({0.5f, 1}, {0, -630}, {420, kButtonHeight}), "Buy", ButtonFace(true), [s] {
                              s->BuyWeapon();
                            })->gameObject();
  screen.equipButton = &Button(c, "EquipButton", At({0.5f, 1}, {0, -630}, {420, kButtonHeight}), "Equip", ButtonFace(true), [s] {
                          s->EquipWeapon();
                        })->gameObject();
  // The free-weapon video of each weapon not owned yet, shown under its model.
  for (const Ref<GunComponent3D_bl>& entry : screen.weaponsList) {
    GunComponent3D_bl* e = entry.get();
    const int videos = e->gunFile->watchVideos;
    if (videos <= 0) continue;
    // These buttons all share one place, and each is handed to its own weapon's entry as
    // freeRewardButton, so it can be switched apart from the others.
    UiButton* video = Button(c, std::string(NameOf(e->gunFile->weaponName)) + " watchVideo", At({0.5f, 1}, {0, -760}, {420, 96}),
                             "Free: " + std::to_string(videos) + " videos", ButtonFace());
    // Each video watched to its end counts; the last one makes the weapon the player's.
    auto* counter = video->gameObject().AddComponent<GetFreeGun>();
    counter->customGunDetail = e->gunFile;
    // The two numbers stand outside the button's right edge: the watched count spans 10 to 70 and
    // is aligned right, the needed one spans 70 to 130 and is aligned left, so they meet at 70.
    counter->currentWatchedAdsCountTxt =
        Label(video->transform(), "Watched", At({1, 0.5f}, {70, 0}, {60, 60}), "0", Text(kBodySize, UiTextAlign::Right));
    counter->adsCountTxt =
        Label(video->transform(), "Needed", At({1, 0.5f}, {130, 0}, {60, 60}), "", Text(kBodySize, UiTextAlign::Left));
    // A plain pointer is enough here, since the counter sits on the same object as the button that
    // calls it.
    video->onClick.AddListener([counter] { counter->WatchVideoForGun(); });
    counter->onCountComplete.AddListener([s] { s->UpdateButtonStates(); });
    e->freeRewardButton = &video->gameObject();
  }
  screen.NoCash = Notice(c, "NoCash", {0, 110}, "Not enough diamonds");
  // The offers' controller is looked up at the tap and not stored, so the button works with
  // whichever one exists then, and does nothing if there is none.
  screen.unlockAllButton =
      &Button(body, "UnlockAllWeapons", At({0, 0}, {40, 40}, {kColumn, kUnlockAllHeight}), "Unlock all weapons", ButtonFace(), [] {
         if (OfferPanelsController_B::instance()) OfferPanelsController_B::instance()->ShowOffer(OfferId::UnlockAllWeapons);
       })->gameObject();
}

UiText* RowText(Transform& row, const std::string& name, glm::vec2 anchor, glm::vec2 at, float width, UiTextAlign align,
                float size = kBodySize) {
  return Label(row, name, At(anchor, at, {width, 56}), "", Text(size, align));
}

void AddStatRow(GunsSelectionController& screen, Transform& rows, UpdateComponentType type, const std::string& title, float y) {
  UiImage* row = Panel(rows, std::string(NameOf(type)) + "Row", At({0, 1}, {0, y}, kStatRow), kPanel, 20.0f);
  row->receivesTaps = false;
  Transform& r = row->transform();
  Label(r, "Name", At({0, 1}, {24, -14}, {300, 56}), title, Text(kBodySize * 1.1f, UiTextAlign::Left));
  auto* stat = row->gameObject().AddComponent<GunUpdateComponentUI>();
  // Copied from the screen at build time, so the screen's menueStats has to be set before the rows
  // are made.
  stat->menueStats = screen.menueStats;
  stat->gunComponenType = type;
  stat->currentValue = RowText(r, "Value", {0, 1}, {250, -14}, 170, UiTextAlign::Right);
  stat->availableUpdate = RowText(r, "Step", {0, 0}, {330, 24}, 100, UiTextAlign::Left);
  stat->updateAvailableColor = kGood;
  stat->updateUnavailableColor = kMuted;
  // The bar behind shows the value after one more step; the one in front, the value now.
  Panel(r, "BarTrack", At({0, 0}, {24, 36}, {300, 28}), {1, 1, 1, 0.12f}, 8.0f)->receivesTaps = false;
  // The order counts: a later sibling is drawn over an earlier one, so CurrentBar must come second
  // to lie in front of NextBar.
  for (const char* name : {"NextBar", "CurrentBar"}) {
    const bool next = std::string(name) == "NextBar";
    UiImage* bar = Panel(r, name, At({0, 0}, {24, 36}, {300, 28}), next ? glm::vec4{0.4f, 0.85f, 0.4f, 0.45f} : kAccent, 8.0f);
    bar->receivesTaps = false;
    (next ? stat->currentMaxCapacityBar : stat->currentCapacitybar) = bar->gameObject().GetComponent<UiBox>();
  }
  GunsSelectionController* s = &screen;
  UiButton* upgrade = Button(r, "Upgrade" + std::string(NameOf(type)), At({1, 0.5f}, {-16, 0}, {150, 120}), "", ButtonFace(),
                             [s, type] { s->BuyUpgrade(type); });
  Icon(upgrade->transform(), "Coin", At({0.5f, 1}, {0, -10}, {44, 44}), UiIcon::Coin, kGold);
  UiText* price = CaptionOf(*upgrade);
  UiBox* priceBox = price->gameObject().GetComponent<UiBox>();
  // Keeps the price to the lower 60 percent of the button, 72 of its 120, so that it sits under
  // the coin.
  priceBox->SetAnchors({0, 0}, {1, 0.6f});
  priceBox->sizeDelta = {-12, 0};
  priceBox->anchoredPosition = {0, 0};
  price->fontSize = kBodySize;
  stat->upgradePrice = price;
}

void AddStatRows(GunsSelectionController& screen, Transform& body) {
  UiBox* rows = Box(body, "Statistics", At({1, 1}, {-40, -20}, {kColumn, 860}));
  struct Row {
    UpdateComponentType type;
    const char* title;
  };
  const Row table[] = {{UpdateComponentType::Damage, "Damage"},
                       {UpdateComponentType::Zoom, "Zoom"},
                       {UpdateComponentType::BulletsPerClip, "Clip size"},
                       {UpdateComponentType::Stability, "Stability"}};
  // The rows go down in steps of 170 + 24 = 194, at 0, -194, -388 and -582, so the fourth ends at
  // 752 of the box's 860.
  float y = 0.0f;
  for (const Row& row : table) {
    AddStatRow(screen, rows->transform(), row.type, row.title, y);
    y -= kStatRow.y + 24.0f;
  }
  UiText* text = nullptr;
  // Made after the rows so that it is drawn over them. Its text starts empty, and the label is
  // handed to the controller so the message can differ from one refusal to the next.
  screen.upgradeNotice = Notice(rows->transform(), "UpgradeNotice", {0, 40}, "", &text);
  screen.upgradeNoticeText = text;
}

GameObject* AddLoadingScreen(Transform& panel, const MenueSelectionStats* selection) {
  // BuildWeaponPanel passes the whole panel here and not its body, so the stretched shade covers
  // the title bar as well as the columns.
  UiImage* shade = Panel(panel, "LoadingScreen", Stretched(), {0.03f, 0.04f, 0.05f, 0.97f});
  Label(shade->transform(), "Loading", At({0.5f, 0.5f}, {0, 60}, {1200, 120}), "Loading...", Text(kTitleSize))->color = kAccent;
  auto* caption = shade->gameObject().AddComponent<LoadingCaption>();
  caption->selection = selection;
  caption->caption = Label(shade->transform(), "Level", At({0.5f, 0.5f}, {0, -60}, {1200, 80}), "", Text(kHeadingSize));
  shade->gameObject().SetActive(false);
  return &shade->gameObject();
}

}  // namespace

// The weapons, their upgrades and the equip step that starts the mission.
MenueScreen_bl* BuildWeaponPanel(MenuBuild& build) {
  World& world = build.world;
  MenueScreen_bl* panel =
      MenuScreen(build, "WeaponSelectionScreen", MenueScreenType::WeaponSelectionScreen, "Weapons", &build.main.Equipment);
  auto* screen = panel->gameObject().AddComponent<GunsSelectionController>();
  // Has to be set before the builders below run: the stat rows and the loading caption copy this
  // pointer while they are being made.
  screen->menueStats = &build.catalog.selection();
  screen->playerWallet = &build.catalog.wallet();
  Transform& body = ScreenBody(*panel);
  AddWeaponList(world, *screen, build.catalog, body);
  AddShownWeapon(build, *screen, body);
  AddStatRows(*screen, body);
  for (GunUpdateComponentUI* row : body.gameObject().GetComponentsInChildren<GunUpdateComponentUI>(true))
    screen->updateableComponents.emplace_back(row);
  screen->loadingScreen = AddLoadingScreen(panel->transform(), screen->menueStats);
  // The front of guns is the stand that AddShownWeapon stored; without that call the list would be
  // empty and front() undefined.
  panel->gameObject().AddComponent<ShowWithPanel>()->shown = screen->guns.front();
  // Both side columns are found by the names their builders gave them, so a rename has to be made
  // in both places. They slide in from opposite sides, while the middle column is given no slide.
  SlideIn(*panel, *body.Find("WeaponList")->gameObject().GetComponent<UiBox>(), {-700, 0});
  SlideIn(*panel, *body.Find("Statistics")->gameObject().GetComponent<UiBox>(), {700, 0});
  return panel;
}
