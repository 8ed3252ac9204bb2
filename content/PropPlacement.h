#pragma once
// One prop of a layout as the designer placed it: which model, where on the ground, how it is
// turned and scaled, which palette colour tints it and whether it stops bullets and feet.
#include <glm/glm.hpp>
#include <optional>
#include <string>

#include "platform/render/MeshLibrary.h"

// The library's props, two plain shapes for quays and chimneys, and the shapes the place builder
// makes itself: a building with windows, doors and a roof edge, a fence, a mine and an ammunition box.
enum class PropShape {
  Crate, Barrel, Wall, House, Container, Rock, Tree, Palm, Car, Crane, ShipHull, LampPost,
  Block, Column, Building, Sandbags, Fence, Mine, AmmoBox
};

// What a prop does in a fight besides standing in the way.
enum class PropRole {
  Cover,      // stops bullets and feet, and lasts
  Explosive,  // a shot sets it off; the blast hurts whoever stands near
  Breakable,  // cover that shots wear away
  Falling,    // hung or propped: a shot knocks it down
  Mine,       // a shot sets it off
  Ammo,       // walk into it for rounds of the weapon in hand
  Climb,      // its front edge lifts the player onto its top
};

struct PropPlacement {
  PropShape shape = PropShape::Crate;  // what is drawn
  glm::vec2 position{0.0f};            // x and z in metres; it stands on the ground there
  float lift = 0.0f;                   // metres above (or, negative, sunk into) the ground
  std::optional<float> height;         // metres above sea level instead, for what floats
  float yaw = 0.0f;                    // degrees about +Y
  glm::vec3 scale{1.0f};               // per axis; a Block's or Column's size in metres
  std::string tint;                    // palette colour name; empty keeps the model's own colours
  bool collide = true;                 // off for far scenery nobody reaches
  PropRole role = PropRole::Cover;     // what it does when shot or touched
};
