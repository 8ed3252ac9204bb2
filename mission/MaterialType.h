#pragma once
// Marks a surface with what it is made of, for the player's weapon effects to pick the right
// impact. A marker only; it does nothing of its own.
#include <cstdint>

#include "platform/engine/Component.h"

class MaterialType : public Component {
 public:
  enum class MaterialTypeEnum : int32_t {
    Plaster = 0,
    Metall = 1,
    Folliage = 2,
    Rock = 3,
    Wood = 4,
    Brick = 5,
    Concrete = 6,
    Dirt = 7,
    Glass = 8,
    Water = 9,
  };

  MaterialTypeEnum TypeOfMaterial = MaterialTypeEnum::Plaster;  // what the surface is made of
};
