#pragma once
// The layers the game gives special meaning to, and the masks queries take. An object's layer
// (0..31) decides which other layers it touches (CollisionMatrix) and which queries see it.
#include <cstdint>

struct PhysicsLayers {
  static constexpr int kCount = 32;
  static constexpr int kWorld = 0;                  // terrain, props, cover
  static constexpr int kIgnoreQueries = 2;          // colliders that rays and casts pass through
  static constexpr int kFirstPersonWeapon = 8;      // the weapon in hand: collides with nothing
  static constexpr int kPlayer = 11;                // the player's capsule and sphere
  static constexpr int kNpc = 13;                   // NPC bodies and hit zones
  static constexpr int kPlayerSecondCollider = 20;  // the player's lean collider

  static constexpr uint32_t Bit(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
  static constexpr uint32_t kEverything = 0xffffffffu;
  // What a query sees when the caller names no layers.
  static constexpr uint32_t kDefaultQueryMask = kEverything & ~(1u << kIgnoreQueries);
};
