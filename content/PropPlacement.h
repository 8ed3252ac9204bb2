#pragma once
// One prop of a layout as the designer placed it: which model, where on the ground, how it is
// turned and scaled, which palette colour tints it and whether it stops bullets and feet.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/render/MeshLibrary.h"

// The library's props plus two plain shapes for buildings, sheds, quays and chimneys.
enum class PropShape { Crate, Barrel, Wall, House, Container, Rock, Tree, Palm, Car, Crane, ShipHull, LampPost, Block, Column };

struct PropPlacement {
  PropShape shape = PropShape::Crate;  // what is drawn
  glm::vec2 position{0.0f};            // x and z in metres; it stands on the ground there
  float lift = 0.0f;                   // metres above (or, negative, sunk into) the ground
  std::optional<float> height;         // metres above sea level instead, for what floats
  float yaw = 0.0f;                    // degrees about +Y
  glm::vec3 scale{1.0f};               // per axis; a Block's or Column's size in metres
  std::string tint;                    // palette colour name; empty keeps the model's own colours
  bool collide = true;                 // off for far scenery nobody reaches
};
