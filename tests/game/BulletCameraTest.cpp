// The kill-shot replay in the mission a player reaches: sniper-1 played by the autoplay with
// the sniper rifle. Every kill shot plays its own whole flight with the world held still, the
// world then crawls and eases back, and the rig is put back for the next one; a bullet that
// cannot arrive lands after 3 s; the spin stays within its bounds; the path is chosen as set.
#include <gtest/gtest.h>

#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "autoplay/AutoPlayer.h"
#include "content/GameScenes.h"
#include "game/GameWorld.h"
#include "mission/AutoAssistController.h"
#include "mission/AutoAssistHandler.h"
#include "mission/AutoShootController.h"
#include "mission/BulletCameraAnimation.h"
#include "mission/EnemyWaveController.h"
#include "mission/GameManagerController.h"
#include "mission/RunOptions.h"
#include "mission/SlowMoBulletController.h"
#include "platform/audio/Audio.h"
#include "platform/kit/Kit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/kit/KitHooks.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiButton.h"
#include "progress/SavedKeys.h"
#include "content/BulletCameraParts.h"
#include "progress/CustomGunsDetail.h"
#include "types/WeaponName.h"

namespace {

// A headless run as the program makes it: the game's systems, the shipped data, the autoplay.
class BulletCamera : public testing::Test {
 protected:
  // One frame at 60 Hz. The loops' bounds are written in these steps, so 60 * 120 frames stand for
  // 120 s of play and six frames for a tenth of a second.
  static constexpr double kStep = 1.0 / 60.0;

  // The game speed, the random seed and the current saved state are global, so each test sets them
  // anew before anything is built. The record files are loaded before the catalog that is made
  // over them, and the null window goes with the headless command line.
  BulletCamera() {
    GameSpeed::Restore();
    Random::Seed(1);
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    files.LoadFolder(Paths::Data());
    catalog = std::make_unique<ProgressCatalog>(files);
    CommandLine line;
    line.headless = true;
    AddBackends(world, line, nullptr);
  }
  // The current saved state points into this fixture's store, which is freed after this body, so
  // the pointer is cleared first. A test may also end in the middle of a flight, and the slowed
  // time would carry over into the next one.
  ~BulletCamera() override {
    SavedState::SetCurrent(nullptr);
    GameSpeed::Restore();
  }
  // The level and the gun are written into the selection before the scene loads. A failed ASSERT
  // here returns from this helper only, not from the test that called it, so a test that needs the
  // bullet has to check it again.
  void StartSniperMission(WeaponName weapon, const char* level = "sniper-1") {
    RegisterGameScenes(world, *catalog, files);
    LevelDataFile* chosen = catalog->FindLevel(level);
    ASSERT_NE(chosen, nullptr);
    catalog->selection().selectedLevel = chosen;
    catalog->selection().selectedGun = catalog->FindWeapon(weapon);
    ASSERT_TRUE(world.LoadScene(NameOf(chosen->environment)));
    autoplay = world.Create("AutoPlayer")->AddComponent<AutoPlayer>();
    // The autoplay has to outlive a change of scene, because the tests go on reading its kills and
    // its outcome through this pointer.
    world.KeepAcrossLoads(&autoplay->gameObject());
    for (int i = 0; i < 6; ++i) world.Frame(kStep);
    bullet = world.FindByType<SlowMoBulletController>();
    ASSERT_NE(bullet, nullptr);
  }
  // Ends the frame loops as soon as the mission is won or lost, so a lost mission fails on the
  // counts checked after the loop instead of running to the frame limit.
  bool Playing() const { return autoplay->outcome() == AutoPlayer::Outcome::Playing; }

  // Members are destroyed in reverse order, so the world goes before the catalog, the files and
  // the store that its scenes were registered with.
  std::unique_ptr<SavedState> store;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
  World world;
  AutoPlayer* autoplay = nullptr;
  SlowMoBulletController* bullet = nullptr;
};

TEST_F(BulletCamera, EveryKillShotPlaysItsWholeFlightAndThePartsGoBackAfterwards) {
  StartSniperMission(WeaponName::KochMS590);
  ASSERT_NE(bullet, nullptr);
  ASSERT_NE(GameManagerController::instance(), nullptr);
  EXPECT_TRUE(GameManagerController::instance()->canPlaySlowmoBullet);
  // The volume and the impact camera's parent are noted before the first shot, as the state that
  // each flight has to give back.
  const float travelVolume = bullet->bulletTraveSound->volume;
  Transform* impactViewHome = bullet->finalHitVirtualcamera->transform().parent();

  std::vector<int> flightFrames;
  bool sawHold = false, sawRamp = false;
  for (int frame = 0; frame < 60 * 120 && flightFrames.size() < 2 && Playing(); ++frame) {
    // Read before the frame runs, so that a change from flying to not flying marks the one frame
    // in which a flight ended. Its length is noted there, once for each flight.
    const bool wasFlying = bullet->flying();
    world.Frame(kStep);
    if (bullet->flying()) {
      EXPECT_NEAR(Time::timeScale(), 0.0025f, 1e-6f) << "the world holds still in flight";
    }
    if (wasFlying && !bullet->flying()) {
      flightFrames.push_back(bullet->lastFlightFrames());
    }
    // After the impact the world first crawls at 0.1 and then speeds up. One frame shows only one
    // of these, so the flags gather over the whole run; the bounds of 0.3 and 1.0 leave out both
    // the crawl and full speed.
    if (!bullet->flying() && bullet->sequenceRunning()) {
      sawHold |= std::abs(Time::timeScale() - 0.1f) < 1e-5f;
      sawRamp |= Time::timeScale() > 0.3f && Time::timeScale() < 1.0f;
    }
    if (flightFrames.size() == 1 && !bullet->sequenceRunning()) {
      // Between two kill shots everything stands as it was built.
      EXPECT_FALSE(bullet->bulletAnimationpath->activeSelf());
      EXPECT_FALSE(bullet->bulletInteracted);
      EXPECT_EQ(bullet->bulletMesh->transform().parent(), &bullet->bulletOrigin->transform()) << "taken back from the body";
      EXPECT_EQ(bullet->finalHitVirtualcamera->transform().parent(), impactViewHome);
      EXPECT_FLOAT_EQ(bullet->bulletTraveSound->volume, travelVolume);
      EXPECT_TRUE(bullet->mainCamera->enabled());
      EXPECT_FALSE(bullet->bulletCam->enabled());
      EXPECT_GE(Time::timeScale(), 1.0f);
    }
  }
  ASSERT_EQ(flightFrames.size(), 2u);
  // 20 frames are a third of a second at this step; a camera that cut straight to the impact would
  // stay below that.
  for (const int frames : flightFrames) EXPECT_GT(frames, 20) << "a whole flight, not a jump to the impact";
  EXPECT_TRUE(sawHold);
  EXPECT_TRUE(sawRamp);
}

TEST_F(BulletCamera, TheMissionEndsAndTheLevelEndWaitsForTheLastFlight) {
  StartSniperMission(WeaponName::KochMS590);
  LogCapture log;
  ASSERT_NE(EnemyWaveController::instance, nullptr);
  int levelEndStarts = 0;
  // The checks sit inside the listener because they must hold at the moment the event is raised;
  // after the loop the replay would be over in any case. Counting the calls also catches a level
  // end that starts twice.
  EnemyWaveController::instance->onLevelEndStart.AddListener([&] {
    ++levelEndStarts;
    EXPECT_FALSE(bullet->sequenceRunning()) << "the last replay's ramp is over first";
    EXPECT_GE(Time::timeScale(), 1.0f);
  });
  for (int frame = 0; frame < 60 * 200 && Playing(); ++frame) world.Frame(kStep);
  EXPECT_EQ(levelEndStarts, 1);
  EXPECT_EQ(autoplay->outcome(), AutoPlayer::Outcome::Won);
  EXPECT_EQ(bullet->flightsShown(), autoplay->killTarget()) << "every kill of sniper-1 is a rifle kill shot";
  EXPECT_EQ(log.Count("autoplay: flight t="), bullet->flightsShown());
}

TEST_F(BulletCamera, WithoutTheBulletCameraAKillShotKillsAtOnce) {
  // Set before the scene loads, since the manager is expected to have taken the option over by the
  // time the mission has started.
  RunOptions::Of(world).bulletCamera = false;
  StartSniperMission(WeaponName::KochMS590);
  EXPECT_FALSE(GameManagerController::instance()->canPlaySlowmoBullet);
  for (int frame = 0; frame < 60 * 60 && autoplay->kills() < 2 && Playing(); ++frame) {
    world.Frame(kStep);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "no flight, no hold, no ramp";
  }
  EXPECT_GE(autoplay->kills(), 2);
  EXPECT_EQ(bullet->flightsShown(), 0);
}

TEST_F(BulletCamera, OnlyTheSniperRiflesKillShotsFly) {
  StartSniperMission(WeaponName::Carbine, "desert-1");
  int otherKills = 0;
  int flights = 0;
  for (int frame = 0; frame < 60 * 120 && otherKills < 2 && Playing(); ++frame) {
    // The weapon in hand and the kill count are read before the frame, so a kill made during it is
    // put down to the weapon held when it began, even if the autoplay changes weapons in the same
    // frame.
    const PlayerController* player = world.FindWithTag("Player")->GetComponent<PlayerController>();
    const WeaponController* inHand = player->weaponController.get();
    const int kills = autoplay->kills();
    world.Frame(kStep);
    if (bullet->flightsShown() > flights) {
      flights = bullet->flightsShown();
      EXPECT_EQ(bullet->weaponBehaviourComponent->weaponType, WeaponType::Sniper);
    }
    if (autoplay->kills() > kills && inHand && inHand->weaponType != WeaponType::Sniper) ++otherKills;
  }
  EXPECT_GE(otherKills, 2) << "kills with other weapons, each at once";
  EXPECT_EQ(bullet->flightsShown(), flights);
}

// One flight launched by hand at a box, with the rig and parts the scene builds.
class OneFlight : public GameWorld {
 protected:
  OneFlight() {
    GameObject* player = world.Create("Player");
    world.Create("Eye", &player->transform())->AddComponent<Camera>();
    bullet = AddSlowMoBullet(world, *player);
    GameObject* box = world.Create("Box");
    box->transform().SetPosition({0, 0, -30});
    box->AddComponent<BoxCollider>();
    weapon = world.Create("Rifle")->AddComponent<WeaponController>();
    // A frame passes between adding the collider and casting the ray down the -z axis at it. The
    // hit stays empty if the ray misses, so each test that flies asserts it first.
    world.Frame(kStep);
    hit = world.system<PhysicsWorld>()->RayCast({0, 0, 0}, {0, 0, -1}, 100.0f);
  }
  // Nothing in these tests eases the world back after a landing, so the slowed time is undone
  // here.
  ~OneFlight() override { GameSpeed::Restore(); }
  // Frames from launch to the impact, and the spin of each frame.
  int Fly(float speed, std::vector<float>* spins = nullptr) {
    bullet->bulletSpeed = speed;
    // Starting the routine has to leave the bullet flying already, or the loop below would end at
    // once and return 0.
    weapon->StartRoutine(bullet->InstantiateBulletMotion(*hit, *weapon));
    int frames = 0;
    glm::quat last = bullet->bulletMesh->transform().localRotation();
    // The limit of 1000 frames, about 17 s, turns a flight that never lands into a wrong count
    // instead of a hang.
    while (bullet->flying() && frames < 1000) {
      world.Frame(kStep);
      ++frames;
      const glm::quat now = bullet->bulletMesh->transform().localRotation();
      // The turn since the last frame is the inverse of the old rotation times the new one: from
      // 10 to 16 degrees about one axis gives 6. The landing frame is left out, as the mesh is no
      // longer in flight then.
      if (spins && bullet->flying()) spins->push_back(glm::degrees(glm::angle(glm::inverse(last) * now)));
      last = now;
    }
    return frames;
  }

  SlowMoBulletController* bullet = nullptr;
  WeaponController* weapon = nullptr;
  std::optional<RayHit> hit;
};

TEST_F(OneFlight, ABulletThatCannotArriveLandsAfterThreeSeconds) {
  ASSERT_TRUE(hit);
  // At speed 0 only the time limit can end the flight: 3 s at 60 Hz are 180 frames, give or take
  // 2. The limit must run on real time, for at a scale of 0.0025 three seconds of world time would
  // take 72,000 frames.
  const int frames = Fly(0.0f);
  EXPECT_NEAR(frames, 3.0 / kStep, 2.0);
  EXPECT_NEAR(Time::timeScale(), 0.0025f, 1e-6f) << "the weapon, not the flight, eases the world back";
}

TEST_F(OneFlight, ABulletAlmostAtItsTargetLandsInTheNextFrame) {
  ASSERT_TRUE(hit);
  bullet->transform().SetPosition(hit->point + glm::vec3(0, 0, 0.02f));
  // The muzzle is put at the same spot as the bullet, 0.02 in front of the box, so the flight is
  // just as short whether it starts from the one or the other.
  weapon->finalBulletPoint = world.Create("Muzzle");
  weapon->finalBulletPoint->transform().SetPosition(hit->point + glm::vec3(0, 0, 0.02f));
  EXPECT_EQ(Fly(10.0f), 1);  // arrives in the launch frame and lands in the next
}

TEST_F(OneFlight, TheSpinStaysBetweenTwoAndTenDegreesAFrame) {
  ASSERT_TRUE(hit);
  // One speed for each branch of the clamp: 1 is raised to the lower bound of 2 degrees, 6 passes
  // through unchanged, and 40 is cut to the upper bound of 10.
  for (const auto& [speed, expected] : std::vector<std::pair<float, float>>{{1.0f, 2.0f}, {6.0f, 6.0f}, {40.0f, 10.0f}}) {
    std::vector<float> spins;
    Fly(speed, &spins);
    ASSERT_FALSE(spins.empty());
    for (const float spin : spins) EXPECT_NEAR(spin, expected, 0.01f) << "speed " << speed;
    world.Frame(kStep);
  }
}

TEST_F(OneFlight, ThePathIsTheTestingGroupOrTheClocksSecond) {
  BulletCameraAnimation* rig = bullet->bulletAnimation.get();
  ASSERT_NE(rig, nullptr);
  ASSERT_GE(rig->animationGroups.size(), 3u) << "behind, beside and ahead";
  rig->IstestingMode = true;
  rig->groupToPlay = 2;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(rig->ChooseGroup(), 2);
  rig->IstestingMode = false;
  // Steps of a quarter second cannot jump over a whole second of the clock. The group is the
  // second modulo the number of groups, so with three groups the seconds 0, 1, 2 and 3 give 0, 1,
  // 2 and 0.
  for (int second = 0; second < 4; ++second) {
    while (static_cast<int>(Time::realtimeExact()) % 60 != second) world.Frame(0.25);
    EXPECT_EQ(rig->ChooseGroup(), second % static_cast<int>(rig->animationGroups.size()));
  }
}

}  // namespace

namespace {

TEST_F(BulletCamera, TheMissionHasTheAimAssistAndItsHudCarriesBothAidToggles) {
  StartSniperMission(WeaponName::KochMS590);
  const AutoAssistController* assist = world.FindByType<AutoAssistController>();
  ASSERT_NE(assist, nullptr);
  EXPECT_TRUE(assist->playerRotationController && assist->inputControlSystem && assist->mainCamera) << "wired to the player";
  EXPECT_NE(assist->npcManager, nullptr);
  ASSERT_NE(AutoAssistHandler::instance, nullptr);
  ASSERT_NE(AutoShootController::instance, nullptr);
  EXPECT_TRUE(AutoAssistHandler::instance->onImg->activeSelf());
  auto* button = AutoShootController::instance->gameObject().GetComponent<UiButton>();
  ASSERT_NE(button, nullptr);
  // The store starts empty and the aid starts switched on, so the first click turns it off and the
  // second turns it on again. Saved value, kit and HUD picture must all follow the click.
  button->onClick.Raise();
  EXPECT_EQ(store->GetInt(SavedKeys::AutoShoot), 0);
  EXPECT_FALSE(KitHooks::Of(world).autoShootAllowed()) << "the kit's auto-fire stops at once";
  EXPECT_TRUE(AutoShootController::instance->offImg->activeSelf());
  button->onClick.Raise();
  EXPECT_TRUE(KitHooks::Of(world).autoShootAllowed());
}

// The auto-fire empties a pistol on far figures: the autoplay turns it off with open sights
// and keeps it through a scope, as the tap on the HUD's toggle writes.
TEST_F(BulletCamera, TheAutoplayTurnsTheAutoFireOffWithOpenSightsOnly) {
  const struct {
    WeaponName weapon;
    bool autoFire;
  } cases[] = {{WeaponName::KochMS590, true}, {WeaponName::DesertEagle, false}};  // the choice is kept: the scope first
  for (const auto& c : cases) {
    StartSniperMission(c.weapon, "desert-1");
    // Half a second of frames gives the autoplay time to make its choice for the weapon in hand.
    for (int i = 0; i < 30; ++i) world.Frame(kStep);
    EXPECT_EQ(KitHooks::Of(world).autoShootAllowed(), c.autoFire) << NameOf(c.weapon);
  }
}

}  // namespace
