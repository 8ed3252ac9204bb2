#pragma once
// The banner sizes the ad service can ask the ad network for.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class BannerTypes : int32_t {
  Adaptive = 0,
  Standard = 1,
  Rectangle = 2,
  Smart = 3,
};

template <>
struct EnumTable<BannerTypes> {
  static constexpr std::array<std::pair<BannerTypes, std::string_view>, 4> values{{
      {BannerTypes::Adaptive, "Adaptive"},
      {BannerTypes::Standard, "Standard"},
      {BannerTypes::Rectangle, "Rectangle"},
      {BannerTypes::Smart, "Smart"},
  }};
};
