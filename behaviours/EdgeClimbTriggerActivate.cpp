/*
 * Enables the linked collider on any entry, whichever collider made it; without a link, nothing
 * happens.
 */
#include "behaviours/EdgeClimbTriggerActivate.h"

#include "platform/physics/BoxCollider.h"

void EdgeClimbTriggerActivate::OnTriggerEntered(Collider& /*other*/) {
  BoxCollider* trigger = triggerToActivate.get();
  if (!trigger) return;
  trigger->SetEnabled(true);
}
