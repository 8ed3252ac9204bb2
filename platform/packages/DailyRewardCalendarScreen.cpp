// The calendar's own screen, built the way the package ships it: a dark sheet over whatever is
// below, the week as a row of tiles, the claim button under it and a close button in the corner.
#include <glm/glm.hpp>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/packages/DailyRewardCalendar.h"
#include "platform/ui/UiModal.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"

namespace {
constexpr float kTileWidth = 230.0f;   // canvas units; seven fit a 1920 wide canvas with gaps
constexpr float kTileHeight = 330.0f;
constexpr float kTileGap = 24.0f;

// Both anchors are the same point, so the box keeps its given size and is placed by its centre
// relative to that point of the parent.
GameObject* Box(GameObject& parent, const char* name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
  GameObject* object = parent.world().Create(name, &parent.transform());
  object->AddComponent<UiBox>(anchor, anchor, glm::vec2(0.5f), position, size);
  return object;
}

// Unlike Box, this spans the area between two anchors, given as fractions of the parent, so the
// text area follows the parent's size.
UiText* Label(GameObject& parent, const char* name, const std::string& text, float fontSize, glm::vec2 anchorMin,
              glm::vec2 anchorMax) {
  GameObject* object = parent.world().Create(name, &parent.transform());
  object->AddComponent<UiBox>(anchorMin, anchorMax, glm::vec2(0.5f), glm::vec2(0.0f), glm::vec2(-12.0f, 0.0f));
  auto* label = object->AddComponent<UiText>();
  label->text = text;
  label->fontSize = fontSize;
  label->wrap = true;
  label->outline = true;
  return label;
}

UiButton* Button(GameObject& parent, const char* label, glm::vec2 anchor, glm::vec2 position, glm::vec2 size,
                 glm::vec4 color) {
  GameObject* object = Box(parent, label, anchor, position, size);
  auto* image = object->AddComponent<UiImage>();
  image->color = color;
  image->cornerRadius = 18.0f;
  auto* button = object->AddComponent<UiButton>();
  // The caption is a child spanning the whole button. The same string also names the button's
  // object.
  Label(*object, "Label", label, 44.0f, glm::vec2(0.0f), glm::vec2(1.0f));
  return button;
}

void AddDayTile(DailyRewardCalendar& calendar, GameObject& sheet, int index, const std::string& prize) {
  const float span = 7 * kTileWidth + 6 * kTileGap;
  // Centres the row on the sheet: the span is 1754 units, so the first tile sits at -762, each
  // next one 254 further right, the fourth at 0 and the last at 762.
  const float x = -span / 2 + kTileWidth / 2 + index * (kTileWidth + kTileGap);
  const std::string name = "Day" + std::to_string(index + 1);
  GameObject* tile = Box(sheet, name.c_str(), glm::vec2(0.5f, 0.55f), glm::vec2(x, 0.0f), glm::vec2(kTileWidth, kTileHeight));
  auto* image = tile->AddComponent<UiImage>();
  image->cornerRadius = 16.0f;
  // No colour is set here; the calendar's Refresh tints the tile through this reference.
  calendar.dayTiles[index] = image;
  // The day name, prize and mark take separate bands of the tile's height, from top to bottom, so
  // wrapped text has its own area.
  Label(*tile, "DayName", "Day " + std::to_string(index + 1), 40.0f, glm::vec2(0.0f, 0.78f), glm::vec2(1.0f, 0.98f));
  Label(*tile, "Prize", prize, 30.0f, glm::vec2(0.0f, 0.25f), glm::vec2(1.0f, 0.76f));
  // Starts empty; Refresh fills in the word for the day's state.
  calendar.dayMarks[index] = Label(*tile, "Mark", "", 32.0f, glm::vec2(0.0f, 0.02f), glm::vec2(1.0f, 0.22f));
}
}  // namespace

DailyRewardCalendar* BuildDailyRewardCalendar(GameObject& parent,
                                              const std::array<std::string, DailyCalendarWeek::kDays>& prizeLabels) {
  World& world = parent.world();
  GameObject* sheet = world.Create("DailyRewardCalendar", &parent.transform());
  sheet->AddComponent<UiBox>()->Fill();
  auto* backdrop = sheet->AddComponent<UiImage>();
  backdrop->color = {0.05f, 0.07f, 0.10f, 0.97f};  // opaque enough that the menu below reads as behind it
  sheet->AddComponent<UiModal>();  // the banners give way to it
  // Added before the tiles, timer and button exist. Refresh and OnFrame test each of these
  // references, so running either one this early passes over the parts not yet set.
  auto* calendar = sheet->AddComponent<DailyRewardCalendar>();

  Label(*sheet, "Title", "DAILY REWARDS", 72.0f, glm::vec2(0.2f, 0.84f), glm::vec2(0.8f, 0.96f));
  // Index 0 is day 1 for labels, tiles and claim notifications alike, so the prize labels must
  // come in day order.
  for (int i = 0; i < DailyCalendarWeek::kDays; ++i) AddDayTile(*calendar, *sheet, i, prizeLabels[i]);
  calendar->timerText = Label(*sheet, "Timer", "", 40.0f, glm::vec2(0.25f, 0.22f), glm::vec2(0.75f, 0.30f));

  UiButton* claim = Button(*sheet, DailyRewardCalendar::ClaimLabel, glm::vec2(0.5f, 0.12f), glm::vec2(0.0f),
                           glm::vec2(380.0f, 120.0f), {0.20f, 0.62f, 0.28f, 1.0f});
  // The listener holds a plain pointer to the calendar, which lives on the sheet above this
  // button; the button must not be moved out to outlive it.
  claim->onClick.AddListener([calendar] { calendar->Claim(); });
  // Refresh switches this whole object on and off, so the caption goes with the button.
  calendar->claimButton = &claim->gameObject();
  // Anchored to the top right corner and measured to the button's centre: half its size is 120 by
  // 55, which leaves 30 units free at the side and 25 above.
  UiButton* close = Button(*sheet, "Close", glm::vec2(1.0f, 1.0f), glm::vec2(-150.0f, -80.0f), glm::vec2(240.0f, 110.0f),
                           {0.45f, 0.18f, 0.16f, 1.0f});
  close->onClick.AddListener([calendar] { calendar->Close(); });
  return calendar;
}
