#include "content/TeamMatchPanels.h"

#include <string>

#include "behaviours/Reload.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "teammatch/MultiplayerUI.h"

namespace {
constexpr const char* kMenuScene = "MainMenue";
const glm::vec4 kTeamA{0.16f, 0.42f, 0.95f, 1.0f};
const glm::vec4 kTeamB{0.90f, 0.20f, 0.14f, 1.0f};
const glm::vec4 kCard{0.05f, 0.06f, 0.08f, 0.82f};
const glm::vec4 kPaper{0.96f, 0.95f, 0.92f, 1.0f};
const glm::vec4 kAmber{1.0f, 0.74f, 0.18f, 1.0f};
const glm::vec4 kInk{0.08f, 0.08f, 0.10f, 1.0f};
constexpr int kBoardSortOrder = 9;     // over the HUD, under the touch controls
constexpr int kEndCardSortOrder = 55;  // over the touch controls, under the pause panels

GameObject* Box(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                bool active = true) {
  GameObject* object = world.Create(name, &parent, active);
  object->AddComponent<UiBox>(anchor, anchor, anchor, position, size);
  return object;
}

UiImage* Panel(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
               const glm::vec4& color, bool active = true) {
  auto* image = Box(world, name, parent, anchor, position, size, active)->AddComponent<UiImage>();
  image->color = color;
  image->cornerRadius = 18.0f;
  return image;
}

UiText* Text(World& world, const std::string& name, Transform& parent, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
             const std::string& text, float fontSize, const glm::vec4& color = kPaper) {
  auto* label = Box(world, name, parent, anchor, position, size)->AddComponent<UiText>();
  label->text = text;
  label->fontSize = fontSize;
  label->color = color;
  label->outline = true;
  return label;
}

// One team's half of the scoreboard: its name over its count of losses.
UiText* TeamScore(World& world, Transform& board, const char* name, float x, const glm::vec4& color) {
  UiImage* chip = Panel(world, std::string(name) + "Score", board, {0.5f, 0.5f}, {x, 0.0f}, {250.0f, 118.0f}, color);
  Text(world, "Name", chip->transform(), {0.5f, 1.0f}, {0.0f, -8.0f}, {240.0f, 36.0f}, name, 26.0f);
  return Text(world, "Count", chip->transform(), {0.5f, 0.0f}, {0.0f, 6.0f}, {240.0f, 64.0f}, "0", 58.0f);
}

void Button(World& world, const std::string& name, Transform& parent, float x, const std::string& label, UiIcon icon,
            std::function<void()> onClick) {
  UiImage* face = Panel(world, name, parent, {0.5f, 0.0f}, {x, 100.0f}, {330.0f, 112.0f}, kAmber);
  face->gameObject().AddComponent<UiButton>()->onClick.AddListener(std::move(onClick));
  UiImage* glyph = Panel(world, "Icon", face->transform(), {0.0f, 0.5f}, {56.0f, 0.0f}, {60.0f, 60.0f}, kInk);
  glyph->sprite = icon;
  glyph->receivesTaps = false;
  Text(world, "Label", face->transform(), {0.5f, 0.5f}, {44.0f, 0.0f}, {220.0f, 80.0f}, label, 32.0f, kInk)->outline = false;
}

// The card's title and the line under it, over the whole card; shown for one result only.
GameObject* ResultHeading(World& world, Transform& card, const char* name, const char* title, const glm::vec4& titleColor,
                          const char* result, const glm::vec4& resultColor) {
  GameObject* heading = world.Create(name, &card, false);
  heading->AddComponent<UiBox>()->Fill();
  Text(world, "Title", heading->transform(), {0.5f, 1.0f}, {0.0f, -40.0f}, {860.0f, 130.0f}, title, 110.0f, titleColor);
  Text(world, "Result", heading->transform(), {0.5f, 1.0f}, {0.0f, -180.0f}, {860.0f, 60.0f}, result, 42.0f, resultColor);
  return heading;
}

void AddEndCard(World& world, MultiplayerUI& ui) {
  GameObject* canvas = world.Create("MatchEndCanvas");
  canvas->AddComponent<Canvas>()->sortOrder = kEndCardSortOrder;
  GameObject* dim = world.Create("VictoryPanel", &canvas->transform(), false);
  dim->AddComponent<UiBox>()->Fill();
  dim->AddComponent<UiImage>()->color = {0.0f, 0.0f, 0.0f, 0.45f};
  UiImage* card = Panel(world, "Card", dim->transform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {880.0f, 540.0f}, kCard);
  Transform& inside = card->transform();
  GameObject* victory = ResultHeading(world, inside, "VictoryTxt", "VICTORY", kAmber, "TEAM A WINS", kTeamA);
  GameObject* defeat = ResultHeading(world, inside, "DefeatTxt", "DEFEAT", kTeamB, "TEAM B WINS", kTeamB);
  Button(world, "MenuButton", inside, -190.0f, "MENU", UiIcon::Home, [&world] {
    if (world.HasScene(kMenuScene)) world.LoadScene(kMenuScene);
    else Log::Error("No menu scene to go back to");
  });
  // The match's place is the scene loaded first: starting it over builds the whole match afresh.
  auto* reload = card->gameObject().AddComponent<Reload>();
  Button(world, "PlayAgainButton", inside, 190.0f, "PLAY AGAIN", UiIcon::Restart, [reloadRef = Ref<Reload>(reload)] {
    if (Reload* live = reloadRef.get()) live->ReloadLevel();
  });
  ui.victoryPanel = dim;
  ui.victoryTxt = victory;
  ui.defeatTxt = defeat;
}
}  // namespace

TeamMatchPanels TeamMatchPanels::Build(World& world) {
  GameObject* canvasObject = world.Create("MatchCanvas");
  canvasObject->AddComponent<Canvas>()->sortOrder = kBoardSortOrder;
  Transform& canvas = canvasObject->transform();
  auto* ui = canvasObject->AddComponent<MultiplayerUI>();
  TeamMatchPanels panels;
  panels.scoreboard = ui;

  GameObject* board = Box(world, "Scoreboard", canvas, {0.5f, 1.0f}, {0.0f, -90.0f}, {600.0f, 130.0f});
  panels.teamACount = TeamScore(world, board->transform(), "TEAM A", -140.0f, kTeamA);
  panels.teamBCount = TeamScore(world, board->transform(), "TEAM B", 140.0f, kTeamB);
  ui->teamAKIlls = panels.teamACount;
  ui->teamBKills = panels.teamBCount;

  UiImage* start = Panel(world, "MatchStarting", canvas, {0.5f, 0.5f}, {0.0f, 120.0f}, {620.0f, 260.0f}, kCard, false);
  Text(world, "Heading", start->transform(), {0.5f, 1.0f}, {0.0f, -24.0f}, {600.0f, 56.0f}, "MATCH STARTS IN", 40.0f, kAmber);
  ui->matchStartTime = Text(world, "Digits", start->transform(), {0.5f, 0.0f}, {0.0f, 16.0f}, {600.0f, 150.0f}, "5", 120.0f);
  ui->matchStarting = &start->gameObject();

  UiImage* respawn = Panel(world, "RespawnPanel", canvas, {0.5f, 0.5f}, {0.0f, -150.0f}, {560.0f, 200.0f}, kCard, false);
  Text(world, "Heading", respawn->transform(), {0.5f, 1.0f}, {0.0f, -20.0f}, {540.0f, 50.0f}, "RESPAWN IN", 38.0f, kAmber);
  ui->respawnTxt = Text(world, "Digits", respawn->transform(), {0.5f, 0.0f}, {0.0f, 10.0f}, {540.0f, 110.0f}, "5", 96.0f);
  ui->respawnPanel = &respawn->gameObject();

  AddEndCard(world, *ui);

  auto* tick = canvasObject->AddComponent<AudioSource>();
  tick->spatial = false;
  ui->audioSource = tick;
  if (const AudioSystem* audio = world.system<AudioSystem>()) ui->counterSfx = audio->bank().Get("countdown_tick");
  return panels;
}
