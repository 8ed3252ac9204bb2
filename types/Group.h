#pragma once
// The two sides of a team match; the name is the stem of the bot pool's patrol-path counter key.
// Renaming a value orphans the progress stored under its name.
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

#include "types/EnumNames.h"

enum class Group : int32_t {
  Companion = 0,
  Npc = 1,
};

template <>
struct EnumTable<Group> {
  static constexpr std::array<std::pair<Group, std::string_view>, 2> values{{
      {Group::Companion, "Companion"},
      {Group::Npc, "Npc"},
  }};
};
