#include "mission/EnemyHealth.h"

#include <cmath>

#include "platform/anim/ClipPlayer.h"
#include "platform/engine/GameObject.h"

void EnemyHealth::GetDamage(int damage) { Health -= damage; }

void EnemyHealth::OnStarted() { anim = gameObject().GetComponent<ClipPlayer>(); }

void EnemyHealth::OnFrame() {
  ClipPlayer* player = anim.get();
  if (!player) return;
  const char* clip = Health > 0 ? "Idle" : "Death";
  // Asking again every frame must not restart the clip, or the fall would never finish.
  if (!player->IsPlaying(clip)) player->Play(clip);
}

void EnemyHealth::ReceiveDamage(const DamageInfo& hit) { GetDamage(static_cast<int>(std::lround(hit.damage))); }
