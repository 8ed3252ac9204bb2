/*
 * Pays out one calendar day: each flag that is set grants its reward to the wallet, the saved
 * counters, the weapons or the levels. The closing notification is then scheduled by name, so
 * OnCreated has to register that name first.
 */
#include "menus/DailyRewardCustom.h"

#include "menus/MenuWallet.h"
#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/PlayerWallet.h"
#include "progress/SavedKeys.h"

namespace {
void AddToStock(const char* key, int32_t amount) {
  SavedState& store = SavedState::Get();
  // Seeding comes before adding: a first grant of 3 stores 2 + 3 = 5, and the next one makes it 8.
  if (!store.HasKey(key)) store.SetInt(key, DailyRewardCustom::kFirstStock);
  store.AddInt(key, amount);
}
}  // namespace

void DailyRewardCustom::OnCreated() { RegisterOperation("GrandReward", [this] { onGrandReward.Raise(); }); }

void DailyRewardCustom::ExecuteReward() {
  Log::Info("Reward with ID [" + std::to_string(rewardedID) + "] executed");
  if (isGold && playerWallet) playerWallet->AddDiamonds(rewardedGold);
  if (isGrenade) AddToStock(SavedKeys::PreviousGernades, rewardedGrenades);
  if (isMedicKit) AddToStock(SavedKeys::PreviousMedics, rewardedMedicKits);
  if (isWeapon)
    for (const CustomGunsDetail* weapon : rewardedGuns) weapon->PurchaseGun();
  if (isLevel)
    for (const LevelDataFile* level : levels) level->UnlockLevel();
  Invoke("GrandReward", delay);
  RefreshMainMenuWallet();
}
