// Grenades and medical kits bought in the shop reach the next mission: the real level loads
// and its arsenal and medical-kit button start with the bought stock on top of their own.
#include "GameWorld.h"
#include "menus/ItemBundle.h"
#include "menus/ShopCatalog.h"
#include "mission/MedicationController.h"
#include "mission/PlayerWeapons.h"
#include "platform/kit/KitPrefabs.h"
#include "platform/kit/WeaponController.h"
#include "progress/SavedKeys.h"

namespace {
// Plays the same level before and after a purchase and compares the starting stock. The first load
// gives the baseline, the packs are bought through the shop's own component, and the second load
// must show the baseline plus three of each. Comparing differences keeps the test free of the
// level's own amounts.
class ShopStock : public GameWorld {
 protected:
  int MissionMedics() {
    const auto* medics = world.FindByType<MedicationController>();
    // -1 means that no controller was found, which the baseline checks can tell from an empty
    // stock of 0.
    return medics ? medics->currentMedics : -1;
  }
  int MissionGrenades() {
    const PlayerWeapons* arsenal = PlayerWeapons::Instance();
    const WeaponController* grenade = arsenal ? arsenal->GrenadeWeaponBehaviorComponent.get() : nullptr;
    return grenade ? grenade->ammo : -1;
  }
};

TEST_F(ShopStock, BoughtPacksReachTheNextMissionsStartingStock) {
  RegisterKitPrefabs(world);
  Register();
  StartLevel("desert-1");
  Run(1.0f);
  const int baseMedics = MissionMedics();
  const int baseGrenades = MissionGrenades();
  ASSERT_GE(baseMedics, 0);
  ASSERT_GE(baseGrenades, 0);

  const ShopCatalog shop(files, *progress);
  // Just enough for both packs: the balance must end at 0.
  store->SetInt("Coins", 500);
  for (const char* id : {"Medics3", "Gernades3"}) {
    GameObject* object = world.Create(id);
    auto* pack = object->AddComponent<ItemBundle>();
    for (const ItemPackContents& contents : shop.itemPacks)
      if (contents.id == id) static_cast<ItemPackContents&>(*pack) = contents;
    // Only the ItemPackContents part of the component is overwritten, so the pack sells what the
    // catalogue lists under this id.
    pack->playerWallet = &progress->wallet();
    pack->BuyPack();
  }
  EXPECT_EQ(store->GetInt("Coins"), 0);
  EXPECT_EQ(store->GetInt(SavedKeys::PreviousMedics), 3);
  EXPECT_EQ(store->GetInt(SavedKeys::PreviousGernades), 3);

  StartLevel("desert-1");
  Run(1.0f);
  EXPECT_EQ(MissionMedics(), baseMedics + 3);
  EXPECT_EQ(MissionGrenades(), baseGrenades + 3);
}
}  // namespace
