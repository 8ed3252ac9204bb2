#include "autoplay/AutoplayRun.h"

#include <cstdio>
#include <ostream>

#include "autoplay/AutoPlayer.h"
#include "mission/GamePlayUIController.h"
#include "menus/LevelSelectionBtn.h"
#include "menus/MenueScreen_bl.h"
#include "menus/MenueScreensController_bl.h"
#include "menus/OfferPanel.h"
#include "mission/WinGameStats.h"
#include "platform/engine/Engine.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFinder.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

namespace {

constexpr const char* kEquip = "EquipButton";

UiButton* ButtonNamed(GameObject* panel, const char* path) {
  Transform* found = panel ? panel->transform().Find(path) : nullptr;
  return found ? found->gameObject().GetComponent<UiButton>() : nullptr;
}

// A shown button anywhere on `screen` by its object name, or by the text on it.
UiButton* ButtonIn(const GameObject* screen, const std::string& name) {
  if (screen)
    for (UiButton* button : screen->GetComponentsInChildren<UiButton>())
      if (button->gameObject().name == name) return button;
  return nullptr;
}
UiButton* ButtonLabelled(const GameObject* screen, const std::string& text) {
  if (screen)
    for (UiButton* button : screen->GetComponentsInChildren<UiButton>())
      if (const Transform* label = button->transform().Find("Label"))
        if (const UiText* shown = label->gameObject().GetComponent<UiText>(); shown && shown->text == text) return button;
  return nullptr;
}

GameObject* ScreenOfType(const MenueScreensController_bl& screens, MenueScreenType type) {
  for (const Ref<MenueScreen_bl>& ref : screens.availableScreens)
    if (MenueScreen_bl* screen = ref.get(); screen && screen->screenType == type) return &screen->gameObject();
  return nullptr;
}

// The card on the mode screen that leads to a level of `mode`.
const char* ModeCardName(ModesTypes mode) {
  switch (mode) {
    case ModesTypes::Campaign: return "CampaignMode";
    case ModesTypes::CampaignZombie: return "ZombiesMode";
    case ModesTypes::Multiplayer: return "Team MatchMode";
    default: return "";
  }
}
}  // namespace

void AutoplayRun::Start(World& world, ProgressCatalog& catalog, std::ostream& out, bool inMenu) {
  catalog_ = &catalog;
  out_ = &out;
  GameObject* object = world.Create("AutoPlayer");
  world.KeepAcrossLoads(object);
  player_ = object->AddComponent<AutoPlayer>();
  player_->skill = skill_;
  BeginMission();
  phase_ = inMenu ? Phase::Menu : Phase::Playing;
}

void AutoplayRun::BeginMission() {
  missionFirstFrame_ = frames_;
  missionStartGame_ = Time::timeExact();
  missionStartWall_ = Clock::now();
}

bool AutoplayRun::ended() const { return player_ && (played_ >= missions_ || !failure().empty()); }

const std::string& AutoplayRun::failure() const {
  static const std::string none;
  if (!menuFailure_.empty()) return menuFailure_;
  return player_ ? player_->failure() : none;
}

double AutoplayRun::missionGameSeconds() const { return Time::timeExact() - missionStartGame_; }

void AutoplayRun::AfterFrame(World& world) {
  ++frames_;
  if (bench_) {
    const double physics = world.SecondsIn(world.system<PhysicsWorld>());
    const double draw = world.SecondsIn(world.system<Renderer>());
    const double logic = world.lastFrameSeconds() - physics - draw;
    const NpcRegistry* npcs = world.system<NpcRegistry>();
    figures_.Add(logic * 1e3, physics * 1e3, draw * 1e3, npcs ? npcs->count() : 0);
    const Renderer* renderer = world.system<Renderer>();
    const RenderStats drawn = renderer ? renderer->stats() : RenderStats{};
    figures_.AddFrame(world.lastFrameSeconds() * 1e3, drawn.drawCalls, drawn.triangles);
    figures_.AddCpuSinceLast();
  }
  if (!player_ || ended()) return;
  if (phase_ == Phase::Menu) return PlayMenu(world);
  if (phase_ == Phase::Starting) return StartingMission();
  if (player_->outcome() == AutoPlayer::Outcome::Playing) return;
  const bool won = player_->outcome() == AutoPlayer::Outcome::Won;
  if (player_->teamMatch()) {  // a match has its own scoreboard and ends the run
    *out_ << TeamMatchLine(won ? "won" : "lost") << std::endl;
    ++(won ? won_ : lost_);
    played_ = missions_;
    return;
  }
  if (!(won ? FinishWin() : FinishLoss())) return;
  ++played_;
  if (!ended()) LeaveMission();
}

bool AutoplayRun::FinishWin() {
  // The win is over when the results have paid and offer their buttons.
  const GamePlayUIController* hud = GamePlayUIController::instance;
  GameObject* panel = hud ? hud->winGamePanel.get() : nullptr;
  const WinGameStats* results = panel ? panel->GetComponent<WinGameStats>() : nullptr;
  const LevelDataFile* level = catalog_->selection().selectedLevel;
  if (results && !results->buttonsShown()) return false;
  const int32_t reward = level ? level->levelEndReward : 0;
  *out_ << ResultLine("won", reward, results ? results->headShotReward() : 0, results ? results->paidCoins() : 0,
                      results ? results->paidDiamonds() : 0)
        << std::endl;
  ++won_;
  return true;
}

bool AutoplayRun::FinishLoss() {
  const GamePlayUIController* hud = GamePlayUIController::instance;
  const GameObject* panel = hud ? hud->loosePanel.get() : nullptr;
  if (panel && !panel->activeInHierarchy()) return false;
  const LevelDataFile* level = catalog_->selection().selectedLevel;
  *out_ << ResultLine("lost", level ? level->levelEndReward : 0, 0, 0, 0) << std::endl;
  ++lost_;
  return true;
}

LevelDataFile* AutoplayRun::FirstOpenLevel() const {
  // As a player picks on the campaign's level list: the first open level not yet won.
  LevelDataFile* fallback = nullptr;
  for (LevelDataFile* level : catalog_->levels()) {
    if (level->modeType != ModesTypes::Campaign) continue;
    if (!fallback) fallback = level;
    if (level->IsUnlocked() && !level->HasAlreadyPlayed()) return level;
  }
  return fallback;
}

void AutoplayRun::LeaveMission() {
  // Next Mission after a win (the menu then opens at the place's levels), Restart after a loss.
  const bool won = player_->outcome() == AutoPlayer::Outcome::Won;
  GamePlayUIController* hud = GamePlayUIController::instance;
  endedHud_ = hud;
  GameObject* panel = hud ? (won ? hud->winGamePanel.get() : hud->loosePanel.get()) : nullptr;
  BeginMission();
  nextLevel_ = nullptr;
  menuStepAt_ = Time::timeExact();
  phase_ = won ? Phase::Menu : Phase::Starting;
  if (UiButton* button = ButtonNamed(panel, won ? "Buttons/Next Mission" : "Restart")) player_->Press(*button);
}

void AutoplayRun::StartingMission() {
  // The mission has begun once its own HUD is there and the last one is gone.
  if (!GamePlayUIController::instance || endedHud_.get()) return;
  player_->NewMission();
  BeginMission();
  phase_ = Phase::Playing;
}

bool AutoplayRun::CloseOffers(World& world) {
  // An offer or the daily calendar the menu puts up is closed, as the run takes neither.
  for (OfferPanel* offer : world.FindAllByType<OfferPanel>())
    if (UiButton* close = ButtonNamed(&offer->gameObject(), "Card/Close"); close && close->interactable) {
      player_->Press(*close);
      return true;
    }
  for (DailyRewardCalendar* calendar : world.FindAllByType<DailyRewardCalendar>())
    if (UiButton* close = ButtonNamed(&calendar->gameObject(), "Close"); close && close->interactable) {
      player_->Press(*close);
      return true;
    }
  return false;
}

void AutoplayRun::PlayMenu(World& world) {
  if (!MenueScreensController_bl::instance) return;  // the splash, or the menu still loading
  if (player_->tapping()) return;                    // the last tap has not landed yet
  if (Time::timeExact() - menuStepAt_ < kMenuStepSeconds) return;
  if (CloseOffers(world)) {
    menuStepAt_ = Time::timeExact();
    return;
  }
  if (!nextLevel_) nextLevel_ = FirstOpenLevel();
  UiButton* next = nextLevel_ ? NextMenuTap(world, *nextLevel_) : nullptr;
  if (!next) {
    // A screen still sliding in is waited for; one that never offers the way is a fault.
    if (Time::timeExact() - menuStepAt_ < kMenuGiveUpSeconds) return;
    const MenueScreenType shown = MenueScreensController_bl::instance->currentScreen();
    menuFailure_ = "autoplay: the menu's screen \"" + std::string(NameOf(shown)) + "\" offers no way to the level " +
                   (nextLevel_ ? "\"" + nextLevel_->id + "\"" : std::string("(none)"));
    Log::Error(menuFailure_);
    return;
  }
  // Under an ad card or the calendar a person waits, or closes what can be closed, first; a
  // button covered for good is pressed all the same, and the tap names what covers it.
  if (!UiFinder::Reach(world, *next).button && Time::timeExact() - menuStepAt_ < kMenuGiveUpSeconds) return;
  player_->Press(*next);
  if (next->gameObject().name == kEquip) phase_ = Phase::Starting;
  menuStepAt_ = Time::timeExact();
}

UiButton* AutoplayRun::NextMenuTap(World& world, const LevelDataFile& level) const {
  // As a person finds a level: Play, the mode's card, the place's tile (the campaign's only),
  // the level's tile, Equip; Back from any screen off that road.
  const MenueScreensController_bl& screens = *MenueScreensController_bl::instance;
  const MenueScreenType shown = screens.currentScreen();
  const GameObject* screen = ScreenOfType(screens, shown);
  const MenueScreenType list = WinGameStats::LevelSelectionScreen(level.environment);
  switch (shown) {
    case MenueScreenType::GameplayScreen: return ButtonIn(screen, "PlayButton");
    case MenueScreenType::ModeSelectionScreenS1: return ButtonIn(screen, ModeCardName(level.modeType));
    case MenueScreenType::ChapterSelectionScreen:
      if (level.modeType == ModesTypes::Campaign) {
        // The tile that bears the name the place's own screen shows as its title.
        const GameObject* place = ScreenOfType(screens, list);
        const Transform* title = place ? place->transform().Find("TopBar/Title") : nullptr;
        const UiText* name = title ? title->gameObject().GetComponent<UiText>() : nullptr;
        if (name) return ButtonLabelled(screen, name->text);
      }
      break;
    case MenueScreenType::WeaponSelectionScreen:
      if (catalog_->selection().selectedLevel == &level) return ButtonIn(screen, kEquip);
      break;
    default:
      if (shown == list && level.modeType != ModesTypes::Multiplayer)
        for (LevelSelectionBtn* tile : world.FindAllByType<LevelSelectionBtn>())
          if (tile->levelDataFile == &level) return tile->gameObject().GetComponent<UiButton>();
      break;
  }
  return ButtonIn(screen, "Back");
}

std::string AutoplayRun::ResultLine(const char* result, int32_t reward, int32_t headReward, int32_t coins, int32_t diamonds) const {
  const double game = missionGameSeconds();
  const double wall = std::chrono::duration<double>(Clock::now() - missionStartWall_).count();
  char text[400];
  std::snprintf(text, sizeof text,
                "result: %s kills=%d/%d headkills=%d waves=%d frames=%d game_s=%.2f wall_s=%.2f speed=%.1f reward=%d headreward=%d "
                "coins=+%d diamonds=+%d damage=%.0f kits=%d first_hit_to_death_s=%.1f",
                result, player_->kills(), player_->killTarget(), player_->headKills(), player_->waves(), frames_ - missionFirstFrame_,
                game, wall, wall > 0 ? game / wall : 0.0, reward, headReward, coins, diamonds, player_->damageTaken(),
                player_->kitsUsed(), player_->firstHitToDeath());
  return bench_ ? text + figures_.Summary() : text;
}

std::string AutoplayRun::TeamMatchLine(const char* result) const {
  const double game = missionGameSeconds();
  const double wall = std::chrono::duration<double>(Clock::now() - missionStartWall_).count();
  char text[256];
  std::snprintf(text, sizeof text,
                "result: %s teamA=%d teamB=%d target=%d deaths=%d frames=%d game_s=%.2f wall_s=%.2f speed=%.1f damage=%.0f kits=%d",
                result, player_->teamALosses(), player_->teamBLosses(), player_->lossTarget(), player_->deaths(),
                frames_ - missionFirstFrame_, game, wall, wall > 0 ? game / wall : 0.0, player_->damageTaken(), player_->kitsUsed());
  return bench_ ? text + figures_.Summary() : text;
}

std::string AutoplayRun::Summary(int frames, double wallSeconds) const {
  char text[256];
  if (!player_) {  // a timed run without the scripted player: only the frames and their cost
    const double game = Time::timeExact();
    std::snprintf(text, sizeof text, "run: frames=%d game_s=%.2f wall_s=%.2f speed=%.1f", frames, game, wallSeconds,
                  wallSeconds > 0 ? game / wallSeconds : 0.0);
    return text + figures_.Summary() + "\n";
  }
  std::string out;
  if (!ended()) out += (player_->teamMatch() ? TeamMatchLine("unfinished") : ResultLine("unfinished", 0, 0, 0, 0)) + "\n";
  const PlayerWallet& wallet = catalog_->wallet();
  std::snprintf(text, sizeof text, "wallet: coins=%d diamonds=%d won=%d lost=%d\n", wallet.GetCoins(), wallet.GetDiamonds(), won_, lost_);
  return out + text;
}
