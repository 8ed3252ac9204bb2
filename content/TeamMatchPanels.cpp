/*
 * Builds a team match's interface as two canvases, one low in the sort order for the scoreboard
 * and both countdown cards, one high for the end card. Small helpers stack Widgets calls into
 * cards, outlined texts, score chips and buttons, and Build arranges them. The texts and panels
 * that change during play are stored in one MultiplayerUI component. The countdown cards, the end
 * card and its two headings start inactive, so nothing but the scoreboard shows until other code
 * switches them on.
 */
#include "content/TeamMatchPanels.h"

#include <string>

#include "behaviours/Reload.h"
#include "content/Widgets.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "teammatch/MultiplayerUI.h"

namespace {
// HasScene and LoadScene look the scene up by this exact spelling, so it must change together with
// the name the menu is registered under.
constexpr const char* kMenuScene = "MainMenue";
const glm::vec4 kTeamA{0.16f, 0.42f, 0.95f, 1.0f};
const glm::vec4 kTeamB{0.90f, 0.20f, 0.14f, 1.0f};
const glm::vec4 kCard{0.05f, 0.06f, 0.08f, 0.82f};
const glm::vec4 kPaper{0.96f, 0.95f, 0.92f, 1.0f};
const glm::vec4 kAmber{1.0f, 0.74f, 0.18f, 1.0f};
const glm::vec4 kInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr int kBoardSortOrder = 9;     // over the HUD, under the touch controls
constexpr int kEndCardSortOrder = 55;  // over the touch controls, under the pause panels

using namespace Widgets;

UiImage* Card(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const glm::vec4& color,
              bool active = true) {
  return Panel(parent, name, At(anchor, position, size), color, 18.0f, active);
}

// Outlined: the boards stand over the street.
UiText* Text(Transform& parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size, const std::string& text,
             float fontSize, const glm::vec4& color = kPaper) {
  return Label(parent, name, At(anchor, position, size), text, {fontSize, color, UiTextAlign::Center, true});
}

// One team's half of the scoreboard: its name over its count of losses.
UiText* TeamScore(Transform& board, const char* name, float x, const glm::vec4& color) {
  // Chips are placed by their centres: at x -140 and 250 wide, one spans -265 to -15, which leaves
  // a gap of 30 between the teams and fits the 600-wide board.
  UiImage* chip = Card(board, std::string(name) + "Score", {0.5f, 0.5f}, {x, 0.0f}, {250.0f, 118.0f}, color);
  // At uses the anchor as pivot too, so the name hangs 8 below the chip's top and the count stands
  // 6 above its bottom. Together they take 44 + 70 = 114 of the 118 units of height.
  Text(chip->transform(), "Name", {0.5f, 1.0f}, {0.0f, -8.0f}, {240.0f, 36.0f}, name, 26.0f);
  return Text(chip->transform(), "Count", {0.5f, 0.0f}, {0.0f, 6.0f}, {240.0f, 64.0f}, "0", 58.0f);
}

// An amber button with an icon at its left and the caption beside it.
void EndButton(Transform& parent, const std::string& name, float x, const std::string& label, UiIcon icon, std::function<void()> onClick) {
  // The caption's margins are uneven, 99 on the left and 11 on the right, to push its box away
  // from the icon's side.
  const ButtonLook look{kAmber, 18.0f, {32.0f, kInk}, {99.0f, 11.0f}};
  UiButton* button = Button(parent, name, At({0.5f, 0.0f}, {x, 100.0f}, {330.0f, 112.0f}), label, look, std::move(onClick));
  Icon(button->transform(), "Icon", At({0.0f, 0.5f}, {56.0f, 0.0f}, {60.0f, 60.0f}), icon, kInk);
}

// The card's title and the line under it, over the whole card; shown for one result only.
GameObject* ResultHeading(Transform& card, const char* name, const char* title, const glm::vec4& titleColor, const char* result,
                          const glm::vec4& resultColor) {
  // Created inactive, with both texts as its children, so a single SetActive shows or hides title
  // and result together.
  GameObject* heading = &Box(card, name, Stretched(), false)->gameObject();
  Text(heading->transform(), "Title", {0.5f, 1.0f}, {0.0f, -40.0f}, {860.0f, 130.0f}, title, 110.0f, titleColor);
  Text(heading->transform(), "Result", {0.5f, 1.0f}, {0.0f, -180.0f}, {860.0f, 60.0f}, result, 42.0f, resultColor);
  return heading;
}

// The canvas itself stays active; the dim panel below it is the switch for the whole card. Both
// headings start inactive as well, so showing the card takes two steps: the panel, then the one
// heading that fits the result.
void AddEndCard(World& world, MultiplayerUI& ui) {
  GameObject* canvas = world.Create("MatchEndCanvas");
  canvas->AddComponent<Canvas>()->sortOrder = kEndCardSortOrder;
  GameObject* dim = &Panel(canvas->transform(), "VictoryPanel", Stretched(), {0.0f, 0.0f, 0.0f, 0.45f}, 0.0f, false)->gameObject();
  UiImage* card = Card(dim->transform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 540.0f}, kCard);
  Transform& inside = card->transform();
  GameObject* victory = ResultHeading(inside, "VictoryTxt", "VICTORY", kAmber, "TEAM A WINS", kTeamA);
  GameObject* defeat = ResultHeading(inside, "DefeatTxt", "DEFEAT", kTeamB, "TEAM B WINS", kTeamB);
  // The listener holds the world by reference, so the world has to outlive the button. Asking
  // HasScene first turns an unregistered menu into a logged error, and the card stays up.
  EndButton(inside, "MenuButton", -190.0f, "MENU", UiIcon::Home, [&world] {
    if (world.HasScene(kMenuScene)) world.LoadScene(kMenuScene);
    else Log::Error("No menu scene to go back to");
  });
  // The match's place is the scene loaded first: starting it over builds the whole match afresh.
  auto* reload = card->gameObject().AddComponent<Reload>();
  // The handle gives null once the Reload component is gone, and a press then does nothing.
  EndButton(inside, "PlayAgainButton", 190.0f, "PLAY AGAIN", UiIcon::Restart, [reloadRef = Ref<Reload>(reload)] {
    if (Reload* live = reloadRef.get()) live->ReloadLevel();
  });
  ui.victoryPanel = dim;
  ui.victoryTxt = victory;
  ui.defeatTxt = defeat;
}
}  // namespace

// Creates every object in the world and returns plain pointers into it, which are good only while
// those objects live. The MultiplayerUI sits on the canvas object and not on a card, so hiding a
// card leaves it running.
TeamMatchPanels TeamMatchPanels::Build(World& world) {
  GameObject* canvasObject = world.Create("MatchCanvas");
  canvasObject->AddComponent<Canvas>()->sortOrder = kBoardSortOrder;
  Transform& canvas = canvasObject->transform();
  auto* ui = canvasObject->AddComponent<MultiplayerUI>();
  TeamMatchPanels panels;
  panels.scoreboard = ui;

  UiBox* board = Box(canvas, "Scoreboard", At({0.5f, 1.0f}, {0.0f, -90.0f}, {600.0f, 130.0f}));
  panels.teamACount = TeamScore(board->transform(), "TEAM A", -140.0f, kTeamA);
  panels.teamBCount = TeamScore(board->transform(), "TEAM B", 140.0f, kTeamB);
  // The same two texts go to the component and to the caller, so whoever writes a count changes
  // the one number on screen. Whatever the field names suggest, they are the loss counts.
  ui->teamAKIlls = panels.teamACount;
  ui->teamBKills = panels.teamBCount;

  UiImage* start = Card(canvas, "MatchStarting", {0.5f, 0.5f}, {0.0f, 120.0f}, {620.0f, 260.0f}, kCard, false);
  Text(start->transform(), "Heading", {0.5f, 1.0f}, {0.0f, -24.0f}, {600.0f, 56.0f}, "MATCH STARTS IN", 40.0f, kAmber);
  ui->matchStartTime = Text(start->transform(), "Digits", {0.5f, 0.0f}, {0.0f, 16.0f}, {600.0f, 150.0f}, "5", 120.0f);
  ui->matchStarting = &start->gameObject();

  // Centred at -150 and 200 high, this card spans -250 to -50, clear of the start card, which
  // spans -10 to 250.
  UiImage* respawn = Card(canvas, "RespawnPanel", {0.5f, 0.5f}, {0.0f, -150.0f}, {560.0f, 200.0f}, kCard, false);
  Text(respawn->transform(), "Heading", {0.5f, 1.0f}, {0.0f, -20.0f}, {540.0f, 50.0f}, "RESPAWN IN", 38.0f, kAmber);
  ui->respawnTxt = Text(respawn->transform(), "Digits", {0.5f, 0.0f}, {0.0f, 10.0f}, {540.0f, 110.0f}, "5", 96.0f);
  ui->respawnPanel = &respawn->gameObject();

  AddEndCard(world, *ui);

  auto* tick = canvasObject->AddComponent<AudioSource>();
  // A countdown tick belongs to the interface, so it must not fade or pan with the listener's
  // position.
  tick->spatial = false;
  ui->audioSource = tick;
  // Without an audio system the clip keeps its default value and the rest of the panels still
  // work.
  if (const AudioSystem* audio = world.system<AudioSystem>()) ui->counterSfx = audio->bank().Get("countdown_tick");
  return panels;
}
