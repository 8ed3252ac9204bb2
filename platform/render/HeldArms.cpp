#include "platform/render/HeldArms.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <vector>

#include "platform/engine/PortableMath.h"

namespace {

constexpr float kPi = glm::pi<float>();

glm::vec4 Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
glm::vec4 Shade(glm::vec4 c, float f) { return {glm::vec3(c) * f, c.a}; }

const glm::vec4 kSkin = Rgb(214, 164, 128);
const glm::vec4 kKnuckle = Rgb(206, 150, 118);  // the skin over the knuckles is a little redder
const glm::vec4 kNail = Rgb(236, 200, 184);
const glm::vec4 kSleeve = Rgb(78, 88, 62);
const glm::vec4 kCuff = Shade(kSleeve, 0.72f);

// One ring of a smooth tube: a rounded section round `centre`, `rx` across and `ry` toward
// `up`, which is squared to the tube's run where the tube is made.
struct Ring {
  glm::vec3 centre;
  glm::vec3 up;
  float rx;
  float ry;
  glm::vec4 color;
  float lean = 0.0f;     // sine of the tilt of the normals along the run: an end closes as a dome
  float square = 2.0f;   // 2 an ellipse; higher rounds the section toward a rectangle
  bool nail = false;     // the top of a fingertip
};

float SignedPow(float x, float e) { return std::copysign(Portable::Pow(std::fabs(x), e), x); }

// The run of the tube at ring `i`: from the nearest ring behind to the nearest ahead that sit
// somewhere else, so rings stacked in one place (a cuff's rim) share a direction.
glm::vec3 RunAt(const std::vector<Ring>& rings, size_t i) {
  size_t back = i, ahead = i;
  while (back > 0 && glm::distance(rings[back].centre, rings[i].centre) < 1e-6f) --back;
  while (ahead + 1 < rings.size() && glm::distance(rings[ahead].centre, rings[i].centre) < 1e-6f) ++ahead;
  const glm::vec3 d = rings[ahead].centre - rings[back].centre;
  return glm::length(d) > 1e-7f ? glm::normalize(d) : glm::vec3(0, 0, 1);
}

// A closed-ended tube through `rings` with `sides` corners round each, every corner's normal
// the section's own, so the light runs smoothly round it.
void AddTube(std::vector<MeshVertex>& out, const std::vector<Ring>& rings, int sides) {
  std::vector<MeshVertex> corners;
  corners.reserve(rings.size() * static_cast<size_t>(sides));
  for (size_t i = 0; i < rings.size(); ++i) {
    const Ring& r = rings[i];
    const glm::vec3 run = RunAt(rings, i);
    glm::vec3 y = r.up - run * glm::dot(r.up, run);
    y = glm::length(y) > 1e-5f ? glm::normalize(y) : glm::normalize(glm::cross(run, glm::vec3(1, 0, 0)));
    const glm::vec3 x = glm::cross(y, run);
    const float e = 2.0f / r.square;
    const float rx = std::max(r.rx, 1e-5f), ry = std::max(r.ry, 1e-5f);
    for (int s = 0; s < sides; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(sides);
      const float c = Portable::Cos(a), n = Portable::Sin(a);
      const glm::vec3 p = r.centre + x * (r.rx * SignedPow(c, e)) + y * (r.ry * SignedPow(n, e));
      const glm::vec3 across = glm::normalize(x * (SignedPow(c, 2.0f - e) / rx) + y * (SignedPow(n, 2.0f - e) / ry));
      const glm::vec3 normal = glm::normalize(across * std::sqrt(1.0f - r.lean * r.lean) + run * r.lean);
      corners.push_back({p, normal, r.nail && n > 0.35f ? kNail : r.color});
    }
  }
  const auto n = static_cast<size_t>(sides);
  for (size_t i = 0; i + 1 < rings.size(); ++i)
    for (size_t s = 0; s < n; ++s) {
      const MeshVertex& b0 = corners[i * n + s];
      const MeshVertex& b1 = corners[i * n + (s + 1) % n];
      const MeshVertex& t0 = corners[(i + 1) * n + s];
      const MeshVertex& t1 = corners[(i + 1) * n + (s + 1) % n];
      for (const auto& tri : {std::array{b0, b1, t1}, std::array{b0, t1, t0}}) {
        if (glm::length(glm::cross(tri[1].position - tri[0].position, tri[2].position - tri[0].position)) < 1e-10f) continue;
        out.insert(out.end(), tri.begin(), tri.end());
      }
    }
}

// The section of a handle where a hand closes round it, a rounded rectangle just outside the
// handle's box, and the ways along and round it. Places on it are (s, l): `s` metres along,
// `l` metres round from the palm's middle, toward where the fingers wrap.
class Grip {
 public:
  Grip(glm::vec3 at, glm::vec3 along, glm::vec3 palm, glm::vec3 round, glm::vec2 half)
      : at_(at), along_(glm::normalize(along)), palm_(glm::normalize(palm)), round_(glm::normalize(round)), half_(half) {
    // Arc length round the section, a table from the palm's middle both ways and on past the
    // far side, where a thumb and fingers wrapping from either side may meet.
    constexpr int kSteps = 384;
    float length = 0.0f;
    glm::vec3 last = Section(-1.5f * kPi);
    for (int i = 0; i <= kSteps; ++i) {
      const float a = -1.5f * kPi + 3.0f * kPi * static_cast<float>(i) / kSteps;
      const glm::vec3 p = Section(a);
      length += glm::distance(p, last);
      last = p;
      table_.push_back({a, length});
    }
    const float zero = ArcOf(0.0f);
    for (auto& entry : table_) entry.second -= zero;
  }

  // A point `lift` metres off the section at (s, l), and the way out of the handle there.
  glm::vec3 Point(float s, float l, float lift) const {
    const float a = AngleAt(l);
    return at_ + along_ * s + Section(a) + Outward(a) * lift;
  }
  glm::vec3 Out(float l) const { return Outward(AngleAt(l)); }

 private:
  // A rounded rectangle (a superellipse of power four) through the box's corners.
  glm::vec3 Section(float a) const {
    return palm_ * (half_.x * SignedPow(Portable::Cos(a), 0.5f)) + round_ * (half_.y * SignedPow(Portable::Sin(a), 0.5f));
  }
  glm::vec3 Outward(float a) const {
    return glm::normalize(palm_ * (SignedPow(Portable::Cos(a), 1.5f) / half_.x) + round_ * (SignedPow(Portable::Sin(a), 1.5f) / half_.y));
  }
  float ArcOf(float a) const {
    for (size_t i = 1; i < table_.size(); ++i)
      if (table_[i].first >= a) return table_[i].second;
    return table_.back().second;
  }
  float AngleAt(float l) const {
    if (l <= table_.front().second) return table_.front().first;
    for (size_t i = 1; i < table_.size(); ++i)
      if (table_[i].second >= l) {
        const auto& [a0, l0] = table_[i - 1];
        const auto& [a1, l1] = table_[i];
        return a0 + (a1 - a0) * (l - l0) / std::max(l1 - l0, 1e-7f);
      }
    return table_.back().first;
  }

  glm::vec3 at_, along_, palm_, round_;
  glm::vec2 half_;                             // half size toward the palm and round
  std::vector<std::pair<float, float>> table_; // angle, arc length from the palm's middle
};

// How a hand lies on its grip, in the grip's (s, l) places.
struct HandPose {
  float knuckles;         // round from the palm's middle to the knuckles
  glm::vec2 heel;         // the heel of the palm
  float wrap;             // how far round the middle finger reaches from its knuckle
  float thumbAt;          // where the thumb leaves the palm: 0 at the knuckles, 1 at the heel
  glm::vec2 thumbHeading; // which way it lies
  float thumbLength;
  float thumbLift;        // off the handle: more where it rests on the other hand
  glm::vec3 elbow;        // where the forearm runs, in the weapon's axes
};

// Fingers from index to little: place along the grip, thickness and length past the knuckle.
struct Finger {
  float s;
  float radius;
  float length;
};
constexpr std::array<Finger, 4> kFingers{{{-0.0315f, 0.0094f, 0.092f},
                                          {-0.0105f, 0.0097f, 0.1f},
                                          {0.0105f, 0.0092f, 0.094f},
                                          {0.0315f, 0.0082f, 0.076f}}};
constexpr float kPalmThick = 0.013f;  // half the palm's thickness

// A finger or thumb lying on the grip from `root`, heading `dir` (unit, in (s, l)), with
// rings at the joints a little fuller and a rounded, nailed tip.
void AddDigit(std::vector<MeshVertex>& out, const Grip& grip, glm::vec2 root, glm::vec2 dir, float length, float radius,
              float lift, float rootLift, float knuckle) {
  std::vector<Ring> rings;
  const auto at = [&](float d, float r, float fullness, glm::vec4 color, float lean, bool nail) {
    const glm::vec2 p = root + dir * d;
    const float t = std::clamp(d / 0.016f, 0.0f, 1.0f);
    const float ry = r * 0.9f * fullness;
    rings.push_back({grip.Point(p.x, p.y, glm::mix(rootLift, lift + ry, t)), grip.Out(p.y), r * fullness, ry, color, lean, 2.0f, nail});
  };
  at(-radius * 0.7f, 0.0f, 1.0f, kKnuckle, -1.0f, false);  // closed at the root, inside the palm
  at(0.0f, radius * knuckle, 1.0f, kKnuckle, -0.3f, false);
  at(length * 0.48f, radius * 0.96f, 1.07f, kSkin, 0.0f, false);   // the middle joint
  at(length * 0.72f, radius * 0.9f, 1.04f, kSkin, 0.0f, true);     // the last joint
  const float tip = radius * 0.85f;
  at(length - tip, tip, 1.0f, kSkin, 0.0f, true);
  at(length - tip * 0.36f, tip * 0.75f, 1.0f, kSkin, 0.65f, true);
  at(length, tip * 0.15f, 1.0f, kSkin, 0.98f, false);
  AddTube(out, rings, 6);
}

// One hand on `grip` and its forearm back to the elbow inside a sleeve.
void AddArm(std::vector<MeshVertex>& out, const Grip& grip, const HandPose& pose) {
  const glm::vec2 knuckles{0.0f, pose.knuckles};
  const glm::vec2 toHeel = pose.heel - knuckles;
  // The knuckle line runs square to the palm's length, so the little finger's knuckle sits
  // further round than the index finger's when the palm lies slanted.
  const float slant = std::fabs(toHeel.y) > 1e-4f ? -toHeel.x / toHeel.y : 0.0f;

  std::vector<Ring> arm;
  const auto palmRing = [&](float f, float rx, float ry, glm::vec4 color, float lean, float square = 3.0f) {
    const glm::vec2 p = knuckles + toHeel * f;
    arm.push_back({grip.Point(p.x, p.y, kPalmThick), grip.Out(p.y), rx, ry, color, lean, square});
  };
  // From the knuckle end of the palm (closed, under the fingers' roots) to the heel.
  palmRing(-0.06f, 0.03f, 0.008f, kKnuckle, -0.9f, 2.0f);
  palmRing(0.05f, 0.04f, kPalmThick, kSkin, 0.0f, 2.4f);
  palmRing(0.55f, 0.041f, kPalmThick * 1.05f, kSkin, 0.0f);
  palmRing(1.0f, 0.034f, kPalmThick * 1.25f, kSkin, 0.0f);
  // The wrist bends from the palm's line toward the elbow; the forearm widens into the cuff.
  const glm::vec3 heel = arm.back().centre;
  const glm::vec3 palmRun = glm::normalize(heel - arm[arm.size() - 2].centre);
  const glm::vec3 toElbow = glm::normalize(pose.elbow - heel);
  const glm::vec3 up = grip.Out(pose.heel.y);
  const glm::vec3 wrist = heel + glm::normalize(palmRun + toElbow) * 0.03f;
  const auto armRing = [&](glm::vec3 c, float rx, float ry, glm::vec4 color, float lean = 0.0f) {
    arm.push_back({c, up, rx, ry, color, lean});
  };
  armRing(wrist, 0.028f, 0.02f, kSkin);
  const glm::vec3 cuff = wrist + toElbow * 0.05f;
  armRing(cuff, 0.032f, 0.026f, kSkin, -0.5f);
  armRing(cuff, 0.041f, 0.037f, kCuff, -0.9f);  // the cuff's rim
  armRing(cuff + toElbow * 0.03f, 0.042f, 0.038f, kCuff);
  armRing(cuff + toElbow * 0.03f, 0.044f, 0.04f, kSleeve);
  const float rest = glm::distance(cuff, pose.elbow) - 0.03f;
  armRing(cuff + toElbow * (0.03f + rest * 0.5f), 0.047f, 0.042f, Shade(kSleeve, 0.92f));  // a fold
  armRing(pose.elbow, 0.05f, 0.046f, kSleeve);
  armRing(pose.elbow, 0.0f, 0.0f, kSleeve, 1.0f);
  AddTube(out, arm, 8);

  const float reach = pose.wrap / kFingers[1].length;
  for (const Finger& f : kFingers) {
    const glm::vec2 root{f.s, pose.knuckles - 0.006f + slant * f.s};
    AddDigit(out, grip, root, {0.0f, 1.0f}, f.length * reach, f.radius, 0.0f, kPalmThick + 0.002f, 1.15f);
  }
  // The thumb grows from the index finger's edge of the palm.
  glm::vec2 across = glm::normalize(glm::vec2(toHeel.y, -toHeel.x));
  if (across.x > 0.0f) across = -across;
  const glm::vec2 thumbRoot = knuckles + toHeel * pose.thumbAt + across * 0.026f;
  const glm::vec2 heading = glm::normalize(pose.thumbHeading);
  AddDigit(out, grip, thumbRoot, heading, pose.thumbLength, 0.0115f, pose.thumbLift, kPalmThick + 0.004f, 1.35f);
}

// The grip of a handle: its middle line at `s` along it from the box's centre, and a section
// a fifth wider than the box, so the box's corners lie inside the rounded one.
Grip GripOn(const WeaponHandle& h, float s, glm::vec3 palm, glm::vec3 round, float grow = 0.0f) {
  const float rake = glm::radians(h.rake);
  const auto turned = [&](glm::vec3 v) {
    return glm::vec3(v.x, v.y * Portable::Cos(rake) - v.z * Portable::Sin(rake), v.y * Portable::Sin(rake) + v.z * Portable::Cos(rake));
  };
  const glm::vec3 centre = turned(h.centre);
  const glm::vec3 axes[3] = {turned({1, 0, 0}), turned({0, 1, 0}), turned({0, 0, 1})};
  // The box's long axis is the one the hand runs along.
  const int longest = h.size.y >= h.size.z ? 1 : 2;
  const glm::vec3 along = longest == 1 ? -axes[1] : axes[2];
  palm = turned(palm);
  round = turned(round);
  const auto halfAcross = [&](glm::vec3 dir) {
    float sum = 0.0f;
    for (int k = 0; k < 3; ++k)
      if (k != longest) sum += std::fabs(glm::dot(dir, axes[k])) * h.size[k] * 0.5f;
    return sum * 1.19f + grow;
  };
  return Grip(centre + along * s, along, palm, round, {halfAcross(palm), halfAcross(round)});
}

}  // namespace

std::vector<std::shared_ptr<const Mesh>> HeldArms::EachArm(WeaponModel model) {
  using namespace WeaponHandles;
  std::vector<std::shared_ptr<const Mesh>> arms;
  const auto arm = [&](const Grip& grip, const HandPose& pose) {
    std::vector<MeshVertex> v;
    AddArm(v, grip, pose);
    arms.push_back(std::make_shared<const Mesh>(std::move(v)));
  };
  // The right hand: palm on the right of the grip, fingers round its front, thumb over the top
  // of the left side; the forearm runs back and down to the right.
  const HandPose rightHand{0.03f, {0.035f, -0.05f}, 0.074f, 0.55f, {-0.55f, -1.0f}, 0.09f, 0.0f,
                           {0.12f, -0.26f, 0.42f}};
  // The left hand under a fore-end: palm beneath, fingers up its right side, thumb along the
  // left toward the muzzle; the forearm runs back and down to the left.
  const HandPose leftHand{0.03f, {0.018f, -0.056f}, 0.095f, 0.75f, {-1.0f, -0.4f}, 0.066f, 0.0f,
                          {-0.2f, -0.24f, 0.36f}};
  const glm::vec3 right{1, 0, 0}, left{-1, 0, 0}, forward{0, 0, -1}, down{0, -1, 0};
  // Fingers that reach over the top of a fore-end would close on the barrel.
  const auto foreEnd = [&](const WeaponHandle& h, float s, float wrap, float grow = 0.0f) {
    HandPose pose = leftHand;
    pose.wrap = wrap;
    const Grip grip = GripOn(h, s, down, right, grow);
    pose.elbow += grip.Point(0, 0, 0);
    arm(grip, pose);
  };
  switch (model) {
    case WeaponModel::Pistol: {
      arm(GripOn(kPistolGrip, 0.018f, right, forward), rightHand);
      // The left hand closes over the right's fingers, its thumb forward under the right's.
      HandPose support{0.035f, {0.045f, -0.05f}, 0.08f, 0.5f, {-0.6f, 1.0f}, 0.085f, 0.006f,
                       {-0.12f, -0.27f, 0.4f}};
      arm(GripOn(kPistolGrip, 0.026f, left, forward, 0.019f), support);
      break;
    }
    case WeaponModel::Carbine:
    case WeaponModel::BattleRifle:
      arm(GripOn(kRifleGrip, 0.008f, right, forward), rightHand);
      foreEnd(kRifleHandguard, 0.04f, 0.075f);
      break;
    case WeaponModel::Shotgun:
      arm(GripOn(kShotgunGrip, 0.024f, right, forward), rightHand);
      foreEnd(kShotgunPump, 0.0f, 0.06f, 0.003f);  // over the grooves
      break;
    case WeaponModel::SniperRifle: {
      HandPose pose = rightHand;
      pose.elbow += glm::vec3(0, 0, 0.1f);
      arm(GripOn(kSniperGrip, 0.03f, right, forward), pose);
      foreEnd(kSniperForeEnd, -0.13f, 0.065f);
      break;
    }
    case WeaponModel::Knife:
      // Fingers under the handle, the index against the guard, the thumb over the top.
      arm(GripOn(kKnifeHandle, 0.005f, right, down), rightHand);
      break;
    case WeaponModel::Grenade:
    case WeaponModel::Count:
      arm(GripOn(kGrenadeBody, 0.0f, right, forward), rightHand);
      break;
  }
  return arms;
}

std::shared_ptr<const Mesh> HeldArms::Build(WeaponModel model) {
  std::vector<MeshVertex> all;
  for (const auto& arm : EachArm(model)) all.insert(all.end(), arm->vertices().begin(), arm->vertices().end());
  return std::make_shared<const Mesh>(std::move(all));
}
