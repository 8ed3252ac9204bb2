/*
 * Checks that the catalog turns two JSON files into linked records, and that it refuses faulty
 * data with an error precise enough to find the mistake. Small valid documents are built in code,
 * passed through text into RecordFiles and loaded. The failure tests start from the same valid
 * documents, damage one thing and compare the file, record and field carried by the DataError. A
 * change to the valid documents therefore affects nearly every test here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "platform/engine/Records.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"

namespace {
using Json = nlohmann::json;

// Small but complete data: two weapons, a chain of two desert levels and the selection.
Json Weapons() {
  // The coin prices for ammo and fire rate and the capacity fields are left out on purpose of the
  // loader's optional set: loading succeeds without them, while a field such as maxFOV is
  // required.
  Json weapon = {{"gunNo", 0},          {"weaponType", "Assault"},   {"weaponName", "DesertEagle"},
                 {"isFree", true},      {"weaponPrice", 0},          {"weaponDisplayName", "Pistol"},
                 {"FOV", 50},           {"maxFOV", 40},              {"damage", 30},
                 {"maxdamage", 60},     {"ammo", 20},                {"maxAmmo", 40},
                 {"fireRate", 0.5},     {"maxFireRate", 0.3},        {"bulletsPerClip", 7},
                 {"maxBulletsPerClip", 9}, {"stability", 0.6},       {"maxStabilityAmount", 0.3},
                 {"upatatedDamageAmount", 10}, {"updatedDamageCoins", 100}, {"updatedFovAmount", 5},
                 {"updatedFovCoins", 100}, {"updatedAmmoAmount", 10}, {"upatedFireRateAmount", 0.1},
                 {"updateBulletsPerClipAmount", 1}, {"updateBulletsPerClipCoins", 50},
                 {"udpatedStablityAmount", 0.1}, {"updatedStabilityCoins", 70}};
  // The rifle is a copy of the pistol with only its identity, type and price changed, so it stays
  // valid when a required field is added above.
  Json rifle = weapon;
  rifle["weaponName"] = "KochMS590";
  rifle["weaponType"] = "Sniper";
  rifle["isFree"] = false;
  rifle["weaponPrice"] = 900;
  // The JSON library reads a brace list as an object when each element is a pair starting with a
  // string, and otherwise as an array. The outer braces therefore give an object, while the two
  // weapons inside form an array.
  return {{"weapons", {weapon, rifle}}};
}

// Only level 1 is free, and kills grow with the number, so level 2 needs 10. nextLevel is a Json
// value so that a caller can pass either an id or null.
Json Level(const std::string& id, const int levelNo, const Json& nextLevel) {
  return {{"id", id},         {"isFree", levelNo == 1}, {"environment", "Desert"}, {"modeType", "Campaign"},
          {"controllerScene", "CampaignDesert"}, {"levelNo", levelNo}, {"totalKills", 5 * levelNo},
          {"minWave", 1},     {"maxWave", 2},           {"nextLevel", nextLevel},  {"levelEndReward", 500},
          {"goldReward", 20}, {"UID", "DS"}};
}

Json Levels() {
  return {{"menueSelectionStats", {{"selectedLevel", "a-1"}, {"selectedGun", "KochMS590"}}},
          {"levels", {Level("a-1", 1, "a-2"), Level("a-2", 2, nullptr)}}};
}

// Dumping to text sends the data through the same parsing as a real file. The local RecordFiles is
// gone once this returns, so the catalog has to stand on its own afterwards. Faulty data leaves
// here as a DataError.
std::unique_ptr<ProgressCatalog> Load(const Json& weapons, const Json& levels) {
  RecordFiles files;
  files.Add("weapons.json", weapons.dump());
  files.Add("levels.json", levels.dump());
  return std::make_unique<ProgressCatalog>(files);
}

TEST(ProgressCatalog, LoadsRecordsAndLinksThemByAddress) {
  const auto catalog = Load(Weapons(), Levels());
  ASSERT_EQ(catalog->levels().size(), 2u);
  LevelDataFile* first = catalog->FindLevel("a-1");
  LevelDataFile* second = catalog->FindLevel("a-2");
  ASSERT_TRUE(first && second);
  // The id in the JSON has become a pointer to the very record that FindLevel returns, and a JSON
  // null has become nullptr.
  EXPECT_EQ(first->nextLevel, second);
  EXPECT_EQ(second->nextLevel, nullptr);
  EXPECT_EQ(first->environment, EnvironmenName::Desert);
  EXPECT_EQ(second->totalKills, 10);
  EXPECT_EQ(first->cameraFar, 0);            // optional fields keep the record's defaults
  EXPECT_FALSE(first->unlockMode);
  EXPECT_EQ(catalog->selection().selectedLevel, first);
  EXPECT_EQ(catalog->selection().selectedGun, catalog->FindWeapon(WeaponName::KochMS590));
  const CustomGunsDetail* rifle = catalog->FindWeapon(WeaponName::KochMS590);
  EXPECT_EQ(rifle->weaponPrice, 900);
  // The test data has no capacity fields, so 3.5 and 8 are the record's defaults.
  EXPECT_FLOAT_EQ(rifle->maxFOVCapacity, 3.5f);
  EXPECT_EQ(rifle->maximumBulletsPerClipCapacity, 8);
  EXPECT_EQ(catalog->FindWeapon(WeaponName::ShotGun), nullptr);
}

// One way to damage the valid data, together with the place the error must point to.
struct BrokenCase {
  const char* what;
  std::function<void(Json& weapons, Json& levels)> breakData;
  const char* file;
  // Normally the level id or weapon name, even when that name is itself the invalid value, as with
  // Koch. A list entry that is not an object is named by its position, levels[1], and a missing
  // list leaves this empty.
  const char* record;
  // Empty when the record as a whole is wrong and no single field can be blamed.
  const char* field;
};

// Some rows cause a second fault, which pins the order of the checks. Renaming the rifle also
// leaves the selected gun without a record, yet weapons.json must be reported, so weapons are
// checked before the selection. Likewise a duplicate id leaves the link to a-2 dangling, but the
// id is what gets reported. For a cycle or a key collision the later record, a-2, is named.
const BrokenCase kBroken[] = {
    {"unknown environment", [](Json&, Json& l) { l["levels"][1]["environment"] = "Moon"; }, "levels.json", "a-2",
     "environment"},
    {"unknown mode", [](Json&, Json& l) { l["levels"][0]["modeType"] = "campaign"; }, "levels.json", "a-1", "modeType"},
    {"unknown preset", [](Json&, Json& l) { l["levels"][0]["controllerScene"] = "Desert"; }, "levels.json", "a-1",
     "controllerScene"},
    {"missing field", [](Json&, Json& l) { l["levels"][1].erase("totalKills"); }, "levels.json", "a-2", "totalKills"},
    {"misspelt field", [](Json&, Json& l) { l["levels"][1]["nextlevel"] = "a-1"; }, "levels.json", "a-2", "nextlevel"},
    {"wrong type", [](Json&, Json& l) { l["levels"][0]["levelNo"] = "1"; }, "levels.json", "a-1", "levelNo"},
    {"duplicate id", [](Json&, Json& l) { l["levels"][1]["id"] = "a-1"; }, "levels.json", "a-1", "id"},
    {"next level missing", [](Json&, Json& l) { l["levels"][1]["nextLevel"] = "a-3"; }, "levels.json", "a-2",
     "nextLevel"},
    {"next level cycle", [](Json&, Json& l) { l["levels"][1]["nextLevel"] = "a-1"; }, "levels.json", "a-2",
     "nextLevel"},
    {"next level is itself", [](Json&, Json& l) { l["levels"][0]["nextLevel"] = "a-1"; }, "levels.json", "a-1",
     "nextLevel"},
    {"keys collide",
     [](Json&, Json& l) {
       // Campaign level 2 and sniper level 1 share the stem Multiplayer.
       l["levels"][0]["modeType"] = "SniperMode";
       // Sniper mode is 1 and campaign is 0, so 1 + 1 and 0 + 2 both give 2, and both levels carry
       // the UID DS.
       l["levels"][0]["levelNo"] = 1;
       l["levels"][1]["levelNo"] = 2;
     },
     "levels.json", "a-2", "UID"},
    {"keys collide through digits",
     [](Json&, Json& l) {
       // Zombie campaign is 4, so 4 + 2 and 0 + 6 both give 6. No mode has that number, and both
       // stems become 6DS.
       l["levels"][0]["modeType"] = "CampaignZombie";
       l["levels"][0]["levelNo"] = 2;
       l["levels"][1]["levelNo"] = 6;
     },
     "levels.json", "a-2", "UID"},
    {"mode unlock without its key", [](Json&, Json& l) { l["levels"][1]["unlockMode"] = true; }, "levels.json", "a-2",
     "modeToUnlock"},
    {"waves inverted", [](Json&, Json& l) { l["levels"][0]["maxWave"] = 0; }, "levels.json", "a-1", "maxWave"},
    {"no levels list", [](Json&, Json& l) { l.erase("levels"); }, "levels.json", "", "levels"},
    {"record not an object", [](Json&, Json& l) { l["levels"][1] = 7; }, "levels.json", "levels[1]", ""},
    {"selection names no level", [](Json&, Json& l) { l["menueSelectionStats"]["selectedLevel"] = "b-1"; },
     "levels.json", "menueSelectionStats", "selectedLevel"},
    {"selection names a weapon not in the data",
     [](Json&, Json& l) { l["menueSelectionStats"]["selectedGun"] = "ShotGun"; }, "levels.json",
     "menueSelectionStats", "selectedGun"},
    {"unknown weapon name", [](Json& w, Json&) { w["weapons"][1]["weaponName"] = "Koch"; }, "weapons.json", "Koch",
     "weaponName"},
    {"unknown weapon type", [](Json& w, Json&) { w["weapons"][0]["weaponType"] = "Rifle"; }, "weapons.json",
     "DesertEagle", "weaponType"},
    {"missing weapon field", [](Json& w, Json&) { w["weapons"][1].erase("maxFOV"); }, "weapons.json", "KochMS590",
     "maxFOV"},
    {"duplicate weapon", [](Json& w, Json&) { w["weapons"][1]["weaponName"] = "DesertEagle"; }, "weapons.json",
     "DesertEagle", "weaponName"},
    {"negative price", [](Json& w, Json&) { w["weapons"][1]["weaponPrice"] = -5; }, "weapons.json", "KochMS590",
     "weaponPrice"},
};

TEST(ProgressCatalog, RefusesBrokenDataNamingFileRecordAndField) {
  for (const auto& c : kBroken) {
    // Fresh documents for every row, so one row's damage cannot hide the fault of the next.
    Json weapons = Weapons();
    Json levels = Levels();
    c.breakData(weapons, levels);
    try {
      Load(weapons, levels);
      // ADD_FAILURE records the problem and lets the remaining rows run; FAIL would leave the test
      // at the first one.
      ADD_FAILURE() << c.what << ": loaded";
    } catch (const DataError& e) {
      EXPECT_EQ(e.file, c.file) << c.what;
      EXPECT_EQ(e.record, c.record) << c.what;
      EXPECT_EQ(e.field, c.field) << c.what << ": " << e.what();
      EXPECT_FALSE(e.problem.empty()) << c.what;
    }
  }
}

TEST(ProgressCatalog, CollisionMessageNamesBothRecordsAndTheKey) {
  Json levels = Levels();
  levels["levels"][0]["modeType"] = "SniperMode";
  levels["levels"][0]["levelNo"] = 1;
  try {
    Load(Weapons(), levels);
    FAIL() << "loaded";
  } catch (const DataError& e) {
    // The two levels collide on Multiplayer plus the UID DS. The error's record field names a-2,
    // so the message has to mention a-1 for a reader to find the other half of the clash.
    EXPECT_NE(std::string(e.what()).find("MultiplayerDSHasPlayed"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("a-1"), std::string::npos) << e.what();
  }
}

TEST(ProgressCatalog, MissingFileIsNamed) {
  // Built by hand because Load always adds both files.
  RecordFiles files;
  files.Add("weapons.json", Weapons().dump());
  try {
    ProgressCatalog catalog(files);
    FAIL() << "loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, "levels.json");
  }
}
}  // namespace
