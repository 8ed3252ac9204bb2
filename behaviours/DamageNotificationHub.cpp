/*
 * Forwards each post to the matching shared notification; with no listeners the post is dropped,
 * not kept for one that subscribes later.
 */
#include "behaviours/DamageNotificationHub.h"

#include "behaviours/DamageRecord.h"
#include "behaviours/IndicatorRecord.h"

void DamageNotificationHub::PostNewIndicator(const IndicatorRecord& indicator) {
  if (onNewIndicator.listenerCount() > 0) onNewIndicator.Raise(indicator);
}

void DamageNotificationHub::PostDamage(const DamageRecord& damage) {
  if (onDamage.listenerCount() > 0) onDamage.Raise(damage);
}

void DamageNotificationHub::PostDeath() {
  if (onDeath.listenerCount() > 0) onDeath.Raise();
}
