#pragma once
// Every model of the game, built in code: primitives, height-field terrain, props, the jointed
// humanoid and the weapons. Models without parameters are built on first use and then shared,
// so asking twice gives the same pointer.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>

#include "platform/render/Mesh.h"

class SkinnedMesh;

enum class PropModel { Crate, Barrel, Wall, House, Container, Rock, Tree, Palm, Car, Crane, ShipHull, LampPost, Count };

// Origin at the trigger hand, barrel along -Z (forward), +Y up.
enum class WeaponModel { Pistol, Carbine, BattleRifle, Shotgun, SniperRifle, Knife, Grenade, Count };

// The bones of a humanoid, parents first. Each bone's origin is its joint; limbs hang along -Y
// so a rotation at the joint poses them.
enum class HumanoidPart {
  Hips, Torso, Chest, Neck, Head,
  UpperArmLeft, LowerArmLeft, HandLeft, UpperArmRight, LowerArmRight, HandRight,
  UpperLegLeft, LowerLegLeft, FootLeft, UpperLegRight, LowerLegRight, FootRight,
  Count
};

enum class Headgear { Helmet, Cap, BoonieHat, Hair, Bald };

// What a figure wears and how it is built; every field has the plain soldier's value.
struct HumanoidLook {
  glm::vec4 skin{0.80f, 0.62f, 0.48f, 1};
  glm::vec4 shirt{0.36f, 0.42f, 0.28f, 1};     // olive drab
  glm::vec4 trousers{0.30f, 0.30f, 0.26f, 1};
  glm::vec4 boots{0.16f, 0.13f, 0.11f, 1};
  glm::vec4 headgear{0.26f, 0.31f, 0.20f, 1};  // helmet, cap, hat or hair
  glm::vec4 vest{0.22f, 0.24f, 0.18f, 1};      // plate carrier and pouches
  Headgear hat = Headgear::Helmet;
  bool wearsVest = true;
  bool backpack = false;
  bool rolledSleeves = false;                  // bare forearms
  bool gloves = false;                         // hands in the boots' colour
  bool zombie = false;                         // torn clothes, wounds, bare feet, hunched build
  float girth = 1.0f;                          // broadness of body and limbs, 0.8 to 1.3
  uint32_t seed = 1;                           // where the tears and wounds fall

  bool operator==(const HumanoidLook&) const = default;
};

struct TerrainDesc {
  glm::vec2 size{200.0f, 200.0f};              // metres along x and z, centred on the origin
  glm::ivec2 cells{64, 64};                    // quads along x and z
  std::function<float(float x, float z)> height;  // metres; flat when empty
  glm::vec4 lowColor{0.55f, 0.62f, 0.30f, 1};  // valleys
  glm::vec4 highColor{0.72f, 0.70f, 0.52f, 1}; // hill tops
  glm::vec4 slopeColor{0.52f, 0.46f, 0.38f, 1};// steep faces show bare rock
  float lowHeight = 0.0f;                      // height that is all lowColor
  float highHeight = 20.0f;                    // height that is all highColor
  float steepness = 0.80f;                     // normals with y below this are slopes
  float colorJitter = 0.04f;                   // per-cell variation for the low-poly look
};

class MeshLibrary {
 public:
  // Unit primitives around the origin (box and sphere centred; cylinder, cone, capsule stand
  // on the origin along +Y; the plane lies in xz facing +Y), white so a material tints them.
  static std::shared_ptr<const Mesh> Box();
  static std::shared_ptr<const Mesh> Sphere();
  static std::shared_ptr<const Mesh> Capsule();   // radius 0.5, height 2
  static std::shared_ptr<const Mesh> Cylinder();  // radius 0.5, height 1
  static std::shared_ptr<const Mesh> Cone();      // radius 0.5, height 1
  static std::shared_ptr<const Mesh> Plane();     // 1 x 1
  static std::shared_ptr<const Mesh> Quad();      // 1 x 1 in xy facing +Z, for signs and cards

  static std::shared_ptr<const Mesh> Terrain(const TerrainDesc& desc);
  // A row-major grid of heights (cells + 1 per side) instead of a function.
  static std::shared_ptr<const Mesh> TerrainFromGrid(TerrainDesc desc, const std::vector<float>& heights);

  static std::shared_ptr<const Mesh> Prop(PropModel model);
  static std::shared_ptr<const Mesh> Weapon(WeaponModel model);
  // The player's forearms and hands holding `model`, in the weapon's own axes: the right hand
  // round the grip, the left under the fore-end (or closed over the right on a pistol), the
  // sleeves running back out of view.
  static std::shared_ptr<const Mesh> HeldArms(WeaponModel model);
  // A star of flame round the muzzle, along -Z, for a material to tint.
  static std::shared_ptr<const Mesh> MuzzleFlash();
  // One skinned mesh over the humanoid rig's bones; the same look gives the same mesh, made
  // once for the run and shared.
  static std::shared_ptr<const SkinnedMesh> Humanoid(const HumanoidLook& look);
  static std::shared_ptr<const SkinnedMesh> DefaultHumanoid();
};
