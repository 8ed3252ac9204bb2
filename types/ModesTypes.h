#pragma once
// The game mode of a level. The name is the mode scene's name, and the value (offset by the
// level number) names the stem of every level progress key.
// Renaming a value renames a scene or orphans stored progress.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class ModesTypes : int32_t {
  Campaign = 0,
  SniperMode = 1,
  Multiplayer = 2,
  CoverShooterMode = 3,
  CampaignZombie = 4,
};

template <>
struct EnumTable<ModesTypes> {
  static constexpr std::array<std::pair<ModesTypes, std::string_view>, 5> values{{
      {ModesTypes::Campaign, "Campaign"},
      {ModesTypes::SniperMode, "SniperMode"},
      {ModesTypes::Multiplayer, "Multiplayer"},
      {ModesTypes::CoverShooterMode, "CoverShooterMode"},
      {ModesTypes::CampaignZombie, "CampaignZombie"},
  }};
};
