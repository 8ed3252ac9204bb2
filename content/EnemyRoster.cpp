/*
 * Fills an EnemyRoster either with built-in numbers, through the constructor, or from the
 * "enemies" section of the data, through Load. Load is strict in both directions: a field that is
 * missing, unknown or out of range ends the read with an error carrying its dotted path. The small
 * helpers each check one JSON value and take that path along with it, while ReadKind and
 * ReadTeamBots put them together for one object.
 */
#include "content/EnemyRoster.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "platform/engine/Records.h"

namespace {
using Json = nlohmann::json;
const char* const kSection = "enemies";

// The marksmen's rifle, the heavy gunner's tracer bursts and the zombie's blow start from these
// in a world without data; the rifleman keeps the struct's own values.
EnemyKind Marksman() {
  EnemyKind k;
  k.hitPoints = 80.0f;
  k.burstShots = 1;
  k.randomShots = 0;
  k.fireRate = 1.4f;
  k.inaccuracy = 0.35f;
  k.shootDelay = 0.9f;
  k.shotDuration = 1.2f;
  k.shootRange = 140.0f;
  return k;
}

EnemyKind Gunner() {
  EnemyKind k;
  // With the extra drawn from [0, 4), a burst is 5 to 8 shots. Health and damage are not set here,
  // so they stay at the struct's 100 and 10.
  k.burstShots = 5;
  k.randomShots = 4;
  k.fireRate = 0.16f;
  k.inaccuracy = 0.5f;
  k.spread = 6.0f;
  k.shootRange = 70.0f;
  return k;
}

EnemyKind Zombie() {
  EnemyKind k;
  k.hitPoints = 140.0f;
  k.burstShots = 1;
  k.randomShots = 0;
  k.fireRate = 0.9f;
  k.inaccuracy = 0.0f;
  k.shootDelay = 0.25f;
  k.shotDuration = 0.5f;
  k.shootRange = 1.9f;
  return k;
}

// The row names of the data are each row's first marker: "Sniper", "Environ1" ... "Environ7".
std::string RowName(size_t row) { return std::string(NPCAttack::kMarkerRows[row][0]); }

// With above set, lowest itself is refused; without it, lowest passes. For a lowest of 0 that is
// the difference between a fire rate, which cannot be 0, and a damage, which can.
float Number(const RecordReader& r, const std::string& field, const Json& v, float lowest, bool above) {
  if (!v.is_number()) r.Fail(field, std::string("expected a number, found ") + v.type_name());
  const float f = v.get<float>();
  // Tested after the narrowing to float, so a number too large for a float is caught here even
  // though the JSON held it as a finite double.
  if (!std::isfinite(f)) r.Fail(field, "not a finite number");
  if (above ? !(f > lowest) : f < lowest)
    r.Fail(field, std::string(above ? "must be above " : "must be at least ") + std::to_string(static_cast<int>(lowest)));
  return f;
}

int32_t Count(const RecordReader& r, const std::string& field, const Json& v, int32_t lowest) {
  if (!v.is_number_integer()) r.Fail(field, std::string("expected a whole number, found ") + v.type_name());
  // Read as 64 bits and range-checked before the cast, so a large value is refused instead of
  // wrapping into the range. A value written as 3.0 has already failed above, being no JSON
  // integer.
  const int64_t n = v.get<int64_t>();
  if (n < lowest || n > 1000) r.Fail(field, "must be between " + std::to_string(lowest) + " and 1000");
  return static_cast<int32_t>(n);
}

// The name is the key looked up in this object, the place is the full path for the error, such as
// "riflemen.damage". The result refers into the document and is not a copy.
const Json& Member(const RecordReader& r, const Json& object, const std::string& name, const std::string& place) {
  const auto it = object.find(name);
  if (it == object.end()) r.Fail(place, "missing");
  return *it;
}

// The place is a prefix that brings its own dot, as in "riflemen."; the section itself passes an
// empty one.
void RefuseUnknown(const RecordReader& r, const Json& object, const std::string& place, const std::set<std::string>& known) {
  for (const auto& [key, value] : object.items())
    if (!known.count(key)) r.Fail(place + key, "unknown field");
}

EnemyKind ReadKind(const RecordReader& r, const Json& section, const std::string& name) {
  const Json& object = Member(r, section, name, name);
  if (!object.is_object()) r.Fail(name, std::string("expected an object, found ") + object.type_name());
  const std::string at = name + ".";
  // Done before the fields are read, so a misspelt "hitPoint" is reported as the unknown field it
  // is, not as a missing "hitPoints". A new field has to be added both to this list and to the
  // reads below.
  RefuseUnknown(r, object, at,
                {"hitPoints", "damage", "burstShots", "randomShots", "fireRate", "inaccuracy", "spread", "shootDelay",
                 "shotDuration", "shootRange"});
  const auto number = [&](const char* field, float lowest, bool above) {
    return Number(r, at + field, Member(r, object, field, at + field), lowest, above);
  };
  EnemyKind k;
  k.hitPoints = number("hitPoints", 0.0f, true);
  k.damage = number("damage", 0.0f, false);
  k.burstShots = Count(r, at + "burstShots", Member(r, object, "burstShots", at + "burstShots"), 1);
  k.randomShots = Count(r, at + "randomShots", Member(r, object, "randomShots", at + "randomShots"), 0);
  k.fireRate = number("fireRate", 0.0f, true);
  k.inaccuracy = number("inaccuracy", 0.0f, false);
  k.spread = number("spread", 0.0f, false);
  k.shootDelay = number("shootDelay", 0.0f, false);
  k.shotDuration = number("shotDuration", 0.0f, false);
  k.shootRange = number("shootRange", 0.0f, true);
  return k;
}

// A [low, high] pair of a field of "teamBots"; the high end may equal the low one, never fall short.
std::pair<const Json&, const Json&> Pair(const RecordReader& r, const Json& bots, const std::string& name, const char* what) {
  const std::string field = "teamBots." + name;
  const Json& pair = Member(r, bots, name, field);
  if (!pair.is_array() || pair.size() != 2) r.Fail(field, std::string("expected [") + what + "]");
  // The pair holds references to the two elements, so the document has to outlive it.
  return {pair[0], pair[1]};
}

TeamBots ReadTeamBots(const RecordReader& r, const Json& section) {
  const Json& bots = Member(r, section, "teamBots", "teamBots");
  if (!bots.is_object()) r.Fail("teamBots", std::string("expected an object, found ") + bots.type_name());
  RefuseUnknown(r, bots, "teamBots.", {"damage", "shootRange"});
  TeamBots t;
  const auto [lowest, highest] = Pair(r, bots, "damage", "lowest, highest");
  t.damageLowest = Count(r, "teamBots.damage", lowest, 0);
  t.damageHighest = Count(r, "teamBots.damage", highest, 0);
  if (t.damageHighest < t.damageLowest) r.Fail("teamBots.damage", "the highest is lower than the lowest");
  const auto [nearest, farthest] = Pair(r, bots, "shootRange", "nearest, farthest in metres");
  t.shootRangeNearest = Number(r, "teamBots.shootRange", nearest, 0.0f, true);
  t.shootRangeFarthest = Number(r, "teamBots.shootRange", farthest, 0.0f, true);
  if (t.shootRangeFarthest < t.shootRangeNearest) r.Fail("teamBots.shootRange", "the farthest is nearer than the nearest");
  return t;
}

}  // namespace

EnemyRoster::EnemyRoster() : marksmen(Marksman()), gunners(Gunner()), zombies(Zombie()) {}

EnemyRoster EnemyRoster::Load(const RecordFiles& files) {
  const RecordReader top(File, "", files.Get(File));
  const Json& section = top.Object(kSection);
  // The section is the record from here on, so the fields below are named relative to "enemies".
  const RecordReader r(File, kSection, section);
  RefuseUnknown(r, section, "", {"riflemen", "marksmen", "gunners", "zombies", "markerDamage", "waveShootRange", "teamBots"});
  EnemyRoster roster;
  roster.riflemen = ReadKind(r, section, "riflemen");
  roster.marksmen = ReadKind(r, section, "marksmen");
  roster.gunners = ReadKind(r, section, "gunners");
  roster.zombies = ReadKind(r, section, "zombies");

  const Json& damage = Member(r, section, "markerDamage", "markerDamage");
  if (!damage.is_object()) r.Fail("markerDamage", std::string("expected an object, found ") + damage.type_name());
  std::set<std::string> rows;
  // The permitted keys come from the code's own marker table. Together with the Member call in the
  // loop below, the data must name exactly these rows: an extra one is refused and so is a missing
  // one.
  for (size_t row = 0; row < NPCAttack::kMarkerRowCount; ++row) rows.insert(RowName(row));
  RefuseUnknown(r, damage, "markerDamage.", rows);
  for (size_t row = 0; row < NPCAttack::kMarkerRowCount; ++row) {
    const std::string field = "markerDamage." + RowName(row);
    // Stored by the table's row index, so the order of the keys in the data does not matter. A
    // damage of 0 is accepted.
    roster.markerDamage[row] = Number(r, field, Member(r, damage, RowName(row), field), 0.0f, false);
  }

  const Json& range = Member(r, section, "waveShootRange", "waveShootRange");
  if (!range.is_array() || range.size() != 2) r.Fail("waveShootRange", "expected [nearest, farthest] in metres");
  roster.waveShootRangeMin = Count(r, "waveShootRange", range[0], 1);
  roster.waveShootRangeMax = Count(r, "waveShootRange", range[1], 1);
  if (roster.waveShootRangeMax < roster.waveShootRangeMin) r.Fail("waveShootRange", "the farthest is nearer than the nearest");
  roster.teamBots = ReadTeamBots(r, section);
  return roster;
}
