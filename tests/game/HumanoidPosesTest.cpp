// The poses of the animation library move the humanoid the render library builds: every bone
// a pose names must be a part of the rig, or the figure would stand frozen.
#include <gtest/gtest.h>

#include "platform/anim/BoneRig.h"
#include "platform/anim/ProceduralPoses.h"
#include "platform/engine/Engine.h"
#include "platform/render/HumanoidRig.h"

TEST(HumanoidPoses, EveryBoneThePosesMoveIsAPartOfTheRig) {
  World world;
  GameObject* root = world.Create("Soldier");
  HumanoidRig::Build(world, &root->transform(), MeshLibrary::DefaultHumanoid());
  for (const std::string& bone : ProceduralPoses::HumanBoneNames())
    EXPECT_NE(BoneRig::FindDescendant(root->transform(), bone), nullptr) << bone;
}
