/*
 * Explodes a mine through a Grenade added to its own object.
 */
#include "platform/kit/Mine.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/Grenade.h"

void Mine::ApplyDamage(float damage) {
  if (detonated_ || damage <= 0.0f) return;
  // Set before Explode, so damage arriving during the blast returns early.
  detonated_ = true;
  Grenade* blast = gameObject().AddComponent<Grenade>();
  blast->blastRadius = blastRadius;
  blast->blastDamage = blastDamage;
  blast->blastForce = blastForce;
  blast->fromPlayer = false;
  blast->Explode();
}
