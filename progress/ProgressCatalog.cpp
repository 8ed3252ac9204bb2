/*
 * Builds the weapon and level records from the data files and refuses values that would break
 * play, naming the file, record and field at fault. The constructor reads weapons, then levels,
 * then the starting selection, which looks up both and so comes last. Levels need two passes:
 * ReadLevel fills each record while its next level's id is set aside, and LinkNextLevels turns the
 * ids into pointers once all levels exist. The catalog owns the records; weapons_, levels_,
 * nextLevel and the selection only point at them. Code after a Fail call takes the value as good,
 * so Fail must not return.
 */
#include "progress/ProgressCatalog.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "platform/engine/Records.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/SavedKeys.h"

namespace {
using Json = nlohmann::json;

// One row of a field table. The pointer to member lets a single loop in ReadWeapon read, store and
// check a whole table, so a new number needs a row and no code of its own. Both ends of the range
// are allowed.
template <class Field>
struct Member {
  const char* name;  // field name in the data
  Field member;      // where it goes in the record
  bool required;     // the data must give it
  double min;        // the range a value may take; outside it play breaks (a zoom of 180
  double max;        // degrees, a negative price, a tally that never ends)
};

// Ranges shared by many fields.
constexpr double kCount = 1000000;         // rounds, steps, capacities
// Stays below the int32 limit of about 2.147 billion, so a price at the top of the range still
// fits its field.
constexpr double kPrice = 1000000000;      // coins or diamonds

using WeaponInt = Member<int32_t CustomGunsDetail::*>;
using WeaponFloat = Member<float CustomGunsDetail::*>;

// Fields that nothing reads or that have a meaningful default may be left out; every statistic,
// cap, step and price must be written down so a forgotten value is not silently 0.
const WeaponInt kWeaponInts[] = {
    {"gunNo", &CustomGunsDetail::gunNo, true, 0, 1000},
    {"watchVideos", &CustomGunsDetail::watchVideos, false, 0, 1000},
    {"weaponPrice", &CustomGunsDetail::weaponPrice, true, 0, kPrice},
    {"damage", &CustomGunsDetail::damage, true, 1, kCount},
    {"maxdamage", &CustomGunsDetail::maxdamage, true, 1, kCount},
    {"ammo", &CustomGunsDetail::ammo, true, 0, kCount},
    {"maxAmmo", &CustomGunsDetail::maxAmmo, true, 0, kCount},
    {"bulletsPerClip", &CustomGunsDetail::bulletsPerClip, true, 1, kCount},
    {"maxBulletsPerClip", &CustomGunsDetail::maxBulletsPerClip, true, 1, kCount},
    {"upatatedDamageAmount", &CustomGunsDetail::upatatedDamageAmount, true, 0, kCount},
    {"updatedDamageCoins", &CustomGunsDetail::updatedDamageCoins, true, 0, kPrice},
    {"updatedFovCoins", &CustomGunsDetail::updatedFovCoins, true, 0, kPrice},
    {"updatedAmmoAmount", &CustomGunsDetail::updatedAmmoAmount, true, 0, kCount},
    {"upatatedAmmoCoins", &CustomGunsDetail::upatatedAmmoCoins, false, 0, kPrice},
    {"upatedFireRateCoins", &CustomGunsDetail::upatedFireRateCoins, false, 0, kPrice},
    {"updateBulletsPerClipAmount", &CustomGunsDetail::updateBulletsPerClipAmount, true, 0, kCount},
    {"updateBulletsPerClipCoins", &CustomGunsDetail::updateBulletsPerClipCoins, true, 0, kPrice},
    {"updatedStabilityCoins", &CustomGunsDetail::updatedStabilityCoins, true, 0, kPrice},
    {"maximumDamageCapacity", &CustomGunsDetail::maximumDamageCapacity, false, 1, kCount},
    {"maximumBulletsPerClipCapacity", &CustomGunsDetail::maximumBulletsPerClipCapacity, false, 1, kCount},
};

// The floor of 0.001 keeps fire rates and display capacities above zero, while stability and the
// upgrade steps may be 0.
const WeaponFloat kWeaponFloats[] = {
    {"FOV", &CustomGunsDetail::FOV, true, 1, 120},
    {"maxFOV", &CustomGunsDetail::maxFOV, true, 1, 120},
    {"fireRate", &CustomGunsDetail::fireRate, true, 0.001, 60},
    {"maxFireRate", &CustomGunsDetail::maxFireRate, true, 0.001, 60},
    {"stability", &CustomGunsDetail::stability, true, 0, 10},
    {"maxStabilityAmount", &CustomGunsDetail::maxStabilityAmount, true, 0, 10},
    {"updatedFovAmount", &CustomGunsDetail::updatedFovAmount, true, 0, 120},
    {"upatedFireRateAmount", &CustomGunsDetail::upatedFireRateAmount, true, 0, 60},
    {"udpatedStablityAmount", &CustomGunsDetail::udpatedStablityAmount, true, 0, 10},
    {"maxFOVCapacity", &CustomGunsDetail::maxFOVCapacity, false, 0.001, kCount},
    {"maximumStabilityCapacity", &CustomGunsDetail::maximumStabilityCapacity, false, 0.001, kCount},
};

// The fields ReadWeapon reads by hand rather than from a table. A new one must be added here too,
// or RefuseUnknownFields rejects it.
const std::set<std::string> kWeaponOtherFields = {"weaponType", "weaponName", "isFree", "weaponDisplayName"};

// Must list each field that ReadLevel and NextLevelId read, for the same reason.
const std::set<std::string> kLevelFields = {
    "id",         "isFree",         "environment", "modeType", "controllerScene", "levelNo",
    "totalKills", "minWave",        "maxWave",     "nextLevel", "levelEndReward", "goldReward",
    "UID",        "unlockMode",     "modeToUnlock", "cameraFar"};

const std::set<std::string> kSelectionFields = {"selectedLevel", "selectedGun"};

// Six significant digits hide the noise of widening to double: 0.1f prints as 0.1.
std::string FloatText(const float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

bool IsWeaponField(const std::string& name) {
  if (kWeaponOtherFields.count(name)) return true;
  // The two tables have rows of different types, so the lambda takes either.
  const auto named = [&](const auto& field) { return name == field.name; };
  return std::any_of(std::begin(kWeaponInts), std::end(kWeaponInts), named) ||
         std::any_of(std::begin(kWeaponFloats), std::end(kWeaponFloats), named);
}

// A misspelt field would otherwise be ignored and its value silently left at the default.
template <class Known>
void RefuseUnknownFields(const RecordReader& reader, const Json& object, const Known& isKnown) {
  for (const auto& [name, value] : object.items())
    if (!isKnown(name)) reader.Fail(name, "unknown field");
}

// The name a record goes by in error messages: its identifying field, or its place in the list.
std::string RecordName(const Json& object, const char* identity, const char* list, const size_t index) {
  // Runs before the entry has been checked, so it has to cope with any JSON value. An entry that
  // is no object, or has no text under its identifying field, goes by its place counted from 0:
  // the third weapon is "weapons[2]".
  if (object.is_object()) {
    const auto it = object.find(identity);
    if (it != object.end() && it->is_string()) return it->get<std::string>();
  }
  return std::string(list) + "[" + std::to_string(index) + "]";
}

template <class T>
void CheckRange(const RecordReader& reader, const char* field, T value, double min, double max) {
  // Written as the condition to accept, so a NaN, which fails both comparisons, is refused.
  if (value >= min && value <= max) return;
  const auto text = [](double number) {
    char out[32];
    // Ten digits print a limit of 1000000000 in full, where a plain %g would shorten it to 1e+09.
    std::snprintf(out, sizeof out, "%.10g", number);
    return std::string(out);
  };
  reader.Fail(field, text(static_cast<double>(value)) + " is out of range: " + text(min) + " to " + text(max));
}

// An upgrade raises damage, ammunition and the clip up to their caps: a cap below the base
// would make the first upgrade take from the weapon.
void CheckWeaponStatistics(const RecordReader& reader, const CustomGunsDetail& weapon) {
  // A cap equal to the base passes. With maxdamage 80 and damage 100 the message reads "80 is
  // below damage (100)".
  const auto cap = [&reader](const char* field, int32_t maximum, int32_t base, const char* baseField) {
    if (maximum < base) reader.Fail(field, std::to_string(maximum) + " is below " + baseField + " (" + std::to_string(base) + ")");
  };
  cap("maxdamage", weapon.maxdamage, weapon.damage, "damage");
  cap("maxAmmo", weapon.maxAmmo, weapon.ammo, "ammo");
  cap("maxBulletsPerClip", weapon.maxBulletsPerClip, weapon.bulletsPerClip, "bulletsPerClip");
}

std::unique_ptr<CustomGunsDetail> ReadWeapon(const RecordReader& reader, const Json& object) {
  RefuseUnknownFields(reader, object, IsWeaponField);
  // Starts with the class's own initial values, which the loops below use as defaults for optional
  // fields.
  auto weapon = std::make_unique<CustomGunsDetail>();
  weapon->weaponName = reader.Enum<WeaponName>("weaponName");
  weapon->weaponType = reader.Enum<WeaponType>("weaponType");
  weapon->isFree = reader.Bool("isFree");
  weapon->weaponDisplayName = reader.String("weaponDisplayName");
  for (const auto& field : kWeaponInts) {
    // The member's current value is the fallback, so a maximumDamageCapacity left out of the data
    // stays 850.
    weapon.get()->*field.member = field.required ? reader.Int(field.name) : reader.Int(field.name, weapon.get()->*field.member);
    CheckRange(reader, field.name, weapon.get()->*field.member, field.min, field.max);
  }
  for (const auto& field : kWeaponFloats) {
    weapon.get()->*field.member =
        field.required ? reader.Float(field.name) : reader.Float(field.name, weapon.get()->*field.member);
    CheckRange(reader, field.name, weapon.get()->*field.member, field.min, field.max);
  }
  // Compares caps with bases, so it has to wait until the tables have been read.
  CheckWeaponStatistics(reader, *weapon);
  return weapon;
}

std::vector<std::unique_ptr<CustomGunsDetail>> ReadWeapons(const RecordFiles& files) {
  const char* file = ProgressCatalog::WeaponsFile;
  // The reader is a temporary, so the list must belong to the document that `files` holds and not
  // to the reader.
  const Json& list = RecordReader(file, "", files.Get(file)).Array("weapons");
  std::vector<std::unique_ptr<CustomGunsDetail>> weapons;
  std::set<WeaponName> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const RecordReader reader(file, RecordName(list[i], "weaponName", "weapons", i), list[i]);
    auto weapon = ReadWeapon(reader, list[i]);
    // insert reports false in `second` when the name is already in the set.
    if (!names.insert(weapon->weaponName).second)
      reader.Fail("weaponName", "another weapon already has this name, so the two would share every saved key");
    weapons.push_back(std::move(weapon));
  }
  return weapons;
}

// Equal minWave and maxWave pass. The minimum is checked first, so a largest wave that passes is
// at least 1 as well.
void CheckWaves(const RecordReader& reader, const LevelDataFile& level) {
  if (level.totalKills < 1) reader.Fail("totalKills", "a level needs at least one enemy to kill");
  if (level.minWave < 1) reader.Fail("minWave", "a wave needs at least one enemy");
  if (level.maxWave < level.minWave) reader.Fail("maxWave", "the largest wave is smaller than minWave");
}

std::unique_ptr<LevelDataFile> ReadLevel(const RecordReader& reader, const Json& object) {
  RefuseUnknownFields(reader, object, [](const std::string& name) { return kLevelFields.count(name) != 0; });
  auto level = std::make_unique<LevelDataFile>();
  // FindLevel, nextLevel and the starting selection all refer to a level by this id, so an empty
  // one could not be told from no next level.
  level->id = reader.String("id");
  if (level->id.empty()) reader.Fail("id", "the id is empty");
  // The id is typed on the command line and printed in tables and messages.
  if (std::any_of(level->id.begin(), level->id.end(), [](const char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; }))
    reader.Fail("id", "holds control characters");
  level->isFree = reader.Bool("isFree");
  level->environment = reader.Enum<EnvironmenName>("environment");
  level->modeType = reader.Enum<ModesTypes>("modeType");
  level->controllerScene = reader.Enum<ControllerScene>("controllerScene");
  level->levelNo = reader.Int("levelNo");
  level->totalKills = reader.Int("totalKills");
  level->minWave = reader.Int("minWave");
  level->maxWave = reader.Int("maxWave");
  level->levelEndReward = reader.Int("levelEndReward");
  level->goldReward = reader.Int("goldReward");
  // A negative reward takes coins from a winner; a huge one makes the count-up never end.
  CheckRange(reader, "levelEndReward", level->levelEndReward, 0, kCount);
  CheckRange(reader, "goldReward", level->goldReward, 0, kCount);
  level->UID = reader.String("UID");
  level->unlockMode = reader.Bool("unlockMode", level->unlockMode);
  // A mode unlock without its key would write under the empty key: surely a slip in the data.
  level->modeToUnlock = level->unlockMode ? reader.String("modeToUnlock") : reader.String("modeToUnlock", "");
  // The default is 0, which a written value may not be, so the check below asks Has whether the
  // field was given at all.
  level->cameraFar = reader.Float("cameraFar", level->cameraFar);
  // Left out, it stays 0: the camera keeps its own far plane.
  if (reader.Has("cameraFar") && !(level->cameraFar > 0)) reader.Fail("cameraFar", FloatText(level->cameraFar) + " is out of range: above 0 metres");
  CheckWaves(reader, *level);
  return level;
}

// What is remembered about a level until all are read, because a level may name a next one that
// comes later in the list.
struct LevelSource {
  std::string record;     // name in error messages
  std::string nextLevel;  // id of the next level, empty for none
};

// An absent field and null both give the empty string that stands for no next level. An empty
// string in the data is therefore refused rather than taken as the end of a chain.
std::string NextLevelId(const RecordReader& reader, const Json& object) {
  const auto it = object.find("nextLevel");
  if (it == object.end() || it->is_null()) return {};
  const std::string id = reader.String("nextLevel");
  if (id.empty()) reader.Fail("nextLevel", "empty; leave the field out or write null for no next level");
  return id;
}

// The levels, sources and list entries run in parallel: index i is the same level in all three.
// The catalog must already hold every level, or a valid id would be reported as missing.
void LinkNextLevels(const std::vector<std::unique_ptr<LevelDataFile>>& levels, const std::vector<LevelSource>& sources,
                    const ProgressCatalog& catalog, const Json& list) {
  for (size_t i = 0; i < levels.size(); ++i) {
    if (sources[i].nextLevel.empty()) continue;
    LevelDataFile* next = catalog.FindLevel(sources[i].nextLevel);
    if (!next)
      RecordReader(ProgressCatalog::LevelsFile, sources[i].record, list[i])
          .Fail("nextLevel", "no level has the id \"" + sources[i].nextLevel + "\"");
    levels[i]->nextLevel = next;
  }
}

// A chain that comes back on itself would open levels for ever and has no last level.
void RefuseCycles(const std::vector<std::unique_ptr<LevelDataFile>>& levels) {
  // Lets a later walk stop where an earlier one has been, so each level is followed only once
  // however many chains share it.
  std::set<const LevelDataFile*> cleared;  // chains already followed to their end
  for (const auto& start : levels) {
    // Fresh for each start, so two levels that lead to the same next one are not taken for a loop.
    // With a to b, b to c and c back to b, the walk reaches c, finds b in the path and names c in
    // the error. A level that leads to itself is caught at its first step.
    std::set<const LevelDataFile*> path;
    for (const LevelDataFile* level = start.get(); level && !cleared.count(level); level = level->nextLevel) {
      path.insert(level);
      if (level->nextLevel && path.count(level->nextLevel))
        throw DataError(ProgressCatalog::LevelsFile, level->id, "nextLevel",
                        "the chain of next levels leads back to \"" + level->nextLevel->id + "\"");
    }
    cleared.insert(path.begin(), path.end());
  }
}

// Two levels with the same mode, number and UID would share their markers, so winning one would
// mark the other as won.
void RefuseKeyCollisions(const std::vector<std::unique_ptr<LevelDataFile>>& levels) {
  std::map<std::string, const LevelDataFile*> byStem;
  for (const auto& level : levels) {
    // emplace leaves an existing entry alone, so on a collision `it` points at the earlier level,
    // which the message names.
    const auto [it, inserted] = byStem.emplace(level->KeyStem(), level.get());
    if (!inserted)
      throw DataError(ProgressCatalog::LevelsFile, level->id, "UID",
                      "its progress keys (\"" + level->CompletionKey() + "\") are those of \"" + it->second->id + "\"");
  }
}
}  // namespace

ProgressCatalog::ProgressCatalog(const RecordFiles& files) {
  weaponRecords_ = ReadWeapons(files);
  // The records live on the heap behind unique_ptr, so these pointers hold even when a vector
  // moves its elements.
  for (const auto& weapon : weaponRecords_) weapons_.push_back(weapon.get());
  LoadLevels(files);
  LoadSelection(files);
}

void ProgressCatalog::LoadLevels(const RecordFiles& files) {
  const char* file = LevelsFile;
  const Json& list = RecordReader(file, "", files.Get(file)).Array("levels");
  std::vector<LevelSource> sources;
  for (size_t i = 0; i < list.size(); ++i) {
    const RecordReader reader(file, RecordName(list[i], "id", "levels", i), list[i]);
    auto level = ReadLevel(reader, list[i]);
    // Has to come before the level joins levels_, or it would find itself and every id would look
    // like a duplicate.
    if (FindLevel(level->id)) reader.Fail("id", "another level already has this id");
    // Added in step with levels_ and levelRecords_, which keeps the indices LinkNextLevels relies
    // on equal.
    sources.push_back({reader.record(), NextLevelId(reader, list[i])});
    // Taken before the move on the next line, which leaves `level` null.
    levels_.push_back(level.get());
    levelRecords_.push_back(std::move(level));
  }
  // The links come first, because RefuseCycles follows the nextLevel pointers set here.
  LinkNextLevels(levelRecords_, sources, *this, list);
  RefuseCycles(levelRecords_);
  RefuseKeyCollisions(levelRecords_);
}

// Without the entry the selection starts empty; the shipped data always gives it.
void ProgressCatalog::LoadSelection(const RecordFiles& files) {
  // The starting selection is an entry of the levels file, beside the list of levels.
  const char* file = LevelsFile;
  const RecordReader top(file, "", files.Get(file));
  if (!top.Has("menueSelectionStats")) return;
  const Json& stats = top.Object("menueSelectionStats");
  const RecordReader reader(file, "menueSelectionStats", stats);
  // Once the entry exists, both of its fields have to be given and each must name a known record.
  RefuseUnknownFields(reader, stats, [](const std::string& name) { return kSelectionFields.count(name) != 0; });
  const std::string levelId = reader.String("selectedLevel");
  selection_.selectedLevel = FindLevel(levelId);
  if (!selection_.selectedLevel) reader.Fail("selectedLevel", "no level has the id \"" + levelId + "\"");
  selection_.selectedGun = FindWeapon(reader.Enum<WeaponName>("selectedGun"));
  if (!selection_.selectedGun) reader.Fail("selectedGun", "no weapon record has this name");
}

// Defined here, where both record types are complete, as unique_ptr needs in order to delete them.
ProgressCatalog::~ProgressCatalog() = default;

// Names are unique once ReadWeapons has passed, so the first match is the only one. Null means no
// such weapon. The catalog keeps ownership, so the pointer is good only as long as the catalog
// lives.
CustomGunsDetail* ProgressCatalog::FindWeapon(const WeaponName weaponName) const {
  for (CustomGunsDetail* weapon : weapons_)
    if (weapon->weaponName == weaponName) return weapon;
  return nullptr;
}

// While LoadLevels is still reading, this sees only the levels added so far; its duplicate check
// depends on that. Null means no level has the id.
LevelDataFile* ProgressCatalog::FindLevel(const std::string_view id) const {
  for (LevelDataFile* level : levels_)
    if (level->id == id) return level;
  return nullptr;
}
