/*
 * Gives each coin bundle a number and a text name, which NameOf and ParseEnum translate between.
 */
#pragma once
// The identity of a coin bundle in the shop.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class CoinsBundleType : int32_t {
  // The value is one less than the digit in the name: goldbundle3 is 2.
  goldbundle1 = 0,
  goldbundle2 = 1,
  goldbundle3 = 2,
  goldbundle4 = 3,
  goldbundle5 = 4,
};

template <>
struct EnumTable<CoinsBundleType> {
  static constexpr std::array<std::pair<CoinsBundleType, std::string_view>, 5> values{{
      {CoinsBundleType::goldbundle1, "goldbundle1"},
      {CoinsBundleType::goldbundle2, "goldbundle2"},
      {CoinsBundleType::goldbundle3, "goldbundle3"},
      {CoinsBundleType::goldbundle4, "goldbundle4"},
      {CoinsBundleType::goldbundle5, "goldbundle5"},
  }};
};
