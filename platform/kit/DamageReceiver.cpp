/*
 * Climbs the transform chain from the struck object itself; owner is written only on success, so a
 * miss leaves the caller's pointer unchanged.
 */
#include "platform/kit/DamageReceiver.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

DamageReceiver* FindReceiver(GameObject& struck, GameObject** owner) {
  for (Transform* t = &struck.transform(); t; t = t->parent()) {
    if (auto* r = t->gameObject().GetComponent<DamageReceiver>()) {
      if (owner) *owner = &t->gameObject();
      return r;
    }
  }
  return nullptr;
}
