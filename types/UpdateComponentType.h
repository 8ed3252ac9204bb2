#pragma once
// The upgradable statistics of a weapon, as the upgrade panel and the price lookup name them.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class UpdateComponentType : int32_t {
  Ammo = 0,
  Zoom = 1,
  Damage = 2,
  BulletsPerClip = 3,
  FireRate = 4,
  Stability = 5,
  None = 6,
};

template <>
struct EnumTable<UpdateComponentType> {
  static constexpr std::array<std::pair<UpdateComponentType, std::string_view>, 7> values{{
      {UpdateComponentType::Ammo, "Ammo"},
      {UpdateComponentType::Zoom, "Zoom"},
      {UpdateComponentType::Damage, "Damage"},
      {UpdateComponentType::BulletsPerClip, "BulletsPerClip"},
      {UpdateComponentType::FireRate, "FireRate"},
      {UpdateComponentType::Stability, "Stability"},
      {UpdateComponentType::None, "None"},
  }};
};
