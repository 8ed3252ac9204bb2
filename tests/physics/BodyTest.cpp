// Bodies: falling and resting on terrain, grounding by sphere cast, the kinematic-to-dynamic
// switch the mission start makes, pushes, compounds, and what touches what.
#include <cstdint>
#include <cstring>
#include <functional>

#include "PhysicsScene.h"

namespace {

TEST_F(PhysicsScene, BallFallsOntoTerrainAndRestsGrounded) {
  Terrain({-10, 0, -10}, 2.0f);
  PhysicsBody* ball = Ball("Ball", {0, 6, 0});
  Run(0.5f);
  EXPECT_LT(ball->transform().position().y, 5.0f);
  EXPECT_LT(ball->velocity().y, -1.0f);
  Run(3.0f);
  EXPECT_NEAR(ball->transform().position().y, 2.5f, 0.03f);
  EXPECT_NEAR(glm::length(ball->velocity()), 0.0f, 0.05f);

  // Grounded: a slightly thinner ball swept down from the centre meets the terrain at once.
  QueryFilter notMe;
  notMe.ignoreObject = &ball->gameObject();
  const auto ground = physics->SphereCast(ball->transform().position(), 0.45f, {0, -1, 0}, 0.2f, notMe);
  ASSERT_TRUE(ground);
  EXPECT_EQ(ground->gameObject().name, "Terrain");
  EXPECT_NEAR(ground->distance, 0.05f, 0.03f);
  EXPECT_NEAR(ground->normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(ground->point.y, 2.0f, 0.03f);
  // Without skipping itself the cast would start inside the ball; in the air it finds nothing.
  EXPECT_FALSE(physics->SphereCast({0, 8, 0}, 0.45f, {0, -1, 0}, 0.2f, notMe));
}

// More pairs in contact at once than the contact pools hold: the ones past them still collide.
TEST_F(PhysicsScene, FourHundredBallsAllComeToRestOnTheGround) {
  Terrain({-10, 0, -10}, 0.0f);
  std::vector<PhysicsBody*> balls;
  for (int i = 0; i < 400; ++i)
    balls.push_back(Ball("Ball" + std::to_string(i), {-9.5f + static_cast<float>(i % 20), 1.0f, -9.5f + static_cast<float>(i / 20)}, 0.4f));
  Run(2.0f);
  for (const PhysicsBody* ball : balls) ASSERT_NEAR(ball->transform().position().y, 0.4f, 0.05f) << ball->gameObject().name;
}

TEST_F(PhysicsScene, OnlyPairsWithSomethingMovingAreWorkedOut) {
  Terrain({-10, 0, -10}, 0.0f);
  // Props standing on the terrain, a kinematic body among them and a trigger around a ball:
  // none of it can change a contact but the ball's with the ground.
  for (int i = 0; i < 5; ++i) Box("Prop", {static_cast<float>(i) * 2 - 5, 0.4f, 3});
  Ball("Kinematic", {5, 0.4f, 3})->SetKinematic(true);
  Box("Zone", {0, 1, 0}, glm::vec3(3))->SetTrigger(true);
  PhysicsBody* ball = Ball("Ball", {0, 0.6f, 0});
  Run(0.5f);
  EXPECT_EQ(physics->contactPairCount(), 1);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsScene, UprightWalkerStaysUprightOnASlope) {
  Terrain({-10, 0, -10}, 0.0f, 0.3f);
  GameObject* walker = Object("Walker", {0, 6, 0}, PhysicsLayers::kPlayer);
  auto* capsule = walker->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(1.8f);
  auto* body = walker->AddComponent<PhysicsBody>();
  body->SetMass(70.0f);
  body->SetFreezeRotation(true);
  Run(3.0f);
  EXPECT_NEAR(glm::dot(walker->transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-4f);
  EXPECT_LT(walker->transform().position().y, 6.0f);
}

struct BodyMode {
  const char* what;
  bool kinematic;
  bool gravity;
  bool falls;
};

TEST_F(PhysicsScene, OnlyDynamicBodiesWithGravityFall) {
  const BodyMode modes[] = {
      {"kinematic, gravity on", true, true, false},
      {"kinematic, gravity off", true, false, false},
      {"dynamic, gravity off", false, false, false},
      {"dynamic, gravity on", false, true, true},
  };
  float x = 0;
  for (const BodyMode& m : modes) {
    PhysicsBody* body = Ball(m.what, {x += 3, 10, 0});
    body->SetKinematic(m.kinematic);
    body->SetUseGravity(m.gravity);
  }
  Run(1.0f);
  for (const BodyMode& m : modes) {
    SCOPED_TRACE(m.what);
    const float y = world.Find(m.what)->transform().position().y;
    if (m.falls) EXPECT_NEAR(y, 10.0f - 0.5f * 9.81f, 0.15f);
    else EXPECT_FLOAT_EQ(y, 10.0f);
  }
}

TEST_F(PhysicsScene, PlayerSwitchesFromKinematicToDynamicAtRunTime) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  // Authored as the mission start expects: kinematic, no gravity, both colliders off.
  GameObject* player = Object("Player", {0, 20, 0}, PhysicsLayers::kPlayer);
  auto* capsule = player->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.4f);
  capsule->SetHeight(2.0f);
  auto* sphere = player->AddComponent<SphereCollider>();
  sphere->SetRadius(0.4f);
  sphere->SetCenter({0, -0.6f, 0});
  capsule->SetEnabled(false);
  sphere->SetEnabled(false);
  auto* body = player->AddComponent<PhysicsBody>();
  body->SetKinematic(true);
  body->SetUseGravity(false);
  body->SetFreezeRotation(true);
  Run(0.5f);
  EXPECT_FLOAT_EQ(player->transform().position().y, 20.0f);
  EXPECT_FALSE(Down({0, 30, 0}, {PhysicsLayers::Bit(PhysicsLayers::kPlayer)}));

  // The level preset puts the player on a spawn point; a kinematic body goes where it is put.
  player->transform().SetPosition({3, 4, 0});
  Run(0.35f);
  EXPECT_EQ(player->transform().position(), glm::vec3(3, 4, 0));

  body->SetKinematic(false);
  body->SetUseGravity(true);
  capsule->SetEnabled(true);
  sphere->SetEnabled(true);
  Run(3.0f);
  EXPECT_NEAR(player->transform().position().y, 1.0f, 0.03f);  // the capsule's foot on the ground
  EXPECT_NEAR(player->transform().position().x, 3.0f, 0.01f);
  const auto seen = Down({3, 30, 0}, {PhysicsLayers::Bit(PhysicsLayers::kPlayer)});
  ASSERT_TRUE(seen);
  EXPECT_EQ(seen->body, body);
}

TEST_F(PhysicsScene, PushesChangeVelocityByMassAndLever) {
  PhysicsBody* crate = Ball("Crate", {0, 0, 0});
  crate->SetUseGravity(false);
  crate->SetMass(2.0f);
  crate->SetAngularDrag(0.0f);
  world.Frame(kStep);  // into the world

  crate->AddImpulse({4, 0, 0});
  EXPECT_NEAR(crate->velocity().x, 2.0f, 1e-4f);
  crate->SetVelocity({0, 0, 0});
  // A force lasts one step: the weapon push divides by the step to land a fixed kick.
  crate->AddForce(glm::vec3(0, 0, 10) / kStep);
  world.Frame(kStep);
  EXPECT_NEAR(crate->velocity().z, 5.0f, 1e-3f);
  world.Frame(kStep);
  EXPECT_NEAR(crate->velocity().z, 5.0f, 1e-3f);  // no force left over

  crate->SetVelocity({0, 0, 0});
  crate->AddImpulseAtPoint({0, 0, 1}, crate->transform().position() + glm::vec3(0, 0.5f, 0));
  EXPECT_GT(std::abs(crate->angularVelocity().x), 0.1f);  // struck above the centre, it tumbles
}

TEST_F(PhysicsScene, RelativeTorqueTurnsAboutTheBodysOwnAxes) {
  PhysicsBody* spinner = Ball("Spinner", {0, 0, 0});
  spinner->SetUseGravity(false);
  spinner->transform().SetEulerAngles({0, 90, 0});  // its own +X now points along world -Z
  world.Frame(kStep);
  spinner->AddRelativeTorqueImpulse({1, 0, 0});
  const glm::vec3 spin = spinner->angularVelocity();
  EXPECT_LT(spin.z, -0.1f);
  EXPECT_NEAR(spin.x, 0.0f, 1e-4f);

  PhysicsBody* frozen = Ball("Frozen", {5, 0, 0});
  frozen->SetUseGravity(false);
  frozen->SetFreezeRotation(true);
  world.Frame(kStep);
  frozen->AddRelativeTorqueImpulse({1, 0, 0});
  world.Frame(kStep);
  EXPECT_EQ(frozen->angularVelocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsScene, ChildCollidersMoveWithTheirBody) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* cart = Object("Cart", {0, 5, 0});
  cart->AddComponent<BoxCollider>();
  GameObject* trailer = Object("Trailer", {3, 5, 0}, 0, &cart->transform());
  auto* trailerBox = trailer->AddComponent<BoxCollider>();
  auto* body = cart->AddComponent<PhysicsBody>();
  body->SetFreezeRotation(true);
  Run(3.0f);
  EXPECT_NEAR(cart->transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(trailer->transform().position().y, 0.5f, 0.03f);  // it rests on both boxes
  const auto hit = Down({3, 10, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, trailerBox);
  EXPECT_EQ(hit->body, body);
  EXPECT_EQ(trailerBox->attachedBody(), body);
}

TEST_F(PhysicsScene, WeaponInHandIsNoPartOfThePlayersBody) {
  Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject* player = Object("Player", {0, 3, 0}, PhysicsLayers::kPlayer);
  player->AddComponent<CapsuleCollider>();
  auto* body = player->AddComponent<PhysicsBody>();
  body->SetFreezeRotation(true);
  // A long rifle box reaching well below the feet: were it part of the body it would hold the
  // player up in the air.
  GameObject* rifle = Object("Rifle", {0, 1, -0.5f}, PhysicsLayers::kFirstPersonWeapon, &player->transform());
  auto* rifleBox = rifle->AddComponent<BoxCollider>();
  rifleBox->SetSize({0.1f, 4.0f, 0.1f});
  Run(2.0f);
  EXPECT_NEAR(player->transform().position().y, 1.0f, 0.03f);
  EXPECT_EQ(rifleBox->attachedBody(), body);  // still carried, so a hit on it names the player's body
}

TEST_F(PhysicsScene, DisabledBodyStopsAndComesBackWithItsVelocity) {
  PhysicsBody* ball = Ball("Ball", {0, 50, 0});
  Run(1.0f);
  const float fallSpeed = ball->velocity().y;
  ball->SetEnabled(false);
  const float heldAt = ball->transform().position().y;
  Run(1.0f);
  EXPECT_FLOAT_EQ(ball->transform().position().y, heldAt);
  ASSERT_TRUE(Down({0, 60, 0}));  // its collider stays, now static
  ball->SetEnabled(true);
  world.Frame(kStep);
  EXPECT_NEAR(ball->velocity().y, fallSpeed - 9.81f * kStep, 0.01f);
}

struct TouchCase {
  const char* what;
  int ballLayer;
  int groundLayer;
  bool ignorePair;
  bool rests;  // false: it falls through the ground
};

TEST_F(PhysicsScene, LayersAndIgnoredPairsDecideWhatTouches) {
  const TouchCase cases[] = {
      {"world on world", PhysicsLayers::kWorld, PhysicsLayers::kWorld, false, true},
      {"player on world", PhysicsLayers::kPlayer, PhysicsLayers::kWorld, false, true},
      {"NPC on the player", PhysicsLayers::kNpc, PhysicsLayers::kPlayer, false, true},
      {"the weapon in hand touches nothing", PhysicsLayers::kFirstPersonWeapon, PhysicsLayers::kWorld, false, false},
      {"the player's two colliders", PhysicsLayers::kPlayerSecondCollider, PhysicsLayers::kPlayer, false, false},
      {"an ignored pair", PhysicsLayers::kWorld, PhysicsLayers::kWorld, true, false},
  };
  float x = 0;
  for (const TouchCase& c : cases) {
    x += 10;
    BoxCollider* ground = Box(std::string(c.what) + " ground", {x, -0.5f, 0}, {4, 1, 4}, c.groundLayer);
    PhysicsBody* ball = Ball(c.what, {x, 2, 0}, 0.5f, c.ballLayer);
    if (c.ignorePair) ball->gameObject().GetComponent<SphereCollider>()->IgnoreCollision(*ground);
  }
  Run(1.5f);
  for (const TouchCase& c : cases) {
    SCOPED_TRACE(c.what);
    const float y = world.Find(c.what)->transform().position().y;
    if (c.rests) EXPECT_NEAR(y, 0.5f, 0.03f);
    else EXPECT_LT(y, -2.0f);
  }
}

TEST_F(PhysicsScene, IgnoringSurvivesDeactivationAndCanBeUndone) {
  BoxCollider* ground = Box("Ground", {0, -0.5f, 0}, {4, 1, 4});
  PhysicsBody* ball = Ball("Ball", {0, 2, 0});
  auto* sphere = ball->gameObject().GetComponent<SphereCollider>();
  // The impact pool sets the ignore on a copy and then deactivates it until it is needed.
  sphere->IgnoreCollision(*ground);
  ball->gameObject().SetActive(false);
  ball->gameObject().SetActive(true);
  EXPECT_TRUE(ground->IsIgnoring(*sphere));
  Run(1.0f);
  EXPECT_LT(ball->transform().position().y, -1.0f);

  ball->transform().SetPosition({0, 2, 0});
  ball->SetVelocity({0, 0, 0});
  sphere->IgnoreCollision(*ground, false);
  Run(1.5f);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsScene, RepeatedSweepSeesEveryChangeToWhatItCanMeet) {
  // A walker's ground check casts the same sweep every step; the answer may be kept only while
  // nothing it could meet has changed.
  HeightFieldCollider* ground = Terrain({-10, 0, -10}, 1.0f);
  GameObject* me = Object("Me", {0, 1.5f, 0});
  QueryFilter notMe;
  notMe.ignoreObject = me;
  const auto cast = [&] { return physics->SphereCast({0, 1.5f, 0}, 0.3f, {0, -1, 0}, 1.0f, notMe); };
  ASSERT_TRUE(cast());
  EXPECT_NEAR(cast()->distance, 0.2f, 1e-3f);
  ground->transform().SetPosition({-10, -0.3f, -10});  // the ground moves away
  ASSERT_TRUE(cast());
  EXPECT_NEAR(cast()->distance, 0.5f, 1e-3f);
  ground->gameObject().layer = PhysicsLayers::kPlayer;  // a layer the filter leaves out
  notMe.layerMask = ~PhysicsLayers::Bit(PhysicsLayers::kPlayer);
  EXPECT_FALSE(cast());
  ground->gameObject().layer = 0;
  ground->transform().SetParent(&me->transform());  // now part of what the cast ignores
  EXPECT_FALSE(cast());
  ground->transform().SetParent(nullptr);
  EXPECT_NEAR(cast()->distance, 0.5f, 1e-3f);
  Box("Step", {0, 0.5f, 0}, {1, 0.6f, 1});  // something new under the feet, above the ground
  ASSERT_TRUE(cast());
  EXPECT_EQ(cast()->gameObject().name, "Step");
  EXPECT_NEAR(cast()->distance, 0.4f, 1e-3f);
}

// The same with several actors near the sweep, as beside sandbags: each change below is followed
// by the sweep asked with the memo and without it, and the two must agree to the bit. `reused`
// says whether the memo may answer (-1: either, when Bullet's own order of meeting them may
// have changed).
TEST_F(PhysicsScene, RepeatedSweepAmongSeveralActorsAnswersAsAFreshOneWould) {
  Terrain({-10, 0, -10}, 0.0f);
  BoxCollider* bag = Box("Bag", {0.58f, 0.25f, 0}, {0.5f, 0.5f, 0.5f});  // beside the feet, never under them
  BoxCollider* step = Box("Step", {0, 0.1f, 0}, {1, 0.2f, 1});
  BoxCollider* left = nullptr;
  GameObject* me = Object("Me", {0, 1.5f, 0});
  me->AddComponent<SphereCollider>()->SetRadius(0.4f);  // the sweep starts inside it
  QueryFilter notMe;
  notMe.ignoreObject = me;
  const auto cast = [&](bool remember) {
    physics->RememberSweeps(remember);
    auto hit = physics->SphereCast({0, 0.9f, 0}, 0.3f, {0, -1, 0}, 1.0f, notMe);
    physics->RememberSweeps(true);
    return hit;
  };
  const auto bits = [](float f) {
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
  };
  struct Change {
    const char* what;
    std::function<void()> apply;
    int reused;
    const char* met;  // what the sweep meets first, or "" for nothing
  };
  const Change changes[] = {
      {"nothing", [] {}, 1, "Step"},
      {"the step rises a tenth of a millimetre", [&] { step->transform().SetPosition({0, 0.1001f, 0}); }, 0, "Step"},
      {"the step goes", [&] { step->gameObject().SetActive(false); }, 0, "Terrain"},
      {"the bag slides under the feet", [&] { bag->transform().SetPosition({0.2f, 0.25f, 0}); }, 0, "Bag"},
      {"the bag turns to a layer the sweep leaves out",
       [&] {
         bag->gameObject().layer = PhysicsLayers::kPlayer;
         notMe.layerMask = ~PhysicsLayers::Bit(PhysicsLayers::kPlayer);
       },
       0, "Terrain"},
      {"two tops level under the feet",
       [&] {
         bag->gameObject().layer = 0;
         bag->transform().SetPosition({0.15f, 0.1f, 0});
         bag->SetSize({0.3f, 0.2f, 1});
         left = Box("Left", {-0.15f, 0.1f, 0}, {0.3f, 0.2f, 1});
       },
       0, ""},
      {"one of the level pair leaves and comes back to the same place",
       [&] {
         left->transform().SetPosition({5, 0.1f, 5});
         physics->SyncTransforms();
         left->transform().SetPosition({-0.15f, 0.1f, 0});
       },
       -1, ""},
      {"the body the sweep leaves out moves", [&] { me->transform().SetPosition({0, 1.6f, 0}); }, -1, ""},
  };
  ASSERT_TRUE(cast(true));
  for (const Change& c : changes) {
    c.apply();
    const int before = physics->sweepsReused();
    const auto remembered = cast(true);
    const bool reused = physics->sweepsReused() > before;
    const auto fresh = cast(false);
    if (c.reused >= 0) {
      EXPECT_EQ(reused, c.reused == 1) << c.what;
    }
    ASSERT_EQ(remembered.has_value(), fresh.has_value()) << c.what;
    if (*c.met) {
      ASSERT_TRUE(fresh) << c.what;
      EXPECT_EQ(fresh->gameObject().name, c.met) << c.what;
    }
    if (!fresh) continue;
    EXPECT_EQ(remembered->collider, fresh->collider) << c.what;
    EXPECT_EQ(bits(remembered->distance), bits(fresh->distance)) << c.what;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(bits(remembered->point[i]), bits(fresh->point[i])) << c.what;
      EXPECT_EQ(bits(remembered->normal[i]), bits(fresh->normal[i])) << c.what;
    }
    // Asked again with nothing changed, the memo answers.
    const int again = physics->sweepsReused();
    cast(true);
    EXPECT_EQ(physics->sweepsReused(), again + 1) << c.what;
  }
}

}  // namespace
