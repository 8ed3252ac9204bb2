// The economy's designer data: the shipped files load, and a broken one names the file, the
// record and the field.
#include <gtest/gtest.h>

#include "menus/ShopCatalog.h"
#include "platform/engine/Engine.h"
#include "progress/ProgressCatalog.h"

namespace {
// Loads the shop catalog from the shipped records, once as they are and then with one piece of
// text damaged at a time. The catalog checks its data while it is being constructed and reports a
// fault by throwing a DataError, so Broken only has to build one and hand back what it caught. No
// world or saved state is needed, just the record files and the progress catalog that weapon and
// level names are looked up in.
class ShopCatalogTest : public testing::Test {
 protected:
  ShopCatalogTest() {
    files.LoadFolder(Paths::Data());
    progress = std::make_unique<ProgressCatalog>(files);
  }
  // The shipped file with one text replaced, loaded.
  DataError Broken(const char* file, const std::string& from, const std::string& to) {
    // The search runs over the dumped text, not the file as laid out on disk, so the patterns
    // below are written without spaces after colons.
    std::string text = files.Get(file).dump();
    const size_t at = text.find(from);
    // An ASSERT cannot be used in a function that returns a value, so a pattern that no longer
    // matches the data is reported this way.
    EXPECT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    // The damage goes into a copy, so the next case starts from sound records again.
    RecordFiles broken = files;
    broken.Add(file, text);
    try {
      ShopCatalog catalog(broken, *progress);
    } catch (const DataError& error) {
      return error;
    }
    ADD_FAILURE() << "no error for " << to;
    return DataError(file, "", "", "");
  }
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> progress;
};

TEST_F(ShopCatalogTest, TheShippedDataLoads) {
  const ShopCatalog catalog(files, *progress);
  EXPECT_EQ(catalog.goldBundles.size(), 5u);
  EXPECT_EQ(catalog.diamondBundles.size(), 5u);
  EXPECT_EQ(catalog.offers.size(), 8u);
  EXPECT_EQ(catalog.dailyRewards.size(), 7u);
  EXPECT_FALSE(catalog.itemPacks.empty());
  // The word "all" in the data is expanded to the full list of levels, so the size is compared
  // with the progress catalog and not with a fixed number.
  EXPECT_EQ(catalog.offers[2].levelsToUnlock.size(), progress->levels().size());
}

// The cases fix who gets the blame. A repeated id is reported under the id it repeats, a misspelt
// field under its misspelt name, and a missing day against the list as a whole, since no single
// record is at fault. The text removed for that day takes its comma along, so the file still
// parses and the catalog's own check is what fails.
TEST_F(ShopCatalogTest, ABrokenFileNamesTheFileTheRecordAndTheField) {
  const struct {
    const char* file;
    const char* from;
    const char* to;
    const char* record;
    const char* field;
  } cases[] = {
      {"shop.json", R"("rewardedGold":1000)", R"("rewardedGold":-1000)", "goldbundle1", "rewardedGold"},
      {"shop.json", R"("bundleType":"goldbundle2")", R"("bundleType":"goldbundle1")", "goldbundle1", "bundleType"},
      {"shop.json", R"("bundleType":"diamondbundle5")", R"("bundleType":"diamondbundle9")", "diamondbundle9", "bundleType"},
      {"shop.json", R"("purchasedMedics":3)", R"("purchasedMedic":3)", "Medics3", "purchasedMedic"},
      {"shop.json", R"("purchasedMedics":3)", R"("purchasedMedics":0)", "Medics3", "purchasedMedics"},
      {"shop.json", R"("requiredGold":200)", R"("requiredGold":"200")", "Medics3", "requiredGold"},
      {"offers.json", R"("offerId":"weapon4")", R"("offerId":"weapon3")", "weapon3", "offerId"},
      {"offers.json", R"(["KochMS590"])", R"(["Koch"])", "weapon4", "weaponsToUnlock"},
      {"offers.json", R"("levelsToUnlock":"all")", R"("levelsToUnlock":"every")", "UnlockAllLevels", "levelsToUnlock"},
      {"rewards.json", R"(["desert-2","desert-3"])", R"(["desert-2","desert-99"])", "day 6", "levels"},
      {"rewards.json", R"({"isGold":true,"rewardedGold":100,"rewardedID":1},)", "", "dailyRewards", "dailyRewards"},
  };
  for (const auto& c : cases) {
    const DataError error = Broken(c.file, c.from, c.to);
    EXPECT_EQ(error.file, c.file) << c.to;
    EXPECT_EQ(error.record, c.record) << c.to;
    EXPECT_EQ(error.field, c.field) << c.to;
  }
}
}  // namespace
