/*
 * Checks the tab-separated tables written for levels, weapons and the wallet. The fixture loads
 * the shipped data into a catalog, a test then makes some progress through the records or the
 * wallet, and only afterwards writes the report, whose text is compared directly or split into
 * cells. The report reads the current store while writing, so the progress has to come first.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "StoreFixture.h"
#include "platform/engine/Paths.h"
#include "platform/engine/Records.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "progress/ProgressReport.h"

namespace {
// Splits text into rows and tab-separated cells. An empty cell at the very end of a line is
// dropped, because getline finds nothing left to read after the last tab, so such a row comes out
// one cell short.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> cells;
    std::istringstream fields(line);
    for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
    rows.push_back(cells);
  }
  return rows;
}

class ProgressReportTest : public StoreFixture {
 protected:
  ProgressReportTest() {
    // Both files must be in place before the catalog is built, which is why it is created in the
    // constructor body and held by pointer.
    for (const char* name : {ProgressCatalog::WeaponsFile, ProgressCatalog::LevelsFile}) {
      std::ifstream in(Paths::Data() + "/" + name);
      std::stringstream text;
      text << in.rdbuf();
      files.Add(name, text.str());
    }
    catalog = std::make_unique<ProgressCatalog>(files);
  }
  RecordFiles files;                          // the shipped data
  std::unique_ptr<ProgressCatalog> catalog;   // read from it
};

TEST_F(ProgressReportTest, LevelsTableShowsKeysAndProgress) {
  catalog->FindLevel("desert-1")->SetLevelHasPlayed();
  std::ostringstream out;
  ProgressReport::WriteLevels(out, *catalog);
  const auto rows = Rows(out.str());
  // One heading line plus one row per level. The assertion stops the test before the fixed indexes
  // below could run past the end.
  ASSERT_EQ(rows.size(), catalog->levels().size() + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"id", "environment", "mode", "preset", "levelNo", "UID",
                                               "completionKey", "free", "unlocked", "won"}));
  // The completion key begins with SniperMode although the mode is Campaign, since mode 0 plus
  // level 1 gives the mode numbered 1.
  EXPECT_EQ(rows[1], (std::vector<std::string>{"desert-1", "Desert", "Campaign", "CampaignDesert", "1", "CM",
                                               "SniperModeCMHasPlayed", "yes", "yes", "yes"}));
  // Rows are expected in the catalog's order, so desert-2 must stay directly after desert-1 in the
  // data.
  EXPECT_EQ(rows[2][0], "desert-2");
  EXPECT_EQ(rows[2][7], "no");   // not free in the record
  EXPECT_EQ(rows[2][8], "yes");  // but opened by the win
  EXPECT_EQ(rows[2][9], "no");
}

TEST_F(ProgressReportTest, WeaponsTableShowsOwnershipAndEffectiveStatistics) {
  CustomGunsDetail* rifle = catalog->FindWeapon(WeaponName::KochMS590);
  rifle->PurchaseGun();
  rifle->SetEquipped(true);
  rifle->UpdateDamage();
  std::ostringstream out;
  ProgressReport::WriteWeapons(out, *catalog);
  const auto rows = Rows(out.str());
  ASSERT_EQ(rows.size(), catalog->weapons().size() + 1);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"name", "type", "price", "owned", "equipped", "ammo", "zoom", "damage",
                                               "bulletsPerClip", "fireRate", "stability"}));
  for (const auto& row : rows) {
    // A missing cell in any weapon's row would shift its columns, so the width is checked before
    // the rifle is singled out.
    ASSERT_EQ(row.size(), rows[0].size());
    if (row[0] != "KochMS590") continue;
    EXPECT_EQ(row[1], "Sniper");
    EXPECT_EQ(row[3], "yes");
    EXPECT_EQ(row[4], "yes");
    EXPECT_EQ(row[7], std::to_string(rifle->Getdamage()));
    // Makes sure the upgrade really changed the damage. Otherwise a report that printed the base
    // value would pass the check above as well.
    EXPECT_NE(rifle->Getdamage(), rifle->damage);
  }
}

TEST_F(ProgressReportTest, WalletTableShowsBothBalances) {
  catalog->wallet().AddCoins(120);
  // AddCash changes diamonds, so the -5 belongs in the second column, and a negative balance is
  // printed as it is.
  catalog->wallet().AddCash(-5);
  std::ostringstream out;
  ProgressReport::WriteWallet(out, catalog->wallet());
  EXPECT_EQ(out.str(), "Coins\tDiamonds\n120\t-5\n");
}
}  // namespace
