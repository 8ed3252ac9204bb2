/*
 * Turns solids into a flat list of coloured triangles. Boxes are made of quads, while cylinders,
 * cones, spheres and capsules are profiles spun by Lathe; all of them end in AddTriangle, where
 * the current placement is applied and the normal worked out. Corner order therefore decides which
 * way a face looks, and shapes may hand over collapsed triangles, since AddTriangle drops them.
 */
#include "platform/render/MeshBuilder.h"

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/engine/PortableMath.h"

namespace {
struct ProfilePoint {
  float radius;  // distance from the +Y axis
  float y;       // height above the base
};

// Angle 0 points along +X and a quarter turn along -Z; the minus on the sine is what makes growing
// angles run counter-clockwise from above.
glm::vec3 OnRing(glm::vec3 base, ProfilePoint p, float angle) {
  return base + glm::vec3(Portable::Cos(angle) * p.radius, p.y, -Portable::Sin(angle) * p.radius);
}
}  // namespace

void MeshBuilder::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec4 color) {
  a = Place(a);
  b = Place(b);
  c = Place(c);
  // The normal comes from the placed corners, so rotation and uneven scale need no separate normal
  // matrix. A mirroring placement would reverse the winding and turn faces inwards.
  const glm::vec3 cross = glm::cross(b - a, c - a);
  const float length = glm::length(cross);
  if (length < 1e-10f) return;  // a sliver adds nothing but a bad normal
  const glm::vec3 normal = cross / length;
  vertices_.push_back({a, normal, color});
  vertices_.push_back({b, normal, color});
  vertices_.push_back({c, normal, color});
}

// Cut along a-c, each half with its own normal, so four corners out of plane show a crease there.
// Repeating a corner leaves a single triangle.
void MeshBuilder::AddQuad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 color) {
  AddTriangle(a, b, c, color);
  AddTriangle(a, c, d, color);
}

void MeshBuilder::AddBox(glm::vec3 center, glm::vec3 size, glm::vec4 color) {
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 lo = center - h;
  const glm::vec3 hi = center + h;
  // Corners 0 to 3 go round the low-z face and 4 to 7 round the high-z face in the same order.
  const glm::vec3 p[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                          {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
  AddQuad(p[4], p[5], p[6], p[7], color);  // +Z
  AddQuad(p[1], p[0], p[3], p[2], color);  // -Z
  AddQuad(p[5], p[1], p[2], p[6], color);  // +X
  AddQuad(p[0], p[4], p[7], p[3], color);  // -X
  AddQuad(p[7], p[6], p[2], p[3], color);  // +Y
  AddQuad(p[0], p[1], p[5], p[4], color);  // -Y
}

// Turns a profile (bottom to top) about the +Y axis; angles run counter-clockwise seen from
// above, so each side quad faces outwards.
static void Lathe(MeshBuilder& out, glm::vec3 base, const std::vector<ProfilePoint>& profile, int sides, glm::vec4 color) {
  sides = std::max(sides, 3);
  const float step = glm::two_pi<float>() / static_cast<float>(sides);
  for (int s = 0; s < sides; ++s) {
    const float a0 = step * static_cast<float>(s);
    const float a1 = a0 + step;
    for (size_t i = 0; i + 1 < profile.size(); ++i) {
      const glm::vec3 b0 = OnRing(base, profile[i], a0), b1 = OnRing(base, profile[i], a1);
      const glm::vec3 t0 = OnRing(base, profile[i + 1], a0), t1 = OnRing(base, profile[i + 1], a1);
      out.AddQuad(b0, b1, t1, t0, color);
    }
    // The end caps are fans, one triangle per side. The bottom takes its angles in reverse so that
    // it faces down, and a zero radius needs no cap.
    const ProfilePoint bottom = profile.front();
    if (bottom.radius > 0.0f)
      out.AddTriangle(base + glm::vec3(0, bottom.y, 0), OnRing(base, bottom, a1), OnRing(base, bottom, a0), color);
    const ProfilePoint top = profile.back();
    if (top.radius > 0.0f)
      out.AddTriangle(base + glm::vec3(0, top.y, 0), OnRing(base, top, a0), OnRing(base, top, a1), color);
  }
}

void MeshBuilder::AddFrustum(glm::vec3 base, float bottomRadius, float topRadius, float height, int sides, glm::vec4 color) {
  Lathe(*this, base, {{bottomRadius, 0.0f}, {topRadius, height}}, sides, color);
}

void MeshBuilder::AddCylinder(glm::vec3 base, float radius, float height, int sides, glm::vec4 color) {
  AddFrustum(base, radius, radius, height, sides, color);
}

void MeshBuilder::AddCone(glm::vec3 base, float radius, float height, int sides, glm::vec4 color) {
  AddFrustum(base, radius, 0.0f, height, sides, color);
}

void MeshBuilder::AddSphere(glm::vec3 center, float radius, int rings, int segments, glm::vec4 color) {
  rings = std::max(rings, 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = -glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
    profile.push_back({Portable::Cos(phi) * radius, radius + Portable::Sin(phi) * radius});
  }
  // The cosine at a pole may miss zero by a rounding error; exact zeros stop Lathe adding tiny
  // caps and collapse half of each pole quad.
  profile.front().radius = profile.back().radius = 0.0f;
  Lathe(*this, center - glm::vec3(0, radius, 0), profile, segments, color);
}

void MeshBuilder::AddCapsule(glm::vec3 base, float radius, float height, int rings, int segments, glm::vec4 color) {
  const int half = std::max(rings / 2, 1);
  // A height of 2 with radius 0.5 leaves a straight wall of 1. A height under two radii gives a
  // plain sphere, taller than asked for.
  const float straight = std::max(height - 2.0f * radius, 0.0f);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= half; ++i) {  // bottom cap, pole to equator
    const float phi = -glm::half_pi<float>() * (1.0f - static_cast<float>(i) / static_cast<float>(half));
    profile.push_back({Portable::Cos(phi) * radius, radius + Portable::Sin(phi) * radius});
  }
  for (int i = 0; i <= half; ++i) {  // top cap, equator to pole
    const float phi = glm::half_pi<float>() * static_cast<float>(i) / static_cast<float>(half);
    profile.push_back({Portable::Cos(phi) * radius, radius + straight + Portable::Sin(phi) * radius});
  }
  profile.front().radius = profile.back().radius = 0.0f;
  Lathe(*this, base, profile, segments, color);
}

void MeshBuilder::Append(const Mesh& mesh) {
  const auto& v = mesh.vertices();
  // Each triangle takes its first vertex's colour and gets a fresh flat normal, so smooth shading
  // in the source is lost.
  for (size_t i = 0; i + 2 < v.size(); i += 3) AddTriangle(v[i].position, v[i + 1].position, v[i + 2].position, v[i].color.rgba());
}

// The vertices are copied, so the builder can go on adding afterwards; each call makes a separate
// mesh with its own serial.
std::shared_ptr<const Mesh> MeshBuilder::Build() const { return std::make_shared<const Mesh>(vertices_); }
