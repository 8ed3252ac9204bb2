#include "content/menu/MenuPanels.h"

#include "menus/CampaignLevelSelection.h"
#include "menus/LevelSelectionBtn.h"
#include "menus/MenueScreen_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

using namespace MenuStyle;

namespace {

constexpr glm::vec2 kLevelTile{260, 200};
constexpr float kRowHeight = 300.0f;       // title line and the list of tiles
constexpr float kListWidth = 1600.0f;      // fits a 16:9 screen with room either side
constexpr float kTileGap = 40.0f;

// Saved-state key of a list's unlock-all purchase, one per place and mode.
std::string UnlockAllKey(const LevelRow& row) { return "UnlockAll" + std::string(NameOf(row.environment)) + NameOf(row.mode); }

void AddLevelButton(World& world, Transform& content, LevelDataFile* level, MenueSelectionStats* selection) {
  const std::string name = "Level-" + std::to_string(level->levelNo);
  UiButton* button = MenuButton(world, name, content, {0, 1}, {0, 0}, kLevelTile, name,
                                [] { OpenScreen(MenueScreenType::WeaponSelectionScreen); });
  UiText* label = ButtonLabel(*button);
  UiImage* badge = MenuImage(world, "State", button->transform(), {1, 1}, {-14, -14}, {56, 56}, kPaper);
  badge->receivesTaps = false;
  auto* levelButton = button->gameObject().AddComponent<LevelSelectionBtn>();
  levelButton->menuStats = selection;
  levelButton->levelDataFile = level;
  levelButton->leveNo = label;
  levelButton->spriteImage = badge;
  levelButton->wonColor = {0.20f, 0.42f, 0.26f, 0.95f};
  levelButton->openColor = kAccentDark;
  levelButton->lockedColor = {0.12f, 0.13f, 0.15f, 0.90f};
}

void AddRow(MenuBuild& build, Transform& body, const LevelRow& row, float top) {
  World& world = build.world;
  UiBox* holder = MenuBox(world, std::string(NameOf(row.environment)) + NameOf(row.mode) + "Levels", body, {0.5f, 1},
                          {0, top}, {kListWidth, kRowHeight});
  MenuLabel(world, "Title", holder->transform(), {0, 1}, {0, 0}, {900, 70}, row.title, kBodySize * 1.2f, UiTextAlign::Left)
      ->color = kAccent;
  UiButton* offer = MenuButton(world, "UnlockAll", holder->transform(), {1, 1}, {0, 8}, {300, 96}, "Unlock all", {});
  // TODO(offers): the unlock-all button opens its offer once the offers exist.

  UiImage* window = MenuImage(world, "List", holder->transform(), {0, 0}, {0, 0}, {kListWidth, kLevelTile.y + 40},
                              kPanelLight, 18.0f);
  auto* scroll = window->gameObject().AddComponent<UiScrollView>();
  scroll->vertical = false;
  UiBox* content = world.Create("Content", &window->transform())->AddComponent<UiBox>();
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  content->sizeDelta = {0, kLevelTile.y + 40};
  auto* layout = content->gameObject().AddComponent<UiLayoutGroup>();
  layout->spacing = kTileGap;
  layout->padding = {30, 30, 20, 20};
  scroll->content = content;

  auto* list = holder->gameObject().AddComponent<CampaignLevelSelection>();
  list->scrollRect = scroll;
  list->contentPanel = content;
  list->unloackAllButton = &offer->gameObject();
  list->key = UnlockAllKey(row);
  for (LevelDataFile* level : build.catalog.levels())
    if (level->environment == row.environment && level->modeType == row.mode)
      AddLevelButton(world, content->transform(), level, &build.catalog.selection());
}

}  // namespace

// A place's levels, one scrolling list for each mode played there, won ones ticked, locked ones
// closed, the open one a little larger and scrolled into line.
MenueScreen_bl* BuildLevelPanel(MenuBuild& build, const LevelScreen& levels) {
  const std::string name = std::string(NameOf(levels.type));
  MenueScreen_bl* screen = MenuScreen(build, name, levels.type, levels.title, levels.balance);
  Transform& body = ScreenBody(*screen);
  UiBox* column = MenuBox(build.world, "Rows", body, {0.5f, 1}, {0, -30}, {kListWidth, levels.rows.size() * kRowHeight});
  float top = 0.0f;
  for (const LevelRow& row : levels.rows) {
    AddRow(build, column->transform(), row, top);
    top -= kRowHeight;
  }
  SlideIn(*screen, *column, {0, -900});
  return screen;
}
