// A full stock or balance stays full: a pack bought or a calendar prize won on top of the
// largest value a stock holds stops there instead of wrapping round to a debt.
#include <climits>
#include <functional>

#include "EconomyWorld.h"
#include "menus/DailyRewardCustom.h"
#include "menus/ItemBundle.h"
#include "progress/SavedKeys.h"

namespace {
class StockLimitTest : public EconomyWorld {
 public:
  void BuyPack(bool grenades) {
    auto* pack = Add<ItemBundle>("Pack");
    pack->isGernade = grenades;
    pack->isMedicKit = !grenades;
    pack->purchasedGerandes = 3;
    pack->purchasedMedics = 3;
    pack->requiredGold = 200;
    pack->playerWallet = &progress->wallet();
    pack->BuyPack();
  }
  void WinDay(const std::function<void(DailyRewardContents&)>& prize) {
    auto* day = Add<DailyRewardCustom>("Day");
    prize(*day);
    day->playerWallet = &progress->wallet();
    day->ExecuteReward();
  }
};

TEST_F(StockLimitTest, AGrantOnTopOfAFullStockStopsAtTheTop) {
  const struct {
    const char* name;
    const char* key;  // starts one below the top
    std::function<void(StockLimitTest&)> grant;
  } cases[] = {
      {"a grenade pack", "PreviousGernades", [](StockLimitTest& t) { t.BuyPack(true); }},
      {"a medic pack", "PreviousMedics", [](StockLimitTest& t) { t.BuyPack(false); }},
      {"calendar grenades", "PreviousGernades",
       [](StockLimitTest& t) { t.WinDay([](DailyRewardContents& d) { d.isGrenade = true; d.rewardedGrenades = 5; }); }},
      {"calendar medics", "PreviousMedics",
       [](StockLimitTest& t) { t.WinDay([](DailyRewardContents& d) { d.isMedicKit = true; d.rewardedMedicKits = INT_MAX; }); }},
      {"calendar diamonds", "Diamonds",
       [](StockLimitTest& t) { t.WinDay([](DailyRewardContents& d) { d.isGold = true; d.rewardedGold = 400; }); }},
  };
  for (const auto& c : cases) {
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    store->SetInt("Coins", 1000);
    store->SetInt(c.key, INT_MAX - 1);
    c.grant(*this);
    EXPECT_EQ(Int(c.key), INT_MAX) << c.name;
  }
}
}  // namespace
