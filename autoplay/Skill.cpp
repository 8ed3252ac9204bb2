/*
 * Loads a named skill from the data file and works out how far a shot made with it may stray.
 * LoadSkill finds the record and passes each limit through Within, so a Skill built here has had
 * its ranges checked before AimSpread combines its error figures with the view, the distance and
 * the target's movement.
 */
#include "autoplay/Skill.h"

#include "platform/engine/Records.h"

namespace {

constexpr const char* kFile = "skills.json";

float Within(const RecordReader& r, const char* field, float low, float high) {
  const float value = r.Float(field);
  // Written as a negated test so that NaN, which fails both comparisons, is reported too.
  if (!(value >= low && value <= high)) r.Fail(field, "must be from " + std::to_string(low) + " to " + std::to_string(high));
  return value;
}

}  // namespace

float Skill::AimSpread(float fieldOfViewDegrees, float metres, bool targetMoving) const {
  // A person aims in the picture: a scope's narrower picture makes the same hand steadier.
  const float picture = aimErrorDegrees * fieldOfViewDegrees / 60.0f;
  // Only the first part scales with the view: errors of 2 and 1 through a 30-degree view at 50
  // metres give 1 + 0.5 = 1.5 degrees, or 3 with a movingFactor of 2.
  return (picture + aimErrorPerHundredMetres * metres / 100.0f) * (targetMoving ? movingFactor : 1.0f);
}

std::vector<std::string> SkillNames(const RecordFiles& files) {
  std::vector<std::string> names;
  for (const auto& record : files.Get(kFile).at("skills")) names.push_back(record.value("name", ""));
  return names;
}

Skill LoadSkill(const RecordFiles& files, const std::string& name) {
  const auto& records = files.Get(kFile);
  if (!records.contains("skills") || !records["skills"].is_array()) throw DataError(kFile, "", "skills", "must be a list");
  for (const auto& record : records["skills"]) {
    // The object test comes first because value() needs an object; of two records with the same
    // name, the first wins.
    if (!record.is_object() || record.value("name", "") != name) continue;
    const RecordReader r(kFile, name, record);
    Skill skill;
    skill.name = name;
    skill.reactionSeconds = Within(r, "reactionSeconds", 0.0f, 5.0f);
    skill.turnDegreesPerSecond = Within(r, "turnDegreesPerSecond", 10.0f, 2000.0f);
    skill.aimErrorDegrees = Within(r, "aimErrorDegrees", 0.0f, 20.0f);
    skill.aimErrorPerHundredMetres = Within(r, "aimErrorPerHundredMetres", 0.0f, 20.0f);
    skill.movingFactor = Within(r, "movingFactor", 1.0f, 10.0f);
    skill.healBelow = Within(r, "healBelow", 0.0f, 100.0f);
    skill.coverBelow = Within(r, "coverBelow", 0.0f, 100.0f);
    return skill;
  }
  throw DataError(kFile, name, "name", "no skill of that name");
}
