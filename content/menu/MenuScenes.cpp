/*
 * Registers the splash and menu scenes and holds the code that builds them. The data is loaded
 * once at registration and shared by the scene callbacks, which build a scene's objects afresh
 * whenever they run. The menu is put together in order: sound, the 3D backdrop, the controllers,
 * then the canvas and its panels, because the panels write their texts into slots of the
 * controllers. The splash needs none of the loaded data.
 */
#include "content/menu/MenuScenes.h"

#include <memory>

#include "behaviours/RotateCamers.h"
#include "behaviours/RotateCoins.h"
#include "behaviours/RotationAnimation.h"
#include "behaviours/VolumeHandler.h"
#include "content/EnvironmentCatalog.h"
#include "content/EconomyParts.h"
#include "content/EnvironmentSceneBuilder.h"
#include "content/LinkAddresses.h"
#include "content/MissionParts.h"
#include "content/TeamMatchArena.h"
#include "content/menu/MenuPanels.h"
#include "menus/MainMenueController.h"
#include "menus/MenuAds.h"
#include "menus/MenuBackKey.h"
#include "menus/MenueScreen_bl.h"
#include "menus/MenueScreensController_bl.h"
#include "menus/SplashScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PortableMath.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/ProgressCatalog.h"

using namespace MenuStyle;
using namespace Widgets;

namespace {

constexpr EnvironmenName kBackdrop = EnvironmenName::Desert;
constexpr glm::vec3 kOrbitCentre{0.0f, 0.0f, 0.0f};  // x and z; the ground gives the height
constexpr float kCameraRise = 9.0f;                   // metres above the centre's ground
constexpr float kCameraDistance = 26.0f;
constexpr float kOrbitSpeed = 0.15f;                  // a twentieth of a degree a frame at rest
constexpr float kRingSway = 12.0f;                    // degrees the coin ring turns after the camera at most

// The level-selection screens, the rows each shows, and the diamond text of each.
std::vector<LevelScreen> LevelScreens(MainMenueController& main) {
  using E = EnvironmenName;
  using M = ModesTypes;
  using S = MenueScreenType;
  // The type ties a place's tile to its screen: the tile opens it and the screen is listed under
  // it. Weather variants of a place share one screen as separate rows. The balance pointers lead
  // into `main`, so it must outlive their use; a null one is given a slot by BuildMenu.
  return {
      {S::LevelSelectionScreenDesert, "Desert", {{"Desert", E::Desert, M::Campaign}, {"Desert in the rain", E::DesertRainy, M::Campaign}}, &main.DesertModeLevels},
      {S::LevelSelectionScreenSnow, "Snow", {{"Snow", E::Snow, M::Campaign}}, &main.Snow},
      {S::LevelSelectionScreenIndustry, "Industry", {{"Zombies", E::Industry, M::CampaignZombie}, {"Industry", E::Industry, M::Campaign}, {"Industry in the rain", E::IndustryRainy, M::Campaign}}, &main.Industrial},
      {S::LevelSelectionScreenOldArea, "Old Area", {{"Old Area", E::OldArea, M::Campaign}}, &main.OldArea},
      {S::LevelSelectionScreenParkingLot, "Parking Lot", {{"Parking Lot", E::ParkingLot, M::Campaign}}, &main.Season2},
      {S::LevelSelectionScreenCity, "City", {{"City", E::City, M::Campaign}}, &main.city},
      {S::LevelSelectionScreenIsland, "Island", {{"Island", E::Island, M::Campaign}}, &main.Foreset},
      {S::LevelSelectionScreenVillage, "Village", {{"Village", E::Village, M::Campaign}}, &main.village},
      {S::LevelSelectionScreenTown, "Town", {{"Town", E::Town, M::Campaign}}, &main.season3},
      {S::LevelSelectionScreenPort, "Port", {{"Port", E::Port, M::Campaign}}, nullptr},
      {S::LevelSelectionScreenPortNight, "Port at Night", {{"Port at night", E::PortNight, M::Campaign}}, nullptr},
  };
}

void BuildBackdrop(World& world, const EnvironmentCatalog& catalog) {
  const EnvironmentLook* look = catalog.Find(kBackdrop);
  const WorldLayout* layout = look ? catalog.FindLayout(look->layout) : nullptr;
  // Without the look or its layout the menu goes on with no backdrop, and so with no camera from
  // here.
  if (!layout) return;
  EnvironmentSceneBuilder(world, *look, *layout).BuildScenery();

  // The centre stands 2 units above the ground, wherever the terrain puts that, and both the coins
  // and the camera are placed from it.
  const glm::vec3 centre{kOrbitCentre.x, layout->GroundAt(kOrbitCentre.x, kOrbitCentre.z) + 2.0f, kOrbitCentre.z};
  GameObject* pivot = world.Create("BackdropCentre");
  pivot->transform().SetPosition(centre);
  // A ring of gold pickups where the camera looks, as if left for the player to find.
  const Material gold{kGold, 0.22f};
  for (int i = 0; i < 6; ++i) {
    const float angle = glm::radians(60.0f * static_cast<float>(i));
    GameObject* coin = world.Create("Coin", &pivot->transform());
    // Six coins 60 degrees apart on a circle of radius 4, every other one raised by half a unit:
    // coin 1 sits at about {2, 0.5, 3.46} from the centre.
    coin->transform().SetLocalPosition({4.0f * Portable::Cos(angle), 0.5f * static_cast<float>(i % 2), 4.0f * Portable::Sin(angle)});
    auto* spin = coin->AddComponent<RotateCoins>();
    spin->Up = true;
    spin->speed = 120.0f;
    GameObject* disc = world.Create("Disc", &coin->transform());
    disc->transform().SetLocalScale({1.1f, 0.12f, 1.1f});
    // The disc is thin along its own y axis; a quarter turn about x stands it on its edge, so it
    // shows its face from the side. The turn is on the child, leaving the parent free to spin.
    disc->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    disc->AddComponent<MeshRenderer>(MeshLibrary::Cylinder(), gold);
  }

  GameObject* eye = world.Create("MenuCamera");
  // The rise adds to the centre's 2 units, so the eye starts 11 above the ground at the centre and
  // 26 away along z.
  eye->transform().SetPosition(centre + glm::vec3(0.0f, kCameraRise, kCameraDistance));
  Camera* camera = eye->AddComponent<Camera>();
  camera->fieldOfView = 55.0f;
  camera->farClip = 300.0f;
  camera->backdrop = true;
  auto* orbit = eye->AddComponent<RotateCamers>();
  orbit->VehicleModels = pivot;
  orbit->cameraRotateSpeed = kOrbitSpeed;
  // The ring of coins turns a little after the camera as it comes round, within a clamp.
  auto* sway = pivot->AddComponent<RotationAnimation>();
  // The two components refer to each other's objects: the orbit is given the pivot and the sway is
  // given the camera. Both objects must therefore exist before either is set up.
  sway->centerReference = eye;
  sway->rotationPivot = pivot;
  sway->smoothSpeed = 0.6f;
  sway->clampAngleMin = -kRingSway;
  sway->clampAngleMax = kRingSway;
}

// Builds the whole menu scene in one pass. The controllers come before any panel, since MenuScreen
// adds each screen to one and its balance texts to the other.
void BuildMenu(World& world, ProgressCatalog& catalog, const EnvironmentCatalog& places, const ShopCatalog& shop,
               const TeamMatchData& match, const LinkAddresses& links) {
  // First, so a saved "sound off" holds from the menu's first frame, before the options open.
  world.Create("VolumeHandler")->AddComponent<VolumeHandler>();
  BuildBackdrop(world, places);
  // The process's sound pool plays the buttons' clicks; a later copy gives way to the first.
  AddSoundPool(world);

  GameObject* controllers = world.Create("MenuControllers");
  auto* screens = controllers->AddComponent<MenueScreensController_bl>();
  auto* main = controllers->AddComponent<MainMenueController>();
  main->menueStats = &catalog.selection();
  main->playerWallet = &catalog.wallet();
  controllers->AddComponent<MenuBackKey>();

  Canvas* canvas = world.Create("MenuCanvas")->AddComponent<Canvas>();
  // Every screen lays out below the top banner's strip, so no title or button lies under it.
  canvas->safeArea.top = MenuAds::TopBannerHeight(world);
  // Only references, and the struct itself ends with this function: a button's callback must not
  // capture it, but copy what it needs or go through a controller's instance.
  MenuBuild build{world, catalog, canvas->transform(), *main, *screens, shop, links};
  // The only screen that switches itself on again after MenuScreen hides it, so it must be the
  // default one.
  screens->defaultScreen = BuildMainPanel(build);
  BuildModePanel(build);
  // Taken after `main` exists, as the list holds pointers to its members. The same list makes the
  // tiles and the screens they open, which keeps the two in step.
  const std::vector<LevelScreen> levels = LevelScreens(*main);
  BuildEnvironmentPanel(build, levels);
  // A copy, so a missing balance slot can be filled in without changing the list. Port and Port at
  // Night arrive here with none and each get a new entry among the extra diamond texts.
  for (LevelScreen screen : levels) {
    if (!screen.balance) screen.balance = &main->extraDiamondTexts.emplace_back();
    // The snow screen has its own builder, which also takes the match's player names.
    if (screen.type == MenueScreenType::LevelSelectionScreenSnow) BuildSnowLevelPanel(build, screen, match.names);
    else BuildLevelPanel(build, screen);
  }
  BuildWeaponPanel(build);
  BuildOptionsPanel(build);
  BuildShopPanel(build);
  BuildOffersPanel(build);
  // Last in drawing order, after the screens it is shown over. The main panel's Quit button reads
  // this field when tapped, so setting it only now is early enough.
  screens->exitScreen = BuildQuitPanel(build);
}

void BuildSplash(World& world) {
  world.Create("VolumeHandler")->AddComponent<VolumeHandler>();  // the saved sound choice, from the first frame
  GameObject* eye = world.Create("SplashCamera");
  eye->AddComponent<Camera>();
  Canvas* canvas = world.Create("SplashCanvas")->AddComponent<Canvas>();
  // The shade is the parent of both texts and fills the canvas, so the splash camera's view stays
  // behind it.
  UiImage* shade = Panel(canvas->transform(), "Shade", Stretched(), {0.04f, 0.05f, 0.06f, 1});
  UiText* name = Label(shade->transform(), "GameName", At({0.5f, 0.5f}, {0, 40}, {1400, 200}), "SCOPELINE", Text(160.0f));
  name->color = kAccent;
  Label(shade->transform(), "Loading", At({0.5f, 0.5f}, {0, -120}, {1000, 80}), "Loading...", Text(kBodySize))->color = kMuted;
  world.Create("Splash")->AddComponent<SplashScreen>();
}

}  // namespace

// All the data is loaded here, before either scene is registered, so a load that throws leaves
// neither of them behind.
void RegisterMenuScenes(World& world, ProgressCatalog& catalog, const RecordFiles& files) {
  auto places = std::make_shared<const EnvironmentCatalog>(files);
  auto match = std::make_shared<const TeamMatchData>(TeamMatchData::Load(files));
  auto shop = LoadShopCatalog(files, catalog);
  auto links = std::make_shared<const LinkAddresses>(LinkAddresses::Load(files));
  world.RegisterScene("Splash", [](World& w, Scene&) { BuildSplash(w); });
  // The shared pointers are copied into the callback and keep the data alive as long as the scene
  // stays registered. The progress catalog is held by reference alone, so the caller must keep it
  // alive for as long as the menu can be loaded.
  world.RegisterScene(SplashScreen::kMenuScene, [places, shop, match, links, &catalog](World& w, Scene&) {
    BuildMenu(w, catalog, *places, *shop, *match, *links);
  });
}
