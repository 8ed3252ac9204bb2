#include "content/MissionPanels.h"

#include "ads/GameManagerDemo.h"
#include "content/HudWidgets.h"
#include "content/MissionHud.h"
#include "mission/GamePlayUIController.h"
#include "mission/WinGameStats.h"
#include "platform/audio/Audio.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/kit/KitHooks.h"
#include "platform/ui/Canvas.h"

using namespace HudWidgets;

namespace {
constexpr int kPanelSortOrder = 60;  // over the touch controls and the kit's own menu
const glm::vec2 kCentre{0.5f, 0.5f};

// A full-screen panel that dims the world and takes every tap that reaches it.
GameObject& Panel(World& world, GameObject& parent, const std::string& name, const glm::vec4& dim = kPanelDim) {
  UiBox* box = Filled(world, parent, name, false);
  Picture(*box, dim, UiIcon::None, true);
  return box->gameObject();
}

GameObject& Title(World& world, GameObject& parent, const std::string& name, const std::string& text, const glm::vec4& color,
                  float y, bool active = true) {
  UiBox* box = Box(world, parent, name, kCentre, {0, y}, {1400, 130}, active);
  Label(*box, text, 96.0f, color);
  return box->gameObject();
}

void AddPausePanel(World& world, GameObject& root, GamePlayUIController& hud) {
  GameObject& panel = Panel(world, root, "PausePanel");
  Title(world, panel, "Title", "PAUSED", glm::vec4(1.0f), 280);
  GamePlayUIController* ui = &hud;
  CaptionButton(world, panel, "Resume", kCentre, {0, 90})->onClick.AddListener([ui] { ui->ShowPausePanel(false); });
  CaptionButton(world, panel, "Restart", kCentre, {0, -50})->onClick.AddListener([ui] { ui->RestartMission(); });
  CaptionButton(world, panel, "Home", kCentre, {0, -190})->onClick.AddListener([ui] { ui->Home(); });
  const Device* device = world.system<Device>();
  if (device && device->isDevelopmentBuild()) {
    World* w = &world;
    CaptionButton(world, panel, "Give All Weapons", kCentre, {0, -330}, {460, 110}, glm::vec4(0.5f, 0.5f, 0.55f, 1.0f))
        ->onClick.AddListener([w] { KitHooks::Of(*w).giveAllWeapons(); });
  }
  hud.pausePanel = &panel;
}

// The lose panel's ways out: again, home, or past this level for a video watched to its end.
// The skip goes through the mission's own GameManagerDemo, which shows no banners here.
void AddLosePanel(World& world, GameObject& root, GamePlayUIController& hud) {
  hud.defeatMessage = &Title(world, root, "DefeatMessage", "YOU ARE DOWN", kLoss, 160, false);
  GameObject& panel = Panel(world, root, "LoosePanel");
  Title(world, panel, "Title", "MISSION FAILED", kLoss, 220);
  GamePlayUIController* ui = &hud;
  CaptionButton(world, panel, "Restart", kCentre, {-260, -60})->onClick.AddListener([ui] { ui->RestartMission(); });
  CaptionButton(world, panel, "Home", kCentre, {260, -60})->onClick.AddListener([ui] { ui->Home(); });
  auto* demo = root.AddComponent<GameManagerDemo>();
  demo->showBannersWhenStarted = false;
  demo->onLevelSkipped.AddListener([hudRef = Ref<GamePlayUIController>(ui)] {
    if (GamePlayUIController* live = hudRef.get()) live->PassLevelWithoutReward();
  });
  UiButton* skip = CaptionButton(world, panel, "Skip level", kCentre, {0, -210}, {560, 110}, kWin);
  skip->onClick.AddListener([demoRef = Ref<GameManagerDemo>(demo)] {
    if (GameManagerDemo* live = demoRef.get()) live->SkipLevel();
  });
  UiBox* video = Box(world, skip->gameObject(), "Video", {0.0f, 0.5f}, {20, 0}, {64, 64});
  Picture(*video, kInk, UiIcon::Video);
  hud.loosePanel = &panel;
}

// One line of the results: a caption on the left, an icon and a figure on the right.
UiText* ResultRow(World& world, GameObject& parent, const std::string& name, const std::string& caption, UiIcon icon, float y) {
  UiBox* row = Box(world, parent, name, kCentre, {0, y}, {900, 80});
  UiBox* left = Box(world, row->gameObject(), "Caption", {0.0f, 0.5f}, {0, 0}, {560, 80});
  Label(*left, caption, 48.0f, glm::vec4(0.85f, 0.88f, 0.9f, 1.0f), UiTextAlign::Left);
  UiBox* art = Box(world, row->gameObject(), "Icon", {1.0f, 0.5f}, {-250, 0}, {64, 64});
  Picture(*art, glm::vec4(1.0f), icon);
  UiBox* figure = Box(world, row->gameObject(), "Figure", {1.0f, 0.5f}, {0, 0}, {230, 80});
  return Label(*figure, "0", 56.0f, kWin, UiTextAlign::Right);
}

void AddRateUs(World& world, GameObject& panel, WinGameStats& stats) {
  UiBox* card = Box(world, panel, "RateUsPanel", {1.0f, 0.5f}, {-40, 0}, {380, 330}, false);
  Picture(*card, kCard, UiIcon::None, true)->cornerRadius = 20.0f;
  UiBox* text = Box(world, card->gameObject(), "Question", {0.5f, 1.0f}, {0, -30}, {340, 110});
  UiText* question = Label(*text, "Enjoying the game?\nRate us!", 38.0f);
  question->wrap = true;
  WinGameStats* s = &stats;
  CaptionButton(world, card->gameObject(), "Rate Us", {0.5f, 0.0f}, {0, 140}, {300, 100})->onClick.AddListener([s] {
    s->OpenLink(s->rateUsLink);
  });
  GameObject* cardObject = &card->gameObject();
  CaptionButton(world, card->gameObject(), "Later", {0.5f, 0.0f}, {0, 24}, {300, 100}, glm::vec4(0.5f, 0.5f, 0.55f, 1.0f))
      ->onClick.AddListener([cardObject] { cardObject->SetActive(false); });
  stats.rateUsPanel = &card->gameObject();
}

void AddResults(World& world, GameObject& panel, const MissionHudParts& parts, WinGameStats& stats) {
  stats.menueStats = parts.selection;
  stats.playerWallet = parts.wallet;
  stats.rateUsLink = MissionHud::kRateUsLink;
  stats.missionRewardTxt = ResultRow(world, panel, "MissionReward", "MISSION REWARD", UiIcon::Coin, 200);
  stats.specialRewardTxt = ResultRow(world, panel, "SpecialReward", "GOLD", UiIcon::Star, 110);
  GameObject* totals = world.Create("Totals", &panel.transform(), false);
  totals->AddComponent<UiBox>()->Fill();
  stats.totalCashRewardTxt = ResultRow(world, *totals, "TotalCash", "TOTAL COINS", UiIcon::Coin, 0);
  stats.totalGoldTxt = ResultRow(world, *totals, "TotalGold", "TOTAL GOLD", UiIcon::Star, -90);
  stats.totalRewardRewardOb = totals;
  auto* tick = panel.AddComponent<AudioSource>();
  if (const AudioSystem* audio = world.system<AudioSystem>()) tick->clip = audio->bank().Get("countdown_tick");
  tick->loop = true;
  stats.counterSound = tick;

  GameObject* buttons = world.Create("Buttons", &panel.transform(), false);
  buttons->AddComponent<UiBox>()->Fill();
  WinGameStats* s = &stats;
  CaptionButton(world, *buttons, "Next Mission", kCentre, {0, -230})->onClick.AddListener([s] { s->NextMission(); });
  CaptionButton(world, *buttons, "Restart", kCentre, {-500, -230})->onClick.AddListener([s] { s->RestartMission(); });
  CaptionButton(world, *buttons, "Home", kCentre, {500, -230})->onClick.AddListener([s] { s->Home(); });
  stats.buttonsPanel = buttons;

  UiButton* doubled = CaptionButton(world, panel, "Double Reward", kCentre, {0, -370}, {560, 110}, kWin);
  doubled->onClick.AddListener([s] { s->DoubleReward(); });
  UiBox* video = Box(world, doubled->gameObject(), "Video", {0.0f, 0.5f}, {20, 0}, {64, 64});
  Picture(*video, kInk, UiIcon::Video);
  doubled->gameObject().SetActive(false);
  stats.doubleRewardPanel = &doubled->gameObject();
  AddRateUs(world, panel, stats);
}

void AddWinPanel(World& world, GameObject& root, GamePlayUIController& hud, const MissionHudParts& parts) {
  hud.winMessage = &Title(world, root, "WinMessage", "MISSION COMPLETE", kWin, 160, false);
  GameObject& panel = Panel(world, root, "WinGamePanel");
  Title(world, panel, "Title", "MISSION COMPLETE", kWin, 360);
  // Built with its panel switched off: the results start when the panel first shows.
  auto* stats = panel.AddComponent<WinGameStats>();
  AddResults(world, panel, parts, *stats);
  hud.winGamePanel = &panel;
}

GameObject& AddLoadingScreen(World& world, GameObject& root) {
  GameObject& loading = Panel(world, root, "LoadingScreen", glm::vec4(0.03f, 0.04f, 0.05f, 1.0f));
  Title(world, loading, "Title", "LOADING...", glm::vec4(1.0f), 0);
  return loading;
}
}  // namespace

void MissionPanels::Add(World& world, GamePlayUIController& hud, const MissionHudParts& parts) {
  GameObject* root = world.Create("HudPanels");
  root->AddComponent<Canvas>()->sortOrder = kPanelSortOrder;
  AddPausePanel(world, *root, hud);
  AddLosePanel(world, *root, hud);
  AddWinPanel(world, *root, hud, parts);
  GameObject& loading = AddLoadingScreen(world, *root);
  hud.loadingScreen = &loading;
  if (auto* stats = hud.winGamePanel.get()->GetComponent<WinGameStats>()) stats->loadingScreen = &loading;
}
