#pragma once
// A player object of the same shape as the shooter kit's "Player" prefab, for as long as the
// kit has not registered one: a kinematic body with gravity off, a capsule and a sphere collider
// switched off, a world camera and a weapon camera above it. It walks nowhere and shoots nothing.
class GameObject;
class World;

class PlayerStandIn {
 public:
  static constexpr float kEyeHeight = 1.7f;      // metres from the feet (the object's origin)
  static constexpr float kWorldFar = 800.0f;     // metres the world camera sees
  static constexpr float kWeaponFar = 5.0f;      // metres; the weapon is at arm's length

  // An inactive tree, as a prefab factory builds it; the caller activates it.
  static GameObject* Build(World& world);
};
