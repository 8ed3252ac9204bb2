/*
 * Keeps coins and diamonds in the saved-state store. Rewards and purchases both go through
 * AddToBalance, a purchase as a negative amount, and reads go through Balance. Only the reset in
 * ApplyEditSwitches writes a balance outright. AddDemoAmounts and ResetBalances work by setting a
 * switch and then calling ApplyEditSwitches.
 */
#include "progress/PlayerWallet.h"

#include "platform/engine/SavedState.h"
#include "progress/SavedKeys.h"
#include "types/Currency.h"

namespace {
// The store adds inside its own write, so a balance never goes back to a figure read earlier.
void AddToBalance(const Currency currency, const int64_t amount) { SavedState::Get().AddInt(SavedKeys::Balance(currency), amount); }

int32_t Balance(const Currency currency) { return SavedState::Get().GetInt(SavedKeys::Balance(currency)); }
}  // namespace

void PlayerWallet::AddCoins(const int32_t toAddAmount) const { AddToBalance(Currency::Coins, toAddAmount); }

void PlayerWallet::AddDiamonds(const int32_t toAddAmount) const { AddToBalance(Currency::Diamonds, toAddAmount); }

void PlayerWallet::AddCash(const int32_t toAddAmount) const { AddToBalance(Currency::Diamonds, toAddAmount); }

int32_t PlayerWallet::GetCoins() const { return Balance(Currency::Coins); }

int32_t PlayerWallet::GetDiamonds() const { return Balance(Currency::Diamonds); }

void PlayerWallet::BuyItemFromCoins(const int32_t itemPrice) const {
  // Widened before the minus sign, because negating the smallest int32 would overflow.
  AddToBalance(Currency::Coins, -static_cast<int64_t>(itemPrice));
}

void PlayerWallet::BuyItemFromDiamonds(const int32_t itemPrice) const {
  AddToBalance(Currency::Diamonds, -static_cast<int64_t>(itemPrice));
}

void PlayerWallet::ApplyEditSwitches() {
  // The mirrors are taken first, so they show the balances from before this edit.
  playerDiamonds = GetDiamonds();
  playerCoins = GetCoins();
  if (addInWallet) {
    AddCash(demodiamonds);
    AddCoins(demoCoins);
    // Cleared once done, so the next edit does not add the amounts again.
    addInWallet = false;
  }
  // Runs after the add, so with both switches set the balances end at 0.
  if (refreshWallet) {
    SavedState& store = SavedState::Get();
    store.SetInt(SavedKeys::Balance(Currency::Coins), 0);
    store.SetInt(SavedKeys::Balance(Currency::Diamonds), 0);
    refreshWallet = false;
  }
}

// The amounts stay in the demo fields afterwards and replace what was there.
void PlayerWallet::AddDemoAmounts(const int32_t coins, const int32_t diamonds) {
  demoCoins = coins;
  demodiamonds = diamonds;
  addInWallet = true;
  ApplyEditSwitches();
}

void PlayerWallet::ResetBalances() {
  refreshWallet = true;
  ApplyEditSwitches();
}
