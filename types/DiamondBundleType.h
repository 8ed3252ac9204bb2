/*
 * Gives each diamond bundle a number and a text name for NameOf and ParseEnum to translate
 * between.
 */
#pragma once
// The identity of a diamond bundle in the shop.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class DiamondBundleType : int32_t {
  diamondbundle1 = 0,
  diamondbundle2 = 1,
  diamondbundle3 = 2,
  diamondbundle4 = 3,
  diamondbundle5 = 4,
};

template <>
struct EnumTable<DiamondBundleType> {
  // ParseEnum compares names exactly, case included: "diamondbundle2" gives the value 1, while
  // "DiamondBundle2" gives nullopt.
  static constexpr std::array<std::pair<DiamondBundleType, std::string_view>, 5> values{{
      {DiamondBundleType::diamondbundle1, "diamondbundle1"},
      {DiamondBundleType::diamondbundle2, "diamondbundle2"},
      {DiamondBundleType::diamondbundle3, "diamondbundle3"},
      {DiamondBundleType::diamondbundle4, "diamondbundle4"},
      {DiamondBundleType::diamondbundle5, "diamondbundle5"},
  }};
};
