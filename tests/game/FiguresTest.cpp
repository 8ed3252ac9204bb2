// The enemies' figures as a mission uses them: one skinned mesh over the rig's bones, hands on
// the weapon, looks taken in turn, a sniper's ragdoll bending the same mesh and a soldier's or
// a zombie's death played as a clip that lays the body on the ground.
#include <gtest/gtest.h>

#include <set>

#include "EnemyMarksmenWorld.h"
#include "platform/render/HumanoidRig.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

class Figures : public EnemyMarksmenWorld {
 protected:
  static const SkinnedMeshRenderer* Skin(const GameObject& npc) { return npc.GetComponentInChildren<SkinnedMeshRenderer>(true); }
  static glm::vec3 At(GameObject& npc, const char* bone) { return BoneRig::FindDescendant(npc.transform(), bone)->position(); }
  // The posed figure's box in the world.
  static std::pair<glm::vec3, glm::vec3> Bounds(const SkinnedMeshRenderer& skin) {
    std::vector<glm::mat4> matrices;
    skin.SkinMatrices(matrices);
    std::vector<glm::vec3> corners;
    skin.mesh->Skin(matrices, corners);
    glm::vec3 lo(1e9f), hi(-1e9f);
    for (const glm::vec3& p : corners) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    return {lo, hi};
  }
  void Kill(GameObject& npc) {
    npc.GetComponent<NpcDamageReceiver>()->ApplyDamage(1000.0f, {0, 0, -1}, {0, 1, 10}, nullptr, true, false, nullptr, 20.0f,
                                                        HitBodyType::Body);
  }
};

TEST_F(Figures, BothHandsHoldTheWeaponWhateverThePose) {
  Floor();
  for (const char* prefab : {NpcPrefabs::kSoldier, NpcPrefabs::kSniper}) {
    SCOPED_TRACE(prefab);
    GameObject* npc = Spawn(prefab, {0, 0, 0});
    Animator* body = npc->GetComponent<Animator>();
    for (const int state : {0, 1, 3, 6}) {  // idle, walk, aim, crouch
      SCOPED_TRACE(state);
      body->SetInteger("AnimState", state);
      Run(0.6f);
      EXPECT_LT(glm::distance(At(*npc, "HandRight"), At(*npc, "GripRight")), 0.03f);
      EXPECT_LT(glm::distance(At(*npc, "HandLeft"), At(*npc, "GripLeft")), 0.03f);
    }
    world.Destroy(npc);
    Frame();
  }
}

TEST_F(Figures, TheSniperRagdollBendsTheSameMeshAndKeepsAPersonsSize) {
  Floor();
  GameObject* npc = Spawn(NpcPrefabs::kSniper, {0, 0, 0});
  Run(0.5f);
  const SkinnedMeshRenderer* skin = Skin(*npc);
  ASSERT_NE(skin, nullptr);
  const std::shared_ptr<const SkinnedMesh> worn = skin->mesh;
  Kill(*npc);
  Run(3.0f);
  ASSERT_EQ(Skin(*npc), skin) << "the same renderer after the hand-over";
  EXPECT_EQ(skin->mesh, worn);
  ASSERT_EQ(static_cast<int>(skin->bones.size()), HumanoidRig::kBoneCount);
  for (const Ref<GameObject>& bone : skin->bones) EXPECT_NE(bone.get(), nullptr) << "a bone lost in the fall";
  for (const SkinnedVertex& v : worn->vertices()) ASSERT_GT(v.weights.x + v.weights.y + v.weights.z + v.weights.w, 0.999f);
  // No box parts come back: the weapon is the only flat mesh the figure carries.
  for (const MeshRenderer* part : npc->GetComponentsInChildren<MeshRenderer>(true))
    EXPECT_TRUE(part->gameObject().name == "Weapon" || part->gameObject().name == "MuzzleFlash") << part->gameObject().name;
  const auto [lo, hi] = Bounds(*skin);
  const glm::vec3 size = hi - lo;
  EXPECT_LT(std::max({size.x, size.y, size.z}), 2.3f) << "limbs stretched apart";
  EXPECT_GT(std::max({size.x, size.y, size.z}), 0.9f) << "a body crushed together";
  EXPECT_LT(size.y, 1.3f) << "it lies on the ground";
  EXPECT_GT(lo.y, -0.3f) << "it stays above the floor";
}

struct DeathCase {
  const char* prefab;
  float lyingToward;  // the sign of the body's local z the head ends up on: back (+) or face (-)
};

class ClipDeaths : public Figures, public testing::WithParamInterface<DeathCase> {};

TEST_P(ClipDeaths, TheBodyEndsLyingOnTheGroundWithTheFeetDown) {
  Floor();
  GameObject* npc = Spawn(GetParam().prefab, {0, 0, 0});
  Run(0.5f);
  Kill(*npc);
  Run(2.0f);
  const glm::vec3 head = At(*npc, "Head");
  EXPECT_LT(head.y, 0.45f) << "the head is down";
  EXPECT_GT(head.y, -0.05f) << "not under the ground";
  EXPECT_GT(head.z * GetParam().lyingToward, 0.6f) << "it fell the way its clip falls";
  const auto [lo, hi] = Bounds(*Skin(*npc));
  EXPECT_GT(lo.y, -0.12f);
  EXPECT_LT(hi.y, 0.75f) << "nothing sticks up from the body";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ClipDeaths,
                         testing::Values(DeathCase{NpcPrefabs::kSoldier, 1.0f}, DeathCase{NpcPrefabs::kZombie, -1.0f}),
                         [](const testing::TestParamInfo<DeathCase>& info) { return std::string(info.param.prefab); });

TEST_F(Figures, EachKindTakesItsLooksInTurn) {
  for (const char* prefab : {NpcPrefabs::kSoldier, NpcPrefabs::kSniper, NpcPrefabs::kZombie}) {
    std::set<const SkinnedMesh*> worn;
    for (int i = 0; i < 3; ++i) worn.insert(Skin(*world.Instantiate(prefab))->mesh.get());
    EXPECT_EQ(worn.size(), 3u) << prefab;
  }
}

}  // namespace
