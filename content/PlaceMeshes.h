#pragma once
// The models the places add to the library's props, made here in code: a building of any size
// with windows, doors and a roof edge, a fence of planks, a mine and an ammunition box; and the
// contact shading that darkens a model and the ground where they meet, baked into vertex
// colours once so it costs nothing per frame. The same inputs give the same vertices every run.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"

namespace PlaceMeshes {

// Base at the origin, front (the door) facing +Z, size in metres. Walls white for the tint;
// glass, frames and the roof keep their own shades. Built once per size and kept for the run;
// a far one (a skyline nobody walks to) has a band of glass per storey instead of windows.
std::shared_ptr<const Mesh> Building(glm::vec3 size, bool far = false);
std::shared_ptr<const Mesh> Sandbags(); // a 2.8 m run of bags four high, 1.2 m tall, along x
std::shared_ptr<const Mesh> Fence();    // 3 m of planks between two posts, 1.1 m high, along x
std::shared_ptr<const Mesh> Mine();     // a flat olive disc with a red pressure cap
std::shared_ptr<const Mesh> AmmoBox();  // an olive ammunition can with a yellow band, 0.5 m long

// A copy darkened towards the foot of the model: full shade at its base, none from `reach`
// metres up. The copy is kept per mesh, so asking twice gives the same pointer.
std::shared_ptr<const Mesh> ContactShaded(const std::shared_ptr<const Mesh>& mesh, float reach);

// Where something stands on the ground, for shading the ground round it.
struct Footprint {
  glm::vec2 centre{0.0f};    // x and z in metres
  glm::vec2 halfSize{0.5f};  // along its own x and z
  float yaw = 0.0f;          // degrees about +Y
};
// The ground's colours darkened within `reach` metres of each footprint, strongest at its edge.
std::shared_ptr<const Mesh> GroundShaded(const Mesh& ground, const std::vector<Footprint>& footprints, float reach);

}  // namespace PlaceMeshes
