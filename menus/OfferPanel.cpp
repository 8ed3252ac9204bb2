/*
 * Claims an offer by granting whichever contents are flagged, saving the claim, leaving the
 * controller's rotation and closing after a delay. The saved flag is the gate on both sides:
 * enabling reads it to announce an offer already claimed, and claiming reads it to refuse a
 * repeat.
 */
#include "menus/OfferPanel.h"

#include "menus/MenuWallet.h"
#include "menus/OfferPanelsController_B.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SavedState.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/PlayerWallet.h"
#include "progress/SavedKeys.h"

// ExecuteOffer invokes this operation by name, so the two strings must match.
void OfferPanel::OnCreated() { RegisterOperation("CloseOffer", [this] { CloseOffer(); }); }

void OfferPanel::OnEnabled() {
  if (!IsOfferAvailable()) onAlreadyPurchase.Raise();
}

bool OfferPanel::IsOfferAvailable() const { return SavedState::Get().GetInt(SavedKeys::Offer(offerId)) == 0; }

void OfferPanel::SetHasAvailedOffer() const { SavedState::Get().SetInt(SavedKeys::Offer(offerId), 1); }

void OfferPanel::CloseOffer() { gameObject().SetActive(false); }

void OfferPanel::BuyRemoveAdd() const { SavedState::Get().SetInt(SavedKeys::RemoveAds, 1); }

// The level records' unlock markers are what the level lists read, so an opened level stays
// open after a restart.
void OfferPanel::UnlockLevels() const {
  for (const LevelDataFile* level : levelsToUnlock) level->UnlockLevel();
}

void OfferPanel::ExecuteOffer() {
  // A second tap while the claimed panel is still up ends here, because the first has already
  // saved the flag.
  if (!IsOfferAvailable()) return;
  if (isWeaponOffer)
    for (const CustomGunsDetail* weapon : weaponsToUnlock) weapon->PurchaseGun();
  if (isCoinOffer && playerWallet) playerWallet->AddCoins(coinsToAllocate);
  if (isDiamondOffer && playerWallet) playerWallet->AddCash(diamondsToAllocate);
  if (isLevelOffer) UnlockLevels();
  if (isRemoveAdd) BuyRemoveAdd();
  SetHasAvailedOffer();
  // The controller gathers unclaimed offers when it is enabled, so until then a claimed one must
  // be taken out here or the rotation could show it again.
  if (OfferPanelsController_B::instance()) OfferPanelsController_B::instance()->RemoveOffer(*this);
  RefreshMainMenuWallet();
  Invoke("CloseOffer", kCloseDelay);
  onSuccessfulPurchase.Raise();
}
