#pragma once
// The two balances of the wallet; each value's name is the saved-state key of its balance.
// Renaming a value orphans the progress stored under its name.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class Currency : int32_t {
  Coins = 0,
  Diamonds = 1,
};

template <>
struct EnumTable<Currency> {
  static constexpr std::array<std::pair<Currency, std::string_view>, 2> values{{
      {Currency::Coins, "Coins"},
      {Currency::Diamonds, "Diamonds"},
  }};
};
