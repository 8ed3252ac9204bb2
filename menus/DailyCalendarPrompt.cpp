/*
 * Decides what opens over the menu when it starts. A due claim not yet prompted today records the
 * day, hooks the calendar's closing and then activates the calendar; otherwise the offer is shown
 * directly.
 */
#include "menus/DailyCalendarPrompt.h"

#include <memory>

#include "menus/OfferPanelsController_B.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/packages/DailyRewardCalendar.h"

namespace {
void ShowNextOffer() {
  if (OfferPanelsController_B::instance()) OfferPanelsController_B::instance()->ShowOffer();
}
}  // namespace

void DailyCalendarPrompt::ShowOnMenuStart(World& world) {
  OfferPanelsController_B* offers = OfferPanelsController_B::instance();
  DailyCalendarPrompt* prompt = offers ? offers->gameObject().GetComponent<DailyCalendarPrompt>() : nullptr;
  DailyRewardCalendar* calendar = world.FindByType<DailyRewardCalendar>(true);
  const Device* device = world.system<Device>();
  const LocalDate today = device ? device->clock().Today() : DeviceClock().Today();
  // Without a prompt component there is no memory of the day, so a due claim opens the calendar at
  // each menu start.
  if (!calendar || !calendar->IsClaimDue() || (prompt && prompt->shownOn == today)) {
    ShowNextOffer();
    return;
  }
  if (prompt) prompt->shownOn = today;
  // The day's offer follows the calendar once, when it closes.
  auto once = std::make_shared<ListenerId>();
  *once = calendar->onClosed.AddListener([calendar, once] {
    // Removed before the offer shows, so a later closing brings no second one. The id is shared
    // because AddListener returns it only after the lambda was built.
    calendar->onClosed.RemoveListener(*once);
    ShowNextOffer();
  });
  calendar->gameObject().SetActive(true);
}
