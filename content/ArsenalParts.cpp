#include "content/ArsenalParts.h"

#include <array>
#include <string>

#include "mission/PlayerWeapons.h"
#include "mission/RecordTuning.h"
#include "platform/audio/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/kit/WeaponController.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "types/EnvironmenName.h"
#include "types/ModesTypes.h"
#include "types/WeaponName.h"

namespace {

constexpr const char* kSwitchSound = "weapon_switch";
constexpr const char* kJoystick = "TouchControls";

// Which environment marker each environment switches on (the enemy marksmen hit harder further
// into the campaign). The first two stay unmarked so the opening levels keep the gentle default.
struct EnvironMark {
  EnvironmenName environment;
  int marker;  // 1 .. 7
};
constexpr std::array<EnvironMark, 11> kEnvironMarks{{
    {EnvironmenName::DesertRainy, 1},
    {EnvironmenName::Industry, 1},
    {EnvironmenName::IndustryRainy, 1},
    {EnvironmenName::OldArea, 2},
    {EnvironmenName::ParkingLot, 3},
    {EnvironmenName::City, 4},
    {EnvironmenName::Island, 5},
    {EnvironmenName::Village, 6},
    {EnvironmenName::Town, 6},
    {EnvironmenName::Port, 7},
    {EnvironmenName::PortNight, 7},
}};

int EnvironMarkOf(const LevelDataFile* level) {
  // A team match's bots get their damage from their pool, not from the environment.
  if (!level || level->modeType == ModesTypes::Multiplayer) return 0;
  for (const EnvironMark& mark : kEnvironMarks)
    if (mark.environment == level->environment) return mark.marker;
  return 0;
}

bool IsSniperLevel(const LevelDataFile* level) { return level && level->modeType == ModesTypes::SniperMode; }

// The selection's own record first: it is the one the arsenal looks for by identity.
const CustomGunsDetail* RecordNamed(const std::string& slotName, const MenueSelectionStats& selection,
                                    const std::vector<CustomGunsDetail*>& weaponRecords) {
  if (const CustomGunsDetail* chosen = selection.selectedGun; chosen && NameOf(chosen->weaponName) == slotName)
    return chosen;
  for (const CustomGunsDetail* record : weaponRecords)
    if (record && NameOf(record->weaponName) == slotName) return record;
  return nullptr;
}

void GiveRecord(WeaponController& weapon, const CustomGunsDetail* record) {
  if (!record) return;
  weapon.weaponRecord = record;
  weapon.Tune(TuningOf(*record));
}

Ref<GameObject> Marker(World& world, Transform& parent, const std::string& name, bool active) {
  return world.Create(name, &parent, active);
}

void AddMarkers(World& world, PlayerWeapons& arsenal, const LevelDataFile* level) {
  GameObject* holder = world.Create("ArsenalMarkers", &arsenal.transform());
  Transform& t = holder->transform();
  const bool sniper = IsSniperLevel(level);
  arsenal.Sniper = Marker(world, t, "Sniper", sniper);
  arsenal.Sniper1 = Marker(world, t, "Sniper1", false);
  arsenal.Sniper2 = Marker(world, t, "Sniper2", false);
  arsenal.Sniper3 = Marker(world, t, "Sniper3", false);
  const int environ = EnvironMarkOf(level);
  const std::array<Ref<GameObject>*, 7> environs{&arsenal.Environ1, &arsenal.Environ2, &arsenal.Environ3, &arsenal.Environ4,
                                                 &arsenal.Environ5, &arsenal.Environ6, &arsenal.Environ7};
  for (size_t i = 0; i < environs.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    *environs[i] = Marker(world, t, "Environ" + std::to_string(number), number == environ);
  }
}

// A mission starts with what the player has: the weapon equipped in the menu (or given with
// `--weapon`), the backup pistol, the knife and the grenades (a sniper level adds its rifle when
// the arsenal starts). Every other weapon is owned only once picked up in the level, so buying
// one means something.
bool StartsOwned(const PlayerWeapons& arsenal, int32_t slot, const WeaponController& weapon, const MenueSelectionStats& selection) {
  if (slot == arsenal.backupWeapon || slot == PlayerWeapons::kKnifeSlot) return true;
  if (weapon.handling == WeaponHandling::Thrown) return true;
  const CustomGunsDetail* equipped = selection.selectedGun;
  return equipped && NameOf(equipped->weaponName) == weapon.gameObject().name;
}

}  // namespace

void TuneWeapons(GameObject& player, const std::vector<CustomGunsDetail*>& weaponRecords) {
  for (WeaponController* weapon : player.GetComponentsInChildren<WeaponController>(true))
    for (const CustomGunsDetail* record : weaponRecords)
      if (record && NameOf(record->weaponName) == weapon->gameObject().name) GiveRecord(*weapon, record);
}

PlayerWeapons* AddArsenal(World& world, GameObject& player, MenueSelectionStats& selection,
                          const std::vector<CustomGunsDetail*>& weaponRecords) {
  const WeaponController* anyWeapon = player.GetComponentInChildren<WeaponController>(true);
  Transform* holder = anyWeapon ? anyWeapon->transform().parent() : nullptr;
  if (!holder) {
    Log::Error("Player " + player.name + " carries no weapons; it gets no arsenal");
    return nullptr;
  }
  auto* arsenal = holder->gameObject().AddComponent<PlayerWeapons>();
  arsenal->menueStats = &selection;
  for (Transform* child : holder->children()) {
    GameObject& slot = child->gameObject();
    WeaponController* weapon = slot.GetComponent<WeaponController>();
    if (!weapon) continue;
    const int32_t index = static_cast<int32_t>(arsenal->weaponOrder.size());
    if (index != 0) weapon->haveWeapon = StartsOwned(*arsenal, index, *weapon, selection);
    arsenal->weaponOrder.emplace_back(&slot);
    if (weapon->handling == WeaponHandling::Thrown) arsenal->grenadeOrder.emplace_back(&slot);
    GiveRecord(*weapon, RecordNamed(slot.name, selection, weaponRecords));
  }
  if (const AudioSystem* audio = world.system<AudioSystem>()) arsenal->changesnd = audio->bank().Get(kSwitchSound);
  if (Transform* joystick = player.transform().Find(kJoystick)) arsenal->JoyStick = &joystick->gameObject();
  AddMarkers(world, *arsenal, selection.selectedLevel);
  return arsenal;
}
