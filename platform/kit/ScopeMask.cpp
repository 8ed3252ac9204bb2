#include "platform/kit/ScopeMask.h"

#include <glm/gtc/constants.hpp>
#include <algorithm>
#include <cmath>

#include "platform/engine/PortableMath.h"
#include "platform/ui/UiMesh.h"

namespace {
constexpr float kTau = glm::two_pi<float>();
constexpr int kSegments = 160;  // round to the eye on a 2400-pixel-wide screen

UiVertex At(glm::vec2 centre, float radius, float angle, const glm::vec4& color) {
  return {centre + radius * glm::vec2(Portable::Cos(angle), Portable::Sin(angle)), {0.5f, 0.5f}, color};
}

// A ring between two radii, its colour running from `inner` to `outer`.
void Ring(UiMesh& mesh, glm::vec2 centre, float from, float to, const glm::vec4& inner, const glm::vec4& outer) {
  for (int i = 0; i < kSegments; ++i) {
    const float a = kTau * static_cast<float>(i) / kSegments, b = kTau * static_cast<float>(i + 1) / kSegments;
    const UiVertex a0 = At(centre, from, a, inner), b0 = At(centre, from, b, inner);
    const UiVertex a1 = At(centre, to, a, outer), b1 = At(centre, to, b, outer);
    mesh.Triangle(0, a0, a1, b1);
    mesh.Triangle(0, a0, b1, b0);
  }
}

void Bar(UiMesh& mesh, glm::vec2 centre, glm::vec2 halfSize, const glm::vec4& color) {
  mesh.Quad(0, {centre - halfSize, centre + halfSize}, {0, 0}, {1, 1}, color);
}
}  // namespace

void ScopeMask::Draw(UiDrawContext& context, const UiPlacement& placement, float opacity) {
  const glm::vec4 black = shownColor(opacity);
  if (black.a <= 0.0f) return;
  UiMesh& mesh = context.mesh;
  const UiRect box = placement.canvasRect();
  const glm::vec2 size = box.size();
  const glm::vec2 c = box.center();
  const float r = 0.5f * opening * std::min(size.x, size.y);
  if (r <= 0.0f) return;
  // One window pixel in canvas units: the edge is smoothed over that much and no more.
  const float pixelsPerUnit = std::abs(mesh.ToScreen(glm::vec2(1, 0)).x - mesh.ToScreen(glm::vec2(0, 0)).x);
  const float px = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
  const glm::vec4 clear{black.r, black.g, black.b, 0.0f};
  Ring(mesh, c, r - 0.75f * px, r + 0.75f * px, clear, black);
  // Out to the far corners, so the whole box is covered whatever its shape.
  Ring(mesh, c, r + 0.75f * px, 0.5f * glm::length(size) + 2.0f * px, black, black);

  // The reticle. Hairs stay at least a pixel and a half wide, so they never flicker away.
  const float fine = std::max(0.0035f * r, 1.5f * px);
  const float heavy = std::max(0.018f * r, 4.0f * px);
  const float post = 0.55f * r;  // where the heavy posts stop, measured from the centre
  Bar(mesh, c, {r, fine * 0.5f}, black);
  Bar(mesh, c, {fine * 0.5f, r}, black);
  for (const glm::vec2 side : {glm::vec2(1, 0), glm::vec2(-1, 0), glm::vec2(0, 1), glm::vec2(0, -1)}) {
    const glm::vec2 mid = c + side * (0.5f * (post + r));
    const glm::vec2 half = side.x != 0 ? glm::vec2(0.5f * (r - post), heavy * 0.5f) : glm::vec2(heavy * 0.5f, 0.5f * (r - post));
    Bar(mesh, mid, half, black);
  }
  // Range marks inside the posts: every tenth of the radius, longer every fifth.
  for (int i = 1; i * 0.1f * r < post - 0.5f * fine; ++i) {
    const float at = 0.1f * r * static_cast<float>(i);
    const float length = (i % 5 == 0 ? 0.06f : 0.035f) * r;
    Bar(mesh, c + glm::vec2(at, 0), {fine * 0.5f, length * 0.5f}, black);
    Bar(mesh, c - glm::vec2(at, 0), {fine * 0.5f, length * 0.5f}, black);
    Bar(mesh, c - glm::vec2(0, at), {length * 0.5f, fine * 0.5f}, black);
  }
}
