/*
 * Passes damage to the player controller found up the tree, or does nothing without one.
 */
#include "platform/kit/LeanCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/PlayerController.h"

void LeanCollider::ApplyDamage(float damage) const {
  if (PlayerController* player = gameObject().GetComponentInParent<PlayerController>())
    player->ApplyDamage(damage, nullptr, false);
}
