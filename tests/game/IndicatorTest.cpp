// The damage indicator's arrows (direction, edge placement, fade), the hub and indicator
// target, the health links, and the health bar's placement and opacity rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "behaviours/DamageIndicatorLink.h"
#include "behaviours/DamageNotificationHub.h"
#include "behaviours/DamageRecord.h"
#include "behaviours/HealthLinkFields.h"
#include "behaviours/HealthLinkFloat.h"
#include "behaviours/HealthLinkInt.h"
#include "behaviours/IndicatorRecord.h"
#include "behaviours/IndicatorTarget.h"
#include "game/BehavioursWorld.h"
#include "platform/packages/DamageIndicator.h"
#include "platform/packages/HealthBar.h"
#include "platform/render/Camera.h"
#include "platform/render/Overlay.h"

namespace {

// A camera at eye height and a damage indicator that looks through it. A test builds a request
// with From, hands it to Show, lets frames pass and then reads the arrow or counts the overlay's
// triangles. The health bar fixture further down builds on this one; its triangle counts hold
// because no request is shown there, so the indicator adds nothing to the overlay.
class Indicator : public BehavioursWorld {
 protected:
  Indicator() {
    GameObject* eye = Object("MainCamera", {0, 1.7f, 0});
    camera = eye->AddComponent<Camera>();
    indicator = Object("DamageIndicator")->AddComponent<DamageIndicator>();
    indicator->viewCamera = camera;
  }
  // Names the sender and leaves the other fields at their defaults, so a test sets just the ones
  // it is about.
  DamageIndicatorRequest From(GameObject* sender) const {
    DamageIndicatorRequest request;
    request.sender = sender;
    return request;
  }
  // Works on a plain triangle list, three vertices to a triangle. An arrow adds 3 vertices and
  // counts as 1; the bar's background and fill add 12 and count as 4.
  size_t OverlayTriangles() const {
    size_t vertices = 0;
    for (const OverlayBatch& batch : world.system<Overlay>()->batches()) vertices += batch.vertices.size();
    return vertices / 3;
  }

  Camera* camera = nullptr;
  DamageIndicator* indicator = nullptr;
};

// Angle and edge state the same direction twice, once for the arrow's turn and once for its place,
// so a new case must keep them in step.
struct DirectionCase {
  glm::vec3 attacker;   // relative to the camera, which looks down -Z
  float yaw;            // the camera turned this far to the left about +Y
  float angle;          // degrees clockwise from screen up
  glm::vec2 edge;       // which edge: -1/1 per axis, 0 for the middle (window y grows downwards)
};

class ArrowDirection : public Indicator, public testing::WithParamInterface<DirectionCase> {};

TEST_P(ArrowDirection, PointsTowardsTheAttackerFromTheScreensEdge) {
  const DirectionCase& c = GetParam();
  camera->transform().SetEulerAngles({0, c.yaw, 0});
  // The offset is added to the camera's own position, so the eye height of 1.7 cancels out and an
  // offset with y = 0 is level with the eye.
  indicator->Show(From(Object("Attacker", camera->transform().position() + c.attacker)));
  Frame();
  const DamageIndicatorArrow& arrow = indicator->arrows()[0];
  ASSERT_TRUE(arrow.active);
  // The remainder folds the difference into -180 to 180 degrees, so an arrow at 270 matches an
  // expected -90.
  EXPECT_NEAR(std::remainder(arrow.angle - c.angle, 360.0f), 0.0f, 0.5f);
  // With this window the middle is (960, 540) and the reach from it is (904, 484). An attacker on
  // the right gives (1864, 540), one straight ahead gives (960, 56).
  const glm::vec2 screen{1920, 1080};
  // Inset by the pivot size and half the arrow's length: (20 + 36) pixels at 1080 lines.
  const glm::vec2 expected = screen * 0.5f + c.edge * (screen * 0.5f - glm::vec2(56.0f));
  EXPECT_NEAR(arrow.position.x, expected.x, 1.0f);
  EXPECT_NEAR(arrow.position.y, expected.y, 1.0f);
}

// The last two cases guard the conversion to the view: height must not tilt the arrow, and a yaw
// of 90 turns the view from -Z to -X, which puts the world's -Z on the right.
INSTANTIATE_TEST_SUITE_P(Attackers, ArrowDirection,
                         testing::Values(DirectionCase{{0, 0, -20}, 0, 0, {0, -1}},    // ahead: top edge
                                         DirectionCase{{20, 0, 0}, 0, 90, {1, 0}},     // right: right edge
                                         DirectionCase{{0, 0, 20}, 0, 180, {0, 1}},    // behind: bottom edge
                                         DirectionCase{{-20, 0, 0}, 0, -90, {-1, 0}},  // left: left edge
                                         // Above and to the right still reads as to the right.
                                         DirectionCase{{20, 15, 0}, 0, 90, {1, 0}},
                                         // Turned left by 90 degrees, an attacker ahead of the world is on the right.
                                         DirectionCase{{0, 0, -20}, 90, 90, {1, 0}}));

// Alpha is the request's alpha times the share of time left: 0.8 * (1 - 1 / 2) = 0.4 after one
// second of two.
TEST_F(Indicator, AnArrowFadesOutOverItsTimeToShowAndIsDrawnUntilThen) {
  GameObject* attacker = Object("Attacker", {10, 0, 0});
  DamageIndicatorRequest request = From(attacker);
  request.timeToShow = 2.0f;
  // An alpha above zero makes the request's colour count. With zero alpha the indicator's own
  // colour is used, as the hub test below shows.
  request.color = {0, 1, 0, 0.8f};
  indicator->Show(request);
  Frame();
  EXPECT_NEAR(indicator->ArrowFor(attacker)->alpha, 0.8f, 0.02f);
  EXPECT_EQ(OverlayTriangles(), 1u);
  Run(1.0);
  EXPECT_NEAR(indicator->ArrowFor(attacker)->alpha, 0.4f, 0.02f) << "half its time gone, half its alpha";
  // The extra 0.05 s carries the age clearly past 2 s, so rounding in the frame steps can't leave
  // the arrow alive.
  Run(1.05);
  EXPECT_EQ(indicator->ArrowFor(attacker), nullptr);
  EXPECT_EQ(indicator->activeCount(), 0);
  EXPECT_EQ(OverlayTriangles(), 0u);
}

// Relies on the default 7 s. The last check comes 10 s after the first hit, so the arrow would be
// gone if the second Show had not set its age back to zero.
TEST_F(Indicator, ANewHitByTheSameAttackerShowsItsOneArrowAfresh) {
  GameObject* attacker = Object("Attacker", {10, 0, 0});
  indicator->Show(From(attacker));
  Run(5.0);
  indicator->Show(From(attacker));
  EXPECT_EQ(indicator->activeCount(), 1);
  EXPECT_FLOAT_EQ(indicator->ArrowFor(attacker)->age, 0.0f);
  Run(5.0);
  EXPECT_NE(indicator->ArrowFor(attacker), nullptr) << "7 s from the second hit, not the first";
}

TEST_F(Indicator, AnAttackerThatIsGoneLeavesItsArrowOnTheDirectionItCameFrom) {
  GameObject* attacker = Object("Attacker", {0, 0, 30});
  DamageIndicatorRequest request = From(attacker);
  // Points from the player towards the attacker, here to the left. It contradicts the attacker's
  // position behind the camera on purpose: 180 degrees shows that the live object is followed, -90
  // that the stored direction has taken over.
  request.direction = {-1, 0, 0};
  indicator->Show(request);
  Frame();
  EXPECT_NEAR(indicator->arrows()[0].angle, 180.0f, 0.5f);
  world.Destroy(attacker);
  Frame();
  Frame();
  EXPECT_NEAR(indicator->arrows()[0].angle, -90.0f, 0.5f);
}

TEST_F(Indicator, MoreAttackersThanArrowsReuseTheOldestArrow) {
  std::vector<GameObject*> attackers;
  // The bound is inclusive, so there is one attacker more than there are arrows and exactly one
  // arrow has to be taken over.
  for (int i = 0; i <= DamageIndicator::kMaxArrows; ++i) {
    attackers.push_back(Object("Attacker " + std::to_string(i), {static_cast<float>(i), 0, -10}));
    indicator->Show(From(attackers.back()));
    // A frame between the hits gives each arrow a different age. Without it they would all tie and
    // "oldest" would mean nothing.
    Frame();
  }
  EXPECT_EQ(indicator->activeCount(), DamageIndicator::kMaxArrows);
  EXPECT_EQ(indicator->ArrowFor(attackers.front()), nullptr);
  EXPECT_NE(indicator->ArrowFor(attackers.back()), nullptr);
}

// The record goes from the hub to the link, which turns it into a request for the indicator. The
// arrow is there straight after the post, before a frame has run.
TEST_F(Indicator, ARecordPostedToTheHubReachesTheIndicatorOnlyWhileItsLinkIsOn) {
  auto* link = indicator->gameObject().AddComponent<DamageIndicatorLink>();
  GameObject* attacker = Object("Attacker", {10, 0, 0});
  IndicatorRecord record({1, 0, 0});
  EXPECT_FLOAT_EQ(record.TimeToShow, 7.0f);
  EXPECT_FLOAT_EQ(record.PivotSize, 20.0f);
  EXPECT_EQ(record.Color, glm::vec4(1, 1, 1, 0));
  record.Sender = attacker;
  DamageNotificationHub::PostNewIndicator(record);
  const DamageIndicatorArrow* arrow = indicator->ArrowFor(attacker);
  ASSERT_NE(arrow, nullptr);
  EXPECT_FLOAT_EQ(arrow->request.timeToShow, 7.0f);
  EXPECT_FLOAT_EQ(arrow->request.pivotSize, 20.0f);
  Frame();
  EXPECT_NEAR(arrow->alpha, indicator->arrowColor.a, 0.01f) << "no colour of its own: the indicator's";
  // Together with the next run this brackets the 7 s: still shown after about 6.9, gone after
  // about 7.1.
  Run(6.9);
  EXPECT_NE(indicator->ArrowFor(attacker), nullptr);
  Run(0.2);
  EXPECT_EQ(indicator->ArrowFor(attacker), nullptr) << "gone after its 7 seconds";

  // Turning the link off must take its listener off the hub. The first arrow has already run out,
  // so an active count of zero shows that the second post went nowhere.
  link->SetEnabled(false);
  EXPECT_EQ(DamageNotificationHub::onNewIndicator.listenerCount(), 0);
  DamageNotificationHub::PostNewIndicator(record);
  EXPECT_EQ(indicator->activeCount(), 0);
}

// The hub is one for the whole run; each test counts what it raised and leaves it empty.
class Hub : public BehavioursWorld {
 protected:
  Hub() {
    damageListener = DamageNotificationHub::onDamage.AddListener([this](const DamageRecord& r) { damage.push_back(r.Damage); });
    deathListener = DamageNotificationHub::onDeath.AddListener([this] { ++deaths; });
  }
  // The listeners capture this fixture while the hub outlives it. Left registered, they would be
  // called on a destroyed object by the next test that posts.
  ~Hub() override {
    DamageNotificationHub::onDamage.RemoveListener(damageListener);
    DamageNotificationHub::onDeath.RemoveListener(deathListener);
  }
  ListenerId damageListener;
  ListenerId deathListener;
  std::vector<float> damage;
  int deaths = 0;
};

// The second hit would take Health from 70 to -10, but it stops at 0 and raises one death. The
// damage notice carries the full 80 of the hit, not the 70 that were left, and a dead target posts
// nothing.
TEST_F(Hub, ATargetDiesOnceAtZeroAndIgnoresHitsAfterwards) {
  auto* target = Object("Target")->AddComponent<IndicatorTarget>();
  EXPECT_FLOAT_EQ(target->Health, 100.0f);
  target->OnDamage(DamageRecord(30));
  EXPECT_FLOAT_EQ(target->Health, 70.0f);
  EXPECT_EQ(deaths, 0);
  target->OnDamage(DamageRecord(80));
  EXPECT_FLOAT_EQ(target->Health, 0.0f);
  EXPECT_TRUE(target->isDie);
  EXPECT_EQ(deaths, 1);
  target->OnDamage(DamageRecord(10));
  EXPECT_FLOAT_EQ(target->Health, 0.0f);
  EXPECT_EQ(deaths, 1);
  EXPECT_EQ(damage, (std::vector<float>{30, 80}));
}

TEST_F(Hub, PostingWithNobodyListeningIsHarmless) {
  // The destructor removes the same two ids again, so RemoveListener has to accept an id that is
  // already gone.
  DamageNotificationHub::onDamage.RemoveListener(damageListener);
  DamageNotificationHub::onDeath.RemoveListener(deathListener);
  DamageNotificationHub::PostDamage(DamageRecord(5));
  DamageNotificationHub::PostDeath();
  DamageNotificationHub::PostNewIndicator(IndicatorRecord({0, 0, 1}));
  EXPECT_TRUE(damage.empty());
  EXPECT_EQ(deaths, 0);
}

struct LinkCase {
  std::string fieldName;
  bool hasTarget;
  float read;          // what the float link reads
  int32_t readInt;     // and the integer link
  float afterWrite;    // Health after writing 12.75 through the float link
};

class HealthLinks : public BehavioursWorld, public testing::WithParamInterface<LinkCase> {};

// A wrong name or an unset target reads as zero, and a write through it is dropped, which leaves
// Health at 42.6. The integer link cuts the fraction: 42.6 reads as 42, not 43.
TEST_P(HealthLinks, ReadTheNamedFieldOrZeroAndWriteOnlyWhereItExists) {
  const LinkCase& c = GetParam();
  auto* target = Object("Target")->AddComponent<IndicatorTarget>();
  target->Health = 42.6f;
  GameObject* holder = Object("Bar");
  auto* asFloat = holder->AddComponent<HealthLinkFloat>();
  auto* asInt = holder->AddComponent<HealthLinkInt>();
  // The casts give both elements one type; a braced list of two different pointer types would not
  // compile here.
  for (HealthLink* link : {static_cast<HealthLink*>(asFloat), static_cast<HealthLink*>(asInt)}) {
    if (c.hasTarget) link->target = target;
    link->fieldName = c.fieldName;
  }
  EXPECT_FLOAT_EQ(asFloat->Read(), c.read);
  EXPECT_EQ(asInt->Read(), c.readInt);
  EXPECT_FLOAT_EQ(asFloat->HealthBarValue(), c.read);
  asFloat->Write(12.75f);
  EXPECT_FLOAT_EQ(target->Health, c.afterWrite);
}

INSTANTIATE_TEST_SUITE_P(Fields, HealthLinks,
                         testing::Values(LinkCase{"Health", true, 42.6f, 42, 12.75f},
                                         LinkCase{"Helth", true, 0.0f, 0, 42.6f},   // misspelled
                                         LinkCase{"health", true, 0.0f, 0, 42.6f},  // names are exact
                                         LinkCase{"Health", false, 0.0f, 0, 42.6f}));

TEST_F(Indicator, AHealthLinkReachesAFieldAKitTypeRegisteredForIt) {
  struct Stand : Component {
    int32_t lives = 3;
  };
  // The name is tied to a pointer to member, which lets a link reach a field of a type it knows
  // nothing about. It has to be registered before the link first reads.
  HealthLinkFields::Register("lives", &Stand::lives);
  auto* stand = Object("Stand")->AddComponent<Stand>();
  auto* link = Object("Bar")->AddComponent<HealthLinkInt>();
  link->target = stand;
  link->fieldName = "lives";
  EXPECT_EQ(link->Read(), 3);
  link->Write(7);
  EXPECT_EQ(stand->lives, 7);
}

// The health bar over an NPC's head, fed by a link to its health.
class Bar : public Indicator {
 protected:
  // Health reaches the bar through the link, which finds the field by name. No frame runs here, so
  // a test can still change the bar's settings or its feed before the first reading.
  Bar() {
    npc = Object("Npc", {0, 0, -20});
    health = npc->AddComponent<IndicatorTarget>();
    auto* link = npc->AddComponent<HealthLinkFloat>();
    link->target = health;
    link->fieldName = "Health";
    bar = npc->AddComponent<HealthBar>();
    bar->healthSource = link;
    bar->viewCamera = camera;
  }
  GameObject* npc = nullptr;
  IndicatorTarget* health = nullptr;
  HealthBar* bar = nullptr;
};

TEST_F(Bar, IsDrawnWhereTheHeadShowsAndNotWhenTheHeadIsBehindTheView) {
  Frame();
  ASSERT_TRUE(bar->onScreen());
  const glm::vec3 head = camera->WorldToScreenPoint(npc->transform().position() + glm::vec3(0, bar->headHeight, 0), {1920, 1080});
  EXPECT_NEAR(bar->screenPosition().x, head.x, 0.5f);
  EXPECT_NEAR(bar->screenPosition().y, head.y, 0.5f);
  EXPECT_LT(bar->screenPosition().y, 540.0f) << "above the middle: the head is higher than the eye";
  EXPECT_EQ(OverlayTriangles(), 4u) << "background and fill";

  // Half a turn puts the head behind the camera. Such a point can still project to coordinates
  // inside the window, so the bar has to reject it by depth.
  camera->transform().SetEulerAngles({0, 180, 0});
  Frame();
  EXPECT_FALSE(bar->onScreen());
  EXPECT_EQ(OverlayTriangles(), 0u);
}

// The frame before the hit matters: it takes 100 as the maximum, so 25 left is a quarter. With the
// hit first, 25 would become the full bar.
TEST_F(Bar, TheFillShowsTheShareOfHealthLeft) {
  Frame();
  EXPECT_FLOAT_EQ(bar->maxValue, 100.0f) << "the first reading is a full bar";
  health->OnDamage(DamageRecord(75));
  Frame();
  EXPECT_FLOAT_EQ(bar->fraction(), 0.25f);
}

// Opacity after a while in each state, with the default alpha settings.
struct AlphaCase {
  const char* state;
  float damage;     // taken after the first frame
  double wait;      // seconds afterwards
  float alpha;
};

class BarAlpha : public Bar, public testing::WithParamInterface<AlphaCase> {};

TEST_P(BarAlpha, SettlesOnTheAlphaOfItsState) {
  Frame();
  // The full case must not count as a hit, so it sends no damage at all instead of a damage of
  // zero.
  if (GetParam().damage > 0) health->OnDamage(DamageRecord(GetParam().damage));
  Run(GetParam().wait);
  EXPECT_NEAR(bar->alpha(), GetParam().alpha, 1e-4f) << GetParam().state;
}

// The times lie on both sides of the flash after a hit: it still holds at 0.5 s, and by 1.5 s the
// bar has settled at 0.7. Empty wins over the flash, since a hit of 100 is already invisible at
// 0.5 s.
INSTANTIATE_TEST_SUITE_P(States, BarAlpha,
                         testing::Values(AlphaCase{"full", 0, 0.5, 1.0f}, AlphaCase{"just hit", 30, 0.5, 1.0f},
                                         AlphaCase{"hurt, hit a while ago", 30, 1.5, 0.7f},
                                         AlphaCase{"empty", 100, 0.5, 0.0f}, AlphaCase{"empty, a while later", 100, 2.0, 0.0f}));

// From 1.0 down to 0.7 takes 0.3 * 2 = 0.6 s at this speed. The first check at 0.2 s falls inside
// the fade, the second at 1.2 s well after it.
TEST_F(Bar, FadesTowardsItsStateAtTheSpeedOfThatState) {
  bar->alphaSettings.defaultFadeSpeed = 2.0f;  // seconds for the whole range
  bar->alphaSettings.onHit.duration = 0.0f;    // no flash: straight to hurt
  Frame();
  ASSERT_FLOAT_EQ(bar->alpha(), 1.0f);
  health->OnDamage(DamageRecord(10));
  Run(0.2);
  EXPECT_NEAR(bar->alpha(), 0.9f, 0.01f) << "a tenth of the range in a tenth of two seconds";
  Run(1.0);
  EXPECT_NEAR(bar->alpha(), 0.7f, 1e-4f) << "and no further than its state's alpha";
  EXPECT_GT(OverlayTriangles(), 0u);
}

TEST_F(Bar, WithoutAFeedItReadsEmptyAndFadesAway) {
  // Dropped before the first frame, so the bar never gets a reading. It counts as empty, and its
  // alpha is already 0 after one frame.
  bar->healthSource.reset();
  Frame();
  EXPECT_FLOAT_EQ(bar->value(), 0.0f);
  EXPECT_FLOAT_EQ(bar->alpha(), 0.0f);
  EXPECT_EQ(OverlayTriangles(), 0u);
}

}  // namespace
