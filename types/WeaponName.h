#pragma once
// Which weapon a record describes; the value's name is the stem of every saved-state key of
// that weapon, so renaming a value orphans the player's purchases and upgrades.
// Renaming a value orphans the progress stored under its name.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class WeaponName : int32_t {
  DesertEagle = 0,
  Carbine = 1,
  ShotGun = 2,
  FNScar = 3,
  KochMS590 = 4,
};

template <>
struct EnumTable<WeaponName> {
  static constexpr std::array<std::pair<WeaponName, std::string_view>, 5> values{{
      {WeaponName::DesertEagle, "DesertEagle"},
      {WeaponName::Carbine, "Carbine"},
      {WeaponName::ShotGun, "ShotGun"},
      {WeaponName::FNScar, "FNScar"},
      {WeaponName::KochMS590, "KochMS590"},
  }};
};
