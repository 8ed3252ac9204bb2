#pragma once
// How a mesh's surface is shaded: a tint over its vertex colours and a few switches. Plain
// values, copied into each renderer; the meshes are what is shared.
#include <glm/glm.hpp>

// The detail drawn over a surface's colour where the quality level has surface textures.
enum class Surface { None, Sand, Rock, Asphalt, Brick, Concrete, Snow, Water, Grass, Wood, Metal, Count };

struct Material {
  glm::vec4 color{1.0f};        // multiplies the vertex colours; alpha below 1 blends
  float emission = 0.0f;        // 0 lit by sun and ambient, 1 shows its own colour (lamps, flashes)
  bool fog = true;              // off for things held in hand, which are never in the haze
  Surface surface = Surface::None;  // its detail texture; none keeps the plain colours
};
