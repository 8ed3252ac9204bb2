#pragma once
// The numbers of the fight, read from environments.json with the places they are fought in:
// each kind of enemy's health, shot damage, cadence and aim, the damage a place's marker gives
// every shot, how far off the waves' riflemen open fire, and what the team match's bots draw
// their damage and range from. The defaults are the stand-ins a bare test world gets; a game
// reads every value from the data.
#include <cstdint>

#include "mission/NPCAttack.h"

class RecordFiles;

struct EnemyKind {
  float hitPoints = 100.0f;      // the damage receiver's
  float damage = 10.0f;          // per shot where no marker of the place gives one
  int32_t burstShots = 3;        // shots per burst before the random extra
  int32_t randomShots = 3;       // the random extra is drawn from [0, randomShots)
  float fireRate = 0.12f;        // seconds between shots of a burst
  float inaccuracy = 0.6f;       // metres either way a ray shot's aim point may stray
  float spread = 1.0f;           // the projectile shots' aim error
  float shootDelay = 0.35f;      // seconds from raising the weapon to the burst, and again after it
  float shotDuration = 0.4f;     // shortest further pause before it moves or fires again
  float shootRange = 45.0f;      // metres within which it attacks what it sees
};

// The team match's bots fire as the riflemen do, but each draws its own damage and range when it
// is made, so a match mixes hard hitters with long shots.
struct TeamBots {
  int32_t damageLowest = 5;         // per shot, a whole number drawn from [lowest, highest]
  int32_t damageHighest = 14;
  float shootRangeNearest = 10.0f;  // metres within which it opens fire, drawn from [nearest, farthest]
  float shootRangeFarthest = 30.0f;
};

struct EnemyRoster {
  static constexpr const char* File = "environments.json";

  EnemyKind riflemen;
  EnemyKind marksmen;
  EnemyKind gunners;
  EnemyKind zombies;
  NPCAttack::MarkerDamage markerDamage;  // per row of the scene variants; none by default
  int32_t waveShootRangeMin = 25;        // metres; a wave's rifleman opens fire within a range drawn
  int32_t waveShootRangeMax = 60;        // from [min, max]
  TeamBots teamBots;

  EnemyRoster();  // today's stand-ins for a world without data

  // The "enemies" section of environments.json; every kind and marker row must be given. A bad
  // value throws a DataError naming the file, the field and the problem.
  static EnemyRoster Load(const RecordFiles& files);
};
