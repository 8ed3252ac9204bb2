/*
 * Keeps one table of field accessors for the whole process, keyed by component type and field
 * name.
 */
#include "behaviours/HealthLinkFields.h"

#include "behaviours/IndicatorTarget.h"

std::map<HealthLinkFields::Key, HealthLinkFields::Field>& HealthLinkFields::Table() {
  static std::map<Key, Field> table;
  // Runs once, on the first call, so the built-in entry exists before anything is registered or
  // looked up.
  static const bool seeded = [] {
    // Filled here rather than by static registration, which a static library may drop.
    const auto health = &IndicatorTarget::Health;
    table[{std::type_index(typeid(IndicatorTarget)), "Health"}] = Field{
        [health](const Component& c) { return static_cast<const IndicatorTarget&>(c).*health; },
        [health](Component& c, float v) { static_cast<IndicatorTarget&>(c).*health = v; }};
    return true;
  }();
  (void)seeded;
  return table;
}

const HealthLinkFields::Field* HealthLinkFields::Find(const Component& component, const std::string& name) {
  const auto& table = Table();
  // typeid gives the object's exact type, so a class derived from a listed one needs its own
  // entry.
  const auto it = table.find({std::type_index(typeid(component)), name});
  return it == table.end() ? nullptr : &it->second;
}
