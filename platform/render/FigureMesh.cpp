#include "platform/render/FigureMesh.h"

#include <array>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "platform/engine/PortableMath.h"
#include "platform/render/HumanoidRig.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/SkinnedMesh.h"

namespace {

using P = HumanoidPart;
constexpr float kPi = glm::pi<float>();

// Up to three bones a corner follows, with weights summing to one.
struct Tie {
  std::array<int, 3> bone{0, 0, 0};
  std::array<float, 3> weight{1, 0, 0};
};

Tie One(P b) {
  Tie t;
  t.bone[0] = static_cast<int>(b);
  return t;
}

Tie Between(P a, P b, float towardB) {
  Tie t;
  t.bone = {static_cast<int>(a), static_cast<int>(b), 0};
  t.weight = {1.0f - towardB, towardB, 0.0f};
  return t;
}

// Bones along a limb by height: at each anchor's height the anchor's bone has it all, and
// between two anchors the weight slides from one to the other, so joints bend smoothly.
struct Anchor {
  float y;
  P bone;
};

Tie AlongChain(const std::vector<Anchor>& chain, float y) {
  if (y <= chain.front().y) return One(chain.front().bone);
  for (size_t i = 0; i + 1 < chain.size(); ++i) {
    const Anchor& lo = chain[i];
    const Anchor& hi = chain[i + 1];
    if (y > hi.y) continue;
    const float t = (y - lo.y) / std::max(hi.y - lo.y, 1e-4f);
    const float s = t * t * (3.0f - 2.0f * t);
    return lo.bone == hi.bone ? One(lo.bone) : Between(lo.bone, hi.bone, s);
  }
  return One(chain.back().bone);
}

// Repeatable noise for tears, wounds and small differences between looks.
float Hash(float x, float y, uint32_t seed) {
  const float h = Portable::Sin(x * 127.1f + y * 311.7f + static_cast<float>(seed % 1000u) * 74.7f) * 43758.5453f;
  return h - std::floor(h);
}

glm::vec4 Shade(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

// Paints a corner from where it sits in the rest pose and its angle round its ring
// (0 at +X, a quarter turn at the front, -Z).
using Paint = std::function<glm::vec4(const glm::vec3& p, float angle)>;

Paint Plain(glm::vec4 c) {
  return [c](const glm::vec3&, float) { return c; };
}

// One ring of a vertical tube: a rounded rectangle round (x, z) at height y.
struct Ring {
  float y;
  float rx;  // half width across the body (x)
  float rz;  // half depth front to back (z)
};

class FigureBuilder {
 public:
  explicit FigureBuilder(uint32_t seed) : seed_(seed) {}

  // A tube through `rings` (bottom to top) round the vertical line at (x, z), closed at both
  // ends; `tie` gives the bones at each height. `square` rounds the section toward a box.
  void Tube(float x, float z, const std::vector<Ring>& rings, int sides, const std::function<Tie(float)>& tie,
            const Paint& paint, float square = 2.0f) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    const size_t firstIndex = indices_.size();
    for (const Ring& r : rings)
      for (int s = 0; s < sides; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
        const float c = Portable::Cos(a), n = Portable::Sin(a);
        const float e = 2.0f / square;
        const glm::vec3 p{x + r.rx * std::copysign(Portable::Pow(std::fabs(c), e), c), r.y,
                          z - r.rz * std::copysign(Portable::Pow(std::fabs(n), e), n)};
        Add(p, {0, 0, 0}, paint(p, a), tie(r.y));
      }
    const auto ringCount = static_cast<uint32_t>(rings.size());
    const auto n = static_cast<uint32_t>(sides);
    for (uint32_t i = 0; i + 1 < ringCount; ++i)
      for (uint32_t s = 0; s < n; ++s) {
        const uint32_t b0 = first + i * n + s, b1 = first + i * n + (s + 1) % n;
        const uint32_t t0 = b0 + n, t1 = b1 + n;
        Triangle(b0, b1, t1);
        Triangle(b0, t1, t0);
      }
    // Caps: a middle corner at each end.
    const Ring& bottom = rings.front();
    const Ring& top = rings.back();
    const uint32_t low = Add({x, bottom.y - 0.2f * std::min(bottom.rx, bottom.rz), z}, {0, -1, 0},
                             paint({x, bottom.y, z}, 0.0f), tie(bottom.y));
    const uint32_t high =
        Add({x, top.y + 0.2f * std::min(top.rx, top.rz), z}, {0, 1, 0}, paint({x, top.y, z}, 0.0f), tie(top.y));
    const uint32_t lastRing = first + (ringCount - 1) * n;
    for (uint32_t s = 0; s < n; ++s) {
      Triangle(low, first + (s + 1) % n, first + s);
      Triangle(high, lastRing + s, lastRing + (s + 1) % n);
    }
    SmoothNormals(first, firstIndex);
  }

  // An ellipsoid round `c` with half axes `r`, from latitude `from` to `to` (0 the bottom
  // pole, pi the top), closed at the top; one bone, or whatever `tie` says for a height.
  void Blob(glm::vec3 c, glm::vec3 r, int rings, int sides, const Tie& tie, const Paint& paint, float from = 0.0f,
            float to = kPi) {
    const auto first = static_cast<uint32_t>(vertices_.size());
    const float lo = std::max(from, 0.12f), hi = std::min(to, kPi - 0.12f);
    for (int i = 0; i <= rings; ++i) {
      const float theta = lo + (hi - lo) * static_cast<float>(i) / static_cast<float>(rings);
      for (int s = 0; s < sides; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
        const glm::vec3 unit{Portable::Sin(theta) * Portable::Cos(a), -Portable::Cos(theta), -Portable::Sin(theta) * Portable::Sin(a)};
        const glm::vec3 p = c + unit * r;
        Add(p, glm::normalize(unit / r), paint(p, a), tie);
      }
    }
    const auto n = static_cast<uint32_t>(sides);
    for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i)
      for (uint32_t s = 0; s < n; ++s) {
        const uint32_t b0 = first + i * n + s, b1 = first + i * n + (s + 1) % n;
        Triangle(b0, b1, b1 + n);
        Triangle(b0, b1 + n, b0 + n);
      }
    const uint32_t lastRing = first + static_cast<uint32_t>(rings) * n;
    if (to >= kPi - 0.2f) {
      const uint32_t top = Add(c + glm::vec3(0, r.y, 0), {0, 1, 0}, paint(c + glm::vec3(0, r.y, 0), 0.0f), tie);
      for (uint32_t s = 0; s < n; ++s) Triangle(top, lastRing + s, lastRing + (s + 1) % n);
    }
    if (from <= 0.2f) {
      const uint32_t bottom = Add(c - glm::vec3(0, r.y, 0), {0, -1, 0}, paint(c - glm::vec3(0, r.y, 0), 0.0f), tie);
      for (uint32_t s = 0; s < n; ++s) Triangle(bottom, first + (s + 1) % n, first + s);
    }
  }

  // A flat-sided box, for buckles, pouches and packs.
  void Box(glm::vec3 c, glm::vec3 size, const Tie& tie, glm::vec4 color) {
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
      for (const float side : {-1.0f, 1.0f}) {
        const glm::vec3 n = axes[axis] * side;
        const glm::vec3 u = axes[(axis + 1) % 3] * side, v = axes[(axis + 2) % 3];
        const glm::vec3 centre = c + n * h;
        const glm::vec3 du = u * h, dv = v * h;
        const uint32_t a = Add(centre - du - dv, n, color, tie);
        Add(centre + du - dv, n, color, tie);
        Add(centre + du + dv, n, color, tie);
        Add(centre - du + dv, n, color, tie);
        Triangle(a, a + 1, a + 2);
        Triangle(a, a + 2, a + 3);
      }
  }

  float Noise(float x, float y) const { return Hash(x, y, seed_); }

  std::shared_ptr<const SkinnedMesh> Finish() {
    std::vector<glm::vec3> joints(HumanoidRig::RestPositions().begin(), HumanoidRig::RestPositions().end());
    return std::make_shared<SkinnedMesh>(std::move(vertices_), std::move(indices_), std::move(joints));
  }

 private:
  uint32_t Add(const glm::vec3& p, const glm::vec3& n, const glm::vec4& color, const Tie& tie) {
    SkinnedVertex v;
    v.position = p;
    v.normal = n;
    v.color = color;
    v.bones = glm::u8vec4(tie.bone[0], tie.bone[1], tie.bone[2], 0);
    v.weights = {tie.weight[0], tie.weight[1], tie.weight[2], 0.0f};
    vertices_.push_back(v);
    return static_cast<uint32_t>(vertices_.size() - 1);
  }

  void Triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices_.push_back(static_cast<uint16_t>(a));
    indices_.push_back(static_cast<uint16_t>(b));
    indices_.push_back(static_cast<uint16_t>(c));
  }

  // Each corner's normal is the area-weighted mean of the faces round it; the end corners of
  // a tube keep the straight up or down they were given.
  void SmoothNormals(uint32_t firstVertex, size_t firstIndex) {
    std::vector<glm::vec3> sum(vertices_.size() - firstVertex, glm::vec3(0.0f));
    for (size_t i = firstIndex; i + 2 < indices_.size(); i += 3) {
      const uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
      const glm::vec3 face = glm::cross(vertices_[b].position - vertices_[a].position, vertices_[c].position - vertices_[a].position);
      for (const uint32_t k : {a, b, c}) sum[k - firstVertex] += face;
    }
    for (size_t k = 0; k < sum.size(); ++k) {
      SkinnedVertex& v = vertices_[firstVertex + k];
      if (v.normal != VertexNormal()) continue;  // given on purpose
      v.normal = glm::dot(sum[k], sum[k]) > 1e-12f ? glm::normalize(sum[k]) : glm::vec3(0, 1, 0);
    }
  }

  uint32_t seed_;
  std::vector<SkinnedVertex> vertices_;
  std::vector<uint16_t> indices_;
};

// ---- the body ----

const std::vector<Anchor>& TrunkChain() {
  static const std::vector<Anchor> chain = {{1.00f, P::Hips},  {1.15f, P::Torso}, {1.21f, P::Torso}, {1.34f, P::Chest},
                                            {1.48f, P::Chest}, {1.56f, P::Neck},  {1.62f, P::Neck},  {1.67f, P::Head}};
  return chain;
}

std::vector<Anchor> ArmChain(bool left) {
  const P upper = left ? P::UpperArmLeft : P::UpperArmRight;
  const P lower = left ? P::LowerArmLeft : P::LowerArmRight;
  const P hand = left ? P::HandLeft : P::HandRight;
  return {{0.90f, hand}, {0.95f, lower}, {1.13f, lower}, {1.23f, upper}, {1.44f, upper}, {1.53f, P::Chest}};
}

std::vector<Anchor> LegChain(bool left) {
  const P upper = left ? P::UpperLegLeft : P::UpperLegRight;
  const P lower = left ? P::LowerLegLeft : P::LowerLegRight;
  const P foot = left ? P::FootLeft : P::FootRight;
  return {{0.07f, foot}, {0.13f, lower}, {0.47f, lower}, {0.57f, upper}, {0.91f, upper}, {1.0f, P::Hips}};
}

std::function<Tie(float)> Chain(std::vector<Anchor> chain) {
  return [chain = std::move(chain)](float y) { return AlongChain(chain, y); };
}

// Where a zombie's shirt ends: a ragged hem round the waist, higher in places.
float Hem(const FigureBuilder& b, float angle, float base) {
  const float bucket = std::floor(angle * 2.2f);
  return base + 0.09f * b.Noise(bucket, 3.0f);
}

// A dark red patch here and there on a zombie's skin and clothes.
glm::vec4 Wounded(const FigureBuilder& b, const HumanoidLook& look, const glm::vec3& p, glm::vec4 c) {
  if (!look.zombie) return c;
  const float spot = b.Noise(std::floor(p.y * 14.0f), std::floor((p.x + p.z) * 12.0f));
  if (spot > 0.93f) return {0.42f, 0.06f, 0.05f, 1};
  if (spot < 0.10f) return Shade(c, 0.7f);  // grime
  return c;
}

void AddTrunk(FigureBuilder& b, const HumanoidLook& look) {
  const float g = look.girth;
  const float hunch = look.zombie ? 0.015f : 0.0f;  // a caved chest
  const std::vector<Ring> rings = {
      {0.86f, 0.125f * g, 0.095f * g}, {0.91f, 0.160f * g, 0.110f * g}, {0.98f, 0.170f * g, 0.115f * g},
      {1.06f, 0.158f * g, 0.108f * g}, {1.14f, 0.150f * g, 0.102f * g}, {1.22f, 0.160f * g, 0.108f * g},
      {1.30f, 0.176f * g, (0.118f - hunch) * g}, {1.38f, 0.188f * g, (0.122f - hunch) * g},
      {1.44f, 0.190f * g, 0.114f * g}, {1.49f, 0.160f * g, 0.094f * g}, {1.52f, 0.100f * g, 0.072f * g},
      {1.54f, 0.060f, 0.055f}};
  const Paint paint = [&b, &look](const glm::vec3& p, float angle) {
    const float waist = look.zombie ? Hem(b, angle, 1.0f) : 1.0f;
    glm::vec4 c = p.y < waist ? look.trousers : look.shirt;
    if (look.zombie && p.y >= waist && p.y < waist + 0.05f) c = look.skin;  // the belly shows through the tear
    if (p.y > 1.515f) c = look.skin;
    return Wounded(b, look, p, c);
  };
  b.Tube(0.0f, 0.0f, rings, 14, Chain(TrunkChain()), paint, 2.6f);
  // The belt, a little proud of the waist.
  if (!look.zombie) {
    b.Tube(0.0f, 0.0f, {{0.975f, 0.176f * g, 0.121f * g}, {1.03f, 0.168f * g, 0.116f * g}}, 14, Chain(TrunkChain()),
           Plain(Shade(look.boots, 1.1f)), 2.6f);
    b.Box({0.0f, 1.0f, -0.118f * g}, {0.05f, 0.04f, 0.012f}, One(P::Hips), {0.55f, 0.50f, 0.38f, 1});
  }
}

void AddVest(FigureBuilder& b, const HumanoidLook& look) {
  if (!look.wearsVest) return;
  const float g = look.girth;
  const std::vector<Ring> rings = {{1.10f, 0.162f * g, 0.118f * g}, {1.20f, 0.170f * g, 0.124f * g},
                                   {1.30f, 0.186f * g, 0.136f * g}, {1.40f, 0.196f * g, 0.138f * g},
                                   {1.46f, 0.180f * g, 0.124f * g}};
  b.Tube(0.0f, 0.0f, rings, 14, Chain(TrunkChain()), Plain(look.vest), 2.8f);
  // Magazine pouches across the front, a radio pouch on the left shoulder.
  const glm::vec4 pouch = Shade(look.vest, 0.82f);
  for (const float x : {-0.08f, 0.0f, 0.08f})
    b.Box({x * g, 1.20f, -0.135f * g}, {0.065f, 0.10f, 0.045f}, One(P::Torso), pouch);
  b.Box({-0.11f * g, 1.38f, -0.14f * g}, {0.05f, 0.08f, 0.035f}, One(P::Chest), pouch);
}

void AddBackpack(FigureBuilder& b, const HumanoidLook& look) {
  if (!look.backpack) return;
  const glm::vec4 pack = Shade(look.vest, 0.9f);
  b.Box({0.0f, 1.30f, 0.17f * look.girth}, {0.28f, 0.34f, 0.12f}, One(P::Chest), pack);
  b.Box({0.0f, 1.49f, 0.15f * look.girth}, {0.30f, 0.06f, 0.14f}, One(P::Chest), Shade(pack, 0.8f));  // bedroll
}

void AddArm(FigureBuilder& b, const HumanoidLook& look, bool left) {
  const float side = left ? -1.0f : 1.0f;
  const float x = side * 0.19f;
  const float g = look.zombie ? look.girth * 0.85f : look.girth;
  const std::vector<Ring> rings = {{0.935f, 0.030f * g, 0.034f * g}, {0.96f, 0.033f * g, 0.037f * g},
                                   {1.04f, 0.040f * g, 0.043f * g}, {1.12f, 0.046f * g, 0.047f * g},
                                   {1.18f, 0.045f * g, 0.045f * g}, {1.24f, 0.048f * g, 0.048f * g},
                                   {1.33f, 0.054f * g, 0.054f * g}, {1.42f, 0.062f * g, 0.060f * g},
                                   {1.48f, 0.066f * g, 0.064f * g}, {1.525f, 0.050f * g, 0.055f * g}};
  // A zombie's left sleeve is torn away at the shoulder, the right one ragged at the elbow.
  const float cuff = look.zombie ? (left ? 1.40f : 1.16f) : (look.rolledSleeves ? 1.17f : 0.97f);
  const Paint paint = [&b, &look, cuff](const glm::vec3& p, float angle) {
    const float edge = look.zombie ? cuff + 0.05f * b.Noise(std::floor(angle * 2.0f), 7.0f) : cuff;
    return Wounded(b, look, p, p.y < edge ? look.skin : look.shirt);
  };
  b.Tube(x, 0.0f, rings, 10, Chain(ArmChain(left)), paint);
  // The hand: a mitten of a palm and a thumb, palm inwards.
  const P hand = left ? P::HandLeft : P::HandRight;
  const glm::vec4 skin = look.gloves ? Shade(look.boots, 1.2f) : look.skin;
  b.Blob({x, 0.865f, -0.008f}, {0.026f, 0.058f, 0.044f}, 5, 8, One(hand), Plain(skin));
  b.Blob({x - side * 0.016f, 0.885f, -0.038f}, {0.013f, 0.030f, 0.014f}, 3, 6, One(hand), Plain(skin));
}

void AddLeg(FigureBuilder& b, const HumanoidLook& look, bool left) {
  const float side = left ? -1.0f : 1.0f;
  const float x = side * 0.1f;
  const float g = look.zombie ? look.girth * 0.9f : look.girth;
  const std::vector<Ring> rings = {{0.10f, 0.040f * g, 0.044f * g}, {0.16f, 0.040f * g, 0.042f * g},
                                   {0.26f, 0.047f * g, 0.048f * g}, {0.38f, 0.057f * g, 0.060f * g},
                                   {0.47f, 0.055f * g, 0.056f * g}, {0.52f, 0.056f * g, 0.058f * g},
                                   {0.58f, 0.062f * g, 0.064f * g}, {0.70f, 0.072f * g, 0.076f * g},
                                   {0.82f, 0.082f * g, 0.086f * g}, {0.92f, 0.090f * g, 0.092f * g},
                                   {0.97f, 0.084f * g, 0.088f * g}};
  const float bootTop = look.zombie ? 0.0f : 0.27f;
  const Paint paint = [&b, &look, bootTop](const glm::vec3& p, float angle) {
    if (p.y < bootTop) return look.boots;
    // A zombie's trousers end in rags above bare shins.
    if (look.zombie && p.y < 0.30f + 0.08f * b.Noise(std::floor(angle * 2.5f), 11.0f)) return Wounded(b, look, p, look.skin);
    return Wounded(b, look, p, look.trousers);
  };
  b.Tube(x, 0.0f, rings, 10, Chain(LegChain(left)), paint);
  if (!look.zombie) {  // a knee pad
    b.Blob({x, 0.52f, -0.052f * g}, {0.040f, 0.048f, 0.018f}, 3, 6, One(left ? P::LowerLegLeft : P::LowerLegRight),
           Plain(Shade(look.vest, 0.9f)));
  }
  // The foot: a boot (or a bare foot) with a flat sole.
  const P foot = left ? P::FootLeft : P::FootRight;
  const glm::vec4 shoe = look.zombie ? Shade(look.skin, 0.85f) : look.boots;
  b.Blob({x, 0.055f, -0.045f}, {0.048f * g, 0.055f, 0.125f}, 4, 10, One(foot), Plain(shoe), 0.9f, kPi);
  b.Box({x, 0.012f, -0.045f}, {0.095f * g, 0.024f, 0.25f}, One(foot), Shade(shoe, 0.7f));
}

// ---- the head ----

void AddFace(FigureBuilder& b, const HumanoidLook& look) {
  const Tie head = One(P::Head);
  const glm::vec4 dark{0.09f, 0.07f, 0.06f, 1};
  const glm::vec4 skin = look.skin;
  // Skull and jaw; the chin a little forward of the neck.
  b.Blob({0.0f, 1.735f, -0.005f}, {0.092f, 0.115f, 0.104f}, 8, 14, head, [&b, &look](const glm::vec3& p, float) {
    return Wounded(b, look, p, look.skin);
  });
  b.Blob({0.0f, 1.665f, -0.030f}, {0.072f, 0.060f, 0.078f}, 4, 10, head, Plain(Shade(skin, 0.96f)));
  // Nose, brows, eyes, mouth and ears: enough for a face to read at a few metres.
  b.Blob({0.0f, 1.712f, -0.104f}, {0.016f, 0.030f, 0.022f}, 3, 6, head, Plain(Shade(skin, 0.95f)));
  const glm::vec4 eye = look.zombie ? glm::vec4{0.85f, 0.80f, 0.40f, 1} : dark;
  for (const float side : {-1.0f, 1.0f}) {
    b.Blob({side * 0.036f, 1.742f, -0.092f}, {0.015f, 0.010f, 0.012f}, 2, 6, head, Plain(eye));
    b.Box({side * 0.036f, 1.762f, -0.096f}, {0.036f, 0.008f, 0.014f}, head,
          look.hat == Headgear::Bald ? Shade(skin, 0.7f) : Shade(look.headgear, 0.8f));
    b.Blob({side * 0.092f, 1.725f, 0.004f}, {0.014f, 0.030f, 0.020f}, 3, 6, head, Plain(Shade(skin, 0.92f)));
  }
  b.Box({0.0f, 1.655f, -0.100f}, {0.040f, look.zombie ? 0.016f : 0.007f, 0.012f}, head,
        look.zombie ? glm::vec4{0.30f, 0.05f, 0.05f, 1} : Shade(skin, 0.6f));
  // The neck, from the collar up into the skull.
  b.Tube(0.0f, 0.0f, {{1.50f, 0.056f, 0.054f}, {1.60f, 0.052f, 0.050f}, {1.68f, 0.050f, 0.050f}}, 10,
         Chain(TrunkChain()), Plain(skin));
}

void AddHeadgear(FigureBuilder& b, const HumanoidLook& look) {
  const Tie head = One(P::Head);
  const glm::vec4 c = look.headgear;
  switch (look.hat) {
    case Headgear::Helmet:
      b.Blob({0.0f, 1.762f, 0.004f}, {0.118f, 0.105f, 0.128f}, 5, 14, head, Plain(c), kPi * 0.46f, kPi);
      b.Tube(0.0f, 0.004f, {{1.752f, 0.121f, 0.131f}, {1.772f, 0.119f, 0.129f}}, 14, [head](float) { return head; },
             Plain(Shade(c, 0.8f)));
      b.Box({0.0f, 1.80f, -0.118f}, {0.05f, 0.025f, 0.02f}, head, Shade(c, 0.6f));  // night-sight mount
      break;
    case Headgear::Cap:
      b.Blob({0.0f, 1.772f, 0.0f}, {0.100f, 0.085f, 0.110f}, 4, 12, head, Plain(c), kPi * 0.48f, kPi);
      b.Box({0.0f, 1.778f, -0.128f}, {0.15f, 0.012f, 0.075f}, head, Shade(c, 0.85f));  // the peak
      break;
    case Headgear::BoonieHat:
      b.Blob({0.0f, 1.775f, 0.0f}, {0.102f, 0.090f, 0.112f}, 4, 12, head, Plain(c), kPi * 0.48f, kPi);
      b.Tube(0.0f, 0.0f, {{1.768f, 0.17f, 0.18f}, {1.778f, 0.16f, 0.17f}}, 14, [head](float) { return head; },
             Plain(Shade(c, 0.85f)));
      break;
    case Headgear::Hair:
      b.Blob({0.0f, 1.748f, 0.010f}, {0.098f, 0.108f, 0.110f}, 5, 12, head, [&b, &look, c](const glm::vec3& p, float) {
        // A zombie's hair is patchy: the scalp shows through.
        return look.zombie && b.Noise(std::floor(p.x * 30.0f), std::floor(p.z * 30.0f)) > 0.6f ? Shade(look.skin, 0.8f) : c;
      }, kPi * 0.42f, kPi);
      break;
    case Headgear::Bald: break;
  }
}

}  // namespace

std::shared_ptr<const SkinnedMesh> FigureMesh::Build(const HumanoidLook& look) {
  FigureBuilder b(look.seed);
  AddTrunk(b, look);
  AddVest(b, look);
  AddBackpack(b, look);
  for (const bool left : {true, false}) {
    AddArm(b, look, left);
    AddLeg(b, look, left);
  }
  AddFace(b, look);
  AddHeadgear(b, look);
  return b.Finish();
}
