// The weapon screen as a player uses it: which weapon it shows first, buying for diamonds,
// the statistic rows, upgrades bought with coins and felt in the mission, and equipping for
// the campaign and for the team match.
#include <gtest/gtest.h>

#include <string>

#include "menus/GunComponent3D_bl.h"
#include "menus/GunComponentUI.h"
#include "menus/GunUpdateComponentUI.h"
#include "menus/GunsSelectionController.h"
#include "mission/PlayerWeapons.h"
#include "platform/anim/BoneRig.h"
#include "platform/kit/WeaponController.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiFinder.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"
#include "progress/PlayerWallet.h"
#include "progress/SavedKeys.h"
#include "MenuWorld.h"

namespace {

// Plays the weapon screen headless and holds three things against each other: what the screen
// shows, the weapon records and wallet in progress, and the saved store. A typical test first puts
// coins, diamonds or record state in place, reaches the screen through OpenWeapons, then plays
// taps and compares. Play gives back an empty string on success, so comparing it with "" prints
// the failing step. Objects are found by scene name and weapons by record address, which is how a
// test proves that menu and mission share one record. Some tests stay in the menu, others go on
// through the loading screen into the mission.
class MenuWeapons : public MenuWorld {
 protected:
  // Dereferences the lookup unchecked, so the name has to be one the catalogue holds. It hands out
  // the catalogue's own record: a change made here is what the screen sees, and its address can be
  // compared with selectedGun.
  CustomGunsDetail& Gun(WeaponName name) { return *progress->FindWeapon(name); }
  // Looked up on each call instead of being kept, because loading the menu again builds another
  // screen.
  GunsSelectionController* Screen() const { return world.FindByType<GunsSelectionController>(); }
  // Through the menu to the weapons of the first desert level.
  void OpenWeapons() {
    // A failed ASSERT in here or in OpenMenu ends only that helper; the calling test carries on
    // with its next line.
    OpenMenu();
    // The closing expect makes arrival part of the helper, so a test never starts tapping on the
    // level list.
    ASSERT_EQ(Play("tap Play\ntap Campaign\ntap Desert\ntap Level-1\nexpect Clip size"), "");
  }
  // A missing object and a hidden one both give false, and an inactive parent hides its children
  // too. A negative check therefore proves something only when the name matches the scene exactly.
  bool Showing(const char* name) const {
    const GameObject* o = world.Find(name);
    return o && o->activeInHierarchy();
  }
};

// Nothing is saved beforehand, so the selection, the equipped flag, the screen's current gun and
// the name on screen all have to agree on the default by themselves.
TEST_F(MenuWeapons, AFirstStartEquipsAndShowsTheFirstFreeWeapon) {
  OpenWeapons();
  EXPECT_EQ(progress->selection().selectedGun, &Gun(WeaponName::DesertEagle));
  EXPECT_TRUE(Gun(WeaponName::DesertEagle).isEquipped());
  EXPECT_EQ(Screen()->currentnGun(), &Gun(WeaponName::DesertEagle));
  EXPECT_TRUE(UiFinder::TextShown(world, "DesertEagle"));
}

// Both flags are set before the menu loads, since the screen picks its weapon as it opens. Neither
// weapon is bought here: the choice follows the flag and the list order.
TEST_F(MenuWeapons, OfTwoEquippedWeaponsTheLaterInTheListIsShown) {
  Gun(WeaponName::Carbine).SetEquipped(true);
  Gun(WeaponName::FNScar).SetEquipped(true);
  OpenWeapons();
  EXPECT_EQ(progress->selection().selectedGun, &Gun(WeaponName::FNScar));
  EXPECT_EQ(Screen()->currentnGun(), &Gun(WeaponName::FNScar));
}

TEST_F(MenuWeapons, BuyingWithExactlyThePriceSucceedsAndOneDiamondLessShowsTheNoticeForASecond) {
  progress->wallet().AddDiamonds(299);  // the carbine costs 300
  OpenWeapons();
  ASSERT_EQ(Play("tap Carbine\ntap Buy\nexpect Not enough diamonds"), "");
  EXPECT_FALSE(Gun(WeaponName::Carbine).HasGun());
  EXPECT_EQ(progress->wallet().GetDiamonds(), 299);
  // The refusal has to leave no trace in the store either; a key written with 0 would already fail
  // here.
  EXPECT_FALSE(store->HasKey(SavedKeys::WeaponPurchase(WeaponName::Carbine)));
  // The notice stands for a second, and 1.1 s takes the clock just past its end.
  Run(1.1);
  EXPECT_FALSE(UiFinder::TextShown(world, "Not enough diamonds"));

  // 299 + 1 makes exactly 300, which separates "at least the price" from "more than the price".
  // The wallet is changed while the carbine is still on show, so Buy has to read the balance at
  // the tap.
  progress->wallet().AddDiamonds(1);
  ASSERT_EQ(Play("tap Buy\nexpect Equip"), "");
  EXPECT_TRUE(Gun(WeaponName::Carbine).HasGun());
  EXPECT_EQ(progress->wallet().GetDiamonds(), 0);
  EXPECT_TRUE(UiFinder::TextShown(world, "0"));
  // Buy gives way to Equip on the spot, without the screen being opened again.
  EXPECT_FALSE(Showing("BuyButton"));
}

// Checks both states on one visit: the owned starting weapon first, then the unowned shotgun,
// whose video button must come without the carbine's.
TEST_F(MenuWeapons, AnOwnedWeaponShowsEquipAndNoVideosAnUnownedOneBuyAndOnlyItsOwnVideo) {
  OpenWeapons();
  EXPECT_TRUE(Showing("EquipButton"));
  EXPECT_FALSE(Showing("BuyButton"));
  for (const char* video : {"Carbine watchVideo", "ShotGun watchVideo", "FNScar watchVideo", "KochMS590 watchVideo"})
    EXPECT_FALSE(Showing(video)) << video;
  ASSERT_EQ(Play("tap ShotGun\nexpect 450"), "");
  EXPECT_TRUE(Showing("BuyButton"));
  EXPECT_FALSE(Showing("EquipButton"));
  EXPECT_TRUE(Showing("ShotGun watchVideo"));
  EXPECT_FALSE(Showing("Carbine watchVideo"));
}

TEST_F(MenuWeapons, TheArrowsStepThroughTheModelsAndStopAtTheEnds) {
  OpenWeapons();
  GunsSelectionController* screen = Screen();
  // The index counts from 1, so a step back from the first weapon stays at 1 and does not wrap to
  // the last.
  screen->ChangeWeapon(false);
  EXPECT_EQ(screen->currentweapon(), 1);
  ASSERT_EQ(Play("tap Next\ntap Next\nexpect ShotGun"), "");
  EXPECT_EQ(screen->currentweapon(), 3);
  EXPECT_TRUE(Showing("ShotGun"));
  EXPECT_FALSE(Showing("DesertEagle"));
  // Eight steps from 3 would reach 11 without a stop; the index has to hold at 5.
  for (int i = 0; i < 8; ++i) screen->ChangeWeapon(true);
  EXPECT_EQ(screen->currentweapon(), 5);
}

// A button that reaches past the window's edge is half a button: its label is cut and the
// part a thumb aims at may not be there. The free video sat under "Buy" and ran off the foot
// once the top banner's strip (about 100 canvas units in a window) pushed the screen down.
TEST_F(MenuWeapons, EveryButtonOfTheScreenLiesWholeInsideTheWindowForEveryWeapon) {
  for (const float strip : {0.0f, 100.0f, 160.0f}) {
    SCOPED_TRACE(strip);
    OpenWeapons();
    // Set after OpenWeapons because every pass loads the menu anew, and with it a new canvas.
    world.Find("MenuCanvas")->GetComponent<Canvas>()->safeArea.top = strip;
    Run(1.0);  // laid out again, and the screen has slid all the way in
    GunsSelectionController* screen = Screen();
    const GameObject* panel = world.Find("WeaponSelectionScreen");
    ASSERT_NE(panel, nullptr);
    const glm::vec2 window(panel->GetComponent<UiBox>()->canvas()->screenSize());
    // The first pass takes the weapon the screen opens with and the other four tap Next, which
    // covers all five without running into the end of the list.
    for (int shown = 0; shown < 5; ++shown) {
      if (shown > 0) {
        ASSERT_EQ(Play("tap Next\nwait 0.2"), "");
      }
      for (UiButton* button : panel->GetComponentsInChildren<UiButton>()) {
        // Buttons that are hidden for this weapon, such as another weapon's video, are left out of
        // the measurement.
        if (!button->gameObject().activeInHierarchy()) continue;
        const UiRect r = button->gameObject().GetComponent<UiBox>()->screenRect();
        // Touching the edge counts as inside; one unit beyond it does not.
        EXPECT_TRUE(r.min.x >= 0 && r.min.y >= 0 && r.max.x <= window.x && r.max.y <= window.y)
            << button->gameObject().name << " with weapon " << screen->currentweapon() << " at " << r.min.x << "," << r.min.y
            << " to " << r.max.x << "," << r.max.y << " in " << window.x << "x" << window.y;
      }
    }
  }
}

TEST_F(MenuWeapons, TheStatisticRowsShowTheRecord) {
  // A record made for the rows alone, on a row with no scene around it.
  CustomGunsDetail g;
  g.weaponName = WeaponName::KochMS590;
  g.damage = 50, g.maxdamage = 100, g.upatatedDamageAmount = 25;
  // Zoom improves downwards, so its bar is maxFOV over FOV: 6 / 12 = 0.5, and with the step (6 +
  // 1.5) / 12 = 0.625. Damage runs the usual way: 50 / 100 = 0.5, then 75 / 100 = 0.75.
  g.FOV = 12, g.maxFOV = 6, g.updatedFovAmount = 1.5f;
  // A maximum of 0 would give NaN and infinity as bar scales; the row has to turn them into 0 and
  // 1.
  g.bulletsPerClip = 0, g.maxBulletsPerClip = 0, g.updateBulletsPerClipAmount = 1;
  g.ammo = 10, g.maxAmmo = 20;
  // Already at its maximum: the next step would come to 0.35 / 0.3, about 1.17, and the bar has to
  // stop at 1.
  g.stability = 0.3f, g.maxStabilityAmount = 0.3f, g.udpatedStablityAmount = 0.05f;
  // The expected bar scales, the two texts, and whether the step is painted in the available or
  // the unavailable colour.
  struct Case {
    UpdateComponentType type;
    float current, next;
    const char* value;
    const char* step;
    bool available;
  };
  const Case cases[] = {
      {UpdateComponentType::Damage, 0.5f, 0.75f, "50/100", "+25", true},
      {UpdateComponentType::Zoom, 0.5f, 0.625f, "6/12", "+1.5", true},
      {UpdateComponentType::BulletsPerClip, 0.0f, 1.0f, "0/0", "+1", false},  // 0/0 and 1/0
      {UpdateComponentType::Stability, 1.0f, 1.0f, "0.3/0.3", "+0.05", false},
  };
  GameObject* holder = world.Create("Rows");
  for (const Case& c : cases) {
    GameObject* o = world.Create("Row", &holder->transform());
    // The references a scene would have filled are wired by hand, and UpdateValuesOnUI is called
    // directly, so no frame has to run.
    auto* row = o->AddComponent<GunUpdateComponentUI>();
    row->gunComponenType = c.type;
    row->currentCapacitybar = world.Create("Current", &o->transform())->AddComponent<UiBox>();
    row->currentMaxCapacityBar = world.Create("Next", &o->transform())->AddComponent<UiBox>();
    row->currentValue = world.Create("Value", &o->transform())->AddComponent<UiText>();
    row->availableUpdate = world.Create("Step", &o->transform())->AddComponent<UiText>();
    row->UpdateValuesOnUI(&g);
    const std::string name(NameOf(c.type));
    // A bar's fill is the x scale of its box, not its width.
    EXPECT_FLOAT_EQ(row->currentCapacitybar->transform().localScale().x, c.current) << name;
    EXPECT_FLOAT_EQ(row->currentMaxCapacityBar->transform().localScale().x, c.next) << name;
    EXPECT_EQ(row->currentValue->text, c.value) << name;
    EXPECT_EQ(row->availableUpdate->text, c.step) << name;
    EXPECT_EQ(row->availableUpdate->color, c.available ? row->updateAvailableColor : row->updateUnavailableColor) << name;
  }
  // Ammunition keeps what the scene wrote and only takes the colour.
  auto* ammo = world.Create("AmmoRow", &holder->transform())->AddComponent<GunUpdateComponentUI>();
  // No bars are wired to this row, so the Ammo case has to get by without them.
  ammo->gunComponenType = UpdateComponentType::Ammo;
  ammo->currentValue = world.Create("Value", &ammo->transform())->AddComponent<UiText>();
  ammo->availableUpdate = world.Create("Step", &ammo->transform())->AddComponent<UiText>();
  ammo->currentValue->text = "scene";
  ammo->UpdateValuesOnUI(&g);
  EXPECT_EQ(ammo->currentValue->text, "scene");
  EXPECT_EQ(ammo->availableUpdate->color, ammo->updateAvailableColor);
}

// There is no wait step after the tap: the four rows have to carry the new weapon's values by the
// time the tap has been played.
TEST_F(MenuWeapons, SwitchingWeaponsRefreshesEveryRowAtOnce) {
  OpenWeapons();
  ASSERT_EQ(Play("tap KochMS590"), "");
  EXPECT_TRUE(UiFinder::TextShown(world, "300/600"));
  EXPECT_TRUE(UiFinder::TextShown(world, "6/12"));
  EXPECT_TRUE(UiFinder::TextShown(world, "5/8"));
  EXPECT_TRUE(UiFinder::TextShown(world, "0.3/0.15"));
}

TEST_F(MenuWeapons, AnUpgradeCostsItsCoinsAndIsRefusedWhenShortNotOwnedOrFull) {
  progress->wallet().AddCoins(149);  // a damage step of the Desert Eagle costs 150
  OpenWeapons();
  ASSERT_EQ(Play("tap UpgradeDamage\nexpect Not enough coins"), "");
  EXPECT_EQ(Gun(WeaponName::DesertEagle).Getdamage(), 35);
  EXPECT_EQ(progress->wallet().GetCoins(), 149);

  // 149 + 1000 - 150 leaves the 999 checked below. The wait at the head of the next script lets
  // the first notice run out.
  progress->wallet().AddCoins(1000);
  ASSERT_EQ(Play("wait 1.1\ntap UpgradeDamage\nexpect 45/75"), "");
  EXPECT_EQ(progress->wallet().GetCoins(), 999);
  EXPECT_TRUE(UiFinder::TextShown(world, "999"));
  // Steps of 10 take the damage from 45 to its maximum of 75. At 150 each they leave 549 coins, so
  // the refusal that follows cannot come from a short wallet.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Screen()->BuyUpgrade(UpdateComponentType::Damage));
  EXPECT_EQ(Gun(WeaponName::DesertEagle).Getdamage(), 75);
  const int32_t coins = progress->wallet().GetCoins();
  EXPECT_FALSE(Screen()->BuyUpgrade(UpdateComponentType::Damage));
  EXPECT_TRUE(UiFinder::TextShown(world, "Fully upgraded"));
  EXPECT_TRUE(UiFinder::TextShown(world, "Max"));
  EXPECT_EQ(progress->wallet().GetCoins(), coins);

  ASSERT_EQ(Play("wait 1.1\ntap Carbine\ntap UpgradeDamage\nexpect Buy this weapon first"), "");
  EXPECT_EQ(Gun(WeaponName::Carbine).Getdamage(), 45);
}

TEST_F(MenuWeapons, ADamageUpgradeBoughtInTheMenuHitsHarderInTheMission) {
  progress->wallet().AddCoins(150);
  OpenWeapons();
  // Escape is pressed while the loading screen is up and must not stop the mission from loading.
  ASSERT_EQ(Play("tap UpgradeDamage\nexpect 45/75\ntap Equip\nexpect Loading\nkey Escape\nwait 4.5"), "");
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Desert", "Campaign"}));
  Run(1.0);
  PlayerWeapons* arsenal = PlayerWeapons::Instance();
  ASSERT_NE(arsenal, nullptr);
  const WeaponController* inHand = arsenal->CurrentWeaponBehaviorComponent.get();
  ASSERT_NE(inHand, nullptr);
  // The weapon in hand points at the very record the menu upgraded, which is how the purchase
  // reaches the mission.
  EXPECT_EQ(inHand->weaponRecord, &Gun(WeaponName::DesertEagle));
  // The kit tunes the pistol at 35 a hit; the record's 35 became 45.
  EXPECT_FLOAT_EQ(inHand->damage, 35.0f * 45.0f / 35.0f);
}

TEST_F(MenuWeapons, TheLoadingScreenNamesThePlaceAndLevelOnTheirWay) {
  OpenWeapons();
  ASSERT_EQ(Play("tap Equip\nexpect Loading\nexpect Desert, Level-1"), "");
}

TEST_F(MenuWeapons, AnEquippedWeaponIsTheOneInHandAndAWeaponWithoutUpgradesKeepsItsTuning) {
  // Bought on the record directly, with no diamonds spent, and before the menu opens so that the
  // screen offers Equip.
  Gun(WeaponName::FNScar).PurchaseGun();
  Gun(WeaponName::FNScar).UpdateBulletsPerClip();  // 10 -> 15 rounds: a clip half as large again
  OpenWeapons();
  ASSERT_EQ(Play("tap FNScar\ntap Equip\nwait 5.5"), "");
  const PlayerWeapons* arsenal = PlayerWeapons::Instance();
  ASSERT_NE(arsenal, nullptr);
  const WeaponController* inHand = arsenal->CurrentWeaponBehaviorComponent.get();
  ASSERT_NE(inHand, nullptr);
  EXPECT_EQ(inHand->weaponRecord, &Gun(WeaponName::FNScar));
  // Equipping one weapon takes the flag from the one before it.
  EXPECT_FALSE(Gun(WeaponName::DesertEagle).isEquipped());
  EXPECT_EQ(inHand->bulletsPerClip, 15);  // the clip the menu shows
  EXPECT_FLOAT_EQ(inHand->damage, 120.0f);  // no damage bought: the data's own
}

TEST_F(MenuWeapons, EquippingForTheTeamMatchOpensTheSnowScreenWithItsMatchmaking) {
  OpenMenu();
  // The team match has no level to pick first: Equip leads on to the snow level screen with
  // matchmaking running, not to the loading screen.
  ASSERT_EQ(Play("tap Play\ntap Team Match\ntap Equip\nexpect FINDING PLAYERS"), "");
  EXPECT_EQ(Shown(), MenueScreenType::LevelSelectionScreenSnow);
  EXPECT_FALSE(Showing("LoadingScreen"));
  // Two steps back reach the choice of modes again. The campaign then opens the same snow screen,
  // which must not keep the matchmaking of the earlier visit.
  ASSERT_EQ(Play("key Escape\nwait 0.3\nkey Escape\nwait 0.3\ntap Campaign\ntap Snow\nexpect Level-1"), "");
  EXPECT_FALSE(UiFinder::TextShown(world, "FINDING PLAYERS"));
}

}  // namespace

namespace {

TEST_F(MenuWeapons, EquippingForASniperLevelOnlySavesTheChoice) {
  OpenWeapons();
  // Set after OpenWeapons, because tapping Level-1 on the way there makes its own selection and
  // would overwrite this one.
  progress->selection().selectedLevel = progress->FindLevel("sniper-1");
  Gun(WeaponName::KochMS590).PurchaseGun();
  // Five seconds is longer than a campaign start needs in the tests above, so a load begun by
  // mistake would show up in LoadedScenes.
  ASSERT_EQ(Play("tap KochMS590\ntap Equip\nwait 5"), "");
  EXPECT_TRUE(Gun(WeaponName::KochMS590).isEquipped());
  EXPECT_FALSE(Gun(WeaponName::DesertEagle).isEquipped());
  EXPECT_EQ(progress->selection().selectedGun, &Gun(WeaponName::KochMS590));
  EXPECT_FALSE(Showing("LoadingScreen"));
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"MainMenue"});
}

TEST_F(MenuWeapons, TheUnlockAllButtonGoesOnlyWhenTheScreenIsShownAgainAfterTheOffer) {
  OpenWeapons();
  ASSERT_TRUE(Showing("UnlockAllWeapons"));
  // Calls the screen's handler directly in place of buying the offer. The button stays for now and
  // goes when Escape and Level-1 bring the screen up again.
  Screen()->UnlockallBought();
  EXPECT_TRUE(Showing("UnlockAllWeapons"));
  ASSERT_EQ(Play("key Escape\nwait 0.3\ntap Level-1\nexpect Clip size"), "");
  EXPECT_FALSE(Showing("UnlockAllWeapons"));
}

}  // namespace

namespace {

// Every weapon on the stand stays whole inside the weapon camera's frame all the way round
// its turn: the corners of its box, seen through the camera into the box the screen gives it.
TEST_F(MenuWeapons, EveryWeaponOnTheStandFitsItsFrameAllTheWayRound) {
  OpenWeapons();
  Run(0.2);
  const GameObject* eye = world.Find("WeaponCamera");
  ASSERT_NE(eye, nullptr);
  const Camera* camera = eye->GetComponent<Camera>();
  const glm::ivec2 screen{1280, 720};
  const float aspect = camera->Aspect(screen);
  const UiRect view = world.Find("ModelView")->GetComponent<UiBox>()->canvasRect();
  EXPECT_NEAR(aspect, view.size().x / view.size().y, 0.05f) << "the camera draws into the model view";
  Transform* turntable = BoneRig::FindDescendant(world.Find("WeaponStand")->transform(), "Turntable");
  ASSERT_NE(turntable, nullptr);
  for (const char* name : {"DesertEagle", "Carbine", "ShotGun", "FNScar", "KochMS590"}) {
    SCOPED_TRACE(name);
    // Only the chosen model is shown, but the search walks the transforms and finds the hidden
    // ones too, so no weapon has to be selected.
    const Transform* model = BoneRig::FindDescendant(*turntable, name);
    ASSERT_NE(model, nullptr);
    const Transform* meshAt = model->Find("Model");
    const Mesh& mesh = *meshAt->gameObject().GetComponent<MeshRenderer>()->mesh;
    float widest = 0.0f;
    for (float degrees = 0.0f; degrees < 360.0f; degrees += 15.0f) {
      // No frame runs inside this loop, so nothing else can turn the stand between setting the
      // angle and measuring.
      turntable->SetLocalEulerAngles({0.0f, degrees, 0.0f});
      // Rebuilt for every angle, since the mesh's world matrix includes the turn of the stand
      // above it.
      const glm::mat4 toClip = camera->projectionMatrix(aspect) * camera->viewMatrix() * meshAt->localToWorld();
      for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the corner number picks the maximum on one axis: corner 5, binary 101, is
        // maximum x, minimum y, maximum z.
        const glm::vec3 p{corner & 1 ? mesh.boundsMax().x : mesh.boundsMin().x, corner & 2 ? mesh.boundsMax().y : mesh.boundsMin().y,
                          corner & 4 ? mesh.boundsMax().z : mesh.boundsMin().z};
        const glm::vec4 clip = toClip * glm::vec4(p, 1.0f);
        // The corner has to be in front of the camera; dividing by a w of zero or less would give
        // a meaningless position that might still pass the limits.
        ASSERT_GT(clip.w, 0.0f);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        EXPECT_LT(std::fabs(ndc.x), 0.95f) << degrees;
        EXPECT_LT(std::fabs(ndc.y), 0.95f) << degrees;
        // Keeps the farthest sideways reach over the whole turn, so that a weapon that fits merely
        // by being tiny fails below. The frame's edge is at 1.
        widest = std::max(widest, std::fabs(ndc.x));
      }
    }
    EXPECT_GT(widest, 0.25f) << "shown big enough to see";
  }
}

}  // namespace
