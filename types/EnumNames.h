#pragma once
// Every enumeration whose value names are part of the saved format or of scene names carries a
// table of its names. Specialise EnumTable<E> with `static constexpr std::array values` of
// {value, "Name"} pairs; NameOf and ParseEnum read it.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

template <class E>
struct EnumTable;  // specialised next to each enumeration

// The value's name, or its number in decimal digits when the table has no such value.
template <class E>
std::string NameOf(E value) {
  for (const auto& [v, name] : EnumTable<E>::values)
    if (v == value) return std::string(name);
  return std::to_string(static_cast<long long>(value));
}

template <class E>
std::optional<E> ParseEnum(std::string_view name) {
  for (const auto& [v, n] : EnumTable<E>::values)
    if (name == n) return v;
  return std::nullopt;
}

template <class E>
constexpr size_t EnumCount() {
  return EnumTable<E>::values.size();
}
