#include "platform/kit/Explosive.h"

#include "platform/engine/GameObject.h"
#include "platform/kit/Grenade.h"

void Explosive::ApplyDamage(float damage) {
  if (detonated_ || damage <= 0.0f) return;
  hitPoints -= damage;
  if (hitPoints <= 0.0f) Detonate();
}

void Explosive::Detonate() {
  detonated_ = true;
  hitPoints = 0.0f;
  // A grenade with no fuse left gives the blast, its flash and sound, and removes the object.
  Grenade* blast = gameObject().AddComponent<Grenade>();
  blast->blastRadius = blastRadius;
  blast->blastDamage = blastDamage;
  blast->blastForce = blastForce;
  blast->fromPlayer = false;
  blast->Explode();
}
