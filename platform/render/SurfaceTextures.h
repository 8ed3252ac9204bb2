#pragma once
// The detail of the world's surfaces (sand ripples, rock grain, asphalt speckle, brick courses,
// concrete pores, snow drift, water chop, grass blades, wood grain, metal brushing), made here in
// code as small grey pictures the mesh shader multiplies a material's colour by. One layer per
// surface, square, tiling; the same size gives the same bytes on every run.
#include <cstdint>
#include <vector>

#include "platform/render/Material.h"

namespace SurfaceTextures {

constexpr int kLayers = static_cast<int>(Surface::Count) - 1;  // every surface but None

// Layer `surface` at `size` pixels a side (a power of two): grey values centred on 128, which
// leaves the colour as it is.
std::vector<uint8_t> Layer(Surface surface, int size);

// The next mipmap level of a square `size` picture: half as wide, each pixel the rounded mean of
// the four it covers. Made here rather than by the driver, whose own mipmapping of a texture
// array costs a software renderer a shader compile of 150 ms at start.
std::vector<uint8_t> HalfSize(const std::vector<uint8_t>& pixels, int size);

// How many metres one tile of the surface covers in the world.
float TileMetres(Surface surface);

}  // namespace SurfaceTextures
