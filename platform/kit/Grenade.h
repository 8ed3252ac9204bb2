#pragma once
// A thrown grenade: a small ball that bounces about until its fuse runs out, then hurts every
// damage receiver within its blast radius (less towards the edge) and pushes every loose body
// there away from it, with a flash of smoke and sparks and the explosion sound.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class WeaponController;
class World;

class Grenade : public Component {
 public:
  float fuseTime = 3.0f;        // seconds from the throw to the blast
  float blastRadius = 7.0f;     // metres
  float blastDamage = 150.0f;   // at the centre
  float blastForce = 14.0f;     // push at the centre, newton-seconds
  float edgeShare = 0.25f;      // share of the damage and push left at the very edge
  bool fromPlayer = true;       // thrown by the player (kills are the player's)
  Ref<GameObject> thrower;      // who threw it

  // Makes a live grenade with the weapon's fuse and blast, flying at `velocity`.
  static Grenade* Throw(World& world, const glm::vec3& position, const glm::vec3& velocity,
                        const WeaponController& weapon, GameObject* thrower);
  // The blast itself, usable on its own (mines, barrels): returns how many receivers it hurt.
  static int Blast(World& world, const glm::vec3& centre, float radius, float damage, float force,
                   float edgeShare, GameObject* attacker, bool fromPlayer);

  bool exploded() const { return exploded_; }
  void Explode();

  void OnFrame() override;

 private:
  void ShowBlast();

  float age_ = 0.0f;        // seconds since thrown, game time
  bool exploded_ = false;
};
