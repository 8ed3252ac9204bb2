#pragma once
// The named number fields a health link can reach, per component type. C++ cannot look a
// field up by its name, so each type that a health bar may watch lists its fields here once
// (the scene code does it for types of the kit); a name nobody listed is simply not there.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <utility>

class Component;

class HealthLinkFields {
 public:
  struct Field {
    std::function<float(const Component&)> read;    // the value, as a float
    std::function<void(Component&, float)> write;   // stores a value, truncated for an integer field
  };

  template <class T>
  static void Register(const std::string& name, float T::*member) {
    Table()[{std::type_index(typeid(T)), name}] = Field{
        [member](const Component& c) { return static_cast<const T&>(c).*member; },
        [member](Component& c, float v) { static_cast<T&>(c).*member = v; }};
  }
  template <class T>
  static void Register(const std::string& name, int32_t T::*member) {
    Table()[{std::type_index(typeid(T)), name}] = Field{
        [member](const Component& c) { return static_cast<float>(static_cast<const T&>(c).*member); },
        [member](Component& c, float v) { static_cast<T&>(c).*member = static_cast<int32_t>(v); }};
  }

  // The field of that name on the component's own type; null when there is none.
  static const Field* Find(const Component& component, const std::string& name);

 private:
  using Key = std::pair<std::type_index, std::string>;
  static std::map<Key, Field>& Table();  // made on first use with the game's own fields
};
