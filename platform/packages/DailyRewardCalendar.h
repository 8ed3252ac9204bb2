#pragma once
// The daily-reward calendar's screen: seven day tiles with their prizes, a tick on the days of
// this week already taken, a "Claim" button shown only while today's claim is due, and a timer
// to the next claim. Claiming raises that day's notification once, which the scene binds to
// the day's prize; closing raises onClosed. The days' rules are DailyCalendarWeek's.
#include <array>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/engine/Notification.h"
#include "platform/packages/DailyCalendarWeek.h"

class GameObject;
class UiButton;
class UiImage;
class UiText;

class DailyRewardCalendar : public Component {
 public:
  static constexpr const char* ClaimLabel = "Claim";  // no other button of the menu reads this

  // What the screen shows and raises.
  std::array<SceneNotification<>, DailyCalendarWeek::kDays> onDayClaimed;  // index 0 is day 1
  SceneNotification<> onClosed;                                           // the screen was closed
  // The screen's parts, set by BuildDailyRewardCalendar.
  std::array<Ref<UiImage>, DailyCalendarWeek::kDays> dayTiles;  // tinted: taken, today, to come
  std::array<Ref<UiText>, DailyCalendarWeek::kDays> dayMarks;   // "Taken", "Today" or empty
  Ref<GameObject> claimButton;                                   // shown only while a claim is due
  Ref<UiText> timerText;                                         // "Next prize in 05:12:09"

  bool IsClaimDue() const;
  // Takes today's day and raises its notification; 0 when no claim is due.
  int Claim();
  void Close();                       // hides the screen's object and raises onClosed
  void Refresh();                     // the tiles, the button and the timer, from the saved state

  // "Next prize in HH:MM:SS", or "Your prize is ready" while a claim is due.
  static std::string TimerText(std::chrono::seconds untilNext);

  void OnEnabled() override { Refresh(); }
  void OnFrame() override;            // the timer runs, and at midnight the button comes back

 private:
  const DeviceClock& clock() const;
  int shownSecond_ = -1;              // the timer's last whole second, so a frame redraws only on change
};

// The screen under `parent`, filling it: a title, the seven tiles with their prize labels, the
// claim button, the timer and a close button. It starts active; its parent decides when it shows.
DailyRewardCalendar* BuildDailyRewardCalendar(GameObject& parent,
                                              const std::array<std::string, DailyCalendarWeek::kDays>& prizeLabels);
