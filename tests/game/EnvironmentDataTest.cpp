// Broken world data is refused before any scene exists, with the file, the record and the field
// that are wrong, so a designer's typo never becomes a world with a hole in it.
#include <gtest/gtest.h>

#include <functional>

#include "GameWorld.h"
#include "content/EnvironmentCatalog.h"

namespace {
using Json = nlohmann::json;

// One way to spoil the environments file and the error that must follow. Record and field are
// compared exactly, and an empty field means the record as a whole is at fault, as when Village is
// missing.
struct BrokenCase {
  const char* what;                    // the test's name
  std::function<void(Json&)> breakIt;  // what the designer got wrong
  const char* record;                  // expected in the error
  const char* field;
};

// Returns a reference into the document, so a case's assignment edits the document itself. The
// first match wins. A missing list or value throws, and since the cases run before the test's try
// block, that fails the test instead of passing for a refusal.
Json& Record(Json& doc, const char* list, const char* key, const char* value) {
  for (Json& r : doc[list])
    if (r[key] == value) return r;
  throw std::runtime_error(std::string("no record ") + value);
}

class BrokenEnvironments : public GameWorld, public testing::WithParamInterface<BrokenCase> {};

// Spoils a copy of the data, puts it back under the same file name and registers the scenes. Only
// a DataError counts as a refusal; any other exception leaves the test and fails it.
TEST_P(BrokenEnvironments, AreRefusedNamingFileRecordAndField) {
  Json doc = files.Get(EnvironmentCatalog::File);
  GetParam().breakIt(doc);
  files.Add(EnvironmentCatalog::File, doc.dump());
  try {
    Register();
    // Reached only when Register() accepts the broken data; it ends the test here.
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, EnvironmentCatalog::File);
    EXPECT_EQ(e.record, GetParam().record) << e.what();
    EXPECT_EQ(e.field, GetParam().field) << e.what();
    EXPECT_NE(std::string(e.what()).find(EnvironmentCatalog::File), std::string::npos);
  }
  // Checked after the refusal: an error found late in the file must not leave scenes from earlier
  // records behind.
  EXPECT_FALSE(world.HasScene("Desert")) << "nothing half-registered";
  EXPECT_FALSE(world.HasScene("Campaign"));
}

// The first string becomes part of the test's name, so it must be unique and made of letters,
// digits or underscores. Indices such as props[12] follow the order in the data file, so inserting
// a prop earlier in a layout shifts them and the expected text with them. A prop whose row is
// removed is reported under at, the field for its place.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenEnvironments,
    testing::Values(
        BrokenCase{"FogDensityNotANumber", [](Json& d) { Record(d, "environments", "id", "Desert")["fog"]["density"] = "thick"; },
                   "Desert", "fog.density"},
        BrokenCase{"ColourWithoutSixDigits", [](Json& d) { Record(d, "environments", "id", "Snow")["sky"]["top"] = "#12345"; },
                   "Snow", "sky.top"},
        BrokenCase{"UnknownEnvironmentName", [](Json& d) { Record(d, "environments", "id", "Town")["id"] = "Tundra"; },
                   "Tundra", "id"},
        BrokenCase{"MissingEnvironment",
                   [](Json& d) {
                     // remove_if moves the kept records to the front and erase cuts off the rest,
                     // leaving the list one environment short.
                     Json& list = d["environments"];
                     list.erase(std::remove_if(list.begin(), list.end(), [](const Json& r) { return r["id"] == "Village"; }), list.end());
                   },
                   "Village", ""},
        BrokenCase{"UnknownLayout", [](Json& d) { Record(d, "environments", "id", "Port")["layout"] = "harbour"; },
                   "Port", "layout"},
        BrokenCase{"UnknownWeather", [](Json& d) { Record(d, "environments", "id", "City")["weather"] = "Hail"; },
                   "City", "weather"},
        BrokenCase{"MisspeltField", [](Json& d) { Record(d, "environments", "id", "Island")["fogg"] = Json::object(); },
                   "Island", "fogg"},
        BrokenCase{"UnknownPropModel", [](Json& d) { Record(d, "layouts", "id", "desert")["props"][2]["model"] = "Tank"; },
                   "desert", "props[2].model"},
        BrokenCase{"UnknownPropRole", [](Json& d) { Record(d, "layouts", "id", "desert")["props"][10]["role"] = "Sticky"; },
                   "desert", "props[10].role"},
        BrokenCase{"ATreeToClimb", [](Json& d) { Record(d, "layouts", "id", "snow")["props"][14]["role"] = "Climb"; },
                   "snow", "props[14].role"},
        BrokenCase{"AHouseThatFalls", [](Json& d) { Record(d, "layouts", "id", "village")["props"][0]["role"] = "Falling"; },
                   "village", "props[0].role"},
        BrokenCase{"AMineThatExplodesLikeABarrel", [](Json& d) { Record(d, "layouts", "id", "desert")["props"][29]["role"] = "Explosive"; },
                   "desert", "props[29].role"},
        BrokenCase{"ABarrelWithoutItsCollider", [](Json& d) { Record(d, "layouts", "id", "desert")["props"][12]["collide"] = false; },
                   "desert", "props[12].collide"},
        BrokenCase{"PropWithoutAPlace", [](Json& d) { Record(d, "layouts", "id", "town")["props"][0].erase("row"); },
                   "town", "props[0].at"},
        BrokenCase{"ScatterRingInsideOut",
                   [](Json& d) {
                     // Every scattered prop in the layout gets the bad ring, but the error names
                     // only props[14], the first one met.
                     for (Json& p : Record(d, "layouts", "id", "snow")["props"])
                       if (p.contains("scatter")) p["scatter"]["outer"] = -1;
                   },
                   "snow", "props[14].scatter.outer"},
        BrokenCase{"TerrainWithoutCells", [](Json& d) { Record(d, "layouts", "id", "city")["terrain"].erase("cells"); },
                   "city", "terrain.cells"},
        BrokenCase{"TintTheEnvironmentLacks", [](Json& d) { Record(d, "environments", "id", "DesertRainy")["tints"].erase("ruin"); },
                   "DesertRainy", "tints"},
        BrokenCase{"PresetWithoutSpawnPoints",
                   [](Json& d) { Record(d, "presets", "controllerSet", "CampaignDesert")["playerSpawns"] = Json::array(); },
                   "CampaignDesert", "playerSpawns"},
        BrokenCase{"SpawnPointWithOneCoordinate",
                   [](Json& d) { Record(d, "presets", "controllerSet", "CampaignCity")["playerSpawns"][1]["at"] = {4}; },
                   "CampaignCity", "playerSpawns[1].at"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(EnvironmentData, ALevelWhosePresetStandsElsewhereIsRefusedNamingTheLevel) {
  // Snow levels switch on the desert preset: the player would be placed on dunes that are not there.
  RecordFiles files;
  files.LoadFolder(Paths::Data());
  Json levels = files.Get(ProgressCatalog::LevelsFile);
  for (Json& level : levels["levels"])
    if (level["id"] == "snow-2") level["controllerScene"] = "CampaignDesert";
  files.Add(ProgressCatalog::LevelsFile, levels.dump());
  // Built after the edit so that it reads the changed level. It stands outside the try block, so
  // the refusal has to come from RegisterWorldScenes, where levels and environments meet.
  ProgressCatalog progress(files);
  World world;
  try {
    RegisterWorldScenes(world, progress, files);
    FAIL() << "accepted";
  } catch (const DataError& e) {
    EXPECT_EQ(e.file, ProgressCatalog::LevelsFile);
    EXPECT_EQ(e.record, "snow-2");
    EXPECT_EQ(e.field, "controllerScene");
  }
  // The bad level also keeps its environment's scene from being registered.
  EXPECT_FALSE(world.HasScene("Snow"));
}

// Loads the data folder unchanged, where a DataError would fail the test. The count must match the
// enum, so adding an enumerator without its record, or a record too many, shows up here.
TEST(EnvironmentData, TheShippedDataLoads) {
  RecordFiles files;
  files.LoadFolder(Paths::Data());
  const EnvironmentCatalog catalog(files);
  EXPECT_EQ(catalog.environments().size(), EnumCount<EnvironmenName>());
}
}  // namespace
