#pragma once
// The world a level is played in; the name is the name of that environment's scene.
// Renaming a value renames a scene or orphans stored progress.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class EnvironmenName : int32_t {
  Snow = 0,
  Desert = 1,
  Industry = 2,
  DesertRainy = 3,
  IndustryRainy = 4,
  OldArea = 5,
  ParkingLot = 6,
  City = 7,
  Island = 8,
  Village = 9,
  Town = 10,
  Port = 11,
  PortNight = 12,
};

template <>
struct EnumTable<EnvironmenName> {
  static constexpr std::array<std::pair<EnvironmenName, std::string_view>, 13> values{{
      {EnvironmenName::Snow, "Snow"},
      {EnvironmenName::Desert, "Desert"},
      {EnvironmenName::Industry, "Industry"},
      {EnvironmenName::DesertRainy, "DesertRainy"},
      {EnvironmenName::IndustryRainy, "IndustryRainy"},
      {EnvironmenName::OldArea, "OldArea"},
      {EnvironmenName::ParkingLot, "ParkingLot"},
      {EnvironmenName::City, "City"},
      {EnvironmenName::Island, "Island"},
      {EnvironmenName::Village, "Village"},
      {EnvironmenName::Town, "Town"},
      {EnvironmenName::Port, "Port"},
      {EnvironmenName::PortNight, "PortNight"},
  }};
};
