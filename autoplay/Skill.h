#pragma once
// A person's limits at the controls, for the autoplay to play within: how long they take to
// shoot at an enemy that comes into the picture, how fast they turn, how far their aim settles
// from where they meant it, and when they heal or keep low. Read from skills.json by name.
#include <string>
#include <vector>

class RecordFiles;

// Default-made, it is a steady hand with no limits (what the component tests drive); the game's
// players come from the data.
struct Skill {
  std::string name = "steady";
  float reactionSeconds = 0.0f;           // an enemy in the picture to the first aimed shot
  float turnDegreesPerSecond = 180.0f;    // the view's fastest turn
  float aimErrorDegrees = 0.0f;           // spread of a settled aim, as an angle of a 60-degree picture
  float aimErrorPerHundredMetres = 0.0f;  // added to it for each hundred metres of range
  float movingFactor = 1.0f;              // the spread times this while the target moves
  float healBelow = 60.0f;                // hit points under which a medical kit is taken
  float coverBelow = 0.0f;                // hit points under which the player keeps low between shots

  // The spread of one shot's aim, in degrees of the actual view, for a target `metres` away.
  float AimSpread(float fieldOfViewDegrees, float metres, bool targetMoving) const;
};

// The skill named `name` from skills.json; throws DataError naming the field of a value out of
// its range or an unknown name.
Skill LoadSkill(const RecordFiles& files, const std::string& name);
std::vector<std::string> SkillNames(const RecordFiles& files);
