#include "progress/PlayerWallet.h"

#include "platform/engine/SavedState.h"
#include "progress/SavedKeys.h"
#include "types/Currency.h"

namespace {
// Balances follow 32-bit arithmetic: an overflow wraps instead of being undefined.
int32_t WrappingAdd(const int32_t a, const int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrappingNegate(const int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }

void AddToBalance(const Currency currency, const int32_t amount) {
  SavedState& store = SavedState::Get();
  const std::string key = SavedKeys::Balance(currency);
  store.SetInt(key, WrappingAdd(store.GetInt(key), amount));
}

int32_t Balance(const Currency currency) { return SavedState::Get().GetInt(SavedKeys::Balance(currency)); }
}  // namespace

void PlayerWallet::AddCoins(const int32_t toAddAmount) const { AddToBalance(Currency::Coins, toAddAmount); }

void PlayerWallet::AddDiamonds(const int32_t toAddAmount) const { AddToBalance(Currency::Diamonds, toAddAmount); }

void PlayerWallet::AddCash(const int32_t toAddAmount) const { AddToBalance(Currency::Diamonds, toAddAmount); }

int32_t PlayerWallet::GetCoins() const { return Balance(Currency::Coins); }

int32_t PlayerWallet::GetDiamonds() const { return Balance(Currency::Diamonds); }

void PlayerWallet::BuyItemFromCoins(const int32_t itemPrice) const {
  AddToBalance(Currency::Coins, WrappingNegate(itemPrice));
}

void PlayerWallet::BuyItemFromDiamonds(const int32_t itemPrice) const {
  AddToBalance(Currency::Diamonds, WrappingNegate(itemPrice));
}

void PlayerWallet::ApplyEditSwitches() {
  // The mirrors are taken first, so they show the balances from before this edit.
  playerDiamonds = GetDiamonds();
  playerCoins = GetCoins();
  if (addInWallet) {
    AddCash(demodiamonds);
    AddCoins(demoCoins);
    addInWallet = false;
  }
  if (refreshWallet) {
    SavedState& store = SavedState::Get();
    store.SetInt(SavedKeys::Balance(Currency::Coins), 0);
    store.SetInt(SavedKeys::Balance(Currency::Diamonds), 0);
    refreshWallet = false;
  }
}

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
