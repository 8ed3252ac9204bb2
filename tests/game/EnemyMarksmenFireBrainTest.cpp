// AIFireBrain: a run's shot count with single and continuous bursts, its flags afterwards,
// and two runs at once of which ExitSequences stops only the later.
#include <gtest/gtest.h>

#include "game/EnemyMarksmenWorld.h"
#include "mission/AIFireBrain.h"
#include "mission/ImpactsPoolManager.h"
#include "platform/kit/EnemyProjectile.h"
#include "platform/render/ParticleEmitter.h"
#include "types/ImpactObjects.h"

namespace {

// Counts the rounds AIFireBrain fires by giving its muzzle an emitter that drops one lasting
// particle per shot. The constructor fills the impact pool with bullets and shot voices, hangs a
// muzzle half a metre ahead of a gunner and wires both to the brain. The tests then call
// StartFiring, step the world and compare shots() and the brain's flags with what a run should
// leave.
class EnemyMarksmenFireBrain : public EnemyMarksmenWorld {
 protected:
  EnemyMarksmenFireBrain() {
    world.RegisterPrefab("ShotVoice", [](World& w) {
      GameObject* voice = w.Create("ShotVoice", nullptr, false);
      voice->AddComponent<AudioSource>();
      return voice;
    });
    GameObject* poolObject = world.Create("ImpactsPool");
    pool = poolObject->AddComponent<ImpactsPoolManager>();
    // AudioSources indexes this same vector, so its value has to stay below SpawnBullet's or the
    // writes below run past the end.
    pool->objRegistry.resize(static_cast<size_t>(ImpactObjects::SpawnBullet) + 1);
    pool->objRegistry[static_cast<size_t>(ImpactObjects::SpawnBullet)].templateName = NpcPrefabs::kEnemyBullet;
    pool->objRegistry[static_cast<size_t>(ImpactObjects::SpawnBullet)].poolSize = 8;
    pool->objRegistry[static_cast<size_t>(ImpactObjects::AudioSources)].templateName = "ShotVoice";
    pool->objRegistry[static_cast<size_t>(ImpactObjects::AudioSources)].poolSize = 4;

    GameObject* gunner = world.Create("Gunner");
    gunner->transform().SetPosition({0, 3, 0});
    GameObject* muzzle = world.Create("Muzzle", &gunner->transform());
    muzzle->transform().SetLocalPosition({0, 0, -0.5f});
    // One long-lived particle per shot: the emitter counts the shots for us.
    ParticleSettings counter;
    counter.burst = 1;
    counter.maxParticles = 1000;
    counter.lifetime = {1000.0f, 1000.0f};
    counter.speed = {0.0f, 0.0f};
    fireBrain = gunner->AddComponent<AIFireBrain>();
    fireBrain->rayDirection = muzzle;
    fireBrain->shootParticle = muzzle->AddComponent<ParticleEmitter>(counter);
    fireBrain->shootSound = gunner->AddComponent<AudioSource>();
    // The first frame comes last, when the pool rows, muzzle, emitter and sound are all in place.
    Frame();
  }
  // The live particles equal the shots fired because their 1000 s lifetime outlasts the tests and
  // the cap of 1000 is above the largest expected total, 153.
  int shots() const { return static_cast<int>(fireBrain->shootParticle->particles().size()); }

  ImpactsPoolManager* pool = nullptr;
  AIFireBrain* fireBrain = nullptr;
};

TEST_F(EnemyMarksmenFireBrain, RunsFireFiftyOneShotsPerBurst) {
  struct Case {
    bool continuous;
    int minBursts;
    int maxBursts;
    int shots;
    bool flagsLeftSet;  // a single burst leaves them set; a finished run of bursts clears them
  };
  // Unequal bounds leave out the upper one: 2 to 3 gives two bursts, 2 * 51 = 102 shots. Equal
  // bounds give that number, so 3 and 3 fire 3 * 51 = 153.
  const Case cases[] = {
      {false, 1, 2, 51, true},
      {false, 3, 3, 51, true},  // equal bounds give three bursts, but one burst is all a non-continuous run fires
      {true, 2, 3, 102, false},
      {true, 3, 3, 153, false},
  };
  for (const Case& c : cases) {
    // Emptying the emitter restarts the count, as one brain serves all the cases.
    fireBrain->shootParticle->Clear();
    fireBrain->isContinuousFiring = c.continuous;
    fireBrain->minBurstSequences = c.minBursts;
    fireBrain->maxBursetSequences = c.maxBursts;
    fireBrain->StartFiring();
    EXPECT_TRUE(fireBrain->isFiringNow);
    Run(21.0f);
    EXPECT_EQ(shots(), c.shots) << c.continuous << " " << c.minBursts;
    EXPECT_EQ(fireBrain->isFiringNow, c.flagsLeftSet);
    EXPECT_EQ(fireBrain->executingFireSequence, c.flagsLeftSet);
    EXPECT_TRUE(fireBrain->burstSequencesRoutine) << "the handle stays, so the per-frame restart stays off";
  }
}

TEST_F(EnemyMarksmenFireBrain, ShotsArePooledBulletsAlongTheMuzzle) {
  fireBrain->bulletForce = 50.0f;
  fireBrain->StartFiring();
  // Short enough that the pool's eight bullets are not outrun: a reused or returned bullet would
  // make the flying count fall below the shots.
  Run(0.55f);
  int flying = 0;
  for (const Ref<GameObject>& copy : pool->objRegistry[static_cast<size_t>(ImpactObjects::SpawnBullet)].pooledObjs) {
    if (!copy->activeSelf()) continue;
    ++flying;
    const EnemyProjectile* bullet = copy->GetComponent<EnemyProjectile>();
    EXPECT_FLOAT_EQ(bullet->speed, 50.0f);
    EXPECT_EQ(bullet->damageSender.get(), fireBrain->rayDirection.get());
    EXPECT_LT(copy->transform().position().z, -0.5f) << "flying out along the muzzle's forward";
    EXPECT_NEAR(copy->transform().position().x, 0.0f, 0.2f);
  }
  EXPECT_EQ(flying, shots());
  EXPECT_GT(flying, 3);
}

// Both runs fire in step, so the total is even and each owns half. With 16 shots at the exit, the
// later run stops at 8 and the earlier goes on to its full 51, giving 59.
TEST_F(EnemyMarksmenFireBrain, TwoRunsAtOnceAndExitStopsTheLaterOnly) {
  fireBrain->StartFiring();
  fireBrain->StartFiring();
  Run(1.0f);
  const int both = shots();
  EXPECT_EQ(both % 2, 0);
  EXPECT_GE(both, 16);
  fireBrain->ExitSequences();
  EXPECT_FALSE(fireBrain->executingFireSequence);
  Run(8.0f);
  EXPECT_EQ(shots(), 51 + both / 2);
}

}  // namespace
