#pragma once
// An enemy's bullet: a pooled object that flies along its forward, looking ahead each frame by
// a ray as long as the step it is about to make, so it never passes through anything thin.
// What it strikes first hears of the surface through `impactMarker` (the impact pool shows
// the surface's puff and sound), then takes its damage; the bullet then leaves, back to its pool.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/KitHook.h"

struct RayHit;

class EnemyProjectile : public Component {
 public:
  static const uint32_t kDefaultHitMask;  // everything rays see except the weapon in hand

  Ref<GameObject> damageSender;         // who fired: passed through, and named as the attacker
  float speed = 120.0f;                 // metres per second
  float damage = 10.0f;                 // taken from whatever hurtable thing it strikes
  float maxDistance = 500.0f;           // metres it flies before it leaves unseen
  glm::vec3 direction{0.0f};            // unit flight direction; zero: along its forward
  float destroyTime = 0.0f;             // seconds it stays where it struck before leaving
  uint32_t hitMask = kDefaultHitMask;   // layers it can strike
  // Metres behind where it was let go that its first look-ahead starts: the muzzle of a gun held
  // against a target is already inside it, and a ray that starts inside a body never meets it.
  // The shooter's own colliders are skipped, so a ray back to its own body hits only what
  // stands between.
  float fromBehind = 0.0f;

  // The surface marker of the impact pool: true when the struck collider carries one and the
  // pool showed its effect. The pool fills it on each copy it makes; empty means no marker.
  KitHook<bool(const RayHit& hit, const glm::vec3& bulletPosition)> impactMarker;

  float travelled() const { return travelled_; }
  bool struck() const { return struck_; }

  void OnEnabled() override;
  void OnFrame() override;

 private:
  void Strike(const RayHit& hit, const glm::vec3& heading);
  void Leave();
  const GameObject* Shooter() const;

  float travelled_ = 0.0f;              // metres since it was switched on
  float struckAt_ = 0.0f;               // game time of the strike
  bool struck_ = false;                 // it hit something and waits to leave
};
