#pragma once
// The body part a hit zone stands for; a kill by a head hit counts as a head kill.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class HitBodyType : int32_t {
  Body = 0,
  Head = 1,
};

template <>
struct EnumTable<HitBodyType> {
  static constexpr std::array<std::pair<HitBodyType, std::string_view>, 2> values{{
      {HitBodyType::Body, "Body"},
      {HitBodyType::Head, "Head"},
  }};
};
