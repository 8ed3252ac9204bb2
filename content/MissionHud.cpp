/*
 * Builds the HUD canvas for one player and connects it to the events that end a mission.
 * MissionHud::Add makes the GamePlayUIController first, because the helpers' results, the panels
 * and the event handlers all hang on it. The health bar, kits, weapon texts, crosshair, reload
 * ring and banners go under one fading group, while MissionPanels puts its panels on a canvas of
 * their own. After that the player's death leads to MissionFailed, and the wave controller's level
 * end leads to the win panel.
 */
#include "content/MissionHud.h"

#include "behaviours/MouseLock.h"
#include "content/MissionPanels.h"
#include "content/Widgets.h"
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

using namespace Widgets;
using namespace HudStyle;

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

// Picks the camera with the lowest depth, switched off ones included, since the player may not be
// active yet. With depths 0 and 1 it returns the one at 0; on a tie the strict comparison keeps
// the first found, as the stable sort in CamerasByDepth does, so the crosshair and the wave
// controller agree on the camera. Null when the player has no camera.
Camera* WorldCamera(const GameObject& player) {
  Camera* first = nullptr;
  for (Camera* camera : player.GetComponentsInChildren<Camera>(true))
    if (!first || camera->depth < first->depth) first = camera;
  return first;
}

UiImage* AddHealthBar(Transform& hud) {
  UiImage* frame = Panel(hud, "HealthBar", At(kTopLeft, {40, -40}, {520, 54}), glm::vec4(0.0f, 0.0f, 0.0f, 0.55f), 10.0f);
  frame->receivesTaps = false;
  Icon(frame->transform(), "Heart", At({0.0f, 0.5f}, {8, 0}, {40, 40}), UiIcon::Heart, kLoss);
  // The anchors stretch the fill over the frame and the negative size shrinks it: 520 - 72 = 448
  // wide and 54 - 18 = 36 high. Held by its left edge at 56, it ends at 504, which leaves 16 of
  // the frame on the right.
  const Place fill{glm::vec2(0.0f), glm::vec2(1.0f), {0.0f, 0.5f}, {56, 0}, {-72, -18}};
  return Bar(frame->transform(), "Fill", fill, glm::vec4(0.35f, 0.85f, 0.32f, 1.0f), UiImage::FillMethod::Horizontal);
}

void AddMedicalKits(Transform& hud, PlayerController* player) {
  UiButton* button = IconButton(hud, "MedicalKit", At(kTopLeft, {40, -118}, {130, 130}), UiIcon::Plus);
  // This lookup runs before the cooldown image is added below, so it cannot pick that one by
  // mistake.
  button->gameObject().GetComponentInChildren<UiImage>()->color = glm::vec4(0.75f, 0.12f, 0.10f, 0.85f);
  UiImage* fill = Bar(button->transform(), "Cooldown", Stretched(), glm::vec4(0.0f, 0.0f, 0.0f, 0.6f), UiImage::FillMethod::Radial360,
                      UiIcon::Circle);
  fill->gameObject().SetActive(false);
  UiText* count = Label(button->transform(), "Count", At({1.0f, 0.0f}, {10, -6}, {60, 50}), "0", Text(40.0f));
  // The key and the pad button come from MedicationController's own constants, so a change there
  // reaches the button too.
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

void AddWeaponInfo(GameObject& hud, InputReader* input) {
  auto* info = hud.AddComponent<WeaponInfoText>();
  info->input = input;
  Transform& at = hud.transform();
  info->ammoText = Label(at, "Ammo", At(kTopRight, {-40, -160}, {380, 64}), "", Text(54.0f, glm::vec4(1.0f), UiTextAlign::Right));
  info->grenadeText = Label(at, "Grenades", At(kTopRight, {-40, -228}, {90, 48}), "0", Text(40.0f, glm::vec4(1.0f), UiTextAlign::Right));
  Icon(at, "GrenadeIcon", At(kTopRight, {-140, -228}, {48, 48}), UiIcon::Grenade);
  UiText* notice = Label(at, "WeaponName", At(kBottom, {0, 270}, {700, 70}), "", Text(50.0f, kWin));
  // The weapon name starts hidden; WeaponInfoText holds the reference through which it can be
  // shown.
  notice->gameObject().SetActive(false);
  info->weaponNameText = notice;
}

CrossHairController* AddCrosshair(World& world, GameObject& hud, Camera* camera) {
  GameObject* root = world.Create("Crosshair", &hud.transform());
  root->AddComponent<UiBox>()->Fill();
  auto* cross = root->AddComponent<CrossHairController>();
  cross->mainCamera = camera;
  UiBox* reticle = Box(root->transform(), "Reticle", At(kCentre, {0, 0}, {64, 64}));
  // Four ticks pinned to the reticle's edges, so its size opens and closes the cross.
  const glm::vec2 anchors[] = {{0.5f, 1.0f}, {0.5f, 0.0f}, {0.0f, 0.5f}, {1.0f, 0.5f}};
  const glm::vec2 sizes[] = {{4, 20}, {4, 20}, {20, 4}, {20, 4}};
  for (int i = 0; i < 4; ++i) {
    // The pivot is the opposite of the anchor, so each tick touches the reticle with its inner end
    // and points outwards. The top tick has anchor (0.5, 1) and pivot (0.5, 0): with the reticle
    // 64 high it reaches from 32 to 52 above the centre. Resizing the reticle moves the ticks
    // without changing their length.
    const Place place{anchors[i], anchors[i], glm::vec2(1.0f) - anchors[i], {0, 0}, sizes[i]};
    UiImage* tick = Panel(reticle->transform(), "Tick", place, glm::vec4(1.0f));
    tick->receivesTaps = false;
    cross->crossHairComponent.push_back(tick->gameObject().GetComponent<UiBox>());
    cross->crossHairImgComponents.push_back(tick);
  }
  UiImage* dot = Icon(root->transform(), "CentreDot", At(kCentre, {0, 0}, {8, 8}), UiIcon::Circle);
  // The dot joins the image list but not the box list, which leaves five images and four boxes. It
  // is a child of the root, not of the reticle, so it stays in the middle when the reticle changes
  // size.
  cross->crossHairImgComponents.push_back(dot);
  cross->centredDot = dot->gameObject().GetComponent<UiBox>();
  UiImage* marker = Icon(root->transform(), "HitMarker", At(kCentre, {0, 0}, {44, 44}), UiIcon::Cross, glm::vec4(1.0f, 1.0f, 1.0f, 0.95f));
  // Hidden by a zero alpha while its object stays active, unlike the reload ring, which is
  // switched off.
  marker->gameObject().AddComponent<CanvasGroup>()->alpha = 0.0f;
  cross->exapandableRoot = reticle;
  cross->hitMarker = marker->gameObject().GetComponent<UiBox>();
  cross->defaultColor = glm::vec4(1.0f);
  cross->fleshColor = kLoss;
  return cross;
}

UiImage* AddReloadRing(Transform& hud) {
  UiImage* image = Bar(hud, "Reload", At(kCentre, {0, 0}, {120, 120}), glm::vec4(kAmber.r, kAmber.g, kAmber.b, 0.9f),
                       UiImage::FillMethod::Radial360, UiIcon::Ring);
  image->gameObject().SetActive(false);
  return image;
}

void AddKillBanners(World& world, GameObject& hud) {
  GameObject* holder = world.Create("KillBanners", &hud.transform());
  holder->AddComponent<UiBox>(kCentre, kCentre, kCentre, glm::vec2(0, 190), glm::vec2(480, 70));
  auto* controller = holder->AddComponent<KillEffectController>();
  // The banners share one place in the holder and start switched off. Their index sets the side
  // they move to: 0 and 2 go to -60, 1 goes to +60.
  for (int i = 0; i < kKillBanners; ++i) {
    UiImage* back = Panel(holder->transform(), "KillBanner " + std::to_string(i), At(kCentre, {0, 0}, {480, 70}),
                          glm::vec4(0.0f, 0.0f, 0.0f, 0.5f), 12.0f, false);
    back->receivesTaps = false;
    Label(back->transform(), "Label", Stretched(), "ENEMY DOWN", Text(46.0f, kWin));
    GameObject& box = back->gameObject();
    box.AddComponent<CanvasGroup>()->blocksTaps = false;
    auto* banner = box.AddComponent<KillEffect>();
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
  // The message is looked up when the player dies, not when this handler is added, so a message
  // that is gone by then is skipped and the mission still fails.
  player.onDeath.AddListener([ui] {
    if (GameObject* message = ui->defeatMessage.get()) message->SetActive(true);
    ui->DoFadeInHud(kHudFadeAtTheEnd);  // the HUD goes as the player does
    ui->MissionFailed();
  });
}
}  // namespace

GamePlayUIController* MissionHud::Add(World& world, GameObject& player, const MissionHudParts& parts) {
  // Without a PlayerController the HUD is still built, but BindPlayer is skipped and no death
  // handler is added here.
  PlayerController* controller = player.GetComponent<PlayerController>();
  InputReader* input = player.GetComponent<InputReader>();
  // The HUD's own pause panel replaces the kit's: one Esc, one panel.
  if (InGameMenu* kitMenu = player.GetComponentInChildren<InGameMenu>(true)) kitMenu->usePauseInput = false;

  GameObject* root = world.Create("GameplayHud");
  root->AddComponent<Canvas>()->sortOrder = kHudSortOrder;
  auto* ui = root->AddComponent<GamePlayUIController>();
  ui->playerInput = input;
  ui->menueStats = parts.selection;

  // Parent of all that is seen during play, so one CanvasGroup can fade it as a whole. The panels
  // are not under it and keep their own opacity when it fades.
  GameObject* hud = world.Create("MainGameplyHud", &root->transform());
  hud->AddComponent<UiBox>()->Fill();
  auto* group = hud->AddComponent<CanvasGroup>();
  group->blocksTaps = false;
  ui->mainGameplyHud = group;
  ui->healthBarImage = AddHealthBar(hud->transform());
  AddMedicalKits(hud->transform(), controller);
  AddWeaponInfo(*hud, input);
  AddCrosshair(world, *hud, WorldCamera(player));
  ui->reloadPng = AddReloadRing(hud->transform());
  AddKillBanners(world, *hud);
  UiButton* pause = IconButton(hud->transform(), "Pause", At(kTopRight, {-40, -30}, {110, 110}), UiIcon::Pause);
  pause->onClick.AddListener([ui] { ui->ShowPausePanel(true); });
  // Two small toggles (bullet camera, aim assist) are added here by the scene that wants them.
  Box(hud->transform(), kAidToggles, At(kTopRight, {-170, -30}, {240, 110}));

  // Fills the controller's panel fields, among them the defeat message that the death handler
  // reads. A new panel belongs there, not under the fading group.
  MissionPanels::Add(world, *ui, parts);
  auto* lock = root->AddComponent<MouseLock>();
  lock->look = input;
  // Asked again on each call, so it follows the panels as they open and close. The HUD is held by
  // a Ref and the match is read from its static instance; a missing one counts as not shown, which
  // makes a mission without a team match depend on the HUD alone.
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
