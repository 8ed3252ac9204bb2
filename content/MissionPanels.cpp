/*
 * Builds the panels that cover the HUD and stores each one in the GamePlayUIController, which is
 * how they are reached later. The panels start switched off under one active root, together with
 * the short defeat and win messages. Buttons on the pause and lose panels call back into that
 * controller, while those on the win panel call WinGameStats, which sits on the panel itself. The
 * win panel has to be built before the last step of MissionPanels::Add, which gives its
 * WinGameStats the shared loading screen.
 */
#include "content/MissionPanels.h"

#include "ads/GameManagerDemo.h"
#include "content/MissionHud.h"
#include "content/Widgets.h"
#include "mission/GamePlayUIController.h"
#include "mission/WinGameStats.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/kit/KitHooks.h"
#include "platform/ui/Canvas.h"

using namespace Widgets;
using namespace HudStyle;

namespace {
constexpr int kPanelSortOrder = 60;  // over the touch controls and the kit's own menu
const glm::vec2 kCentre{0.5f, 0.5f};

// A full-screen panel that dims the world and takes every tap that reaches it.
GameObject& DimPanel(GameObject& parent, const std::string& name, const glm::vec4& dim = kPanelDim) {
  // The last argument leaves the panel switched off, so its contents can be added before it is
  // first shown.
  return Panel(parent.transform(), name, Stretched(), dim, 0.0f, false)->gameObject();
}

// Titles inside a panel keep the default and appear with it. The defeat and win messages hang
// directly on the active root, so they pass false or they would show from the start.
GameObject& Title(GameObject& parent, const std::string& name, const std::string& text, const glm::vec4& color, float y,
                  bool active = true) {
  UiText* title = Label(parent.transform(), name, At(kCentre, {0, y}, {1400, 130}), text, Text(96.0f, color));
  title->gameObject().SetActive(active);
  return title->gameObject();
}

// An amber button with its caption centred `at` from the middle of `parent`.
UiButton* CaptionButton(GameObject& parent, const std::string& caption, glm::vec2 at, glm::vec2 size = kButtonSize,
                        const glm::vec4& face = kAmber) {
  // The caption is also the object's name, so a new wording renames the object as well.
  return Button(parent.transform(), caption, At(kCentre, at, size), caption, Caption(face));
}

// A video icon at the left of a button that is paid for with a video watched to its end.
void AddVideoIcon(UiButton& button) { Icon(button.transform(), "Video", At({0.0f, 0.5f}, {20, 0}, {64, 64}), UiIcon::Video, kInk); }

void AddPausePanel(World& world, GameObject& root, GamePlayUIController& hud) {
  GameObject& panel = DimPanel(root, "PausePanel");
  Title(panel, "Title", "PAUSED", glm::vec4(1.0f), 280);
  GamePlayUIController* ui = &hud;
  CaptionButton(panel, "Resume", {0, 90})->onClick.AddListener([ui] { ui->ShowPausePanel(false); });
  CaptionButton(panel, "Restart", {0, -50})->onClick.AddListener([ui] { ui->RestartMission(); });
  CaptionButton(panel, "Home", {0, -190})->onClick.AddListener([ui] { ui->Home(); });
  // The extra button needs both a Device system and a development build; without a Device it is
  // left out. It takes the next step of 140 below "Home", from -190 to -330.
  const Device* device = world.system<Device>();
  if (device && device->isDevelopmentBuild()) {
    World* w = &world;
    CaptionButton(panel, "Give All Weapons", {0, -330}, kButtonSize, kGrey)->onClick.AddListener([w] {
      // The hooks are fetched at the tap, so whatever is set in them by then is what runs.
      KitHooks::Of(*w).giveAllWeapons();
    });
  }
  hud.pausePanel = &panel;
}

// The lose panel's ways out: again, home, or past this level for a video watched to its end.
// The skip goes through the mission's own GameManagerDemo, which shows no banners here.
void AddLosePanel(GameObject& root, GamePlayUIController& hud) {
  // Placed beside the lose panel, not in it, so it can be shown at the moment of death while the
  // panel is still off.
  hud.defeatMessage = &Title(root, "DefeatMessage", "YOU ARE DOWN", kLoss, 160, false);
  GameObject& panel = DimPanel(root, "LoosePanel");
  Title(panel, "Title", "MISSION FAILED", kLoss, 220);
  GamePlayUIController* ui = &hud;
  CaptionButton(panel, "Restart", {-260, -60})->onClick.AddListener([ui] { ui->RestartMission(); });
  CaptionButton(panel, "Home", {260, -60})->onClick.AddListener([ui] { ui->Home(); });
  // Added to the root because the lose panel is switched off until the mission fails.
  auto* demo = root.AddComponent<GameManagerDemo>();
  demo->showBannersWhenStarted = false;
  // The tap only asks for the skip through SkipLevel; the level is passed when this event arrives.
  // Time can go by in between, so both handlers hold a Ref and do nothing if their target is gone.
  demo->onLevelSkipped.AddListener([hudRef = Ref<GamePlayUIController>(ui)] {
    if (GamePlayUIController* live = hudRef.get()) live->PassLevelWithoutReward();
  });
  UiButton* skip = CaptionButton(panel, "Skip level", {0, -210}, {560, 110}, kWin);
  skip->onClick.AddListener([demoRef = Ref<GameManagerDemo>(demo)] {
    if (GameManagerDemo* live = demoRef.get()) live->SkipLevel();
  });
  AddVideoIcon(*skip);
  hud.loosePanel = &panel;
}

// One line of the results: a caption on the left, an icon and a figure on the right.
UiText* ResultRow(GameObject& parent, const std::string& name, const std::string& caption, UiIcon icon, float y) {
  Transform& row = Box(parent.transform(), name, At(kCentre, {0, y}, {900, 80}))->transform();
  Label(row, "Caption", At({0.0f, 0.5f}, {0, 0}, {560, 80}), caption, Text(48.0f, glm::vec4(0.85f, 0.88f, 0.9f, 1.0f), UiTextAlign::Left));
  Icon(row, "Icon", At({1.0f, 0.5f}, {-250, 0}, {64, 64}), icon);
  // Only the figure is returned, since the caption and the icon stay as they are. It reads "0"
  // until the results write to it.
  return Label(row, "Figure", At({1.0f, 0.5f}, {0, 0}, {230, 80}), "0", Text(56.0f, kWin, UiTextAlign::Right));
}

void AddRateUs(GameObject& panel, WinGameStats& stats) {
  UiImage* face = Panel(panel.transform(), "RateUsPanel", At({1.0f, 0.5f}, {-40, 0}, {380, 330}), kCard, 20.0f, false);
  GameObject& card = face->gameObject();
  TextLook question = Text(38.0f);
  question.wrap = true;
  Label(card.transform(), "Question", At({0.5f, 1.0f}, {0, -30}, {340, 110}), "Enjoying the game?\nRate us!", question);
  WinGameStats* s = &stats;
  Button(card.transform(), "Rate Us", At({0.5f, 0.0f}, {0, 140}, {300, 100}), "Rate Us", Caption())->onClick.AddListener([s] {
    // The address is read from the stats at the tap, so a value set after this card was built is
    // the one opened.
    s->OpenLink(s->rateUsLink);
  });
  GameObject* cardObject = &card;
  Button(card.transform(), "Later", At({0.5f, 0.0f}, {0, 24}, {300, 100}), "Later", Caption(kGrey))->onClick.AddListener([cardObject] {
    // Hides the card and nothing more: the choice is not stored here.
    cardObject->SetActive(false);
  });
  stats.rateUsPanel = &card;
}

void AddResults(World& world, GameObject& panel, const MissionHudParts& parts, WinGameStats& stats) {
  stats.menueStats = parts.selection;
  stats.playerWallet = parts.wallet;
  stats.rateUsLink = MissionHud::kRateUsLink;
  stats.missionRewardTxt = ResultRow(panel, "MissionReward", "MISSION REWARD", UiIcon::Coin, 200);
  stats.specialRewardTxt = ResultRow(panel, "SpecialReward", "GOLD", UiIcon::Star, 110);
  // Both total rows sit in one box that is switched off, so a single switch reveals them together,
  // after the two reward rows that show with the panel.
  GameObject* totals = &Box(panel.transform(), "Totals", Stretched(), false)->gameObject();
  stats.totalCashRewardTxt = ResultRow(*totals, "TotalCash", "TOTAL COINS", UiIcon::Coin, 0);
  stats.totalGoldTxt = ResultRow(*totals, "TotalGold", "TOTAL GOLD", UiIcon::Star, -90);
  stats.totalRewardRewardOb = totals;
  auto* tick = panel.AddComponent<AudioSource>();
  // Without an AudioSystem the source is still added, just with no clip, so counterSound is set in
  // either case. The clip loops, so whoever plays it also has to stop it.
  if (const AudioSystem* audio = world.system<AudioSystem>()) tick->clip = audio->bank().Get("countdown_tick");
  tick->loop = true;
  stats.counterSound = tick;

  // A box of its own for the three ways out, also switched off, which lets them be held back until
  // the results are ready to be left.
  GameObject* buttons = &Box(panel.transform(), "Buttons", Stretched(), false)->gameObject();
  WinGameStats* s = &stats;
  CaptionButton(*buttons, "Next Mission", {0, -230})->onClick.AddListener([s] { s->NextMission(); });
  CaptionButton(*buttons, "Restart", {-500, -230})->onClick.AddListener([s] { s->RestartMission(); });
  CaptionButton(*buttons, "Home", {500, -230})->onClick.AddListener([s] { s->Home(); });
  stats.buttonsPanel = buttons;

  UiButton* doubled = CaptionButton(panel, "Double Reward", {0, -370}, {560, 110}, kWin);
  doubled->onClick.AddListener([s] { s->DoubleReward(); });
  AddVideoIcon(*doubled);
  // Kept outside the "Buttons" box and hidden by itself, so the offer can appear or stay away
  // without touching the other three buttons.
  doubled->gameObject().SetActive(false);
  stats.doubleRewardPanel = &doubled->gameObject();
  AddRateUs(panel, stats);
}

void AddWinPanel(World& world, GameObject& root, GamePlayUIController& hud, const MissionHudParts& parts) {
  // A message on the root with the same words as the panel's title, so the win can be announced
  // before the panel opens.
  hud.winMessage = &Title(root, "WinMessage", "MISSION COMPLETE", kWin, 160, false);
  GameObject& panel = DimPanel(root, "WinGamePanel");
  Title(panel, "Title", "MISSION COMPLETE", kWin, 360);
  // Built with its panel switched off: the results start when the panel first shows.
  auto* stats = panel.AddComponent<WinGameStats>();
  AddResults(world, panel, parts, *stats);
  hud.winGamePanel = &panel;
}

GameObject& AddLoadingScreen(GameObject& root) {
  // An alpha of 1 replaces the usual dimming, so the world does not show through while loading.
  GameObject& loading = DimPanel(root, "LoadingScreen", glm::vec4(0.03f, 0.04f, 0.05f, 1.0f));
  Title(loading, "Title", "LOADING...", glm::vec4(1.0f), 0);
  return loading;
}
}  // namespace

void MissionPanels::Add(World& world, GamePlayUIController& hud, const MissionHudParts& parts) {
  GameObject* root = world.Create("HudPanels");
  root->AddComponent<Canvas>()->sortOrder = kPanelSortOrder;
  AddPausePanel(world, *root, hud);
  AddLosePanel(*root, hud);
  AddWinPanel(world, *root, hud, parts);
  GameObject& loading = AddLoadingScreen(*root);
  hud.loadingScreen = &loading;
  // The results can leave the mission too, so they share the HUD's loading screen instead of
  // having a second one. This line reads winGamePanel, which AddWinPanel sets; it must stay after
  // that call.
  if (auto* stats = hud.winGamePanel.get()->GetComponent<WinGameStats>()) stats->loadingScreen = &loading;
}
