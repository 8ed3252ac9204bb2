#include "content/menu/MenuPanels.h"

#include "content/MatchmakingPanel.h"
#include "teammatch/MultiplayerMatchMaking.h"

#include "menus/MenueScreen_bl.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "progress/ProgressCatalog.h"

using namespace MenuStyle;

namespace {

// The Snow screen serves two roads: the Snow campaign's levels, and the team match, which
// reaches it after its weapon is equipped. Each time it is shown it shows the one the
// selection is on.
class SnowScreenRoad : public Component {
 public:
  const MenueSelectionStats* selection = nullptr;
  Ref<GameObject> levels;       // the campaign's level lists
  Ref<GameObject> matchmaking;  // where the team match finds its players
  Ref<UiText> title;            // the screen's title, which says which road it is on
  std::string levelsTitle;

  void OnEnabled() override {
    const LevelDataFile* level = selection ? selection->selectedLevel : nullptr;
    const bool match = level && level->modeType == ModesTypes::Multiplayer;
    if (GameObject* rows = levels.get()) rows->SetActive(!match);
    if (GameObject* spot = matchmaking.get()) spot->SetActive(match);
    if (UiText* text = title.get()) text->text = match ? "Team Match" : levelsTitle;
  }
};

}  // namespace

MenueScreen_bl* BuildSnowLevelPanel(MenuBuild& build, const LevelScreen& levels, const std::vector<std::string>& matchNames) {
  MenueScreen_bl* screen = BuildLevelPanel(build, levels);
  Transform& body = ScreenBody(*screen);
  auto* road = screen->gameObject().AddComponent<SnowScreenRoad>();
  road->selection = &build.catalog.selection();
  road->levels = &body.Find("Rows")->gameObject();
  MultiplayerMatchMaking* matchmaking =
      BuildMatchmakingPanel(build.world, body, build.catalog.selection(), FindTeamMatchLevel(build.catalog), matchNames);
  road->matchmaking = &matchmaking->gameObject();
  if (Transform* title = screen->transform().Find("TopBar/Title")) road->title = title->gameObject().GetComponent<UiText>();
  road->levelsTitle = levels.title;
  return screen;
}
