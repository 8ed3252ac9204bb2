/*
 * Numbers the shop tabs and ties each to its name for NameOf and ParseEnum.
 */
#pragma once
// The tabs of the shop panel.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class ShopScreenType : int32_t {
  Gold = 0,
  Diamonds = 1,
  Weapons = 2,
  GiftPacks = 3,
  FreeStuff = 4,
};

template <>
struct EnumTable<ShopScreenType> {
  // A tab added to the enumeration needs a row here as well; without one NameOf returns its number
  // as digits.
  static constexpr std::array<std::pair<ShopScreenType, std::string_view>, 5> values{{
      {ShopScreenType::Gold, "Gold"},
      {ShopScreenType::Diamonds, "Diamonds"},
      {ShopScreenType::Weapons, "Weapons"},
      {ShopScreenType::GiftPacks, "GiftPacks"},
      {ShopScreenType::FreeStuff, "FreeStuff"},
  }};
};
