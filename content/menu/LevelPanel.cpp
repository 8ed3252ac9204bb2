#include "content/menu/MenuPanels.h"

#include <algorithm>
#include <utility>

#include "menus/CampaignLevelSelection.h"
#include "menus/LevelSelectionBtn.h"
#include "menus/MenueScreen_bl.h"
#include "menus/OfferPanelsController_B.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiLayoutGroup.h"
#include "platform/ui/UiScrollView.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "progress/ProgressCatalog.h"

using namespace MenuStyle;
using namespace Widgets;

namespace {

constexpr glm::vec2 kLevelTile{250, 170};
constexpr float kRowHeight = 290.0f;       // title line and the list of tiles
constexpr float kRowGap = 14.0f;
constexpr float kListWidth = 1600.0f;      // fits a 16:9 screen with room either side
constexpr float kTileGap = 40.0f;

// Saved-state key of a list's unlock-all purchase, one per place and mode.
std::string UnlockAllKey(const LevelRow& row) { return "UnlockAll" + std::string(NameOf(row.environment)) + NameOf(row.mode); }

void AddLevelButton(Transform& content, LevelDataFile* level, MenueSelectionStats* selection) {
  const std::string name = "Level-" + std::to_string(level->levelNo);
  UiButton* button = Button(content, name, At({0, 1}, {0, 0}, kLevelTile), name, ButtonFace(),
                            [] { OpenScreen(MenueScreenType::WeaponSelectionScreen); });
  button->gameObject().GetComponent<UiBox>()->pivot = {0.5f, 0.5f};  // the open level grows about its middle
  UiText* label = CaptionOf(*button);
  UiImage* badge = Panel(button->transform(), "State", At({1, 1}, {-14, -14}, {56, 56}), kPaper);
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

// Shows the lists of the mode the player chose: the zombies' levels share the Industry screen
// with the campaign's, and neither road may reach the other's (a locked zombie mode stays
// locked). A mode with no list here shows them all.
class LevelRowsByMode : public Component {
 public:
  const MenueSelectionStats* selection = nullptr;
  std::vector<std::pair<Ref<GameObject>, ModesTypes>> rows;

  void OnEnabled() override {
    const LevelDataFile* level = selection ? selection->selectedLevel : nullptr;
    const bool any = level && std::any_of(rows.begin(), rows.end(), [&](const auto& r) { return r.second == level->modeType; });
    for (const auto& [row, mode] : rows)
      if (GameObject* o = row.get()) o->SetActive(!any || mode == level->modeType);
  }
};

GameObject* AddRow(MenuBuild& build, Transform& body, const LevelRow& row) {
  World& world = build.world;
  UiImage* back = Panel(body, std::string(NameOf(row.environment)) + NameOf(row.mode) + "Levels",
                        At({0, 1}, {0, 0}, {kListWidth, kRowHeight}), kPanel, 24.0f);
  back->receivesTaps = false;
  Transform& holder = back->transform();
  Label(holder, "Title", At({0, 1}, {32, -12}, {900, 56}), row.title, Text(kBodySize * 1.3f, UiTextAlign::Left))->color = kAccent;
  UiButton* offer = Button(holder, "UnlockAll", At({1, 1}, {-24, -8}, {300, 64}), "Unlock all", ButtonFace(), [] {
    if (OfferPanelsController_B::instance()) OfferPanelsController_B::instance()->ShowOffer(OfferId::UnlockAllLevels);
  });

  UiImage* window = Panel(holder, "List", At({0, 0}, {20, 16}, {kListWidth - 40, kLevelTile.y + 30}), kPanelLight, 18.0f);
  auto* scroll = window->gameObject().AddComponent<UiScrollView>();
  scroll->vertical = false;
  UiBox* content = world.Create("Content", &window->transform())->AddComponent<UiBox>();
  content->anchorMin = content->anchorMax = content->pivot = {0, 1};
  content->sizeDelta = {0, kLevelTile.y + 30};
  auto* layout = content->gameObject().AddComponent<UiLayoutGroup>();
  layout->spacing = kTileGap;
  layout->padding = {24, 24, 15, 15};
  scroll->content = content;

  auto* list = back->gameObject().AddComponent<CampaignLevelSelection>();
  list->scrollRect = scroll;
  list->contentPanel = content;
  list->unloackAllButton = &offer->gameObject();
  list->key = UnlockAllKey(row);
  for (LevelDataFile* level : build.catalog.levels())
    if (level->environment == row.environment && level->modeType == row.mode)
      AddLevelButton(content->transform(), level, &build.catalog.selection());
  return &back->gameObject();
}

}  // namespace

// A place's levels, one scrolling list for each mode played there, won ones ticked, locked ones
// closed, the open one a little larger and scrolled into line.
MenueScreen_bl* BuildLevelPanel(MenuBuild& build, const LevelScreen& levels) {
  const std::string name = std::string(NameOf(levels.type));
  MenueScreen_bl* screen = MenuScreen(build, name, levels.type, levels.title, levels.balance);
  Transform& body = ScreenBody(*screen);
  UiBox* column = Box(body, "Rows", At({0.5f, 1}, {0, -16}, {kListWidth, 0}));
  auto* layout = column->gameObject().AddComponent<UiLayoutGroup>();
  layout->direction = UiLayoutGroup::Direction::Vertical;
  layout->spacing = kRowGap;
  auto* byMode = screen->gameObject().AddComponent<LevelRowsByMode>();
  byMode->selection = &build.catalog.selection();
  for (const LevelRow& row : levels.rows) byMode->rows.emplace_back(AddRow(build, column->transform(), row), row.mode);
  SlideIn(*screen, *column, {0, -900});
  return screen;
}
