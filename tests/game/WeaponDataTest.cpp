// A carried weapon's numbers come from weapons.json and the upgrades bought in the menu: a
// designer's edit of the data and a bought upgrade change what the HUD shows and what a shot
// does in the desert's first mission, not only the menu.
#include <gtest/gtest.h>

#include <memory>

#include "content/NpcPrefabs.h"
#include "game/GameWorld.h"
#include "mission/PlayerWeapons.h"
#include "platform/audio/Audio.h"
#include "platform/input/InputSystem.h"
#include "platform/kit/Kit.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiText.h"
#include "progress/CustomGunsDetail.h"

namespace {

// A box in front of the player that keeps every hit it takes.
class Struck : public Component, public DamageReceiver {
 public:
  std::vector<DamageInfo> hits;
  void ReceiveDamage(const DamageInfo& hit) override { hits.push_back(hit); }
  float remainingHitPoints() const override { return 1e6f; }
  bool isNpcBodyPart() const override { return false; }
  int hitBodyType() const override { return 0; }
};

enum class Bought { Nothing, Damage, Clip };

struct DataCase {
  const char* name;
  int damage, clip;  // in the copy of weapons.json, for the Desert Eagle
  float fireRate;
  Bought bought;
  float shotDamage;  // what one shot then does
  int clipInHand;
  const char* hud;   // the ammunition text before the first shot
};

class WeaponData : public GameWorld, public testing::WithParamInterface<DataCase> {
 protected:
  WeaponData() {
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(AudioSystem::Silent());
    input = world.system<InputSystem>();
  }

  // The shipped data with the Desert Eagle's numbers changed, as a designer would edit them.
  void EditData(const DataCase& c) {
    nlohmann::json weapons = files.Get("weapons.json");
    for (nlohmann::json& w : weapons["weapons"])
      if (w["weaponName"] == "DesertEagle") {
        w["damage"] = c.damage;
        w["bulletsPerClip"] = c.clip;
        w["fireRate"] = c.fireRate;
      }
    files.Add("weapons.json", weapons.dump());
    progress = std::make_unique<ProgressCatalog>(files);
  }

  CustomGunsDetail& Pistol() const {
    for (CustomGunsDetail* w : progress->weapons())
      if (w->weaponName == WeaponName::DesertEagle) return *w;
    throw std::runtime_error("no Desert Eagle");
  }

  void Start() {
    RegisterKitPrefabs(world);
    NpcPrefabs::Register(world);
    Register();
    world.RegisterScene("MainMenue", [](World&, Scene&) {});
    StartLevel("desert-1");
    Run(PlayerWeapons::kInputSettleSeconds + 0.3f);
  }

  InputSystem* input = nullptr;
};

TEST_P(WeaponData, TheDataAndTheUpgradesReachTheHudAndTheShot) {
  const DataCase& c = GetParam();
  EditData(c);
  if (c.bought == Bought::Damage) Pistol().UpdateDamage();
  if (c.bought == Bought::Clip) Pistol().UpdateBulletsPerClip();
  Start();
  const WeaponController* weapon = PlayerWeapons::Instance()->CurrentWeaponBehaviorComponent.get();
  ASSERT_NE(weapon, nullptr);
  ASSERT_EQ(weapon->weaponRecord, &Pistol());
  EXPECT_EQ(weapon->bulletsPerClip, c.clipInHand);
  EXPECT_FLOAT_EQ(weapon->fireRate, c.fireRate);
  EXPECT_EQ(world.Find("Ammo")->GetComponent<UiText>()->text, c.hud) << "the HUD shows the clip the menu sold";

  // A box just in front of the eye takes the shot.
  const Transform& eye = weapon->aimCamera()->transform();
  GameObject* box = world.Create("Struck");
  box->layer = PhysicsLayers::kNpc;
  box->transform().SetPosition(eye.position() + eye.forward() * 3.0f);
  box->AddComponent<BoxCollider>()->SetSize({1.5f, 1.5f, 0.5f});
  auto* struck = box->AddComponent<Struck>();
  Run(0.1f);
  input->PressMouse(MouseButton::Left, {640, 360});
  Run(0.1f);
  input->ReleaseMouse(MouseButton::Left, {640, 360});
  Run(0.1f);
  ASSERT_EQ(struck->hits.size(), 1u);
  EXPECT_FLOAT_EQ(struck->hits[0].damage, c.shotDamage);
  // The next shot comes no sooner than the data's fire rate allows.
  EXPECT_FALSE(const_cast<WeaponController*>(weapon)->Fire()) << "within the fire rate of the last shot";
}

// An upgrade step of the shipped data: damage +10, clip +1.
const DataCase kDataCases[] = {
    {"as_shipped", 35, 7, 0.4f, Bought::Nothing, 35, 7, "7 / 28"},
    {"edited", 61, 9, 0.7f, Bought::Nothing, 61, 9, "9 / 28"},
    {"edited_and_damage_bought", 61, 9, 0.7f, Bought::Damage, 71, 9, "9 / 28"},
    {"clip_bought", 35, 7, 0.4f, Bought::Clip, 35, 8, "8 / 28"},
};
INSTANTIATE_TEST_SUITE_P(DesertEagle, WeaponData, testing::ValuesIn(kDataCases), [](const auto& i) { return std::string(i.param.name); });

}  // namespace
