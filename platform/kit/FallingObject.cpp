/*
 * The first hit with positive damage turns the body dynamic; the fallen flag then makes later hits
 * do nothing.
 */
#include "platform/kit/FallingObject.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/PhysicsBody.h"

void FallingObject::ApplyDamage(float damage) {
  if (fallen || damage <= 0.0f) return;
  fallen = true;
  PhysicsBody* body = gameObject().GetComponent<PhysicsBody>();
  if (!body) return;
  body->SetKinematic(false);
  body->SetUseGravity(true);
  body->WakeUp();
}
