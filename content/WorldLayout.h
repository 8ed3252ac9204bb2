#pragma once
// The shape of a place, shared by the environments that are the same place in other weather:
// the ground and everything standing on it. Rows and scatters of the data are already spread
// into single props here.
#include <mutex>
#include <string>
#include <vector>

#include "content/PropPlacement.h"
#include "content/TerrainShape.h"

struct WorldLayout {
  std::string id;                      // the layout's name in the data
  TerrainShape terrain;                // the ground's recipe
  std::vector<PropPlacement> props;    // every prop, in data order

  // The ground baked on first use and shared by every load from then on: a run pays only for
  // the places it goes to, not for every place the data holds.
  const std::vector<float>& heights() const {
    std::call_once(baked_, [this] { heights_ = terrain.Bake(); });
    return heights_;
  }
  float GroundAt(float x, float z) const { return terrain.HeightAt(heights(), x, z); }

 private:
  mutable std::once_flag baked_;       // levels may be built from several threads (tests)
  mutable std::vector<float> heights_;
};
