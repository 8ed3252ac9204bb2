// The impact pool's rings and impact sounds, an enemy bullet striking a marked surface, and
// the process-wide sound pool with its button clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "behaviours/ButtonPressSoundEffect.h"
#include "game/BehavioursWorld.h"
#include "mission/ImpactInteractable.h"
#include "mission/ImpactsPoolManager.h"
#include "mission/SoundsManager.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/kit/EnemyProjectile.h"
#include "platform/physics/Physics.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/UiButton.h"
#include "types/ImpactObjects.h"

namespace {
constexpr int kConcrete = static_cast<int>(ImpactObjects::Concrete);
constexpr int kMetal = static_cast<int>(ImpactObjects::Metal);

// Holds one world with silent audio for each test. `pool` stays null until Pool() runs or a test
// sets it, and IndexOf reads it unchecked, so one of those has to come first.
class Pools : public BehavioursWorld {
 protected:
  Pools() {
    // A fixed seed gives the same random sequence on each run, so a test that counts chance
    // outcomes cannot pass one time and fail the next.
    Random::Seed(3);
    world.AddSystem(AudioSystem::Silent());
    audio = world.system<AudioSystem>();
    world.RegisterPrefab("Puff", [](World& w) {
      GameObject* puff = w.Create("Puff", nullptr, false);
      puff->AddComponent<ParticleEmitter>(ParticleSettings::Preset(ParticlePreset::Dust));
      // Needed by the test on ignoring the player's capsule, which asks each copy's collider.
      puff->AddComponent<SphereCollider>();
      return puff;
    });
    world.RegisterPrefab("Bullet", [](World& w) {
      GameObject* bullet = w.Create("Bullet", nullptr, false);
      bullet->AddComponent<EnemyProjectile>();
      return bullet;
    });
  }

  // A pool whose entries are all "Puff" rings of `size`, and the last one (index 9) bullets.
  ImpactsPoolManager* Pool(int size) {
    // Away from the origin, so that a copy resting at the pool can be told from one that was never
    // placed.
    GameObject* object = Object("ImpactsPool", {5, 0, 5});
    pool = object->AddComponent<ImpactsPoolManager>();
    // Each entry lists the prefab name, the ring size, the next copy to hand out, whether copies
    // ignore the player, and the copies themselves, still empty. These nine take indexes 0 to 8.
    for (int i = 0; i < 9; ++i) pool->objRegistry.push_back({"Puff", size, 0, false, {}});
    pool->objRegistry.push_back({"Bullet", size, 0, false, {}});
    // The copies are made during this frame and not when the component is added, so the registry
    // has to be complete before it.
    Frame();
    return pool;
  }
  // Searches one entry only and gives -1 for an object that is not among its copies, so a copy
  // from another entry counts as not found.
  int IndexOf(int entry, const GameObject* copy) const {
    const auto& copies = pool->objRegistry[static_cast<size_t>(entry)].pooledObjs;
    for (size_t i = 0; i < copies.size(); ++i)
      if (copies[i] == copy) return static_cast<int>(i);
    return -1;
  }
  // The cast is unchecked: it holds only as long as the fixture's AudioSystem::Silent() runs on a
  // NullAudioBackend.
  NullAudioBackend& Mixer() const { return static_cast<NullAudioBackend&>(audio->backend()); }

  AudioSystem* audio = nullptr;
  ImpactsPoolManager* pool = nullptr;
};

TEST_F(Pools, EveryCopyIsMadeAtStartSwitchedOffUnderThePool) {
  Pool(3);
  ASSERT_EQ(ImpactsPoolManager::instance, pool);
  for (const MultiDimensionalPool& entry : pool->objRegistry) {
    ASSERT_EQ(entry.pooledObjs.size(), 3u);
    for (const Ref<GameObject>& copy : entry.pooledObjs) {
      EXPECT_FALSE(copy->activeSelf());
      EXPECT_EQ(copy->transform().parent(), &pool->transform());
      EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 5));
    }
  }
}

TEST_F(Pools, AnEntryWithoutATemplateStaysEmptyAndHandsOutNothing) {
  GameObject* object = Object("ImpactsPool");
  pool = object->AddComponent<ImpactsPoolManager>();
  pool->objRegistry.push_back({"", 4, 0, false, {}});
  // No prefab is registered under this name. The ring must then stay empty rather than hold four
  // null copies, which later calls would hand out.
  pool->objRegistry.push_back({"NoSuchPrefab", 4, 0, false, {}});
  Frame();
  EXPECT_TRUE(pool->objRegistry[0].pooledObjs.empty());
  EXPECT_TRUE(pool->objRegistry[1].pooledObjs.empty());
  EXPECT_EQ(pool->GetPrefab(0), nullptr);
  pool->SpawnPooledObj(1, {}, glm::quat(1, 0, 0, 0));  // nothing to show, nothing breaks
}

TEST_F(Pools, ASpawnPlacesAndShowsTheCopyAndPlaysItsParticles) {
  Pool(3);
  pool->SpawnPooledObj(kMetal, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  const GameObject& copy = *pool->objRegistry[kMetal].pooledObjs[0];
  EXPECT_TRUE(copy.activeSelf());
  EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
  // No frame runs after the spawn, so the particles have to exist by the time SpawnPooledObj
  // returns.
  EXPECT_FALSE(copy.GetComponent<ParticleEmitter>()->particles().empty());
  EXPECT_FALSE(pool->objRegistry[kConcrete].pooledObjs[0]->activeSelf()) << "other entries are untouched";
}

// Which copy each call of a sequence takes: S for SpawnPooledObj, G for GetPrefab.
struct RingCase {
  std::string calls;
  // One index for each letter of `calls`, from 0 to 2 because the test builds rings of three.
  std::vector<int> copies;
};

class PoolRing : public Pools, public testing::WithParamInterface<RingCase> {};

TEST_P(PoolRing, BothHandOutCallsTakeTurnsOnOneRing) {
  Pool(3);
  std::vector<int> taken;
  for (const char call : GetParam().calls) {
    if (call == 'G') {
      taken.push_back(IndexOf(kConcrete, pool->GetPrefab(kConcrete)));
      continue;
    }
    // The test takes nothing back from SpawnPooledObj, so the expected copy is read before the
    // call and confirmed by its position afterwards. Each spawn gets its own x, the number of
    // calls so far: in "SSSS" the fourth call moves copy 0 from x = 0 to x = 3.
    const int next = pool->objRegistry[kConcrete].nextActive;
    pool->SpawnPooledObj(kConcrete, {static_cast<float>(taken.size()), 0, 0}, glm::quat(1, 0, 0, 0));
    taken.push_back(next);
    EXPECT_EQ(pool->objRegistry[kConcrete].pooledObjs[static_cast<size_t>(next)]->transform().position().x,
              static_cast<float>(taken.size() - 1))
        << "the copy spawned was moved";
  }
  EXPECT_EQ(taken, GetParam().copies);
}

// The mixed rows are the ones that prove a shared ring. With a separate counter for each method
// "SGSG" would give 0, 0, 1, 1 instead of 0, 1, 2, 0.
INSTANTIATE_TEST_SUITE_P(Sequences, PoolRing,
                         testing::Values(RingCase{"SSSS", {0, 1, 2, 0}},  // the fourth spawn moves the first again
                                         RingCase{"GGGG", {0, 1, 2, 0}}, RingCase{"SGSG", {0, 1, 2, 0}},
                                         RingCase{"GSSGS", {0, 1, 2, 0, 1}}));

// A caller of GetPrefab has to place the copy and switch it on itself; only SpawnPooledObj does
// both.
TEST_F(Pools, GetPrefabLeavesTheCopyWhereAndAsItIs) {
  Pool(2);
  GameObject* copy = pool->GetPrefab(kConcrete);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().position(), glm::vec3(5, 0, 5));
}

TEST_F(Pools, RecyclingTakesACopyBackSwitchedOffAndRefusesStrangers) {
  Pool(2);
  GameObject* copy = pool->GetPrefab(kConcrete);
  // Detached and switched on first, so that the checks below show both being undone.
  copy->transform().SetParent(nullptr);
  copy->SetActive(true);
  EXPECT_EQ(pool->RecyclePooledObj(kConcrete, copy), copy);
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(copy->transform().parent(), &pool->transform());

  GameObject* stranger = Object("Stranger");
  EXPECT_EQ(pool->RecyclePooledObj(kConcrete, stranger), nullptr);
  EXPECT_TRUE(stranger->activeSelf());
  // GetPrefab returns a genuine copy from the concrete ring here, yet it is refused because
  // recycling looks only in the entry it is given.
  EXPECT_EQ(pool->RecyclePooledObj(kMetal, pool->GetPrefab(kConcrete)), nullptr) << "another entry's copy";
}

TEST_F(Pools, CopiesMadeToIgnoreThePlayerDoNotTouchItsCapsule) {
  auto* capsule = Object("Player")->AddComponent<CapsuleCollider>();
  GameObject* object = Object("ImpactsPool");
  pool = object->AddComponent<ImpactsPoolManager>();
  // Set before the frame that makes the copies, since the ignoring is already expected once that
  // frame is over. Entry 0 asks for it and entry 1 does not, so the flag alone decides.
  pool->FPSWalkerCapsule = capsule;
  pool->objRegistry.push_back({"Puff", 2, 0, true, {}});
  pool->objRegistry.push_back({"Puff", 2, 0, false, {}});
  Frame();
  for (const Ref<GameObject>& copy : pool->objRegistry[0].pooledObjs)
    EXPECT_TRUE(copy->GetComponent<SphereCollider>()->IsIgnoring(*capsule));
  for (const Ref<GameObject>& copy : pool->objRegistry[1].pooledObjs)
    EXPECT_FALSE(copy->GetComponent<SphereCollider>()->IsIgnoring(*capsule));
}

TEST_F(Pools, ImpactSoundsSkipHalfTheHitsAndRestartTheOneSourceWhereTheHitWas) {
  Pool(1);
  auto* source = Object("ImpactSound")->AddComponent<AudioSource>();
  source->clip = audio->bank().Get("impact_concrete");
  source->spatial = true;
  pool->bulletImpactSounds.push_back(source);
  Frame();
  int played = 0;
  for (int i = 0; i < 200; ++i) {
    const size_t before = Mixer().started().size();
    pool->PlayImpactSound({static_cast<float>(i), 0, 0});
    // An unchanged count of started sounds means that this hit was skipped, and a skipped hit says
    // nothing about where the source should be.
    if (Mixer().started().size() == before) continue;
    ++played;
    EXPECT_EQ(source->transform().position().x, static_cast<float>(i)) << "moved to the hit before it played";
  }
  // With even odds 200 hits give about 100 plays, with a standard deviation near 7. The accepted
  // 71 to 129 is thus roughly four deviations either way.
  EXPECT_GT(played, 70);
  EXPECT_LT(played, 130);
  Frame();
  EXPECT_EQ(Mixer().PlayingCount(), 1) << "each play restarts the one source";
}

TEST_F(Pools, ImpactSoundsWithoutSourcesDoNothing) {
  Pool(1);
  // Repeated because a single hit may be skipped by chance, which would hide what happens when a
  // sound is due.
  for (int i = 0; i < 10; ++i) pool->PlayImpactSound({});
  EXPECT_TRUE(Mixer().started().empty());
}

TEST_F(Pools, AnEnemyBulletStrikingAMarkedSurfaceShowsThatSurfacesImpact) {
  Pool(2);
  GameObject* wall = Object("Wall");
  auto* wallCollider = wall->AddComponent<BoxCollider>();
  wall->AddComponent<ImpactInteractable>()->impactObject = ImpactObjects::Metal;
  auto* plain = Object("Plain")->AddComponent<BoxCollider>();

  // The copy is still switched off, as GetPrefab leaves it. Its marker is called by hand below, so
  // no bullet has to fly and no ray has to be cast.
  EnemyProjectile* bullet = pool->GetPrefab(static_cast<int>(ImpactObjects::SpawnBullet))->GetComponent<EnemyProjectile>();
  ASSERT_NE(bullet, nullptr);
  ASSERT_TRUE(bullet->impactMarker.connected()) << "the pool gives each bullet copy the surface marker";
  RayHit hit;
  hit.point = {0, 1, -4};
  hit.collider = wallCollider;
  // The second point lies 0.1 m in front of the hit, so the position check below can tell which of
  // the two the impact was placed at.
  EXPECT_TRUE(bullet->impactMarker(hit, {0, 1, -3.9f}));
  const GameObject& shown = *pool->objRegistry[kMetal].pooledObjs[0];
  EXPECT_TRUE(shown.activeSelf());
  EXPECT_EQ(shown.transform().position(), hit.point);

  hit.collider = plain;
  EXPECT_FALSE(bullet->impactMarker(hit, {})) << "an unmarked surface shows nothing from the pool";
  // The metal hit moved the ring from 0 to 1; the plain surface must not have used up another
  // copy.
  EXPECT_EQ(pool->objRegistry[kMetal].nextActive, 1);
}

// The sound pool lives through scene loads; later copies leave the first in charge.
class SoundPool : public Pools {
 protected:
  // Builds a manager with its sources as children of its object. It runs no frame, so the caller
  // has to run one before relying on the manager.
  SoundsManager* Manager(const std::string& name, int sources) {
    GameObject* object = Object(name);
    auto* manager = object->AddComponent<SoundsManager>();
    for (int i = 0; i < sources; ++i) {
      auto* source = world.Create(name + " source " + std::to_string(i), &object->transform())->AddComponent<AudioSource>();
      manager->pooledAudioSources.push_back(source);
    }
    return manager;
  }
};

TEST_F(SoundPool, PlaysEachClipOnTheNextSourceOfTheRing) {
  SoundsManager* manager = Manager("SoundsManager", 2);
  Frame();
  const auto click = audio->bank().Get("click");
  for (int i = 0; i < 3; ++i) manager->PlaySound(click);
  manager->PlaySound(nullptr);
  // The counter goes on past the two sources instead of wrapping, so it is not itself a valid
  // index. The null clip neither starts a sound nor uses up a turn.
  EXPECT_EQ(manager->currentPooledSource, 3);
  EXPECT_EQ(Mixer().started().size(), 3u);
  EXPECT_EQ(manager->pooledAudioSources[0]->clip, click);
  EXPECT_EQ(manager->pooledAudioSources[1]->clip, click);
}

TEST_F(SoundPool, ASecondPoolInALaterSceneLeavesTheFirstInCharge) {
  // The manager is created while its scene loads, so it belongs to that scene and has to outlast
  // the next load by its own doing.
  world.RegisterScene("First", [this](World&, Scene&) { Manager("FirstPool", 1); });
  world.RegisterScene("Second", [this](World&, Scene&) { Manager("SecondPool", 1); });
  ASSERT_TRUE(world.LoadScene("First"));
  Frame();
  SoundsManager* first = SoundsManager::instance;
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(world.LoadScene("Second"));
  Frame();
  Frame();
  EXPECT_EQ(SoundsManager::instance, first) << "the first survived the load and stays in charge";
  EXPECT_EQ(first->gameObject().name, "FirstPool");
  GameObject* second = world.Find("SecondPool");
  ASSERT_NE(second, nullptr) << "the later copy's object stays";
  EXPECT_EQ(second->GetComponent<SoundsManager>(), nullptr) << "only its component went";
}

TEST_F(SoundPool, AButtonClickPlaysOnceThroughTheLivePoolHoweverOftenItWasSwitchedOn) {
  SoundsManager* manager = Manager("SoundsManager", 2);
  GameObject* buttonObject = Object("Button");
  auto* button = buttonObject->AddComponent<UiButton>();
  auto* effect = buttonObject->AddComponent<ButtonPressSoundEffect>();
  effect->audioClip = audio->bank().Get("click");
  Frame();
  // Switching off and on again would connect the click a second time if the effect did not guard
  // against it; one click would then start two sounds and leave the counter at 2.
  buttonObject->SetActive(false);
  buttonObject->SetActive(true);
  button->Click();
  EXPECT_EQ(manager->currentPooledSource, 1);
  ASSERT_EQ(Mixer().started().size(), 1u);
  EXPECT_EQ(Mixer().started()[0].clip, "click");

  world.Destroy(&manager->gameObject());
  Frame();
  // The signal is static and outlives the manager. If it stayed connected, the next click would
  // call into a destroyed object.
  EXPECT_FALSE(ButtonPressSoundEffect::soundPool.connected());
  button->Click();  // no pool: the click is silent
  EXPECT_EQ(Mixer().started().size(), 1u);
}

}  // namespace
