// Triggers: entered once per overlap on both sides, nothing stopped, re-entry reported again,
// and no report without a body or for an ignored pair.
#include "PhysicsScene.h"

namespace {

class TriggerZone : public PhysicsScene {
 protected:
  TriggerZone() {
    Box("Ground", {0, -0.5f, 0}, {20, 1, 20});
    zone = Box("Zone", {0, 1.5f, 0}, {4, 3, 4});
    zone->SetTrigger(true);
    zoneLog = zone->gameObject().AddComponent<TriggerLog>();
  }
  BoxCollider* zone = nullptr;
  TriggerLog* zoneLog = nullptr;
};

TEST_F(TriggerZone, BallFallingInIsReportedOnceToBothSides) {
  PhysicsBody* ball = Ball("Ball", {0, 8, 0});
  auto* ballLog = ball->gameObject().AddComponent<TriggerLog>();
  Run(4.0f);  // falls in, lands inside the zone, goes to sleep there
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);  // the trigger did not catch it
  ASSERT_EQ(zoneLog->entered.size(), 1u);
  EXPECT_EQ(zoneLog->entered[0], ball->gameObject().GetComponent<SphereCollider>());
  ASSERT_EQ(ballLog->entered.size(), 1u);
  EXPECT_EQ(ballLog->entered[0], zone);

  ball->transform().SetPosition({8, 0.5f, 0});
  Run(0.2f);
  ball->transform().SetPosition({0, 0.5f, 0});
  Run(0.2f);
  EXPECT_EQ(zoneLog->entered.size(), 2u);
}

TEST_F(TriggerZone, DisabledListenersHearItAndDisabledZonesDoNot) {
  PhysicsBody* ball = Ball("Ball", {0, 6, 0});
  zoneLog->SetEnabled(false);
  Run(2.0f);
  EXPECT_EQ(zoneLog->entered.size(), 1u);

  zone->SetEnabled(false);
  ball->transform().SetPosition({8, 0.5f, 0});
  Run(0.2f);
  ball->transform().SetPosition({0, 0.5f, 0});
  Run(0.2f);
  EXPECT_EQ(zoneLog->entered.size(), 1u);
}

TEST_F(TriggerZone, NeedsABodyOnOneSide) {
  Box("Crate", {0, 1, 0}, glm::vec3(0.5f));  // static, inside the zone from the start
  GameObject* cart = Object("Cart", {1, 1, 0});
  cart->AddComponent<BoxCollider>()->SetSize(glm::vec3(0.5f));
  cart->AddComponent<PhysicsBody>()->SetKinematic(true);
  Run(0.5f);
  ASSERT_EQ(zoneLog->entered.size(), 1u);
  EXPECT_EQ(zoneLog->entered[0]->gameObject().name, "Cart");
}

TEST_F(TriggerZone, IgnoredPairIsNotReported) {
  PhysicsBody* ball = Ball("Ball", {0, 6, 0});
  ball->gameObject().GetComponent<SphereCollider>()->IgnoreCollision(*zone);
  Run(2.0f);
  EXPECT_TRUE(zoneLog->entered.empty());
}

TEST_F(TriggerZone, HandlerMayDestroyWhatEntered) {
  struct Destroyer : Component {
    void OnTriggerEntered(Collider& other) override { world().Destroy(&other.gameObject()); }
  };
  zone->gameObject().AddComponent<Destroyer>();
  Ball("First", {0, 6, 0});
  Ball("Second", {0.2f, 6, 1.2f});
  Run(2.0f);
  EXPECT_EQ(world.Find("First"), nullptr);
  EXPECT_EQ(world.Find("Second"), nullptr);
  EXPECT_EQ(zoneLog->entered.size(), 2u);
}

}  // namespace
