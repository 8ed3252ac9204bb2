// Particles: bursts, streams, the pool limit, lives and the forces on them.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/render/ParticleEmitter.h"

namespace {
// Each test gets a fresh world, and Make puts an emitter with the given settings on a new object
// in it. The tests then call Play and step the emitter with Simulate instead of running world
// frames, so the time that passes is exactly what they hand over. The returned pointer is for use
// only while the fixture's world lives.
class Particles : public testing::Test {
 protected:
  ParticleEmitter* Make(const ParticleSettings& settings) {
    return world.Create("fx")->AddComponent<ParticleEmitter>(settings);
  }
  World world;
};

TEST_F(Particles, BurstSendsItsCountFromTheEmitterAndTheyDieOnTime) {
  ParticleSettings s;
  s.burst = 12;
  s.lifetime = {0.5f, 0.5f};
  ParticleEmitter* fx = Make(s);
  fx->transform().SetPosition({3, 4, 5});
  fx->Play();
  ASSERT_EQ(fx->particles().size(), 12u);
  for (const Particle& p : fx->particles()) EXPECT_EQ(p.position, glm::vec3(3, 4, 5));
  EXPECT_FALSE(fx->isPlaying()) << "a burst does not keep emitting";
  // Both ends of the lifetime range are 0.5 s, so all twelve live at 0.4 s and are gone at 0.6 s.
  fx->Simulate(0.4f);
  EXPECT_EQ(fx->particles().size(), 12u);
  fx->Simulate(0.2f);
  EXPECT_TRUE(fx->particles().empty());
  EXPECT_FALSE(fx->isAlive());
}

TEST_F(Particles, ConeKeepsDirectionsWithinTheSpreadAroundForward) {
  ParticleSettings s;
  s.burst = 200;
  // The pool matches the burst, so its limit cannot cut the count.
  s.maxParticles = 200;
  s.spread = 10.0f;
  s.speed = {2.0f, 2.0f};
  ParticleEmitter* fx = Make(s);
  fx->transform().SetEulerAngles({-90, 0, 0});  // forward points down
  fx->Play();
  for (const Particle& p : fx->particles()) {
    EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-3f);
    // A cosine falls as the angle grows, so greater means inside the cone; the extra 0.01 degree
    // absorbs rounding.
    EXPECT_GT(glm::dot(glm::normalize(p.velocity), glm::vec3(0, -1, 0)), std::cos(glm::radians(10.01f)));
  }
}

TEST_F(Particles, StreamFollowsItsRateUpToThePoolAndStopEndsIt) {
  ParticleSettings s;
  s.looping = true;
  s.rate = 100.0f;
  s.burst = 0;
  // Lives of 10 s outlast the two simulated seconds, so none die and the count is what was sent:
  // 100 after one second, then 150 where the rate alone would give 200.
  s.lifetime = {10, 10};
  s.maxParticles = 150;
  ParticleEmitter* fx = Make(s);
  fx->Play();
  for (int i = 0; i < 60; ++i) fx->Simulate(1.0f / 60.0f);
  EXPECT_NEAR(static_cast<float>(fx->particles().size()), 100.0f, 2.0f);
  for (int i = 0; i < 60; ++i) fx->Simulate(1.0f / 60.0f);
  EXPECT_EQ(fx->particles().size(), 150u) << "never more than the pool";
  fx->Stop();
  fx->Clear();
  // A stream still running would send about 100 particles in this second.
  fx->Simulate(1.0f);
  EXPECT_TRUE(fx->particles().empty());
}

TEST_F(Particles, GravityAndDragShapeTheFlight) {
  ParticleSettings s;
  s.burst = 1;
  s.speed = {0, 0};
  s.gravity = 1.0f;
  s.lifetime = {5, 5};
  ParticleEmitter* fx = Make(s);
  fx->Play();
  for (int i = 0; i < 10; ++i) fx->Simulate(0.1f);
  EXPECT_NEAR(fx->particles()[0].velocity.y, -9.81f, 0.01f);
  // The exact fall is 4.9 m; ten coarse steps may land somewhat off it, hence the loose bound.
  EXPECT_LT(fx->particles()[0].position.y, -4.0f);
  ParticleSettings slowed = s;
  slowed.gravity = 0.0f;
  slowed.speed = {10, 10};
  slowed.drag = std::log(2.0f);  // half the speed lost each second
  ParticleEmitter* drifting = Make(slowed);
  drifting->Play();
  drifting->Simulate(1.0f);
  // Speed decays as exp(-drag * t): 10 * exp(-ln 2) = 5. A linear 1 - drag * t would leave about
  // 3.07 in this single step.
  EXPECT_NEAR(glm::length(drifting->particles()[0].velocity), 5.0f, 1e-3f);
  ParticleEmitter* stepped = Make(slowed);
  stepped->Play();
  for (int i = 0; i < 100; ++i) stepped->Simulate(0.01f);
  EXPECT_NEAR(glm::length(stepped->particles()[0].velocity), 5.0f, 1e-3f) << "small steps slow it the same";
}

TEST_F(Particles, ColourAndSizeBlendOverLifeAndStartSizeScales) {
  ParticleSettings s;
  s.burst = 1;
  s.size = {0.2f, 0.2f};
  s.endSize = 3.0f;
  s.lifetime = {1, 1};
  s.startColor = {1, 0, 0, 1};
  s.endColor = {0, 0, 1, 0};
  ParticleEmitter* fx = Make(s);
  fx->sizeScale = 2.0f;
  fx->Play();
  fx->Simulate(0.5f);
  const Particle& p = fx->particles()[0];
  // endSize multiplies the starting size: halfway the factor is 2, so 0.2 becomes 0.4, and
  // sizeScale doubles that to 0.8.
  EXPECT_NEAR(fx->SizeOf(p), 0.4f * 2.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(fx->ColorOf(p), glm::vec4(0.5f, 0, 0.5f, 0.5f)), 0.0f, 1e-4f);
}

TEST_F(Particles, InactiveEmitterSendsNothing) {
  ParticleEmitter* fx = Make(ParticleSettings::Preset(ParticlePreset::Sparks));
  fx->gameObject().SetActive(false);
  fx->Play();
  EXPECT_TRUE(fx->particles().empty());
}

TEST_F(Particles, EveryPresetMakesVisibleParticles) {
  for (const ParticlePreset preset : {ParticlePreset::MuzzleFlash, ParticlePreset::Blood, ParticlePreset::Dust,
                                      ParticlePreset::Sparks, ParticlePreset::Smoke, ParticlePreset::Rain,
                                      ParticlePreset::Snow}) {
    ParticleEmitter* fx = Make(ParticleSettings::Preset(preset));
    fx->Play();
    // Gives a preset that streams time to send something, while a burst has barely aged.
    fx->Simulate(0.02f);
    // Must stop the test on failure, since the next lines read the first particle.
    ASSERT_FALSE(fx->particles().empty()) << static_cast<int>(preset);
    EXPECT_GT(fx->ColorOf(fx->particles()[0]).a, 0.05f) << static_cast<int>(preset);
    EXPECT_GT(fx->SizeOf(fx->particles()[0]), 0.0f);
  }
}
}  // namespace
