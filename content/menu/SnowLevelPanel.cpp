#include "content/menu/MenuPanels.h"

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

  void OnEnabled() override {
    const LevelDataFile* level = selection ? selection->selectedLevel : nullptr;
    const bool match = level && level->modeType == ModesTypes::Multiplayer;
    if (GameObject* rows = levels.get()) rows->SetActive(!match);
    if (GameObject* spot = matchmaking.get()) spot->SetActive(match);
  }
};

// Until the matchmaking is built: the team match starts at a tap.
GameObject* MatchmakingSpot(MenuBuild& build, Transform& body) {
  World& world = build.world;
  UiImage* spot = MenuImage(world, "Matchmaking", body, {0.5f, 0.5f}, {0, 0}, {1200, 640}, kPanel, 28.0f);
  MenuLabel(world, "Heading", spot->transform(), {0.5f, 1}, {0, -40}, {1100, 90}, "Team Match", kHeadingSize,
            UiTextAlign::Center)
      ->color = kAccent;
  MenueSelectionStats* selection = &build.catalog.selection();
  MenuButton(world, "StartMatch", spot->transform(), {0.5f, 0}, {0, 60}, {420, kButtonHeight}, "Start match",
             [selection, &world] {
               if (const LevelDataFile* level = selection->selectedLevel) world.LoadScene(std::string(NameOf(level->environment)));
             },
             true);
  spot->gameObject().SetActive(false);
  return &spot->gameObject();
}

}  // namespace

MenueScreen_bl* BuildSnowLevelPanel(MenuBuild& build, const LevelScreen& levels) {
  MenueScreen_bl* screen = BuildLevelPanel(build, levels);
  Transform& body = ScreenBody(*screen);
  auto* road = screen->gameObject().AddComponent<SnowScreenRoad>();
  road->selection = &build.catalog.selection();
  road->levels = &body.Find("Rows")->gameObject();
  road->matchmaking = MatchmakingSpot(build, body);
  return screen;
}
