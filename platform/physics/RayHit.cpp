/*
 * Both forward to the hit collider, so `collider` must not be null.
 */
#include "platform/physics/RayHit.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/Collider.h"

GameObject& RayHit::gameObject() const { return collider->gameObject(); }

Transform& RayHit::transform() const { return collider->transform(); }
