#include "mission/KillEffectController.h"

#include "mission/KillEffect.h"
#include "platform/engine/Engine.h"
#include "platform/kit/NpcHooks.h"

void KillEffectController::OnCreated() {
  instance = this;
  NpcHooks::Of(world()).killBanner.Set(this, [this] { ShowKillEffect(); });
}

void KillEffectController::OnDestroyed() {
  NpcHooks::Of(world()).killBanner.Clear(this);
  if (instance == this) instance = nullptr;
}

void KillEffectController::ShowKillEffect() {
  ++indexBody;
  if (killEffectsBody.empty()) return;
  // A banner still showing goes on with its own fade: activating it again changes nothing.
  if (KillEffect* banner = killEffectsBody[indexBody % killEffectsBody.size()].get()) banner->gameObject().SetActive(true);
}
