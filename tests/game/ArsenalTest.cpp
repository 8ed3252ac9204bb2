// The player's arsenal on the kit's player: the start slot, cycling past slots not carried,
// direct selection, drops and the death drop, grenades (the saved stock, the off-hand throw,
// the type display), the quiet start and the pause, and the kit's hooks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <vector>

#include "content/ArsenalParts.h"
#include "mission/PlayerWeapons.h"
#include "platform/audio/Audio.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Kit.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/UiSystem.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "progress/SavedKeys.h"

namespace {

// The kit's slots, by number.
constexpr int kEmpty = 0, kEagle = 1, kKnife = 2, kCarbine = 3, kKoch = 4, kScar = 5, kShotGun = 6, kGrenade = 7;

// Builds a world with headless input, silent sound, physics and the kit's prefabs, and puts the
// arsenal on the kit's player. A test calls Start, which needs selection, level and store filled
// in beforehand, then Settle, because weapon keys are ignored until then, and Hold when it must
// begin from a certain slot. From there it presses keys, lets time pass and checks the slot in
// hand, the pickups lying about and the sounds started.
class Arsenal : public testing::Test {
 protected:
  static constexpr float kStep = 0.02f;

  Arsenal() {
    GameSpeed::Restore();
    Random::Seed(5);
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(AudioSystem::Silent());
    input = world.system<InputSystem>();
    RegisterKitPrefabs(world);
    // The shipped classes: the FN SCAR is a marksman's rifle in the game, an automatic in the kit.
    const std::pair<WeaponName, WeaponType> guns[] = {{WeaponName::DesertEagle, WeaponType::Assault},
                                                      {WeaponName::Carbine, WeaponType::Assault},
                                                      {WeaponName::ShotGun, WeaponType::Assault},
                                                      {WeaponName::FNScar, WeaponType::Sniper},
                                                      {WeaponName::KochMS590, WeaponType::Sniper}};
    // Each record has its own heap block, so the plain pointers in the catalogue stay valid while
    // the vector of owners grows.
    for (const auto& [name, type] : guns) {
      records.push_back(std::make_unique<CustomGunsDetail>());
      records.back()->weaponName = name;
      records.back()->weaponType = type;
      catalogue.push_back(records.back().get());
    }
    // The default choice: unless a test changes it, the player starts with the carbine in hand,
    // provided that slot is carried.
    selection.selectedGun = Record(WeaponName::Carbine);
    selection.selectedLevel = &level;
  }
  ~Arsenal() override {
    GameSpeed::Restore();
  }

  CustomGunsDetail* Record(WeaponName name) const {
    for (const auto& r : records)
      if (r->weaponName == name) return r.get();
    return nullptr;
  }

  // The kit's player with the arsenal; `setup` runs before the player's first call, as a scene
  // would have authored it.
  void Start(const std::function<void()>& setup = {}) {
    // The steps depend on each other: the arsenal is stored first so that `setup` can reach its
    // slots, and the player is activated only after `setup`, so that the start reads what it
    // changed. The last frame lets that start run. ASSERT_NE leaves only this function and needs
    // it to return void.
    playerObject = world.Instantiate("Player");
    arsenal = AddArsenal(world, *playerObject, selection, catalogue);
    ASSERT_NE(arsenal, nullptr);
    player = playerObject->GetComponent<PlayerController>();
    if (setup) setup();
    playerObject->SetActive(true);
    Frame();
  }
  // Only `slots` of 1 .. 6 are carried; the empty hand and the grenade stay as the kit made them.
  void Own(const std::vector<int>& slots) {
    // Sets the flag both ways, so a weapon the kit gave but the list omits is taken away. The
    // tests call this from `setup`, so that the start slot and totalWeapons already follow from
    // it.
    for (int s = kEagle; s <= kShotGun; ++s) Slot(s)->haveWeapon = std::find(slots.begin(), slots.end(), s) != slots.end();
  }
  WeaponController* Slot(int slot) const { return arsenal->SlotController(slot); }

  void Frame() { world.Frame(kStep); }
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5f);
    for (int i = 0; i < frames; ++i) Frame();
  }
  // Past the start of the level, when weapon input counts.
  void Settle() { Run(PlayerWeapons::kInputSettleSeconds + 0.1f); }
  // Takes `slot` into hand and waits out the switch.
  void Hold(int slot) {
    arsenal->StartRoutine(arsenal->SelectWeapon(slot, false, false));
    Run(1.0f);
    ASSERT_EQ(arsenal->currentWeapon, slot);
  }
  void Tap(Key key) {
    input->PressKey(key);
    Frame();
    input->ReleaseKey(key);
    Frame();
  }
  // A key press, then time for the switch it starts to finish.
  void Switch(Key key) {
    Tap(key);
    Run(1.0f);
  }
  int Pickups() const { return static_cast<int>(world.FindAllByType<WeaponPickup>(true).size()); }
  // The cast to a reference throws if the sound system has a backend other than the null one, so a
  // wrong setup cannot pass as silence.
  NullAudioBackend& Mixer() const { return dynamic_cast<NullAudioBackend&>(world.system<AudioSystem>()->backend()); }
  int SwitchSounds() const {
    // The backend's list is cumulative, so a test either compares with an earlier count or expects
    // 0 from a fresh start.
    const auto& started = Mixer().started();
    return static_cast<int>(std::count_if(started.begin(), started.end(), [](const PlayedSound& s) { return s.clip == "weapon_switch"; }));
  }
  // The slot shown in hand: its object the only active slot, handed to the kit's player.
  void ExpectInHand(int slot) const {
    EXPECT_EQ(arsenal->currentWeapon, slot);
    for (int s = 0; s < static_cast<int>(arsenal->weaponOrder.size()); ++s)
      EXPECT_EQ(arsenal->SlotObject(s)->activeSelf(), s == slot) << "slot " << s;
    EXPECT_EQ(player->weaponController.get(), Slot(slot));
  }

  World world;
  std::unique_ptr<SavedState> store;
  InputSystem* input = nullptr;
  std::vector<std::unique_ptr<CustomGunsDetail>> records;
  std::vector<CustomGunsDetail*> catalogue;
  LevelDataFile level;
  MenueSelectionStats selection;
  GameObject* playerObject = nullptr;
  PlayerController* player = nullptr;
  PlayerWeapons* arsenal = nullptr;
};

// ---------------------------------------------------------------- the start slot

struct StartCase {
  // Also becomes the last part of the test's name, so it must be unique in its list and free of
  // spaces and punctuation.
  const char* name;
  WeaponName selected;
  std::function<void(MenueSelectionStats&, PlayerWeapons&)> scene;  // what the scene changes before the start
  int expected;
};
// GoogleTest finds this through its name and argument types, and prints the case name instead of
// raw bytes.
void PrintTo(const StartCase& c, std::ostream* out) { *out << c.name; }

class StartSlot : public Arsenal, public testing::WithParamInterface<StartCase> {};

TEST_P(StartSlot, TakesTheSlotOfTheSelectedRecord) {
  const StartCase& c = GetParam();
  selection.selectedGun = Record(c.selected);
  Start([&] {
    // Runs after the selection is set, so a case can replace the selected record as well as change
    // the slots.
    if (c.scene) c.scene(selection, *arsenal);
  });
  ExpectInHand(c.expected);
  EXPECT_EQ(PlayerWeapons::Instance(), arsenal);
}

// The two fallbacks differ. A record that no slot holds gives the backup pistol, slot 1; a record
// whose slot exists but is not carried gives the empty hand, slot 0. With Sniper2 active the rifle
// in slot 4 wins over the selected shotgun.
INSTANTIATE_TEST_SUITE_P(
    Arsenal, StartSlot,
    testing::Values(StartCase{"Carbine", WeaponName::Carbine, {}, kCarbine},
                    StartCase{"ShotGun", WeaponName::ShotGun, {}, kShotGun},
                    // Identity, not name: a record of the same name that no slot carries.
                    StartCase{"StrangerRecordGivesTheBackup", WeaponName::Carbine,
                              [](MenueSelectionStats& selection, PlayerWeapons&) {
                                // Static because the selection keeps a pointer to it after the
                                // lambda has returned.
                                static CustomGunsDetail stranger;
                                stranger.weaponName = WeaponName::Carbine;
                                selection.selectedGun = &stranger;
                              },
                              kEagle},
                    StartCase{"SniperLevelTakesTheRifle", WeaponName::ShotGun,
                              [](MenueSelectionStats&, PlayerWeapons& arsenal) { arsenal.Sniper2->SetActive(true); }, kKoch},
                    StartCase{"SelectedSlotNotCarriedGivesTheEmptyHand", WeaponName::Carbine,
                              [](MenueSelectionStats&, PlayerWeapons& arsenal) { arsenal.SlotController(kCarbine)->haveWeapon = false; }, kEmpty}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Arsenal, SniperModeLevelSwitchesTheSniperMarkerOn) {
  level.modeType = ModesTypes::SniperMode;
  level.environment = EnvironmenName::Port;
  Start();
  // The carbine is still the selected gun, so the rifle in hand can only come from the level's
  // mode.
  ExpectInHand(kKoch);
  // The markers are the arsenal's own objects, which the enemy marksmen read.
  EXPECT_NE(world.Find("Sniper"), nullptr);
  EXPECT_NE(world.Find("Environ7"), nullptr);
  EXPECT_EQ(world.Find("Environ1"), nullptr);
  EXPECT_EQ(world.Find("Sniper1"), nullptr);
}

TEST_F(Arsenal, SlotsCarryTheGameRecordsAndTheirClass) {
  Start();
  EXPECT_EQ(Slot(kScar)->weaponRecord, Record(WeaponName::FNScar));
  // The kit's bullet camera and auto-fire must see the game's class, not the kit's default.
  EXPECT_EQ(Slot(kScar)->weaponType, WeaponType::Sniper);
  EXPECT_EQ(Slot(kShotGun)->weaponRecord, Record(WeaponName::ShotGun));
  EXPECT_EQ(Slot(kKnife)->weaponRecord, nullptr);
  // The tests index slots by the constants above, so the number each controller carries must agree
  // with its place in the list.
  for (int s = 0; s < static_cast<int>(arsenal->weaponOrder.size()); ++s) EXPECT_EQ(Slot(s)->weaponNumber, s);
  // The backup is always there to fall back on.
  EXPECT_FALSE(Slot(kEagle)->droppable);
  // A player with pistol and carbine therefore has a total of 1, the figure two tests below
  // expect.
  EXPECT_FALSE(Slot(kEagle)->addsToTotalWeaps);
}

// ---------------------------------------------------------------- selection

enum class Step { Next, Previous, WheelAway, WheelBack };

struct CycleCase {
  const char* name;
  std::vector<int> owned;
  int from;
  Step step;
  int expected;
};
void PrintTo(const CycleCase& c, std::ostream* out) { *out << c.name; }

class Cycling : public Arsenal, public testing::WithParamInterface<CycleCase> {};

TEST_P(Cycling, SkipsSlotsNotCarriedOrNotCyclable) {
  const CycleCase& c = GetParam();
  Start([&] { Own(c.owned); });
  Settle();
  // The start slot depends on whether the selected carbine is among the owned slots, so the case's
  // own starting slot is taken up explicitly.
  Hold(c.from);
  switch (c.step) {
    case Step::Next: Switch(Key::E); break;
    case Step::Previous: Switch(Key::Q); break;
    case Step::WheelAway:
    case Step::WheelBack:
      input->Scroll({0.0f, c.step == Step::WheelAway ? 1.0f : -1.0f});
      Run(1.0f);
      break;
  }
  ExpectInHand(c.expected);
}

// Next from 3 with 4 and 5 missing lands on 6. Next from 6 passes the grenade at 7 and the empty
// hand at 0 and lands on 1; Previous from 1 takes the same way back to 6. The empty hand can be
// the place to start from but is not the result of any case here.
INSTANTIATE_TEST_SUITE_P(
    Arsenal, Cycling,
    testing::Values(CycleCase{"NextPastGaps", {kEagle, kCarbine, kShotGun}, kCarbine, Step::Next, kShotGun},
                    // The grenade after the shotgun is thrown, never cycled to.
                    CycleCase{"NextWrapsPastTheGrenade", {kEagle, kCarbine, kShotGun}, kShotGun, Step::Next, kEagle},
                    CycleCase{"PreviousPastGaps", {kEagle, kCarbine, kShotGun}, kShotGun, Step::Previous, kCarbine},
                    CycleCase{"PreviousWrapsFromTheBackup", {kEagle, kCarbine, kShotGun}, kEagle, Step::Previous, kShotGun},
                    CycleCase{"PreviousFromTheEmptyHand", {kEagle, kKoch}, kEmpty, Step::Previous, kKoch},
                    CycleCase{"WheelAwayIsNext", {kEagle, kKnife, kKoch}, kKnife, Step::WheelAway, kKoch},
                    CycleCase{"WheelBackIsPrevious", {kEagle, kKnife, kKoch}, kKnife, Step::WheelBack, kEagle}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Arsenal, NumbersSelectOwnedSlotsOfTheList) {
  Start([&] { Own({kEagle, kKnife, kCarbine}); });
  Settle();
  Switch(Key::Num2);
  ExpectInHand(kKnife);
  Switch(Key::Num5);  // not carried
  ExpectInHand(kKnife);
  // The slot alone could not show a needless switch to the same weapon; the time of the last
  // switch can.
  const float switchedAt = arsenal->switchTime;
  Switch(Key::Num2);  // already in hand: no new switch
  EXPECT_EQ(arsenal->switchTime, switchedAt);
  Switch(Key::H);
  ExpectInHand(kEmpty);
}

TEST_F(Arsenal, NumberBeyondTheListDoesNothing) {
  Start([&] {
    Own({kEagle, kKnife, kCarbine});
    // Done after Own, which goes through slots up to 6 and needs the full list. Indexes 0 to 2
    // remain, so key 3 points one past the end.
    arsenal->weaponOrder.resize(3);  // empty hand, pistol, knife
  });
  Settle();
  Hold(kEagle);
  Switch(Key::Num3);
  EXPECT_EQ(arsenal->currentWeapon, kEagle);
}

// ---------------------------------------------------------------- drops

struct DropCase {
  const char* name;
  std::vector<int> owned;
  int held;
  // Written just before the drop is asked for, since it decides where the hand goes when no
  // counted weapon is left.
  float hitPoints;
  int expected;   // slot in hand afterwards
  bool dropped;   // the held weapon is gone
};
void PrintTo(const DropCase& c, std::ostream* out) { *out << c.name; }

class Drop : public Arsenal, public testing::WithParamInterface<DropCase> {};

TEST_P(Drop, RequestedDropOfTheWeaponInHand) {
  const DropCase& c = GetParam();
  Start([&] { Own(c.owned); });
  Settle();
  Hold(c.held);
  player->hitPoints = c.hitPoints;
  Switch(Key::X);
  EXPECT_EQ(Slot(c.held)->haveWeapon, !c.dropped);
  EXPECT_EQ(Pickups(), c.dropped ? 1 : 0);
  ExpectInHand(c.expected);
}

// From the shotgun at 6 the search passes 7, 0 and the pistol at 1 and gives the knife at 2; plain
// cycling would stop at the pistol. With the carbine gone nothing counted is left, so the pistol
// comes out at 100 hit points, while at exactly 1 the hand stays empty.
INSTANTIATE_TEST_SUITE_P(
    Arsenal, Drop,
    testing::Values(DropCase{"SwitchesToTheNext", {kEagle, kCarbine, kKoch}, kCarbine, 100.0f, kKoch, true},
                    DropCase{"NextSkipsTheBackup", {kEagle, kKnife, kKoch, kShotGun}, kShotGun, 100.0f, kKnife, true},
                    DropCase{"LastCountedWeaponFallsBackToTheBackup", {kEagle, kCarbine}, kCarbine, 100.0f, kEagle, true},
                    // Exactly 1 hit point is not dead, but not enough to fall back on the pistol either.
                    DropCase{"AtOneHitPointTheHandIsEmpty", {kEagle, kCarbine}, kCarbine, 1.0f, kEmpty, true},
                    DropCase{"BackupIsNeverDropped", {kEagle, kCarbine}, kEagle, 100.0f, kEagle, false},
                    DropCase{"KnifeIsNotDroppable", {kEagle, kKnife, kCarbine}, kKnife, 100.0f, kKnife, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Arsenal, DropOfASlotNotCarriedDoesNothing) {
  Start([&] { Own({kEagle, kCarbine}); });
  arsenal->DropWeapon(kScar);
  EXPECT_EQ(Pickups(), 0);
  EXPECT_FALSE(arsenal->dropWeapon);
  EXPECT_EQ(arsenal->totalWeapons, 1);
}

TEST_F(Arsenal, DeathDropsTheWeaponInHandOnceAndEmptiesTheHand) {
  Start([&] { Own({kEagle, kKoch}); });
  Settle();
  Hold(kKoch);
  player->hitPoints = 1.0f;  // alive: nothing happens
  Run(0.5f);
  ASSERT_TRUE(Slot(kKoch)->haveWeapon);
  player->ApplyDamage(1000.0f, nullptr, false);
  Run(1.0f);
  EXPECT_TRUE(arsenal->deadDropped);
  EXPECT_FALSE(Slot(kKoch)->haveWeapon);
  EXPECT_FALSE(Slot(kKoch)->muzzleFlash->GetComponent<MeshRenderer>()->enabled());
  ExpectInHand(kEmpty);
  // The player stays dead for another second and there may still be only one pickup, so the drop
  // must not repeat frame by frame.
  Run(1.0f);
  EXPECT_EQ(Pickups(), 1);
  EXPECT_TRUE(Slot(kEagle)->haveWeapon);  // only the weapon in hand goes down
}

TEST_F(Arsenal, DeathDropsEvenTheBackup) {
  Start([&] { Own({kEagle, kCarbine}); });
  Settle();
  Hold(kEagle);
  // Death overrides the droppable flag that makes a requested drop of the pistol fail.
  player->ApplyDamage(1000.0f, nullptr, false);
  Run(1.0f);
  EXPECT_FALSE(Slot(kEagle)->haveWeapon);
  ExpectInHand(kEmpty);
}

TEST_F(Arsenal, DroppedWeaponIsNotTakenBackUntilThePlayerComesBackForIt) {
  GameObject* floor = world.Create("Floor");
  // The box is 1 m high and centred at -0.5, so its top lies at y 0, the height at which the feet
  // are placed later.
  floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
  floor->AddComponent<BoxCollider>()->SetSize({100.0f, 1.0f, 100.0f});
  Start([&] { Own({kEagle, kCarbine, kKoch}); });
  Walker* walker = playerObject->GetComponent<Walker>();
  walker->EnablePhysics();
  Settle();
  Hold(kCarbine);
  Switch(Key::X);
  Run(2.0f);
  EXPECT_FALSE(Slot(kCarbine)->haveWeapon);
  ExpectInHand(kKoch);
  // Away from it, then back onto it: now it is taken.
  const auto moveTo = [&](const glm::vec3& feet) {
    // The walker's physics is off while the position is set by hand and on again at the new place;
    // the 1.5 s then let a pickup and its switch finish.
    walker->DisablePhysics();
    playerObject->transform().SetPosition(feet);
    walker->EnablePhysics();
    Run(1.5f);
  };
  moveTo({0.0f, 0.0f, 10.0f});
  const WeaponPickup* lying = world.FindByType<WeaponPickup>();
  ASSERT_NE(lying, nullptr);
  // Zeroing y puts the feet on the floor under the pickup: a position of (2, 0.3, 5) would become
  // (2, 0, 5).
  moveTo(lying->transform().position() * glm::vec3(1.0f, 0.0f, 1.0f));
  EXPECT_TRUE(Slot(kCarbine)->haveWeapon);
  ExpectInHand(kCarbine);
}

// ---------------------------------------------------------------- grenades

TEST_F(Arsenal, SavedGrenadeStockIsAddedOnceAtStartAndNeverSpent) {
  // Must be stored before Start, as the stock is added during the start: 3 from the kit plus 4
  // saved make 7.
  store->SetInt(SavedKeys::PreviousGernades, 4);
  Start();
  const int kitGrenades = 3;
  EXPECT_EQ(Slot(kGrenade)->ammo, kitGrenades + 4);
  Run(3.0f);
  EXPECT_EQ(Slot(kGrenade)->ammo, kitGrenades + 4);
  EXPECT_EQ(store->GetInt(SavedKeys::PreviousGernades), 4);
}

TEST_F(Arsenal, OffhandThrowReturnsToTheWeaponInHand) {
  Start([&] { Own({kEagle, kCarbine}); });
  Settle();
  Hold(kCarbine);
  const int grenades = Slot(kGrenade)->ammo;
  // Held down, not tapped: the pin comes out while the key is down, and the release lets the
  // grenade go.
  input->PressKey(Key::G);
  Run(0.6f);
  EXPECT_EQ(arsenal->currentWeapon, kGrenade);
  EXPECT_TRUE(arsenal->pullGrenadeState);
  Switch(Key::Num1);  // the pin is out: nothing else comes into hand
  EXPECT_EQ(arsenal->currentWeapon, kGrenade);
  input->ReleaseKey(Key::G);
  Run(1.0f);
  EXPECT_EQ(Slot(kGrenade)->ammo, grenades - 1);
  ExpectInHand(kCarbine);
  EXPECT_FALSE(arsenal->pullGrenadeState);
  EXPECT_FALSE(arsenal->offhandThrowActive);
  Switch(Key::Num1);  // and switching works again
  ExpectInHand(kEagle);
}

TEST_F(Arsenal, GrenadeTypeIsShownForASecondThenTheWeaponReturns) {
  Start([&] { Own({kEagle, kCarbine}); });
  Settle();
  Hold(kCarbine);
  // Hold has already switched and may have made a sound, so the count is taken after it.
  const int soundsBefore = SwitchSounds();
  Tap(Key::T);
  Run(0.5f);
  EXPECT_EQ(arsenal->currentWeapon, kGrenade);
  EXPECT_TRUE(arsenal->displayingGrenade);
  Run(1.0f);
  ExpectInHand(kCarbine);
  EXPECT_EQ(SwitchSounds(), soundsBefore);  // shown silently
}

// ---------------------------------------------------------------- quiet start and pause

TEST_F(Arsenal, StartOfTheLevelTakesNoInputAndPlaysNoSwitchSound) {
  Start([&] { Own({kEagle, kCarbine, kKoch}); });
  // The rifle is carried, so only the early moment can be why the key has no effect. The same key
  // works after Settle.
  Tap(Key::Num4);
  Settle();
  EXPECT_EQ(arsenal->currentWeapon, kCarbine);
  EXPECT_EQ(SwitchSounds(), 0);
  Switch(Key::Num4);
  ExpectInHand(kKoch);
  EXPECT_EQ(SwitchSounds(), 1);
}

TEST_F(Arsenal, PauseBlocksSwitchesAndHoldsTheWeaponAudio) {
  Start([&] { Own({kEagle, kCarbine, kKoch}); });
  Settle();
  AudioSource* weaponAudio = arsenal->aSources.at(1).get();
  weaponAudio->clip = world.system<AudioSystem>()->bank().Get("reload");
  weaponAudio->Play();
  // Speed 0 is the pause. Frames still run, so the key is pressed and released as usual and the
  // switch has to be refused.
  GameSpeed::SlowTo(0.0f);
  Switch(Key::Num4);
  EXPECT_EQ(arsenal->currentWeapon, kCarbine);
  EXPECT_TRUE(arsenal->audioPaused);
  EXPECT_TRUE(weaponAudio->isPaused());
  GameSpeed::Restore();
  Frame();
  EXPECT_FALSE(arsenal->audioPaused);
  EXPECT_FALSE(weaponAudio->isPaused());
  Switch(Key::Num4);
  ExpectInHand(kKoch);
}

// ---------------------------------------------------------------- the kit's hooks

TEST_F(Arsenal, FillsTheKitHooksAndTheKitSwitcherStandsAside) {
  Start([&] { Own({kEagle, kCarbine}); });
  Settle();
  KitHooks& hooks = KitHooks::Of(world);
  EXPECT_EQ(hooks.selectWeapon.owner(), arsenal);
  // With the arsenal filling the hooks the kit's own switcher must give way, or two components
  // would each be choosing the weapon in hand.
  EXPECT_FALSE(playerObject->GetComponentInChildren<WeaponSwitcher>(true)->inCharge());
  EXPECT_EQ(hooks.currentWeapon(), kCarbine);
  EXPECT_EQ(hooks.totalWeapons(), 1);
  EXPECT_EQ(hooks.maxWeapons(), 10);

  // A weapon picked up is taken into hand and counted.
  GameObject* lying = world.Instantiate("PickupFNScar");
  lying->SetActive(true);
  ASSERT_TRUE(lying->GetComponent<WeaponPickup>()->PickUpWeapon(*playerObject));
  Run(1.0f);
  ExpectInHand(kScar);
  EXPECT_EQ(arsenal->totalWeapons, 2);

  // A scripted camera move resets the weapon poses in the next frame.
  CameraControl* camera = player->cameraControl.get();
  camera->animationAngles = {5.0f, 2.0f, 0.0f};
  player->CancelActions();
  // CancelActions raises the flag at once; one frame later it is cleared and the camera's angles,
  // set to other values above, are back at 0.
  EXPECT_TRUE(arsenal->cameraToggleState);
  Frame();
  EXPECT_FALSE(arsenal->cameraToggleState);
  EXPECT_EQ(camera->animationAngles, glm::vec3(0.0f));

  // The in-game menu's give-all entry.
  Slot(kScar)->ammo = 0;
  // The rifle was emptied just before, so the refill to its maximum shows.
  hooks.giveAllWeapons();
  EXPECT_EQ(Slot(kScar)->ammo, Slot(kScar)->maxAmmo);
  EXPECT_TRUE(Slot(kShotGun)->haveWeapon);
  EXPECT_EQ(arsenal->totalWeapons, 4);

  world.Destroy(playerObject);
  // A frame passes before the checks so that the destruction can finish. The hooks are reached
  // through the world and outlive the player, so they must no longer be tied to its arsenal.
  Frame();
  EXPECT_FALSE(hooks.selectWeapon.connected());
  EXPECT_FALSE(hooks.giveAllWeapons.connected());
  EXPECT_EQ(PlayerWeapons::Instance(), nullptr);
}

}  // namespace
