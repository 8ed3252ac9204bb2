/*
 * Removes a bot at whichever comes first, the match-end notification while it lives or a delay
 * after its death, and drops its listener at death or destruction, so a body already waiting out
 * its delay is not cut short by the match end.
 */
#include "teammatch/MultiplayerPoolIdentifier.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "teammatch/MultiplayerPool.h"
#include "teammatch/MultiplayerUI.h"

MultiplayerPoolIdentifier::MultiplayerPoolIdentifier() {
  RegisterOperation("DestroySelf", [this] { DestroySelf(); });
}

void MultiplayerPoolIdentifier::OnStarted() {
  MultiplayerUI* scoreboard = MultiplayerUI::instance;
  if (!scoreboard) return;
  matchEndListener_ = scoreboard->onMultiplayerSequenceComplete.AddListener([self = Ref<MultiplayerPoolIdentifier>(this)] {
    if (MultiplayerPoolIdentifier* id = self.get()) id->DestroySelf();
  });
}

void MultiplayerPoolIdentifier::OnDestroyed() { LeaveMatchEnd(); }

void MultiplayerPoolIdentifier::OnNpcDeath() {
  // A pool that is gone or disabled is not told, yet the body is still scheduled for removal.
  if (MultiplayerPool* pool = referencePool.get(); pool && pool->isActiveAndEnabled()) pool->OnNpcDeath();
  LeaveMatchEnd();
  Invoke("DestroySelf", kBodyStays);
}

void MultiplayerPoolIdentifier::DestroySelf() {
  if (destroying()) return;
  world().Destroy(&gameObject());
}

void MultiplayerPoolIdentifier::LeaveMatchEnd() {
  if (!matchEndListener_) return;
  if (MultiplayerUI* scoreboard = MultiplayerUI::instance) scoreboard->onMultiplayerSequenceComplete.RemoveListener(matchEndListener_);
  matchEndListener_ = {};
}
