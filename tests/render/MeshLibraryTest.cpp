// The procedural models: sound geometry, sensible sizes and orientation, shared once built.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/render/FigureMesh.h"
#include "platform/render/HumanoidRig.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"

namespace {
using MeshPtr = std::shared_ptr<const Mesh>;

// A normal is kept as three 10-bit numbers, so a unit one reads back within about a step.
constexpr float kNormalStep = 2e-3f;

// Shared by the primitive, prop, weapon and terrain tests, whose meshes list three corners per
// triangle without indices. A failed ASSERT leaves only this helper, so the calling test carries
// on with its own checks; the label in what tells which model failed.
void ExpectSoundGeometry(const Mesh& mesh, const std::string& what) {
  ASSERT_GT(mesh.triangleCount(), 0u) << what;
  EXPECT_EQ(mesh.vertices().size() % 3, 0u) << what;
  for (const MeshVertex& v : mesh.vertices()) {
    ASSERT_NEAR(glm::length(v.normal.xyz()), 1.0f, kNormalStep) << what;
    ASSERT_TRUE(glm::all(glm::greaterThanEqual(v.position, mesh.boundsMin() - 1e-5f))) << what;
    ASSERT_TRUE(glm::all(glm::lessThanEqual(v.position, mesh.boundsMax() + 1e-5f))) << what;
    ASSERT_GT(v.color.rgba().a, 0.0f) << what;
  }
}

// For a convex solid every face looks away from its middle; a flipped face would be culled.
void ExpectFacesOutward(const Mesh& mesh, const std::string& what) {
  // For the box the middle is the origin: a triangle on the +X face has a centroid with x 0.5 and
  // a normal along +X, so the dot product is 0.5. Turned inwards it would be -0.5.
  const glm::vec3 middle = mesh.boundsCenter();
  const auto& v = mesh.vertices();
  for (size_t i = 0; i < v.size(); i += 3) {
    const glm::vec3 centroid = (v[i].position + v[i + 1].position + v[i + 2].position) / 3.0f;
    ASSERT_GT(glm::dot(v[i].normal.xyz(), centroid - middle), 0.0f) << what << " triangle " << i / 3;
  }
}

// Holds a function rather than a mesh, so the test itself asks the library and can ask twice to
// compare the pointers.
struct PrimitiveCase {
  const char* name;
  std::function<MeshPtr()> make;
  glm::vec3 min, max;
};

class Primitives : public testing::TestWithParam<PrimitiveCase> {};

TEST_P(Primitives, AreClosedOutwardFacingAndUnitSized) {
  const PrimitiveCase& c = GetParam();
  const MeshPtr mesh = c.make();
  ExpectSoundGeometry(*mesh, c.name);
  // The plane's middle lies in the plane itself, so the dot product would be 0 and fail the strict
  // comparison.
  if (std::string(c.name) != "plane") ExpectFacesOutward(*mesh, c.name);
  // Compares whole corners by distance; 0.04 leaves room for round shapes whose flat facets stop
  // short of the true radius.
  EXPECT_NEAR(glm::distance(mesh->boundsMin(), c.min), 0.0f, 0.04f) << c.name;
  EXPECT_NEAR(glm::distance(mesh->boundsMax(), c.max), 0.0f, 0.04f) << c.name;
  EXPECT_EQ(mesh, c.make()) << "built once and shared";
}

// The box and the sphere are centred on the origin, while the others start at y 0 and so stand on
// their base; the capsule is 2 high.
INSTANTIATE_TEST_SUITE_P(
    MeshLibrary, Primitives,
    testing::Values(PrimitiveCase{"box", MeshLibrary::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    PrimitiveCase{"sphere", MeshLibrary::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                    PrimitiveCase{"capsule", MeshLibrary::Capsule, {-0.5f, 0, -0.5f}, {0.5f, 2, 0.5f}},
                    PrimitiveCase{"cylinder", MeshLibrary::Cylinder, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
                    PrimitiveCase{"cone", MeshLibrary::Cone, {-0.5f, 0, -0.5f}, {0.5f, 1, 0.5f}},
                    PrimitiveCase{"plane", MeshLibrary::Plane, {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshLibrary, PropsStandOnTheGroundAtAPlausibleSize) {
  // The loop runs up to Count, so a prop added before it in the enum is tested without a change
  // here.
  for (int i = 0; i < static_cast<int>(PropModel::Count); ++i) {
    const MeshPtr mesh = MeshLibrary::Prop(static_cast<PropModel>(i));
    const std::string what = "prop " + std::to_string(i);
    ExpectSoundGeometry(*mesh, what);
    // Resting on the ground, never floating; rocks may sit partly buried.
    EXPECT_LE(mesh->boundsMin().y, 0.06f) << what;
    EXPECT_GT(mesh->boundsMin().y, -0.3f) << what;
    const float height = mesh->boundsMax().y - mesh->boundsMin().y;
    EXPECT_GT(height, 0.5f) << what;
    EXPECT_LT(height, 40.0f) << what;
    EXPECT_EQ(mesh, MeshLibrary::Prop(static_cast<PropModel>(i)));
  }
}

TEST(MeshLibrary, WeaponsPointForwardAndFitInTheHands) {
  for (int i = 0; i < static_cast<int>(WeaponModel::Count); ++i) {
    const auto model = static_cast<WeaponModel>(i);
    const MeshPtr mesh = MeshLibrary::Weapon(model);
    const std::string what = "weapon " + std::to_string(i);
    ExpectSoundGeometry(*mesh, what);
    const glm::vec3 size = mesh->boundsMax() - mesh->boundsMin();
    EXPECT_LT(std::max({size.x, size.y, size.z}), 1.3f) << what;
    // A grenade has no barrel, so only the soundness and size checks apply to it.
    if (model == WeaponModel::Grenade) continue;
    EXPECT_GT(size.z, size.x) << what << " is longest along its barrel";
    // Forward is -Z, so the muzzle end is boundsMin().z: a weapon from -0.6 to 0.3 reaches 0.6
    // forward and 0.3 back, and passes.
    EXPECT_GT(-mesh->boundsMin().z, mesh->boundsMax().z) << what << " reaches further forward than back";
  }
  // More negative means further forward, so the longest barrel has the smallest value.
  const float sniper = MeshLibrary::Weapon(WeaponModel::SniperRifle)->boundsMin().z;
  EXPECT_LT(sniper, MeshLibrary::Weapon(WeaponModel::Carbine)->boundsMin().z) << "the sniper's barrel is the longest";
  EXPECT_LT(sniper, MeshLibrary::Weapon(WeaponModel::Pistol)->boundsMin().z);
}

TEST(MeshLibrary, TerrainFollowsItsHeightsAndFacesUp) {
  TerrainDesc desc;
  desc.size = {100, 100};
  desc.cells = {20, 20};
  // On a tilted plane, straight lines between grid points are exact, so each corner can be checked
  // against the formula, and the gentle slope keeps the normals pointing up.
  desc.height = [](float x, float z) { return 0.1f * x + 0.05f * z; };
  const MeshPtr mesh = MeshLibrary::Terrain(desc);
  ExpectSoundGeometry(*mesh, "terrain");
  EXPECT_EQ(mesh->triangleCount(), 20u * 20u * 2u);
  for (const MeshVertex& v : mesh->vertices()) {
    ASSERT_GT(v.normal.xyz().y, 0.0f);
    ASSERT_NEAR(v.position.y, 0.1f * v.position.x + 0.05f * v.position.z, 1e-3f);
  }
  // The terrain is centred on the origin, so 100 m reaches from -50 to 50.
  EXPECT_NEAR(mesh->boundsMin().x, -50.0f, 1e-3f);
  EXPECT_NEAR(mesh->boundsMax().z, 50.0f, 1e-3f);
}

TEST(MeshLibrary, TerrainPaintsSteepFacesAsRockAndLowGroundAsGrass) {
  TerrainDesc desc;
  desc.size = {20, 10};
  // Two cells by one have three by two corners, hence the six heights below, given row by row
  // along x.
  desc.cells = {2, 1};
  // Jitter would vary the colours, and the exact comparisons below need them unchanged.
  desc.colorJitter = 0.0f;
  // Left cell flat at 0, right cell a cliff rising 30 m.
  const MeshPtr mesh = MeshLibrary::TerrainFromGrid(desc, {0, 0, 30, 0, 0, 30});
  bool sawGrass = false, sawRock = false;
  for (const MeshVertex& v : mesh->vertices()) {
    sawGrass |= v.normal.xyz().y > 0.99f && v.color == VertexColor(desc.lowColor);
    // The cliff rises 30 m over a 10 m cell, so its normal has a y of 10 / sqrt(1000), about 0.32,
    // under the 0.5 limit; the flat cell's is 1.
    sawRock |= v.normal.xyz().y < 0.5f && v.color == VertexColor(desc.slopeColor);
  }
  EXPECT_TRUE(sawGrass);
  EXPECT_TRUE(sawRock);
  // A grid too short for its cells reads the missing heights as flat instead of reading past the end.
  ExpectSoundGeometry(*MeshLibrary::TerrainFromGrid(desc, {1, 2}), "short grid");
}

// Every corner of a figure, bent by its bones as they stand now, in world space.
std::vector<glm::vec3> PosedCorners(const SkinnedMeshRenderer& skin) {
  // The matrices describe the bones at the moment of the call, so a pose changed later needs a new
  // call.
  std::vector<glm::mat4> matrices;
  skin.SkinMatrices(matrices);
  std::vector<glm::vec3> corners;
  skin.mesh->Skin(matrices, corners);
  return corners;
}

TEST(HumanoidRig, BuildsEveryBoneAtItsJointWithFeetOnTheGround) {
  World world;
  GameObject* root = world.Create("npc");
  GameObject* hips = HumanoidRig::Build(world, &root->transform(), MeshLibrary::DefaultHumanoid(), 12);
  ASSERT_NE(hips, nullptr);
  EXPECT_EQ(hips->transform().parent(), &root->transform());
  for (const char* path : {"Torso/Chest/Neck/Head", "Torso/Chest/UpperArmLeft/LowerArmLeft/HandLeft",
                           "Torso/Chest/UpperArmRight/LowerArmRight/HandRight", "UpperLegLeft/LowerLegLeft/FootLeft",
                           "UpperLegRight/LowerLegRight/FootRight"}) {
    const Transform* part = hips->transform().Find(path);
    ASSERT_NE(part, nullptr) << path;
    // The layer passed to Build has to reach the ends of the limbs, not just the hips.
    EXPECT_EQ(part->gameObject().layer, 12) << path;
  }
  const auto* skin = hips->GetComponent<SkinnedMeshRenderer>();
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->bones.size(), static_cast<size_t>(HumanoidPart::Count));
  float lowest = 1e9f, highest = -1e9f;
  for (const glm::vec3& p : PosedCorners(*skin)) {
    lowest = std::min(lowest, p.y);
    highest = std::max(highest, p.y);
  }
  EXPECT_NEAR(lowest, 0.0f, 0.02f);
  EXPECT_GT(highest, 1.75f);
  EXPECT_LT(highest, 1.95f);
  // Turning a joint moves what hangs from it, and the flesh round it with it.
  Transform* knee = hips->transform().Find("UpperLegLeft/LowerLegLeft");
  const glm::vec3 before = knee->position();
  // Taken before the thigh turns. The mesh itself does not change, so rest[i] and bent[i] are the
  // same corner in two poses.
  const std::vector<glm::vec3> rest = PosedCorners(*skin);
  hips->transform().Find("UpperLegLeft")->SetLocalEulerAngles({60, 0, 0});
  EXPECT_GT(glm::distance(knee->position(), before), 0.2f);
  const std::vector<glm::vec3> bent = PosedCorners(*skin);
  float furthest = 0.0f;
  for (size_t i = 0; i < rest.size(); ++i) furthest = std::max(furthest, glm::distance(rest[i], bent[i]));
  EXPECT_GT(furthest, 0.4f) << "the foot swung forward with the thigh";
}

TEST(HumanoidRig, EveryCornerFollowsBonesOfTheRigWithWeightsThatSumToOne) {
  HumanoidLook zombie;
  zombie.zombie = true;
  zombie.hat = Headgear::Hair;
  HumanoidLook sniper;
  sniper.hat = Headgear::BoonieHat;
  sniper.backpack = true;
  sniper.wearsVest = false;
  // Between them the looks cover the default, a zombie with hair, and a hat with a backpack but no
  // vest, so optional parts have their weights checked too.
  for (const HumanoidLook& look : {HumanoidLook{}, zombie, sniper}) {
    const auto mesh = MeshLibrary::Humanoid(look);
    EXPECT_EQ(mesh->boneCount(), static_cast<int>(HumanoidPart::Count));
    // A figure a few thousand triangles at most: dozens of them share a frame.
    EXPECT_GT(mesh->triangleCount(), 1000u);
    EXPECT_LT(mesh->triangleCount(), 4000u);
    for (const SkinnedVertex& v : mesh->vertices()) {
      // Skinning adds up the bones' results by weight: a sum of 0.9 would pull the corner a tenth
      // of the way towards the origin.
      EXPECT_NEAR(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 1.0f, 1e-4f);
      // Bone numbers are kept as floats. All four are checked, even where the weight is 0, because
      // each has to be a usable place in the matrix list.
      for (int i = 0; i < 4; ++i) {
        EXPECT_GE(v.bones[i], 0.0f);
        EXPECT_LT(v.bones[i], static_cast<float>(HumanoidPart::Count));
      }
      EXPECT_NEAR(glm::length(v.normal.xyz()), 1.0f, kNormalStep);
    }
    // A figure is indexed, unlike the static meshes above, and an index past the end would read
    // outside the vertex list.
    for (const uint16_t i : mesh->indices()) ASSERT_LT(i, mesh->vertices().size());
  }
}

TEST(HumanoidRig, TheSameLookGivesTheSameMeshAndEachLookItsOwn) {
  HumanoidLook enemy;
  enemy.shirt = {0.7f, 0.1f, 0.1f, 1};
  enemy.zombie = true;
  enemy.seed = 5;
  const auto red = MeshLibrary::Humanoid(enemy);
  // Compares pointers, so a second mesh with equal contents would not pass.
  EXPECT_EQ(MeshLibrary::Humanoid(enemy), red) << "made once and kept";
  // Made again from nothing, it is the same corner for corner.
  const auto again = FigureMesh::Build(enemy);
  // An ASSERT, because the loop below indexes both lists by the length of one.
  ASSERT_EQ(again->vertices().size(), red->vertices().size());
  for (size_t i = 0; i < red->vertices().size(); ++i) {
    EXPECT_EQ(again->vertices()[i].position, red->vertices()[i].position) << i;
    EXPECT_EQ(again->vertices()[i].color, red->vertices()[i].color) << i;
  }
  EXPECT_EQ(again->indices(), red->indices());
  const auto plain = MeshLibrary::DefaultHumanoid();
  EXPECT_NE(red, plain);
  bool wearsTheShirt = false;
  // At least one corner has to carry the shirt colour unchanged, which shows that the look reaches
  // the mesh.
  for (const SkinnedVertex& v : red->vertices()) wearsTheShirt |= v.color == enemy.shirt;
  EXPECT_TRUE(wearsTheShirt);
  // Another seed tears the clothes elsewhere.
  HumanoidLook other = enemy;
  other.seed = 6;
  const auto torn = FigureMesh::Build(other);
  int differ = 0;
  // Counts the corners whose colour changed; the seed is the only difference between the two
  // looks.
  for (size_t i = 0; i < red->vertices().size(); ++i) differ += torn->vertices()[i].color != red->vertices()[i].color ? 1 : 0;
  EXPECT_GT(differ, 20);
}
}  // namespace
