/*
 * Builds the matchmaking screen as a tree of interface objects and hands the parts that change to
 * one MultiplayerMatchMaking component. AddColumn runs once per team and appends each slot's
 * picture and name to lists owned by that component, so the lists are its way to the slots. The
 * level to play is given by the caller; FindTeamMatchLevel looks such a record up in the catalog.
 */
#include "content/MatchmakingPanel.h"

#include <glm/glm.hpp>

#include "content/Widgets.h"
#include "platform/engine/Engine.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "teammatch/MultiplayerMatchMaking.h"

using namespace Widgets;

namespace {
const glm::vec4 kBackdrop{0.05f, 0.07f, 0.10f, 0.94f};
const glm::vec4 kSlot{1.0f, 1.0f, 1.0f, 0.08f};
const glm::vec4 kTeamA{0.16f, 0.42f, 0.95f, 1.0f};
const glm::vec4 kTeamB{0.90f, 0.20f, 0.14f, 1.0f};
const glm::vec4 kPaper{0.96f, 0.95f, 0.92f, 1.0f};
const glm::vec4 kMuted{0.60f, 0.62f, 0.66f, 1.0f};
const glm::vec4 kAmber{1.0f, 0.74f, 0.18f, 1.0f};
constexpr float kSlotHeight = 112.0f;   // a tap target's height at phone scale
constexpr float kSlotGap = 18.0f;
constexpr float kColumnWidth = 620.0f;

// A label centred in its box, in the screen's colours.
UiText* Text(const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             const std::string& text, float fontSize, const glm::vec4& color) {
  return Label(parent, name, At(anchor, position, size), text, {fontSize, color});
}

// One team's column: its heading and five slots, each with a hidden picture and a name.
void AddColumn(Transform& panel, const char* team, float x, const glm::vec4& color, std::vector<Ref<UiImage>>& images,
               std::vector<Ref<UiText>>& names) {
  // The box is centred 40 below the middle of the panel and is 5 * (112 + 18) = 650 high. The loop
  // below runs to kSlots, so a change of that count needs the 5 here changed with it.
  GameObject* column =
      &Box(panel, team, At({0.5f, 0.5f}, {x, -40.0f}, {kColumnWidth, 5 * (kSlotHeight + kSlotGap)}))->gameObject();
  auto* heading = Text("Heading", column->transform(), {0.5f, 1.0f}, {0.0f, 50.0f}, {kColumnWidth, 60.0f}, team, 44.0f, color);
  heading->outline = true;
  for (int i = 0; i < MultiplayerMatchMaking::kSlots; ++i) {
    // Slots step down by 112 + 18 = 130, starting half a slot below the column's top: slot 0 gets
    // -56, slot 1 gets -186 and slot 4 gets -576.
    const float y = -kSlotHeight * 0.5f - i * (kSlotHeight + kSlotGap);
    UiImage* slot = Panel(column->transform(), "Slot " + std::to_string(i),
                          At({0.5f, 1.0f}, {0.0f, y}, {kColumnWidth, kSlotHeight}), kSlot, 16.0f);
    GameObject* slotObject = &slot->gameObject();
    UiImage* picture = Panel(slotObject->transform(), "Picture", At({0.0f, 0.5f}, {64.0f, 0.0f}, {84.0f, 84.0f}), color);
    picture->sprite = UiIcon::Circle;
    picture->gameObject().SetActive(false);  // until this slot's player is "found"
    // The picture and the name of a slot are appended in the same pass, so one index means the
    // same slot in both lists.
    images.emplace_back(picture);
    UiText* name = Text("Name", slotObject->transform(), {0.0f, 0.5f}, {360.0f, 0.0f}, {440.0f, 70.0f},
                        MultiplayerMatchMaking::kSearching, 38.0f, kPaper);
    name->alignment = UiTextAlign::Left;
    names.emplace_back(name);
  }
}
}  // namespace

MultiplayerMatchMaking* BuildMatchmakingPanel(World& world, Transform& parent, MenueSelectionStats& selection,
                                              LevelDataFile* teamMatchLevel, const std::vector<std::string>& names) {
  GameObject* panel = world.Create("MatchMaking", &parent, false);
  panel->AddComponent<UiBox>()->Fill();
  panel->AddComponent<UiImage>()->color = kBackdrop;
  auto* title =
      Text("Title", panel->transform(), {0.5f, 1.0f}, {0.0f, -90.0f}, {1200.0f, 90.0f}, "FINDING PLAYERS", 64.0f, kAmber);
  title->outline = true;
  Text("Versus", panel->transform(), {0.5f, 0.5f}, {0.0f, -40.0f}, {160.0f, 90.0f}, "VS", 64.0f, kMuted);

  auto* screen = panel->AddComponent<MultiplayerMatchMaking>();
  screen->menuStats = &selection;
  screen->multiplyerlevelFile = teamMatchLevel;
  screen->randNames = names;
  // Each column's centre lies 620 / 2 + 90 = 400 from the middle. That leaves 180 between the
  // inner edges, enough for the "VS" label, which is 160 wide.
  AddColumn(panel->transform(), "TEAM A", -(kColumnWidth * 0.5f + 90.0f), kTeamA, screen->teamAImages, screen->teamANames);
  AddColumn(panel->transform(), "TEAM B", kColumnWidth * 0.5f + 90.0f, kTeamB, screen->teamBImages, screen->teamBNames);

  GameObject* loading = world.Create("LoadingScreen", &panel->transform(), false);
  loading->AddComponent<UiBox>()->Fill();
  loading->AddComponent<UiImage>()->color = {0.0f, 0.0f, 0.0f, 1.0f};
  Text("Label", loading->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 100.0f}, "LOADING...", 64.0f, kPaper);
  screen->loadingScreen = loading;
  return screen;
}

LevelDataFile* FindTeamMatchLevel(const ProgressCatalog& catalog) {
  // The order of levels() decides when several records have this mode. With none the result is
  // null, so a caller has to allow for that.
  for (LevelDataFile* level : catalog.levels())
    if (level->modeType == ModesTypes::Multiplayer) return level;
  return nullptr;
}
