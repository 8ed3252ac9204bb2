#include "platform/physics/CollisionMatrix.h"

#include <string>

#include "platform/engine/Log.h"
#include "platform/physics/PhysicsLayers.h"

namespace {
bool ValidLayer(int layer) { return layer >= 0 && layer < PhysicsLayers::kCount; }
}  // namespace

CollisionMatrix::CollisionMatrix() {
  rows_.fill(PhysicsLayers::kEverything);
  // The weapon in hand is drawn by its own camera and must never snag on walls or stop bullets.
  SetCollidesWithNothing(PhysicsLayers::kFirstPersonWeapon);
  // The lean collider rides inside the player's capsule; letting them touch would push the player.
  SetCollides(PhysicsLayers::kPlayer, PhysicsLayers::kPlayerSecondCollider, false);
}

CollisionMatrix CollisionMatrix::AllCollide() {
  CollisionMatrix matrix;
  matrix.rows_.fill(PhysicsLayers::kEverything);
  return matrix;
}

void CollisionMatrix::SetCollides(int a, int b, bool collides) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Error("CollisionMatrix: layers run from 0 to 31, not " + std::to_string(a) + " and " + std::to_string(b));
    return;
  }
  const auto ua = static_cast<size_t>(a);
  const auto ub = static_cast<size_t>(b);
  if (collides) {
    rows_[ua] |= PhysicsLayers::Bit(b);
    rows_[ub] |= PhysicsLayers::Bit(a);
  } else {
    rows_[ua] &= ~PhysicsLayers::Bit(b);
    rows_[ub] &= ~PhysicsLayers::Bit(a);
  }
}

void CollisionMatrix::SetCollidesWithNothing(int layer) {
  for (int other = 0; other < PhysicsLayers::kCount; ++other) SetCollides(layer, other, false);
}

bool CollisionMatrix::Collides(int a, int b) const {
  return (MaskOf(a) & PhysicsLayers::Bit(b)) != 0;
}

uint32_t CollisionMatrix::MaskOf(int layer) const {
  return ValidLayer(layer) ? rows_[static_cast<size_t>(layer)] : 0u;
}
