/*
 * Lays the places out as a centred grid of buttons sized from the number of screens it is given.
 * Each tile opens the screen type its entry carries, and the whole grid slides up as one box.
 */
#include "content/menu/MenuPanels.h"

#include "menus/MainMenueController.h"
#include "menus/MenueScreen_bl.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"

using namespace MenuStyle;
using namespace Widgets;

namespace {
constexpr int kColumns = 4;
constexpr glm::vec2 kTile{400, 150};
constexpr glm::vec2 kGap{36, 36};
}  // namespace

// The campaign's places, one tile each, opening that place's level list.
MenueScreen_bl* BuildEnvironmentPanel(MenuBuild& build, const std::vector<LevelScreen>& screens) {
  MenueScreen_bl* screen = MenuScreen(build, "EnvironmentSelectionScreen", MenueScreenType::ChapterSelectionScreen,
                                      "Choose a place", &build.main.extraDiamondTexts.emplace_back());
  // Rounds up so a part-filled last row still counts: 11 places give (11 + 3) / 4 = 3 rows, in a
  // grid 1708 wide and 3 * 150 + 2 * 36 = 522 tall.
  const int rows = (static_cast<int>(screens.size()) + kColumns - 1) / kColumns;
  const glm::vec2 size{kColumns * kTile.x + (kColumns - 1) * kGap.x, rows * kTile.y + (rows - 1) * kGap.y};
  UiBox* grid = Box(ScreenBody(*screen), "Places", At({0.5f, 0.5f}, {0, 0}, size));
  for (size_t i = 0; i < screens.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
    // Offsets run from the grid's top left with y upwards, so rows step down: tile 5 is column 1,
    // row 1, at {436, -186}.
    const glm::vec2 at{column * (kTile.x + kGap.x), -row * (kTile.y + kGap.y)};
    const MenueScreenType opens = screens[i].type;
    Button(grid->transform(), screens[i].title + "Place", At({0, 1}, at, kTile), screens[i].title, ButtonFace(),
           [opens] { OpenScreen(opens); });
  }
  SlideIn(*screen, *grid, {0, -900});
  return screen;
}
