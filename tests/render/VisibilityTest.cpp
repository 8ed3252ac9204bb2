// What cameras draw: their order, their layers, their far clip and the objects' own state.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Visibility.h"

namespace {
// Fixture for the visibility tests. GoogleTest builds a new one for each test, so a test starts
// with one camera, named "eye", and only the objects it adds itself.
class Drawing : public testing::Test {
 protected:
  MeshRenderer* AddCube(const char* name, glm::vec3 at, int layer = 0) {
    GameObject* object = world.Create(name);
    object->layer = layer;
    object->transform().SetPosition(at);
    return object->AddComponent<MeshRenderer>(MeshLibrary::Box());
  }
  // Collects from scratch on each call, so a change to the camera or an object shows in the next
  // call. The fixed 16:9 aspect stands in for a window's, which keeps the sideways limits the same
  // on every run.
  std::vector<MeshRenderer*> Seen() const {
    std::vector<MeshRenderer*> out;
    Visibility::CollectMeshes(world, *camera, 16.0f / 9.0f, out);
    return out;
  }
  bool Sees(const MeshRenderer* m) const {
    const auto seen = Seen();
    return std::find(seen.begin(), seen.end(), m) != seen.end();
  }

  // Must stay declared before `camera`: members are initialised in declaration order, and the
  // camera's initialiser creates its object in this world.
  World world;
  Camera* camera = world.Create("eye")->AddComponent<Camera>();
};

TEST_F(Drawing, FarClipOfOneTenthHidesTheWorldButKeepsTheCamera) {
  MeshRenderer* cube = AddCube("crate", {0, 0, -5});
  ASSERT_TRUE(Sees(cube));
  camera->farClip = 0.1f;
  EXPECT_FALSE(Sees(cube));
  EXPECT_EQ(Visibility::CamerasInDrawOrder(world).size(), 1u);  // still drawing, just nothing far
  camera->farClip = 1000.0f;
  EXPECT_TRUE(Sees(cube));
}

TEST_F(Drawing, FrustumCullsWhatIsBehindBeyondOrBesideTheView) {
  MeshRenderer* ahead = AddCube("ahead", {0, 0, -20});
  MeshRenderer* behind = AddCube("behind", {0, 0, 20});
  // Six times as far to the side as it is ahead, well outside the view's slope.
  MeshRenderer* beside = AddCube("beside", {60, 0, -10});
  MeshRenderer* tooFar = AddCube("far", {0, 0, -1500});
  MeshRenderer* edge = AddCube("edge", {0, 0, 0.3f});  // straddles the near plane
  const auto seen = Seen();
  // The count together with the two positive checks below pins the result to exactly `ahead` and
  // `edge`.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_TRUE(Sees(ahead));
  EXPECT_TRUE(Sees(edge));
  EXPECT_FALSE(Sees(behind) || Sees(beside) || Sees(tooFar));
}

// One mask and layer pairing. `name` becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct LayerCase {
  const char* name;
  uint32_t mask;
  int layer;
  bool drawn;
};

// Takes the parameter through WithParamInterface because Drawing already derives from
// testing::Test; TestWithParam would bring in a second Test base.
class CullingMask : public Drawing, public testing::WithParamInterface<LayerCase> {};

TEST_P(CullingMask, DrawsOnlyTheLayersInTheMask) {
  const LayerCase& c = GetParam();
  camera->cullingMask = c.mask;
  EXPECT_EQ(Sees(AddCube("thing", {0, 0, -5}, c.layer)), c.drawn);
}

// Bit n of the mask stands for layer n. With 1u << 9 (512), layer 9 is drawn, but layer 8 has bit
// 256 and 512 & 256 is 0. The top layer needs the unsigned 1u to reach bit 31.
INSTANTIATE_TEST_SUITE_P(Camera, CullingMask,
                         testing::Values(LayerCase{"everything", Camera::kAllLayers, 9, true},
                                         LayerCase{"nothing", 0u, 0, false},
                                         LayerCase{"own_layer", 1u << 9, 9, true},
                                         LayerCase{"other_layer", 1u << 9, 8, false},
                                         LayerCase{"top_layer", 1u << 31, 31, true},
                                         LayerCase{"all_but_weapons", ~(1u << 10), 10, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Drawing, SkipsInactiveObjectsDisabledRenderersAndMissingMeshes) {
  MeshRenderer* hidden = AddCube("hidden", {0, 0, -5});
  hidden->gameObject().SetActive(false);
  MeshRenderer* off = AddCube("off", {0, 0, -6});
  off->SetEnabled(false);
  MeshRenderer* empty = AddCube("empty", {0, 0, -7});
  empty->mesh.reset();
  GameObject* parent = world.Create("parent");
  MeshRenderer* child = AddCube("child", {0, 0, -8});
  child->transform().SetParent(&parent->transform());
  // The child stays active itself; only its parent is switched off, and that alone must hide it.
  parent->SetActive(false);
  EXPECT_TRUE(Seen().empty());
  hidden->gameObject().SetActive(true);
  // Exactly one comes back, so the other three stay hidden each for its own reason.
  EXPECT_EQ(Seen().size(), 1u);
}

TEST_F(Drawing, ScaledObjectsAreCulledByTheirScaledBounds) {
  MeshRenderer* wall = AddCube("wall", {30, 0, -10});  // outside a 60-degree view
  ASSERT_FALSE(Sees(wall));
  // Stretches the box along x about its centre at x = 30, so its near end moves towards the view's
  // axis while its position stays outside.
  wall->transform().SetLocalScale({50, 1, 1});        // now long enough to reach into it
  EXPECT_TRUE(Sees(wall));
}

TEST_F(Drawing, CamerasDrawByDepthAndOnlyWhenEnabled) {
  camera->depth = 0;
  Camera* weapon = world.Create("weapon")->AddComponent<Camera>();
  weapon->depth = 1;
  Camera* back = world.Create("back")->AddComponent<Camera>();
  back->depth = -1;
  Camera* off = world.Create("off")->AddComponent<Camera>();
  // The lowest depth of all, so this camera would head the list if being disabled did not leave it
  // out.
  off->depth = -5;
  off->SetEnabled(false);
  Camera* tie = world.Create("tie")->AddComponent<Camera>();
  tie->depth = 1;  // same depth as the weapon camera: creation order decides
  EXPECT_EQ(Visibility::CamerasInDrawOrder(world), (std::vector<Camera*>{back, camera, weapon, tie}));
  // The component stays enabled here; an inactive object is enough to drop its camera, and the
  // rest keep their order.
  weapon->gameObject().SetActive(false);
  EXPECT_EQ(Visibility::CamerasInDrawOrder(world), (std::vector<Camera*>{back, camera, tie}));
}
}  // namespace
