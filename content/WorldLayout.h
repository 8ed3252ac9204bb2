#pragma once
// The shape of a place, shared by the environments that are the same place in other weather:
// the ground and everything standing on it. Rows and scatters of the data are already spread
// into single props here.
#include <atomic>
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
    std::call_once(baked_, [this] {
      heights_ = terrain.Bake();
      bakedYet_.store(true, std::memory_order_release);
    });
    return heights_;
  }
  // The same height whether or not the ground is baked: a mission's scene stands the marks of
  // every place's levels on their grounds, and only the place played needs its whole grid.
  float GroundAt(float x, float z) const {
    if (bakedYet_.load(std::memory_order_acquire)) return terrain.HeightAt(heights_, x, z);
    return terrain.HeightAtUnbaked(x, z);
  }

 private:
  mutable std::once_flag baked_;       // levels may be built from several threads (tests)
  mutable std::vector<float> heights_;
  mutable std::atomic<bool> bakedYet_{false};  // heights_ is whole
};
