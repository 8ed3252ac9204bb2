#pragma once
// Which pairs of layers collide. Symmetric: allowing (a, b) allows (b, a). The default is the
// game's: everything touches everything, except that the first-person weapon touches nothing
// and the player's two colliders do not touch each other.
#include <array>
#include <cstdint>

class CollisionMatrix {
 public:
  CollisionMatrix();                        // the game's default
  static CollisionMatrix AllCollide();      // every pair collides

  void SetCollides(int a, int b, bool collides);  // out-of-range layers log an error and change nothing
  void SetCollidesWithNothing(int layer);
  bool Collides(int a, int b) const;
  uint32_t MaskOf(int layer) const;         // the layers `layer` collides with, as bits

 private:
  std::array<uint32_t, 32> rows_{};         // rows_[a] bit b set: a and b collide
};
