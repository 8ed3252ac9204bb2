#pragma once
// The player's coins and diamonds. The record keeps no balance of its own: every operation
// reads the saved-state store, changes the value and writes it back at once, so every holder
// of a wallet sees the same numbers and a balance survives scene loads and restarts.
#include <cstdint>

class PlayerWallet {
 public:
  void AddCoins(int32_t toAddAmount) const;
  void AddDiamonds(int32_t toAddAmount) const;
  void AddCash(int32_t toAddAmount) const;  // diamonds too: rewards and bundles pay through it
  int32_t GetCoins() const;
  int32_t GetDiamonds() const;
  // No affordability check here: callers test the balance first, and a balance may go negative.
  void BuyItemFromCoins(int32_t itemPrice) const;
  void BuyItemFromDiamonds(int32_t itemPrice) const;

  // What an edit of the record does: refresh the mirrors, then act on the two switches.
  void ApplyEditSwitches();
  // The developer commands behind the two switches.
  void AddDemoAmounts(int32_t coins, int32_t diamonds);
  void ResetBalances();

  bool addInWallet = false;     // switch: add the demo amounts to the stored balances
  bool refreshWallet = false;   // switch: reset both stored balances to 0
  int32_t demoCoins = 0;        // coins the add switch adds
  int32_t demodiamonds = 0;     // diamonds the add switch adds
  int32_t playerDiamonds = 0;   // mirror of the stored diamonds, taken before the last edit acted
  int32_t playerCoins = 0;      // mirror of the stored coins, taken before the last edit acted
  int32_t headShotReward = 30;  // reward points for a head shot
  int32_t heartShotPoints = 50; // reward points for a heart shot
  int32_t lungShotPoints = 20;  // reward points for a lung shot
};
