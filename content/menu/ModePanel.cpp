#include "content/menu/MenuPanels.h"

#include "ads/GameManagerDemo.h"
#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "menus/Mode.h"
#include "menus/ZombieMode.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

using namespace MenuStyle;
using namespace Widgets;

namespace {

constexpr glm::vec2 kCard{480, 320};  // short, and high: the bottom left is the rectangle banner's
constexpr float kGap = 48.0f;
constexpr const char* kTeamMatchKey = "teamMatch";  // never written: the team match is free

// The first level of a mode, which a mode button stores as the mode's entry.
LevelDataFile* EntryLevel(const ProgressCatalog& catalog, ModesTypes mode) {
  for (LevelDataFile* level : catalog.levels())
    if (level->modeType == mode) return level;
  return nullptr;
}

// The level whose win unlocks a mode, by the mode's key.
const LevelDataFile* Unlocker(const ProgressCatalog& catalog, const std::string& modeKey) {
  for (const LevelDataFile* level : catalog.levels())
    if (level->unlockMode && level->modeToUnlock == modeKey) return level;
  return nullptr;
}

// A tall card: the mode's name, a line about it, and the button over the whole card.
UiButton* ModeCard(Transform& row, const std::string& label, const std::string& about, float x, std::function<void()> onClick) {
  UiButton* card = Button(row, label + "Mode", At({0.5f, 0.5f}, {x, 0}, kCard), label, ButtonFace(), std::move(onClick));
  UiText* name = CaptionOf(*card);
  UiBox* nameBox = name->gameObject().GetComponent<UiBox>();
  nameBox->SetAnchors({0, 1}, {1, 1});
  nameBox->pivot = {0.5f, 1};
  nameBox->sizeDelta = {-32, 110};
  nameBox->anchoredPosition = {0, -24};
  name->fontSize = kHeadingSize;
  UiText* line =
      Label(card->transform(), "About", At({0.5f, 0.5f}, {0, -50}, {400, 200}), about, Text(kBodySize, UiTextAlign::Top));
  line->wrap = true;
  line->color = kMuted;
  return card;
}

GameObject* LockBadge(Transform& card, const std::string& hint) {
  UiImage* badge = Panel(card, "Lock", At({0.5f, 0}, {0, 24}, {420, 96}), kPanel, 20.0f);
  badge->receivesTaps = false;
  Icon(badge->transform(), "Icon", At({0, 0.5f}, {16, 0}, {64, 64}), UiIcon::Lock, kAccent);
  Label(badge->transform(), "Hint", Inset(92, 12), hint, Text(kBodySize * 0.85f, UiTextAlign::Left));
  return &badge->gameObject();
}

// Told on top of the cards why the zombies wait, closed by its own button.
GameObject* ZombieLockPanel(Transform& body) {
  UiImage* panel = Panel(body, "ZombieLockPanel", At({0.5f, 0.5f}, {0, 0}, {860, 420}), {0.03f, 0.04f, 0.05f, 0.96f}, 28);
  UiText* text =
      Label(panel->transform(), "Text", At({0.5f, 1}, {0, -50}, {760, 200}),
            "Win the last Industry level of the campaign to open the zombie mode.", Text(kBodySize * 1.1f, UiTextAlign::Top));
  text->wrap = true;
  GameObject* object = &panel->gameObject();
  Button(panel->transform(), "Close", At({0.5f, 0}, {0, 48}, {320, kButtonHeight}), "OK", ButtonFace(true),
         [ref = Ref<GameObject>(object)] {
           if (GameObject* p = ref.get()) p->SetActive(false);
         });
  object->SetActive(false);
  return object;
}

}  // namespace

// Campaign, zombie campaign and team match side by side. The campaign goes on to the
// environments, the zombies to their industrial levels, the team match straight to the weapons.
MenueScreen_bl* BuildModePanel(MenuBuild& build) {
  MenueScreen_bl* screen =
      MenuScreen(build, "ModeSelectionScreen", MenueScreenType::ModeSelectionScreenS1, "Choose a mode", &build.main.CoinsModesSelection);
  Transform& body = ScreenBody(*screen);
  // Right under the top bar, whatever the safe area leaves: the rectangle banner needs the room below.
  UiBox* row = Box(body, "Modes", At({0.5f, 1}, {0, -12}, {3 * kCard.x + 2 * kGap, kCard.y}));
  const ProgressCatalog& catalog = build.catalog;
  const float step = kCard.x + kGap;
  MainMenueController* main = &build.main;

  LevelDataFile* campaign = EntryLevel(catalog, ModesTypes::Campaign);
  UiButton* campaignCard = ModeCard(row->transform(), "Campaign", "Eleven places, one rifle at a time.", -step, [main, campaign] {
    main->ModeSelected(campaign);
    OpenScreen(MenueScreenType::ChapterSelectionScreen);
  });
  Mode* campaignMode = campaignCard->gameObject().AddComponent<Mode>();
  campaignMode->isFree = true;
  campaignMode->modeName = "campaignMode";
  campaignMode->button = campaignCard;

  LevelDataFile* zombies = EntryLevel(catalog, ModesTypes::CampaignZombie);
  UiButton* zombieCard = ModeCard(row->transform(), "Zombies", "The dead walk the industrial estate.", 0,
                                  [main, zombies] { main->ModeSelected(zombies); });
  ZombieMode* zombie = zombieCard->gameObject().AddComponent<ZombieMode>();
  zombie->dependentLevel = Unlocker(catalog, zombie->modeName);
  zombie->lockInfo = LockBadge(zombieCard->transform(), "Win Industry 5");

  LevelDataFile* match = EntryLevel(catalog, ModesTypes::Multiplayer);
  UiButton* matchCard =
      ModeCard(row->transform(), "Team Match", "Your team against theirs, first to twenty.", step, [main, match] {
        main->ModeSelected(match);
        OpenScreen(MenueScreenType::WeaponSelectionScreen);
      });
  Mode* matchMode = matchCard->gameObject().AddComponent<Mode>();
  matchMode->isFree = true;
  matchMode->modeName = kTeamMatchKey;
  matchMode->button = matchCard;
  matchMode->lockImg = LockBadge(matchCard->transform(), "Locked");

  zombie->lockPanel = ZombieLockPanel(body);  // last, so it lies over every card
  // The cards leave the bottom left free: the screen carries the rectangle banner there.
  screen->gameObject().AddComponent<GameManagerDemo>();
  SlideIn(*screen, *row, {0, -900});
  return screen;
}
