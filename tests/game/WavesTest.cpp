// Enemy waves: wave sizes up to the kill target, the far half of the spawn points, the
// enemies-left text, and the level end's slow motion, flight and single notification.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "game/BehavioursWorld.h"
#include "mission/EnemyWave.h"
#include "mission/EnemyWaveController.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/NpcHooks.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"

namespace {
constexpr double kFrame = 1.0 / 60.0;

class Waves : public BehavioursWorld {
 protected:
  Waves() {
    Random::Seed(11);
    // The smallest NPC a wave can count: something that can die once and say so.
    world.RegisterPrefab("TestNpc", [](World& w) {
      GameObject* npc = w.Create("TestNpc", nullptr, false);
      npc->AddComponent<NpcDamageReceiver>();
      return npc;
    });
    selection.selectedLevel = &level;
    player = Object("Player");
  }

  // A wave template with spawn points straight ahead of the player, nearest first unless
  // `distances` says otherwise.
  EnemyWave* Template(const std::vector<float>& distances) {
    GameObject* object = world.Create("EnemyWaveTemplate", nullptr, false);
    auto* wave = object->AddComponent<EnemyWave>();
    wave->fpsPlayer = player;
    wave->NPCPrefab = {"TestNpc"};
    for (const float d : distances) wave->enemySpawnPoints.push_back(Object("Spawn " + std::to_string(d), {0, 0, -d}));
    return wave;
  }

  EnemyWaveController* Controller(int32_t totalKills, int32_t minWave, int32_t maxWave) {
    level.totalKills = totalKills;
    level.minWave = minWave;
    level.maxWave = maxWave;
    GameObject* object = Object("EnemyWaveController");
    kills = object->AddComponent<UiText>();
    auto* controller = object->AddComponent<EnemyWaveController>();
    controller->menueStatsFile = &selection;
    controller->enemyWavePreset = Template({20, 30, 40});
    controller->totalKills = kills;
    return controller;
  }

  std::vector<NpcDamageReceiver*> LiveNpcs() const {
    std::vector<NpcDamageReceiver*> live;
    for (NpcDamageReceiver* npc : world.FindAllByType<NpcDamageReceiver>(true))
      if (!npc->dead()) live.push_back(npc);
    return live;
  }
  static void Kill(NpcDamageReceiver& npc) {
    npc.ApplyDamage(1000.0f, {0, 0, -1}, {0, 0, 0}, nullptr, true, false, nullptr, 0.0f, HitBodyType::Body);
  }
  // Lets each wave appear, then kills it whole; the sizes of the waves in the order they came.
  std::vector<int> PlayAllWaves() {
    std::vector<int> sizes;
    for (int guard = 0; guard < 50; ++guard) {
      Run(EnemyWave::kSetUpDelay + 0.1);
      const std::vector<NpcDamageReceiver*> live = LiveNpcs();
      if (live.empty()) break;
      sizes.push_back(static_cast<int>(live.size()));
      for (NpcDamageReceiver* npc : live) Kill(*npc);
    }
    return sizes;
  }

  LevelDataFile level;
  MenueSelectionStats selection;
  GameObject* player = nullptr;
  UiText* kills = nullptr;
};

struct SizeCase {
  int32_t totalKills;
  int32_t minWave;
  int32_t maxWave;
  uint64_t seed;
  std::vector<int> exactly;  // empty: only the bounds are checked
};

class WaveSizes : public Waves, public testing::WithParamInterface<SizeCase> {};

TEST_P(WaveSizes, HandOutTheKillTargetInWavesWithinTheBoundsAndCutTheLastOne) {
  const SizeCase& c = GetParam();
  Random::Seed(c.seed);
  Controller(c.totalKills, c.minWave, c.maxWave);
  const std::vector<int> sizes = PlayAllWaves();

  int total = 0;
  for (size_t i = 0; i < sizes.size(); ++i) {
    total += sizes[i];
    EXPECT_LE(sizes[i], std::max(c.maxWave, 1)) << "wave " << i;
    // Only the last wave may come in under the smallest size, cut to what is left.
    if (i + 1 < sizes.size()) {
      EXPECT_GE(sizes[i], c.minWave) << "wave " << i;
    }
  }
  EXPECT_EQ(total, c.totalKills);
  if (!c.exactly.empty()) {
    EXPECT_EQ(sizes, c.exactly);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, WaveSizes,
                         testing::Values(SizeCase{10, 1, 2, 1, {}}, SizeCase{10, 1, 2, 2, {}}, SizeCase{10, 1, 2, 3, {}},
                                         SizeCase{10, 1, 2, 4, {}}, SizeCase{12, 5, 5, 1, {5, 5, 2}},
                                         SizeCase{1, 1, 2, 5, {1}},
                                         // A draw of 2 with 1 left gives 1.
                                         SizeCase{3, 2, 2, 7, {2, 1}},
                                         // A wave size below one is raised to one.
                                         SizeCase{3, 0, 0, 6, {1, 1, 1}}));

TEST_F(Waves, AWaveThatEndsWhileKillsRemainLaunchesTheNextWhoseNpcsComeHalfASecondLater) {
  Controller(4, 2, 2);
  Run(0.6);
  std::vector<NpcDamageReceiver*> first = LiveNpcs();
  ASSERT_EQ(first.size(), 2u);
  const size_t wavesBefore = world.FindAllByType<EnemyWave>().size();
  Kill(*first[0]);
  EXPECT_EQ(world.FindAllByType<EnemyWave>().size(), wavesBefore) << "a wave with one left launches nothing";
  Kill(*first[1]);
  EXPECT_EQ(world.FindAllByType<EnemyWave>().size(), wavesBefore + 1) << "the next wave comes at once";
  Run(0.4);
  EXPECT_TRUE(LiveNpcs().empty()) << "its NPCs are not there yet";
  Run(0.2);
  EXPECT_EQ(LiveNpcs().size(), 2u);
}

TEST_F(Waves, TheEnemiesLeftTextShowsTheTargetAndCountsDownOnePerKillToZero) {
  Controller(10, 1, 2);
  Frame();
  EXPECT_EQ(kills->text, "10");
  int expected = 10;
  for (int guard = 0; guard < 50 && expected > 0; ++guard) {
    Run(0.6);
    for (NpcDamageReceiver* npc : LiveNpcs()) {
      Kill(*npc);
      EXPECT_EQ(kills->text, std::to_string(--expected));
    }
  }
  EXPECT_EQ(expected, 0);
  EXPECT_EQ(EnemyWaveController::instance->currentEnemies, 0);
}

TEST_F(Waves, SpawnedNpcsHuntThePlayerAtARangeBetweenTheBounds) {
  world.RegisterPrefab("BrainNpc", [](World& w) {
    GameObject* npc = w.Create("BrainNpc", nullptr, false);
    npc->AddComponent<NpcDamageReceiver>();
    npc->AddComponent<NpcBrain>()->standWatch = true;
    return npc;
  });
  EnemyWave* wave = Template({20, 30});
  wave->NPCPrefab = {"BrainNpc"};
  wave->minShootRange = 40;
  wave->maxShootRaange = 60;
  wave->npcCount = 12;
  wave->SetUpWave();
  const std::vector<NpcBrain*> brains = world.FindAllByType<NpcBrain>(true);
  ASSERT_EQ(brains.size(), 12u);
  for (const NpcBrain* brain : brains) {
    EXPECT_TRUE(brain->huntPlayer);
    EXPECT_GE(brain->shootRange, 40.0f);
    EXPECT_LT(brain->shootRange, 60.0f);
    EXPECT_EQ(brain->shootRange, std::floor(brain->shootRange)) << "drawn as a whole number";
    EXPECT_EQ(&brain->transform().parent()->gameObject(), &wave->gameObject()) << "kept under its wave";
  }
}

struct FarCase {
  std::vector<float> distances;  // spawn points in list order, metres from the player
  bool far;                      // spawnEnemyFar
  std::set<float> allowed;       // where NPCs may appear
};

class FarHalf : public Waves, public testing::WithParamInterface<FarCase> {};

TEST_P(FarHalf, NpcsAppearOnlyAtTheAllowedRanks) {
  const FarCase& c = GetParam();
  EnemyWave* wave = Template(c.distances);
  wave->spawnEnemyFar = c.far;
  wave->npcCount = 40;
  wave->SetUpWave();
  std::set<float> used;
  for (const NpcDamageReceiver* npc : world.FindAllByType<NpcDamageReceiver>(true)) {
    const float d = -npc->transform().position().z;
    EXPECT_TRUE(c.allowed.count(d)) << "an NPC at " << d;
    used.insert(d);
  }
  EXPECT_EQ(used, c.allowed) << "40 independent draws reach every allowed point";
}

INSTANTIATE_TEST_SUITE_P(SpawnPoints, FarHalf,
                         testing::Values(FarCase{{25}, true, {25}}, FarCase{{60, 15}, true, {60}},
                                         // Five points listed out of order: the 3rd, 4th and 5th nearest.
                                         FarCase{{50, 10, 40, 20, 30}, true, {30, 40, 50}},
                                         FarCase{{50, 10, 40, 20}, true, {40, 50}},
                                         FarCase{{50, 10, 40, 20, 30}, false, {10, 20, 30, 40, 50}}));

// The level end, frame by frame: what the clock and the camera did.
class LevelEnd : public Waves {
 protected:
  struct Sample {
    double real;     // real seconds since the last kill
    float scale;     // time scale after the frame
    float fixed;     // fixed step after the frame
    float distance;  // bullet camera to the body
    bool flying;     // the bullet camera's object is on
  };

  void SetUpCameras(EnemyWaveController& controller) {
    GameObject* eye = Object("MainCamera", {0, 1.7f, 0});
    mainCamera = eye->AddComponent<Camera>();
    weaponCamera = Object("WeaponCamera", {0, 1.7f, 0})->AddComponent<Camera>();
    GameObject* flying = world.Create("BulletCamera", nullptr, false);
    bulletCamera = flying->AddComponent<Camera>();
    controller.maincamera = mainCamera;
    controller.weaponCamera = weaponCamera;
    controller.bulletCamera = bulletCamera;
    controller.onLevelEndStart.AddListener([this] { ++starts; });
    controller.onLevelEnd.AddListener([this] { ++ends; });
  }

  // Kills every NPC, wave after wave, and records the frames after the last kill.
  std::vector<Sample> KillAllAndWatch(const EnemyWaveController& controller, double seconds) {
    for (int guard = 0; guard < 50 && !controller.levelEnding(); ++guard) {
      Run(EnemyWave::kSetUpDelay + 0.1);
      for (NpcDamageReceiver* npc : LiveNpcs()) Kill(*npc);
    }
    std::vector<Sample> samples;
    double real = 0;
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frame(kFrame);
      real += kFrame;
      const GameObject* body = controller.lastEnemyKilled.get();
      const bool flying = bulletCamera && bulletCamera->gameObject().activeSelf();
      const float d = body && flying ? glm::distance(bulletCamera->transform().position(), body->transform().position()) : -1.0f;
      samples.push_back({real, Time::timeScale(), Time::fixedDeltaTime(), d, flying});
    }
    return samples;
  }

  Camera* mainCamera = nullptr;
  Camera* weaponCamera = nullptr;
  Camera* bulletCamera = nullptr;
  int starts = 0;
  int ends = 0;
};

TEST_F(LevelEnd, SlowsTimeFliesToTheBodyHoldsTwoSecondsRampsToOneAndEndsOnce) {
  EnemyWaveController* controller = Controller(3, 3, 3);
  SetUpCameras(*controller);
  Frame();
  const std::vector<Sample> samples = KillAllAndWatch(*controller, 8.0);
  ASSERT_TRUE(controller->lastEnemyKilled) << "the kit named the last enemy killed";
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_TRUE(controller->levelEnding());

  // Slow motion holds from the kill until the camera is within 3 m, and 2 real seconds more.
  size_t arrival = 0;
  while (arrival < samples.size() && (samples[arrival].distance < 0 || samples[arrival].distance >= 3.0f)) {
    EXPECT_FLOAT_EQ(samples[arrival].scale, 0.1f) << "frame " << arrival;
    EXPECT_NEAR(samples[arrival].fixed, 0.1f * GameSpeed::kFullSpeedStep, 1e-6f);
    ++arrival;
  }
  ASSERT_LT(arrival, samples.size()) << "the camera reached the body";
  EXPECT_TRUE(samples[arrival].flying);
  EXPECT_GT(arrival, 10u) << "the flight takes a while: it starts at the player's eye";
  size_t rampStart = arrival;
  while (rampStart < samples.size() && samples[rampStart].scale <= 0.1f + 1e-6f) ++rampStart;
  ASSERT_LT(rampStart, samples.size());
  EXPECT_NEAR(samples[rampStart].real - samples[arrival].real, 2.0, 2.5 * kFrame);

  // The ramp climbs without dropping back and reaches 1 in about 0.9 s; the step follows.
  size_t full = rampStart;
  for (; full < samples.size() && samples[full].scale < 1.0f; ++full) {
    EXPECT_GE(samples[full].scale, samples[full - 1].scale);
    EXPECT_NEAR(samples[full].fixed, samples[full].scale * GameSpeed::kFullSpeedStep, 1e-6f);
  }
  ASSERT_LT(full, samples.size());
  EXPECT_NEAR(samples[full].real - samples[rampStart].real, 0.9, 0.1);
  EXPECT_FLOAT_EQ(samples.back().scale, 1.0f);
  EXPECT_FLOAT_EQ(samples.back().fixed, GameSpeed::kFullSpeedStep);
  EXPECT_FLOAT_EQ(mainCamera->farClip, 0.1f) << "the world cameras are not restored";
  EXPECT_FLOAT_EQ(weaponCamera->farClip, 0.1f);
}

TEST_F(LevelEnd, WithoutACameraToFlyItGoesStraightToTheRampAndStillEndsOnce) {
  EnemyWaveController* controller = Controller(1, 1, 1);
  controller->onLevelEnd.AddListener([this] { ++ends; });
  Frame();
  KillAllAndWatch(*controller, 5.0);
  EXPECT_EQ(ends, 1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(LevelEnd, TheKitsHookNamesTheLastEnemyOnlyWhileAControllerLives) {
  EnemyWaveController* controller = Controller(2, 2, 2);
  Run(0.6);
  std::vector<NpcDamageReceiver*> live = LiveNpcs();
  ASSERT_EQ(live.size(), 2u);
  Kill(*live[1]);
  EXPECT_EQ(controller->lastEnemyKilled.get(), &live[1]->gameObject());
  world.Destroy(&controller->gameObject());
  Frame();
  EXPECT_EQ(EnemyWaveController::instance, nullptr);
  EXPECT_FALSE(NpcHooks::Of(world).enemyKilled.connected());
  Kill(*live[0]);  // no controller: nobody to tell, nothing breaks
}

}  // namespace
