#pragma once
// The shape of a place, shared by the environments that are the same place in other weather:
// the ground and everything standing on it. Rows and scatters of the data are already spread
// into single props here.
#include <string>
#include <vector>

#include "content/PropPlacement.h"
#include "content/TerrainShape.h"

struct WorldLayout {
  std::string id;                      // the layout's name in the data
  TerrainShape terrain;                // the ground's recipe
  std::vector<float> heights;          // the ground baked once, shared by every load
  std::vector<PropPlacement> props;    // every prop, in data order

  float GroundAt(float x, float z) const { return terrain.HeightAt(heights, x, z); }
};
