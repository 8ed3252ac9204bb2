/*
 * Takes hits off Health, posting each hit before the death it may cause.
 */
#include "behaviours/IndicatorTarget.h"

#include "behaviours/DamageNotificationHub.h"
#include "behaviours/DamageRecord.h"

void IndicatorTarget::OnDamage(const DamageRecord& damage) {
  if (isDie) return;
  Health -= damage.Damage;
  DamageNotificationHub::PostDamage(damage);
  if (Health <= 0.0f) Die();
}

void IndicatorTarget::Die() {
  // Set before posting, so a hit dealt by a death listener is ignored.
  isDie = true;
  Health = 0.0f;
  DamageNotificationHub::PostDeath();
}
