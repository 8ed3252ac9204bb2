#include "content/PlaceMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/engine/PortableMath.h"
#include "platform/render/MeshBuilder.h"

namespace PlaceMeshes {
namespace {
using MeshPtr = std::shared_ptr<const Mesh>;

constexpr glm::vec4 kWall{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kGlass{0.34f, 0.42f, 0.50f, 1.0f};
constexpr glm::vec4 kLitGlass{0.46f, 0.54f, 0.60f, 1.0f};
constexpr glm::vec4 kFrame{0.62f, 0.60f, 0.58f, 1.0f};
constexpr glm::vec4 kRoof{0.52f, 0.52f, 0.54f, 1.0f};
constexpr glm::vec4 kDoor{0.30f, 0.24f, 0.20f, 1.0f};
constexpr float kStorey = 3.2f;  // metres floor to floor
constexpr float kBay = 3.0f;     // metres between window centres

// The same windows on the same building every run, some panes catching more sky than others.
float Scatter(int a, int b, int c) {
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u ^ static_cast<uint32_t>(b) * 0x85EBCA77u ^ static_cast<uint32_t>(c) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 13;
  return static_cast<float>(h & 0xFFFFu) / 65535.0f;
}

// One face of the building, seen from outside: `origin` its bottom-left corner, `along` the unit
// direction to its right, `out` its outward normal, `width` and `height` in metres.
void Facade(MeshBuilder& b, glm::vec3 origin, glm::vec3 along, glm::vec3 out, float width, float height, bool door, int face,
            bool far) {
  const glm::vec3 up{0, 1, 0};
  const auto quad = [&](float x0, float y0, float x1, float y1, float proud, glm::vec4 c) {
    const glm::vec3 o = origin + out * proud;
    b.AddQuad(o + along * x0 + up * y0, o + along * x1 + up * y0, o + along * x1 + up * y1, o + along * x0 + up * y1, c);
  };
  const int bays = std::max(1, static_cast<int>(width / kBay));
  const int storeys = std::max(1, static_cast<int>((height - 0.6f) / kStorey));
  const float bayWidth = width / static_cast<float>(bays);
  const int doorBay = bays / 2;
  for (int s = 0; s < storeys; ++s) {
    const float sill = 0.9f + kStorey * static_cast<float>(s);
    // Far off, a storey's windows read as one band of glass: a tenth of the triangles.
    if (far) {
      quad(0.4f, sill, width - 0.4f, sill + 1.4f, 0.03f, Scatter(face, s, 0) > 0.7f ? kLitGlass : kGlass);
      continue;
    }
    // A band between storeys breaks the wall up as a floor slab would.
    if (s > 0) quad(0.0f, sill - 1.0f, width, sill - 0.85f, 0.02f, kFrame);
    for (int k = 0; k < bays; ++k) {
      const float mid = bayWidth * (static_cast<float>(k) + 0.5f);
      if (door && s == 0 && k == doorBay) {
        quad(mid - 0.75f, 0.0f, mid + 0.75f, 2.4f, 0.03f, kDoor);
        quad(mid - 0.9f, 2.4f, mid + 0.9f, 2.55f, 0.04f, kFrame);
        continue;
      }
      const float half = std::min(0.65f, bayWidth * 0.3f);
      // Sills only where the eye is close enough to see them.
      if (s < 2) quad(mid - half - 0.08f, sill - 0.1f, mid + half + 0.08f, sill, 0.05f, kFrame);
      quad(mid - half, sill, mid + half, sill + 1.4f, 0.03f, Scatter(face, s, k) > 0.7f ? kLitGlass : kGlass);
    }
  }
}

MeshPtr MakeBuilding(glm::vec3 size, bool far) {
  MeshBuilder b;
  const float hx = size.x * 0.5f, hz = size.z * 0.5f, h = size.y;
  Facade(b, {-hx, 0, hz}, {1, 0, 0}, {0, 0, 1}, size.x, h, true, 0, far);     // front
  Facade(b, {hx, 0, -hz}, {-1, 0, 0}, {0, 0, -1}, size.x, h, true, 1, far);   // back
  Facade(b, {hx, 0, hz}, {0, 0, -1}, {1, 0, 0}, size.z, h, false, 2, far);    // right
  Facade(b, {-hx, 0, -hz}, {0, 0, 1}, {-1, 0, 0}, size.z, h, false, 3, far);  // left
  // The walls after the windows: drawn front to back within the mesh, the wall behind a pane
  // fails the depth test and costs no shading.
  // A plinth of its own at the foot, so the contact shading darkens the base course and not
  // the whole height of the walls.
  const float plinth = std::min(1.2f, h * 0.5f);
  b.AddBox({0, plinth * 0.5f, 0}, {size.x + 0.06f, plinth, size.z + 0.06f}, kWall);
  b.AddBox({0, plinth + (h - plinth) * 0.5f, 0}, {size.x, h - plinth, size.z}, kWall);
  // The roof: a slab a shade darker inside a parapet, and a plant room on the big ones.
  b.AddBox({0, h + 0.02f, 0}, {size.x - 0.6f, 0.04f, size.z - 0.6f}, kRoof);
  b.AddBox({0, h + 0.35f, hz - 0.15f}, {size.x, 0.7f, 0.3f}, kFrame);
  b.AddBox({0, h + 0.35f, -hz + 0.15f}, {size.x, 0.7f, 0.3f}, kFrame);
  b.AddBox({hx - 0.15f, h + 0.35f, 0}, {0.3f, 0.7f, size.z - 0.6f}, kFrame);
  b.AddBox({-hx + 0.15f, h + 0.35f, 0}, {0.3f, 0.7f, size.z - 0.6f}, kFrame);
  if (size.x > 10.0f && size.z > 8.0f) b.AddBox({size.x * 0.2f, h + 1.2f, -size.z * 0.15f}, {3.0f, 2.4f, 2.6f}, kFrame);
  return b.Build();
}

template <class Make>
MeshPtr Once(MeshPtr& slot, Make make) {
  if (!slot) slot = make();
  return slot;
}

glm::vec4 Darker(glm::vec4 c, float shade) { return {glm::vec3(c) * shade, c.a}; }

}  // namespace

MeshPtr Building(glm::vec3 size, bool far) {
  static std::map<std::tuple<float, float, float, bool>, MeshPtr> built;
  MeshPtr& slot = built[{size.x, size.y, size.z, far}];
  return Once(slot, [&] { return MakeBuilding(size, far); });
}

MeshPtr Sandbags() {
  static MeshPtr made;
  return Once(made, [] {
    MeshBuilder b;
    const glm::vec4 cloth{0.86f, 0.82f, 0.70f, 1};
    for (int row = 0; row < 4; ++row) {
      // Each row set half a bag along, as they are stacked to hold.
      const float shift = row % 2 ? 0.35f : 0.0f;
      const float y = 0.15f + 0.3f * static_cast<float>(row);
      const float depth = 0.66f - 0.07f * static_cast<float>(row);
      for (int k = 0; k < 4; ++k) {
        const float x = -1.05f + shift + 0.7f * static_cast<float>(k);
        if (x > 1.2f) continue;
        const float tone = 0.9f + 0.1f * Scatter(row, k, 7);
        b.AddBox({x, y, 0}, {0.66f, 0.3f, depth}, Darker(cloth, tone));
      }
    }
    return b.Build();
  });
}

MeshPtr Fence() {
  static MeshPtr made;
  return Once(made, [] {
    MeshBuilder b;
    const glm::vec4 post{0.46f, 0.34f, 0.22f, 1}, plank{0.62f, 0.48f, 0.32f, 1};
    for (const float x : {-1.45f, 1.45f}) b.AddBox({x, 0.6f, 0}, {0.12f, 1.2f, 0.12f}, post);
    for (const float y : {0.3f, 0.85f}) b.AddBox({0, y, -0.08f}, {3.0f, 0.1f, 0.05f}, post);
    for (int i = 0; i < 12; ++i) {
      const float x = -1.375f + 0.25f * static_cast<float>(i);
      const float top = 1.02f + 0.06f * static_cast<float>(i % 3);
      b.AddBox({x, top * 0.5f, 0}, {0.18f, top, 0.04f}, Darker(plank, 0.9f + 0.1f * static_cast<float>(i % 2)));
    }
    return b.Build();
  });
}

MeshPtr Mine() {
  static MeshPtr made;
  return Once(made, [] {
    MeshBuilder b;
    b.AddCylinder({0, 0, 0}, 0.32f, 0.08f, 12, {0.30f, 0.34f, 0.22f, 1});
    b.AddCylinder({0, 0.08f, 0}, 0.24f, 0.03f, 12, {0.24f, 0.27f, 0.18f, 1});
    b.AddCylinder({0, 0.11f, 0}, 0.06f, 0.04f, 8, {0.80f, 0.16f, 0.12f, 1});
    return b.Build();
  });
}

MeshPtr AmmoBox() {
  static MeshPtr made;
  return Once(made, [] {
    MeshBuilder b;
    const glm::vec4 olive{0.33f, 0.38f, 0.22f, 1};
    b.AddBox({0, 0.16f, 0}, {0.5f, 0.3f, 0.22f}, olive);
    b.AddBox({0, 0.325f, 0}, {0.52f, 0.04f, 0.24f}, Darker(olive, 0.8f));
    b.AddBox({0, 0.2f, 0.112f}, {0.5f, 0.06f, 0.01f}, {0.86f, 0.70f, 0.16f, 1});
    b.AddBox({0, 0.37f, 0}, {0.18f, 0.04f, 0.04f}, {0.2f, 0.2f, 0.2f, 1});
    return b.Build();
  });
}

MeshPtr ContactShaded(const MeshPtr& mesh, float reach) {
  static std::map<std::pair<uint64_t, float>, MeshPtr> shaded;
  MeshPtr& slot = shaded[{mesh->serial(), reach}];
  return Once(slot, [&] {
    std::vector<MeshVertex> vertices = mesh->vertices();
    const float base = mesh->boundsMin().y;
    for (MeshVertex& v : vertices) {
      const float t = glm::clamp((v.position.y - base) / reach, 0.0f, 1.0f);
      // Smooth, so the dark foot fades out with no visible band.
      const float shade = 0.62f + 0.38f * t * t * (3.0f - 2.0f * t);
      v.color = Darker(v.color.rgba(), shade);
    }
    return std::make_shared<const Mesh>(std::move(vertices));
  });
}

MeshPtr GroundShaded(const Mesh& ground, const std::vector<Footprint>& footprints, float reach) {
  std::vector<MeshVertex> vertices = ground.vertices();
  struct Near {
    glm::vec2 centre, half, axisX, axisZ;
    float radius;
  };
  std::vector<Near> near;
  near.reserve(footprints.size());
  for (const Footprint& f : footprints) {
    const float a = glm::radians(f.yaw);
    // Yaw turns +X towards -Z, as the transform's does.
    near.push_back({f.centre, f.halfSize, {Portable::Cos(a), -Portable::Sin(a)}, {Portable::Sin(a), Portable::Cos(a)}, glm::length(f.halfSize) + reach});
  }
  for (MeshVertex& v : vertices) {
    const glm::vec2 p{v.position.x, v.position.z};
    float shade = 1.0f;
    for (const Near& n : near) {
      const glm::vec2 d = p - n.centre;
      if (std::abs(d.x) > n.radius || std::abs(d.y) > n.radius) continue;
      const glm::vec2 local{glm::dot(d, n.axisX), glm::dot(d, n.axisZ)};
      const glm::vec2 outside = glm::max(glm::abs(local) - n.half, glm::vec2(0.0f));
      const float t = glm::clamp(glm::length(outside) / reach, 0.0f, 1.0f);
      shade = std::min(shade, 0.55f + 0.45f * t * t);
    }
    v.color = Darker(v.color.rgba(), shade);
  }
  return std::make_shared<const Mesh>(std::move(vertices));
}

}  // namespace PlaceMeshes
