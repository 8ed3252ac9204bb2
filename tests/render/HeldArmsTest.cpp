// The player's arms as they hold each weapon: every hand lies on the part of the weapon it
// holds, is the size of a person's hand, and nothing of it goes through the weapon.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>
#include <string>
#include <vector>

#include "platform/render/HeldArms.h"
#include "platform/render/MeshLibrary.h"

namespace {

// The bare skin of a hand (the sleeves are olive, darker and greener).
bool IsSkin(const MeshVertex& v) {
  const glm::vec4 c = v.color.rgba();
  return c.r > 0.6f && c.r > c.g && c.g > c.b;
}

// How many times the closed shells of `mesh` wind round `p`: 0 outside, 1 or more inside one
// or several of its overlapping parts.
float WindingNumber(const Mesh& mesh, glm::vec3 p) {
  double sum = 0.0;
  const auto& v = mesh.vertices();
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::dvec3 a = glm::dvec3(v[i].position - p), b = glm::dvec3(v[i + 1].position - p), c = glm::dvec3(v[i + 2].position - p);
    const double la = glm::length(a), lb = glm::length(b), lc = glm::length(c);
    const double det = glm::dot(a, glm::cross(b, c));
    const double div = la * lb * lc + glm::dot(a, b) * lc + glm::dot(a, c) * lb + glm::dot(b, c) * la;
    sum += 2.0 * std::atan2(det, div);
  }
  return static_cast<float>(sum / (4.0 * glm::pi<double>()));
}

// How far `p` lies from the surface of the box of `handle`.
float DistanceToHandle(const WeaponHandle& handle, glm::vec3 p) {
  const float rake = glm::radians(-handle.rake);  // back into the box's own axes
  const glm::vec3 q{p.x, p.y * std::cos(rake) - p.z * std::sin(rake), p.y * std::sin(rake) + p.z * std::cos(rake)};
  const glm::vec3 d = glm::abs(q - handle.centre) - handle.size * 0.5f;
  return glm::length(glm::max(d, glm::vec3(0.0f))) + std::min(std::max(d.x, std::max(d.y, d.z)), 0.0f);
}

// What a hand closes round, and how far off its box the nearest skin may lie.
struct Hold {
  WeaponHandle handle;
  float reach = 0.008f;
};

struct ArmCase {
  WeaponModel model;
  const char* name;
  std::vector<Hold> holds;  // the right arm first
};

class ArmsOnEachWeapon : public testing::TestWithParam<ArmCase> {};

TEST_P(ArmsOnEachWeapon, EveryHandHoldsItsPartAtAPersonsSizeAndStaysOutsideTheWeapon) {
  const ArmCase& c = GetParam();
  const auto weapon = MeshLibrary::Weapon(c.model);
  const auto arms = HeldArms::EachArm(c.model);
  ASSERT_EQ(arms.size(), c.holds.size());
  for (size_t k = 0; k < arms.size(); ++k) {
    SCOPED_TRACE(k == 0 ? "right arm" : "left arm");
    const Mesh& arm = *arms[k];
    EXPECT_LE(arm.triangleCount(), 500u) << "drawn every frame on a small device";
    glm::vec3 lo(1e9f), hi(-1e9f);
    float nearestToHandle = 1e9f;
    int inside = 0;
    for (const MeshVertex& v : arm.vertices()) {
      EXPECT_NEAR(glm::length(v.normal.xyz()), 1.0f, 2e-3f) << "a unit normal, within a step of its packing";
      if (WindingNumber(*weapon, v.position) > 0.5f) ++inside;
      if (!IsSkin(v)) continue;
      lo = glm::min(lo, v.position);
      hi = glm::max(hi, v.position);
      nearestToHandle = std::min(nearestToHandle, DistanceToHandle(c.holds[k].handle, v.position));
    }
    EXPECT_EQ(inside, 0) << "corners of the arm inside the weapon";
    // A hand with its bare wrist: longer than a palm, shorter than a hand and a forearm; no
    // side thinner than a closed hand is thick.
    const glm::vec3 size = hi - lo;
    const float longest = std::max(size.x, std::max(size.y, size.z));
    const float thinnest = std::min(size.x, std::min(size.y, size.z));
    EXPECT_GE(longest, 0.11f);
    EXPECT_LE(longest, 0.24f);
    EXPECT_GE(thinnest, 0.05f) << "a flat hand";
    EXPECT_LT(nearestToHandle, c.holds[k].reach) << "the hand floats off the part it holds";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, ArmsOnEachWeapon,
    testing::Values(ArmCase{WeaponModel::Pistol, "Pistol", {{WeaponHandles::kPistolGrip}, {WeaponHandles::kPistolGrip, 0.03f}}},
                    ArmCase{WeaponModel::Carbine, "Carbine", {{WeaponHandles::kRifleGrip}, {WeaponHandles::kRifleHandguard}}},
                    ArmCase{WeaponModel::BattleRifle, "BattleRifle", {{WeaponHandles::kRifleGrip}, {WeaponHandles::kRifleHandguard}}},
                    ArmCase{WeaponModel::Shotgun, "Shotgun", {{WeaponHandles::kShotgunGrip}, {WeaponHandles::kShotgunPump}}},
                    ArmCase{WeaponModel::SniperRifle, "SniperRifle", {{WeaponHandles::kSniperGrip}, {WeaponHandles::kSniperForeEnd}}},
                    ArmCase{WeaponModel::Knife, "Knife", {{WeaponHandles::kKnifeHandle}}},
                    ArmCase{WeaponModel::Grenade, "Grenade", {{WeaponHandles::kGrenadeBody, 0.012f}}}),
    [](const testing::TestParamInfo<ArmCase>& info) { return std::string(info.param.name); });

}  // namespace
