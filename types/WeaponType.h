#pragma once
// The class of a weapon, as the weapon record carries it.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class WeaponType : int32_t {
  Sniper = 0,
  Assault = 1,
  Melee = 2,
};

template <>
struct EnumTable<WeaponType> {
  static constexpr std::array<std::pair<WeaponType, std::string_view>, 3> values{{
      {WeaponType::Sniper, "Sniper"},
      {WeaponType::Assault, "Assault"},
      {WeaponType::Melee, "Melee"},
  }};
};
