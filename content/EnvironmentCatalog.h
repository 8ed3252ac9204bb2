#pragma once
// The designer data of the world, read once from environments.json: the layouts (ground and
// props), the environments that dress them, the level presets that stand on them and the
// numbers of the enemies fought there. Bad data
// is refused with a DataError naming the file, the record and the field.
#include <memory>
#include <string>
#include <vector>

#include "content/EnemyRoster.h"
#include "content/EnvironmentLook.h"
#include "content/PresetLayout.h"
#include "content/WorldLayout.h"

class ProgressCatalog;
class RecordFiles;

class EnvironmentCatalog {
 public:
  static constexpr const char* File = "environments.json";

  // Every environment name must have a record, every layout and tint a record names must
  // exist, and every preset must stand on a layout.
  explicit EnvironmentCatalog(const RecordFiles& files);

  const EnvironmentLook* Find(EnvironmenName name) const;        // null when absent
  const WorldLayout* FindLayout(const std::string& id) const;    // null when absent
  const PresetLayout* FindPreset(ControllerScene preset) const;  // null when absent
  const std::vector<EnvironmentLook>& environments() const { return environments_; }
  const std::vector<PresetLayout>& presets() const { return presets_; }
  const EnemyRoster& enemies() const { return enemies_; }

  // Each level's preset must exist and stand on the layout of the level's environment, or the
  // player would be placed in a world that is not there. Throws a DataError naming the level.
  void CheckLevels(const ProgressCatalog& progress) const;

 private:
  void LoadLayouts(const RecordFiles& files);
  void LoadEnvironments(const RecordFiles& files);
  void LoadPresets(const RecordFiles& files);

  std::vector<std::unique_ptr<WorldLayout>> layouts_;  // by address, so pointers stay put
  std::vector<EnvironmentLook> environments_;          // one per environment name
  std::vector<PresetLayout> presets_;                  // in data order
  EnemyRoster enemies_;                                // the fight's numbers
};
