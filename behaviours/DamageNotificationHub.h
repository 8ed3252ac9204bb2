#pragma once
// The one meeting point, for the whole run, between whoever hurts the player and the damage
// indicator: a new arrow to show, a hit taken, a death. Listeners that belong to a scene take
// themselves out when they go, since the hub outlives every scene.
#include "platform/engine/Notification.h"

struct DamageRecord;
struct IndicatorRecord;

class DamageNotificationHub {
 public:
  static inline SceneNotification<const IndicatorRecord&> onNewIndicator;  // an arrow to show
  static inline SceneNotification<const DamageRecord&> onDamage;           // a hit taken
  static inline SceneNotification<> onDeath;                               // the target died

  static void PostNewIndicator(const IndicatorRecord& indicator);
  static void PostDamage(const DamageRecord& damage);
  static void PostDeath();
};
