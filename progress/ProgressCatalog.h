#pragma once
// The designer records of player progress, read once from weapons.json and levels.json: the
// weapons, the levels with their chains of next levels, the wallet and the shared selection.
// Everyone holds pointers into the catalogue, so the same record is the same address.
#include <memory>
#include <string_view>
#include <vector>

#include "progress/MenueSelectionStats.h"
#include "progress/PlayerWallet.h"

class CustomGunsDetail;
class LevelDataFile;
class RecordFiles;
enum class WeaponName : int32_t;

class ProgressCatalog {
 public:
  static constexpr const char* WeaponsFile = "weapons.json";
  static constexpr const char* LevelsFile = "levels.json";

  // Refuses bad data with a DataError naming the file, the record and the field: an unknown
  // enumeration name, a missing or unknown field, a duplicate id, a next level that does not
  // exist or leads round in a circle, or two records whose saved keys would collide.
  explicit ProgressCatalog(const RecordFiles& files);
  ~ProgressCatalog();
  ProgressCatalog(const ProgressCatalog&) = delete;
  ProgressCatalog& operator=(const ProgressCatalog&) = delete;

  const std::vector<CustomGunsDetail*>& weapons() const { return weapons_; }  // in file order
  const std::vector<LevelDataFile*>& levels() const { return levels_; }       // in file order
  CustomGunsDetail* FindWeapon(WeaponName weaponName) const;                   // null when absent
  LevelDataFile* FindLevel(std::string_view id) const;                         // null when absent
  PlayerWallet& wallet() { return wallet_; }
  const PlayerWallet& wallet() const { return wallet_; }
  MenueSelectionStats& selection() { return selection_; }
  const MenueSelectionStats& selection() const { return selection_; }

 private:
  void LoadLevels(const RecordFiles& files);
  void LoadSelection(const RecordFiles& files);

  std::vector<std::unique_ptr<CustomGunsDetail>> weaponRecords_;  // owned weapon records
  std::vector<std::unique_ptr<LevelDataFile>> levelRecords_;      // owned level records
  std::vector<CustomGunsDetail*> weapons_;                        // the same, as handed out
  std::vector<LevelDataFile*> levels_;                            // the same, as handed out
  PlayerWallet wallet_;                                           // the one wallet record
  MenueSelectionStats selection_;                                 // the shared selection, as the data starts it
};
