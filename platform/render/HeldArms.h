#pragma once
// The player's forearms and hands round a held weapon, seen up close every frame: hands with a
// rounded back, knuckles, fingers wrapped round the grip or the fore-end and a thumb along the
// side, each wrist running into a sleeve with a cuff, all with smooth normals. The hands close
// on the same boxes the weapons are built from (`WeaponHandle`), so a hand always lies on its
// grip. A few hundred triangles an arm, the same every run.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/render/Mesh.h"
#include "platform/render/MeshLibrary.h"

// A part of a weapon a hand closes round: a box of `size` round `centre`, turned `rake` degrees
// about X (a pistol grip leans back at the bottom), in the weapon's own axes.
struct WeaponHandle {
  float rake;
  glm::vec3 centre;
  glm::vec3 size;
};

namespace WeaponHandles {
constexpr WeaponHandle kPistolGrip{-14.0f, {0.0f, -0.01f, 0.0f}, {0.03f, 0.12f, 0.048f}};
constexpr WeaponHandle kRifleGrip{-15.0f, {0.0f, -0.03f, 0.0f}, {0.03f, 0.1f, 0.04f}};
constexpr WeaponHandle kRifleHandguard{0.0f, {0.0f, 0.045f, -0.34f}, {0.056f, 0.06f, 0.2f}};
constexpr WeaponHandle kShotgunGrip{-15.0f, {0.0f, -0.03f, 0.02f}, {0.034f, 0.1f, 0.05f}};
constexpr WeaponHandle kShotgunPump{0.0f, {0.0f, 0.04f, -0.36f}, {0.048f, 0.045f, 0.14f}};
constexpr WeaponHandle kSniperGrip{-15.0f, {0.0f, -0.05f, 0.1f}, {0.034f, 0.13f, 0.045f}};
constexpr WeaponHandle kSniperForeEnd{0.0f, {0.0f, 0.03f, -0.1f}, {0.05f, 0.06f, 0.6f}};
constexpr WeaponHandle kKnifeHandle{0.0f, {0.0f, 0.0f, 0.04f}, {0.025f, 0.03f, 0.11f}};
constexpr WeaponHandle kGrenadeBody{0.0f, {0.0f, 0.04f, 0.0f}, {0.06f, 0.075f, 0.06f}};  // round the ball
}  // namespace WeaponHandles

class HeldArms {
 public:
  // Both arms holding `model` (the right alone on a knife or a grenade), in the weapon's axes.
  static std::shared_ptr<const Mesh> Build(WeaponModel model);
  // The same arms one mesh each, the right first.
  static std::vector<std::shared_ptr<const Mesh>> EachArm(WeaponModel model);
};
