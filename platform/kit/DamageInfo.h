#pragma once
// One hit as the kit hands it to whatever was struck: how much, from where and whom, what
// kind of hit, and which body part (the game's `HitBodyType` value, carried as its integer).
#include <glm/glm.hpp>

class GameObject;

struct DamageInfo {
  float damage = 0.0f;                   // hit points to take away
  glm::vec3 direction{0.0f};             // the way the shot travelled; zero when unknown
  glm::vec3 point{0.0f};                 // where it struck, world space
  glm::vec3 attackerPosition{0.0f};      // where it came from
  GameObject* attacker = nullptr;        // who fired; only good during the call
  bool fromPlayer = false;               // the player's weapon dealt it
  bool explosion = false;                // a grenade's blast
  bool melee = false;                    // a knife or a punch
  float force = 0.0f;                    // push along `direction`, newton-seconds
  int hitBodyType = 0;                   // HitBodyType: 0 body, 1 head
};
