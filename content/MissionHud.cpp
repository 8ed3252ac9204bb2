#include "content/MissionHud.h"

#include "content/HudWidgets.h"
#include "behaviours/MouseLock.h"
#include "content/MissionPanels.h"
#include "mission/CrossHairController.h"
#include "mission/EnemyWaveController.h"
#include "mission/GamePlayUIController.h"
#include "mission/KillEffect.h"
#include "mission/KillEffectController.h"
#include "mission/MedicationController.h"
#include "mission/WeaponInfoText.h"
#include "platform/engine/Engine.h"
#include "platform/kit/Kit.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "teammatch/MultiplayerUI.h"

using namespace HudWidgets;

namespace {
constexpr int kHudSortOrder = 8;        // over the scope picture, under the touch controls
constexpr int kKillBanners = 3;
constexpr float kMedicHeal = 40.0f;     // hit points per medical kit
constexpr int kBaseMedics = 2;          // kits every mission starts with
constexpr float kHudFadeAtTheEnd = 2.0f;  // speed of the fade at a level's end: half a second to nothing

const glm::vec2 kTopLeft{0.0f, 1.0f};
const glm::vec2 kTopRight{1.0f, 1.0f};
const glm::vec2 kCentre{0.5f, 0.5f};
const glm::vec2 kBottom{0.5f, 0.0f};

Camera* WorldCamera(const GameObject& player) {
  Camera* first = nullptr;
  for (Camera* camera : player.GetComponentsInChildren<Camera>(true))
    if (!first || camera->depth < first->depth) first = camera;
  return first;
}

UiImage* AddHealthBar(World& world, GameObject& hud) {
  UiBox* frame = Box(world, hud, "HealthBar", kTopLeft, {40, -40}, {520, 54});
  Picture(*frame, glm::vec4(0.0f, 0.0f, 0.0f, 0.55f))->cornerRadius = 10.0f;
  UiBox* heart = Box(world, frame->gameObject(), "Heart", {0.0f, 0.5f}, {8, 0}, {40, 40});
  Picture(*heart, kLoss, UiIcon::Heart);
  GameObject* fillObject = world.Create("Fill", &frame->transform());
  fillObject->AddComponent<UiBox>(glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f, 0.5f), glm::vec2(56, 0), glm::vec2(-72, -18));
  UiImage* fill = Picture(*fillObject->GetComponent<UiBox>(), glm::vec4(0.35f, 0.85f, 0.32f, 1.0f));
  fill->fillMethod = UiImage::FillMethod::Horizontal;
  return fill;
}

void AddMedicalKits(World& world, GameObject& hud, PlayerController* player) {
  UiButton* button = IconButton(world, hud, "MedicalKit", UiIcon::Plus, kTopLeft, {40, -118}, 130);
  button->gameObject().GetComponentInChildren<UiImage>()->color = glm::vec4(0.75f, 0.12f, 0.10f, 0.85f);
  UiBox* filler = Filled(world, button->gameObject(), "Cooldown", false);
  UiImage* fill = Picture(*filler, glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), UiIcon::Circle);
  fill->fillMethod = UiImage::FillMethod::Radial360;
  UiBox* countBox = Box(world, button->gameObject(), "Count", {1.0f, 0.0f}, {10, -6}, {60, 50});
  UiText* count = Label(*countBox, "0", 40.0f);
  button->shortcutKey = MedicationController::kShortcutKey;
  button->shortcutPad = MedicationController::kShortcutPad;
  auto* medic = button->gameObject().AddComponent<MedicationController>();
  medic->fpsPlayer = player;
  medic->fillerImage = fill;
  medic->totalMedics = count;
  medic->currentMedics = kBaseMedics;
  medic->healthGain = kMedicHeal;
  medic->imageComponent = button->gameObject().GetComponent<UiImage>();
}

void AddWeaponInfo(World& world, GameObject& hud, InputReader* input) {
  auto* info = hud.AddComponent<WeaponInfoText>();
  info->input = input;
  UiBox* ammo = Box(world, hud, "Ammo", kTopRight, {-40, -160}, {380, 64});
  info->ammoText = Label(*ammo, "", 54.0f, glm::vec4(1.0f), UiTextAlign::Right);
  UiBox* grenades = Box(world, hud, "Grenades", kTopRight, {-40, -228}, {90, 48});
  info->grenadeText = Label(*grenades, "0", 40.0f, glm::vec4(1.0f), UiTextAlign::Right);
  UiBox* icon = Box(world, hud, "GrenadeIcon", kTopRight, {-140, -228}, {48, 48});
  Picture(*icon, glm::vec4(1.0f), UiIcon::Grenade);
  UiBox* notice = Box(world, hud, "WeaponName", kBottom, {0, 270}, {700, 70}, false);
  info->weaponNameText = Label(*notice, "", 50.0f, kWin);
}

CrossHairController* AddCrosshair(World& world, GameObject& hud, Camera* camera) {
  GameObject* root = world.Create("Crosshair", &hud.transform());
  root->AddComponent<UiBox>()->Fill();
  auto* cross = root->AddComponent<CrossHairController>();
  cross->mainCamera = camera;
  UiBox* reticle = Box(world, *root, "Reticle", kCentre, {0, 0}, {64, 64});
  // Four ticks pinned to the reticle's edges, so its size opens and closes the cross.
  const glm::vec2 anchors[] = {{0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
  const glm::vec2 sizes[] = {{4, 20}, {4, 20}, {20, 4}, {20, 4}};
  for (int i = 0; i < 4; ++i) {
    UiBox* tick = Box(world, reticle->gameObject(), "Tick", anchors[i], {0, 0}, sizes[i]);
    tick->pivot = glm::vec2(1.0f) - anchors[i];
    cross->crossHairComponent.push_back(tick);
    cross->crossHairImgComponents.push_back(Picture(*tick, glm::vec4(1.0f)));
  }
  UiBox* dot = Box(world, *root, "CentreDot", kCentre, {0, 0}, {8, 8});
  cross->crossHairImgComponents.push_back(Picture(*dot, glm::vec4(1.0f), UiIcon::Circle));
  cross->centredDot = dot;
  UiBox* marker = Box(world, *root, "HitMarker", kCentre, {0, 0}, {44, 44});
  Picture(*marker, glm::vec4(1.0f, 1.0f, 1.0f, 0.95f), UiIcon::Cross);
  marker->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
  cross->exapandableRoot = reticle;
  cross->hitMarker = marker;
  cross->defaultColor = glm::vec4(1.0f);
  cross->fleshColor = kLoss;
  return cross;
}

UiImage* AddReloadRing(World& world, GameObject& hud) {
  UiBox* ring = Box(world, hud, "Reload", kCentre, {0, 0}, {120, 120}, false);
  UiImage* image = Picture(*ring, glm::vec4(kAmber.r, kAmber.g, kAmber.b, 0.9f), UiIcon::Ring);
  image->fillMethod = UiImage::FillMethod::Radial360;
  return image;
}

void AddKillBanners(World& world, GameObject& hud) {
  GameObject* holder = world.Create("KillBanners", &hud.transform());
  holder->AddComponent<UiBox>(kCentre, kCentre, kCentre, glm::vec2(0, 190), glm::vec2(480, 70));
  auto* controller = holder->AddComponent<KillEffectController>();
  for (int i = 0; i < kKillBanners; ++i) {
    UiBox* box = Box(world, *holder, "KillBanner " + std::to_string(i), kCentre, {0, 0}, {480, 70}, false);
    Picture(*box, glm::vec4(0.0f, 0.0f, 0.0f, 0.5f))->cornerRadius = 12.0f;
    UiBox* text = Filled(world, box->gameObject(), "Label");
    Label(*text, "ENEMY DOWN", 46.0f, kWin);
    box->gameObject().AddComponent<CanvasGroup>()->blocksTaps = false;
    auto* banner = box->gameObject().AddComponent<KillEffect>();
    // Alternate sides, so two banners of a quick double kill part instead of stacking.
    banner->displacementPosition = glm::vec3(i % 2 == 0 ? -60.0f : 60.0f, 90.0f, 0.0f);
    controller->killEffectsBody.push_back(banner);
  }
}

void BindPlayer(GamePlayUIController& hud, PlayerController& player, bool loseOnDeath) {
  GamePlayUIController* ui = &hud;
  // The HUD stays up through a scope too: it draws over the scope's black mask, where it is
  // easiest to read.
  if (!loseOnDeath) return;
  player.onDeath.AddListener([ui] {
    if (GameObject* message = ui->defeatMessage.get()) message->SetActive(true);
    ui->DoFadeInHud(kHudFadeAtTheEnd);  // the HUD goes as the player does
    ui->MissionFailed();
  });
}
}  // namespace

GamePlayUIController* MissionHud::Add(World& world, GameObject& player, const MissionHudParts& parts) {
  PlayerController* controller = player.GetComponent<PlayerController>();
  InputReader* input = player.GetComponent<InputReader>();
  // The HUD's own pause panel replaces the kit's: one Esc, one panel.
  if (InGameMenu* kitMenu = player.GetComponentInChildren<InGameMenu>(true)) kitMenu->usePauseInput = false;

  GameObject* root = world.Create("GameplayHud");
  root->AddComponent<Canvas>()->sortOrder = kHudSortOrder;
  auto* ui = root->AddComponent<GamePlayUIController>();
  ui->playerInput = input;
  ui->menueStats = parts.selection;

  GameObject* hud = world.Create("MainGameplyHud", &root->transform());
  hud->AddComponent<UiBox>()->Fill();
  auto* group = hud->AddComponent<CanvasGroup>();
  group->blocksTaps = false;
  ui->mainGameplyHud = group;
  ui->healthBarImage = AddHealthBar(world, *hud);
  AddMedicalKits(world, *hud, controller);
  AddWeaponInfo(world, *hud, input);
  AddCrosshair(world, *hud, WorldCamera(player));
  ui->reloadPng = AddReloadRing(world, *hud);
  AddKillBanners(world, *hud);
  UiButton* pause = IconButton(world, *hud, "Pause", UiIcon::Pause, kTopRight, {-40, -30}, 110);
  pause->onClick.AddListener([ui] { ui->ShowPausePanel(true); });
  // Two small toggles (bullet camera, aim assist) are added here by the scene that wants them.
  Box(world, *hud, kAidToggles, kTopRight, {-170, -30}, {240, 110});

  MissionPanels::Add(world, *ui, parts);
  auto* lock = root->AddComponent<MouseLock>();
  lock->look = input;
  lock->pointerWanted = [ui = Ref<GamePlayUIController>(ui)] {
    const GamePlayUIController* hud = ui.get();
    const MultiplayerUI* match = MultiplayerUI::instance;
    return (hud && hud->panelShown()) || (match && match->resultShown());
  };
  if (controller) BindPlayer(*ui, *controller, parts.loseOnDeath);
  if (parts.waves) {
    // The level-end flight to the last body plays without the HUD; the results follow it.
    parts.waves->onLevelEndStart.AddListener([ui] { ui->DoFadeInHud(kHudFadeAtTheEnd); });
    parts.waves->onLevelEnd.AddListener([ui] { ui->ShowWinGamePanel(); });
  }
  return ui;
}
