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

template <class Field>
struct Member {
  const char* name;  // field name in the data
  Field member;      // where it goes in the record
  bool required;     // the data must give it
};

using WeaponInt = Member<int32_t CustomGunsDetail::*>;
using WeaponFloat = Member<float CustomGunsDetail::*>;

// Fields that nothing reads or that have a meaningful default may be left out; every statistic,
// cap, step and price must be written down so a forgotten value is not silently 0.
const WeaponInt kWeaponInts[] = {
    {"gunNo", &CustomGunsDetail::gunNo, true},
    {"watchVideos", &CustomGunsDetail::watchVideos, false},
    {"weaponPrice", &CustomGunsDetail::weaponPrice, true},
    {"damage", &CustomGunsDetail::damage, true},
    {"maxdamage", &CustomGunsDetail::maxdamage, true},
    {"ammo", &CustomGunsDetail::ammo, true},
    {"maxAmmo", &CustomGunsDetail::maxAmmo, true},
    {"bulletsPerClip", &CustomGunsDetail::bulletsPerClip, true},
    {"maxBulletsPerClip", &CustomGunsDetail::maxBulletsPerClip, true},
    {"upatatedDamageAmount", &CustomGunsDetail::upatatedDamageAmount, true},
    {"updatedDamageCoins", &CustomGunsDetail::updatedDamageCoins, true},
    {"updatedFovCoins", &CustomGunsDetail::updatedFovCoins, true},
    {"updatedAmmoAmount", &CustomGunsDetail::updatedAmmoAmount, true},
    {"upatatedAmmoCoins", &CustomGunsDetail::upatatedAmmoCoins, false},
    {"upatedFireRateCoins", &CustomGunsDetail::upatedFireRateCoins, false},
    {"updateBulletsPerClipAmount", &CustomGunsDetail::updateBulletsPerClipAmount, true},
    {"updateBulletsPerClipCoins", &CustomGunsDetail::updateBulletsPerClipCoins, true},
    {"updatedStabilityCoins", &CustomGunsDetail::updatedStabilityCoins, true},
    {"maximumDamageCapacity", &CustomGunsDetail::maximumDamageCapacity, false},
    {"maximumBulletsPerClipCapacity", &CustomGunsDetail::maximumBulletsPerClipCapacity, false},
};

const WeaponFloat kWeaponFloats[] = {
    {"FOV", &CustomGunsDetail::FOV, true},
    {"maxFOV", &CustomGunsDetail::maxFOV, true},
    {"fireRate", &CustomGunsDetail::fireRate, true},
    {"maxFireRate", &CustomGunsDetail::maxFireRate, true},
    {"stability", &CustomGunsDetail::stability, true},
    {"maxStabilityAmount", &CustomGunsDetail::maxStabilityAmount, true},
    {"updatedFovAmount", &CustomGunsDetail::updatedFovAmount, true},
    {"upatedFireRateAmount", &CustomGunsDetail::upatedFireRateAmount, true},
    {"udpatedStablityAmount", &CustomGunsDetail::udpatedStablityAmount, true},
    {"maxFOVCapacity", &CustomGunsDetail::maxFOVCapacity, false},
    {"maximumStabilityCapacity", &CustomGunsDetail::maximumStabilityCapacity, false},
};

const std::set<std::string> kWeaponOtherFields = {"weaponType", "weaponName", "isFree", "weaponDisplayName"};

const std::set<std::string> kLevelFields = {
    "id",         "isFree",         "environment", "modeType", "controllerScene", "levelNo",
    "totalKills", "minWave",        "maxWave",     "nextLevel", "levelEndReward", "goldReward",
    "UID",        "unlockMode",     "modeToUnlock", "cameraFar"};

const std::set<std::string> kSelectionFields = {"selectedLevel", "selectedGun"};

std::string FloatText(const float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

bool IsWeaponField(const std::string& name) {
  if (kWeaponOtherFields.count(name)) return true;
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
  if (object.is_object()) {
    const auto it = object.find(identity);
    if (it != object.end() && it->is_string()) return it->get<std::string>();
  }
  return std::string(list) + "[" + std::to_string(index) + "]";
}

// Values no weapon can fire with: a shot that heals, a clip that holds nothing, a rate of 0.
void CheckWeaponStatistics(const RecordReader& reader, const CustomGunsDetail& weapon) {
  if (weapon.damage < 1) reader.Fail("damage", std::to_string(weapon.damage) + " is out of range: 1 or more");
  if (weapon.bulletsPerClip < 1)
    reader.Fail("bulletsPerClip", std::to_string(weapon.bulletsPerClip) + " is out of range: 1 or more");
  if (!(weapon.fireRate > 0)) reader.Fail("fireRate", FloatText(weapon.fireRate) + " is out of range: above 0 seconds");
}

std::unique_ptr<CustomGunsDetail> ReadWeapon(const RecordReader& reader, const Json& object) {
  RefuseUnknownFields(reader, object, IsWeaponField);
  auto weapon = std::make_unique<CustomGunsDetail>();
  weapon->weaponName = reader.Enum<WeaponName>("weaponName");
  weapon->weaponType = reader.Enum<WeaponType>("weaponType");
  weapon->isFree = reader.Bool("isFree");
  weapon->weaponDisplayName = reader.String("weaponDisplayName");
  for (const auto& field : kWeaponInts)
    weapon.get()->*field.member = field.required ? reader.Int(field.name) : reader.Int(field.name, weapon.get()->*field.member);
  for (const auto& field : kWeaponFloats)
    weapon.get()->*field.member =
        field.required ? reader.Float(field.name) : reader.Float(field.name, weapon.get()->*field.member);
  if (weapon->weaponPrice < 0) reader.Fail("weaponPrice", "a price cannot be negative");
  CheckWeaponStatistics(reader, *weapon);
  return weapon;
}

std::vector<std::unique_ptr<CustomGunsDetail>> ReadWeapons(const RecordFiles& files) {
  const char* file = ProgressCatalog::WeaponsFile;
  const Json& list = RecordReader(file, "", files.Get(file)).Array("weapons");
  std::vector<std::unique_ptr<CustomGunsDetail>> weapons;
  std::set<WeaponName> names;
  for (size_t i = 0; i < list.size(); ++i) {
    const RecordReader reader(file, RecordName(list[i], "weaponName", "weapons", i), list[i]);
    auto weapon = ReadWeapon(reader, list[i]);
    if (!names.insert(weapon->weaponName).second)
      reader.Fail("weaponName", "another weapon already has this name, so the two would share every saved key");
    weapons.push_back(std::move(weapon));
  }
  return weapons;
}

void CheckWaves(const RecordReader& reader, const LevelDataFile& level) {
  if (level.totalKills < 1) reader.Fail("totalKills", "a level needs at least one enemy to kill");
  if (level.minWave < 1) reader.Fail("minWave", "a wave needs at least one enemy");
  if (level.maxWave < level.minWave) reader.Fail("maxWave", "the largest wave is smaller than minWave");
}

std::unique_ptr<LevelDataFile> ReadLevel(const RecordReader& reader, const Json& object) {
  RefuseUnknownFields(reader, object, [](const std::string& name) { return kLevelFields.count(name) != 0; });
  auto level = std::make_unique<LevelDataFile>();
  level->id = reader.String("id");
  if (level->id.empty()) reader.Fail("id", "the id is empty");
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
  level->UID = reader.String("UID");
  level->unlockMode = reader.Bool("unlockMode", level->unlockMode);
  // A mode unlock without its key would write under the empty key: surely a slip in the data.
  level->modeToUnlock = level->unlockMode ? reader.String("modeToUnlock") : reader.String("modeToUnlock", "");
  level->cameraFar = reader.Float("cameraFar", level->cameraFar);
  // Left out, it stays 0: the camera keeps its own far plane.
  if (reader.Has("cameraFar") && !(level->cameraFar > 0)) reader.Fail("cameraFar", FloatText(level->cameraFar) + " is out of range: above 0 metres");
  CheckWaves(reader, *level);
  return level;
}

struct LevelSource {
  std::string record;     // name in error messages
  std::string nextLevel;  // id of the next level, empty for none
};

std::string NextLevelId(const RecordReader& reader, const Json& object) {
  const auto it = object.find("nextLevel");
  if (it == object.end() || it->is_null()) return {};
  const std::string id = reader.String("nextLevel");
  if (id.empty()) reader.Fail("nextLevel", "empty; leave the field out or write null for no next level");
  return id;
}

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
  std::set<const LevelDataFile*> cleared;  // chains already followed to their end
  for (const auto& start : levels) {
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

void RefuseKeyCollisions(const std::vector<std::unique_ptr<LevelDataFile>>& levels) {
  std::map<std::string, const LevelDataFile*> byStem;
  for (const auto& level : levels) {
    const auto [it, inserted] = byStem.emplace(level->KeyStem(), level.get());
    if (!inserted)
      throw DataError(ProgressCatalog::LevelsFile, level->id, "UID",
                      "its progress keys (\"" + level->CompletionKey() + "\") are those of \"" + it->second->id + "\"");
  }
}
}  // namespace

ProgressCatalog::ProgressCatalog(const RecordFiles& files) {
  weaponRecords_ = ReadWeapons(files);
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
    if (FindLevel(level->id)) reader.Fail("id", "another level already has this id");
    sources.push_back({reader.record(), NextLevelId(reader, list[i])});
    levels_.push_back(level.get());
    levelRecords_.push_back(std::move(level));
  }
  LinkNextLevels(levelRecords_, sources, *this, list);
  RefuseCycles(levelRecords_);
  RefuseKeyCollisions(levelRecords_);
}

// Without the entry the selection starts empty; the shipped data always gives it.
void ProgressCatalog::LoadSelection(const RecordFiles& files) {
  const char* file = LevelsFile;
  const RecordReader top(file, "", files.Get(file));
  if (!top.Has("menueSelectionStats")) return;
  const Json& stats = top.Object("menueSelectionStats");
  const RecordReader reader(file, "menueSelectionStats", stats);
  RefuseUnknownFields(reader, stats, [](const std::string& name) { return kSelectionFields.count(name) != 0; });
  const std::string levelId = reader.String("selectedLevel");
  selection_.selectedLevel = FindLevel(levelId);
  if (!selection_.selectedLevel) reader.Fail("selectedLevel", "no level has the id \"" + levelId + "\"");
  selection_.selectedGun = FindWeapon(reader.Enum<WeaponName>("selectedGun"));
  if (!selection_.selectedGun) reader.Fail("selectedGun", "no weapon record has this name");
}

ProgressCatalog::~ProgressCatalog() = default;

CustomGunsDetail* ProgressCatalog::FindWeapon(const WeaponName weaponName) const {
  for (CustomGunsDetail* weapon : weapons_)
    if (weapon->weaponName == weaponName) return weapon;
  return nullptr;
}

LevelDataFile* ProgressCatalog::FindLevel(const std::string_view id) const {
  for (LevelDataFile* level : levels_)
    if (level->id == id) return level;
  return nullptr;
}
