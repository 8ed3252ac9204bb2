/*
 * Connects the hub to one indicator while the component is enabled, turning each raised record
 * into a package request and showing it.
 */
#include "behaviours/DamageIndicatorLink.h"

#include "behaviours/DamageNotificationHub.h"
#include "behaviours/IndicatorRecord.h"
#include "platform/engine/GameObject.h"
#include "platform/packages/DamageIndicator.h"
#include "platform/packages/DamageIndicatorRequest.h"

void DamageIndicatorLink::OnEnabled() {
  if (!indicator) indicator = gameObject().GetComponent<DamageIndicator>();
  listener_ = DamageNotificationHub::onNewIndicator.AddListener([self = Ref<DamageIndicatorLink>(this)](const IndicatorRecord& record) {
    // Both handles are resolved at each raise, so a record is dropped when the link or its
    // indicator is gone.
    const DamageIndicatorLink* link = self.get();
    if (DamageIndicator* shown = link ? link->indicator.get() : nullptr) shown->Show(record.ToRequest());
  });
}

void DamageIndicatorLink::OnDisabled() {
  DamageNotificationHub::onNewIndicator.RemoveListener(listener_);
  listener_ = {};
}
