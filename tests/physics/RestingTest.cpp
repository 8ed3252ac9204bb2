// Bodies asleep on the ground reuse their contacts instead of working them out every step; the
// run must be the same bit for bit as one that works everything out, through waking pushes, a
// static prop moved under a sleeper and a body falling onto the sleepers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Two-part limbs like a dead figure's: a capsule with a ball on a child object.
PhysicsBody* Limb(World& world, const glm::vec3& at, const glm::quat& turn) {
  GameObject* limb = world.Create("Limb");
  limb->transform().SetPosition(at);
  limb->transform().SetRotation(turn);
  auto* capsule = limb->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.15f);
  capsule->SetHeight(0.8f);
  GameObject* end = world.Create("End", &limb->transform());
  end->transform().SetLocalPosition({0, 0.45f, 0});
  end->AddComponent<SphereCollider>()->SetRadius(0.12f);
  auto* body = limb->AddComponent<PhysicsBody>();
  body->SetMass(10.0f);
  body->SetAngularDrag(2.0f);
  return body;
}

// The whole run: every body's pose after every frame, as bits.
struct Trace {
  std::vector<uint32_t> poses;
  int reused = 0;
  int asleepBeforePush = 0;  // limbs asleep just before the first push
};

Trace Play(bool remember) {
  GameSpeed::Restore();
  World world;
  world.AddSystem(std::make_unique<PhysicsWorld>());
  PhysicsWorld& physics = *world.system<PhysicsWorld>();
  physics.RememberRestingContacts(remember);

  // Bumpy ground, so limbs come to rest across several triangles.
  constexpr int kSamples = 65;
  std::vector<float> heights;
  for (int row = 0; row < kSamples; ++row)
    for (int column = 0; column < kSamples; ++column)
      heights.push_back(0.4f * std::sin(static_cast<float>(column) * 0.225f) * std::cos(static_cast<float>(row) * 0.175f));
  world.Create("Terrain")->AddComponent<HeightFieldCollider>()->SetHeights(kSamples, kSamples, std::move(heights), 0.25f);
  GameObject* crate = world.Create("Crate");
  crate->transform().SetPosition({6.0f, 0.3f, 6.0f});
  crate->AddComponent<BoxCollider>()->SetSize({1.5f, 0.6f, 1.5f});

  std::vector<PhysicsBody*> limbs;
  for (int i = 0; i < 6; ++i) {
    const float f = static_cast<float>(i);
    limbs.push_back(Limb(world, {4.0f + f * 1.1f, 1.5f + 0.2f * f, 5.0f + 0.6f * f},
                         glm::angleAxis(0.5f + f, glm::normalize(glm::vec3(1, f, 0.5f)))));
  }
  limbs.push_back(Limb(world, {6.0f, 1.6f, 6.0f}, glm::angleAxis(1.4f, glm::vec3(0, 0, 1))));  // onto the crate

  Trace run;
  for (int frame = 0; frame < 1500; ++frame) {
    if (frame == 700)
      for (PhysicsBody* limb : limbs) run.asleepBeforePush += limb->IsSleeping();
    if (frame == 720) limbs[1]->AddImpulse({0, 30, 10});  // wakes one and lets it fall on another
    if (frame == 900) crate->transform().SetPosition({6.0f, 0.25f, 6.0f});  // the prop under a sleeper moves
    if (frame == 1080) limbs.push_back(Limb(world, {5.0f, 3.0f, 5.6f}, glm::angleAxis(0.3f, glm::vec3(1, 0, 0))));
    world.Frame(kStep);
    for (PhysicsBody* limb : limbs) {
      const glm::vec3 p = limb->transform().position();
      const glm::quat q = limb->transform().rotation();
      const float values[7] = {p.x, p.y, p.z, q.x, q.y, q.z, q.w};
      for (float v : values) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        run.poses.push_back(bits);
      }
    }
  }
  run.reused = physics.restingPassesSaved();
  return run;
}

TEST(RestingContacts, ReusedContactsPlayTheSameRunBitForBit) {
  const Trace plain = Play(false);
  const Trace remembered = Play(true);
  EXPECT_EQ(plain.reused, 0);
  EXPECT_GE(remembered.asleepBeforePush, 5);  // the fixture does what it is for: most limbs asleep
  EXPECT_GT(remembered.reused, 2000);
  ASSERT_EQ(plain.poses.size(), remembered.poses.size());
  size_t first = plain.poses.size();
  for (size_t i = 0; i < plain.poses.size() && first == plain.poses.size(); ++i)
    if (plain.poses[i] != remembered.poses[i]) first = i;
  EXPECT_EQ(first, plain.poses.size()) << "the runs part at value " << first;
}

}  // namespace
