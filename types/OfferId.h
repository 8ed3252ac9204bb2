#pragma once
// The one-time offers; the value's name is the saved-state key that says the offer was claimed.
// Renaming a value orphans the progress stored under its name.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class OfferId : int32_t {
  specialoffer = 0,
  economyoffer = 1,
  UnlockAllLevels = 2,
  UnlockAllWeapons = 3,
  weapon1 = 4,
  weapon2 = 5,
  weapon3 = 6,
  weapon4 = 7,
};

template <>
struct EnumTable<OfferId> {
  static constexpr std::array<std::pair<OfferId, std::string_view>, 8> values{{
      {OfferId::specialoffer, "specialoffer"},
      {OfferId::economyoffer, "economyoffer"},
      {OfferId::UnlockAllLevels, "UnlockAllLevels"},
      {OfferId::UnlockAllWeapons, "UnlockAllWeapons"},
      {OfferId::weapon1, "weapon1"},
      {OfferId::weapon2, "weapon2"},
      {OfferId::weapon3, "weapon3"},
      {OfferId::weapon4, "weapon4"},
  }};
};
