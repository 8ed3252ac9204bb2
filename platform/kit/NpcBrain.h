#pragma once
// The mind of an NPC: it walks its patrol path or stands watch, spots targets (the player and
// NPCs of another faction) by a ray from its eyes, hunts the player when told to, and attacks a
// target it sees within its shooting range. It moves as a kinematic figure over the ground,
// kept on the terrain by a ray down and turned away from whatever stands ahead. Its weapon is
// the game's, called through `fireWeapon`, so the kit knows nothing of how an NPC shoots.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/kit/Faction.h"
#include "platform/kit/KitHook.h"

class Animator;
class NpcWaypointGroup;

class NpcBrain : public Component {
 public:
  static constexpr Faction kPlayerFaction = Faction::Player;  // never shoots the player, auto-fire spares it
  static const uint32_t kDefaultSearchMask;  // world, player, NPCs and the player's second collider

  // Patrol
  Ref<NpcWaypointGroup> patrolPath;     // the path walked on patrol; none: stays where it was placed
  bool standWatch = false;              // stays put and looks out instead of patrolling
  bool patrolOnce = false;              // walks its path to the end once, then stands watch there
  bool walkOnPatrol = true;             // walks its path; false runs it (bots of a team match)
  float waypointRadius = 1.0f;          // metres from a waypoint that count as arrived

  // Senses and attack
  bool huntPlayer = false;              // goes after the player wherever it is, seen or not
  float shootRange = 30.0f;             // metres within which it attacks a target it sees
  float sightRange = 160.0f;            // metres it can spot a target at
  float eyeHeight = 1.6f;               // its eyes above its feet; its shots leave from there
  float targetCentreHeight = 0.9f;      // the middle of a target's body above its feet
  float targetEyeHeight = 0.6f;         // shots at a standing player go this much above its middle
  uint32_t searchMask = kDefaultSearchMask;  // layers its sight and its shots meet
  Faction factionNum = Faction::Enemy;  // NPCs of another faction (and the player, unless on its side) are enemies
  float thinkInterval = 0.25f;          // seconds between looks round for a target
  float shootDelay = 0.35f;             // seconds from raising the weapon to the shot
  float shotDuration = 0.4f;            // shortest pause after the shot before it moves again
  float crouchBeyond = 0.0f;            // metres beyond which it kneels to shoot; 0 never kneels

  // Movement
  float walkSpeed = 1.6f;               // metres per second on patrol and near its quarry
  float runSpeed = 4.2f;                // when hunting from afar
  float turnSpeed = 300.0f;             // degrees per second it turns its body
  float arriveRadius = 1.8f;            // metres from its quarry where it stops closing in
  static constexpr float kSearchStandOff = 5.0f;  // metres off its quarry an armed NPC stops closing in
  float probeDistance = 1.6f;           // metres ahead it feels for obstacles
  float stepHeight = 0.45f;             // ledges lower than this are walked up
  float maxDrop = 3.0f;                 // metres below its feet it still finds the ground
  // Every ray costs a pass over the world's colliders, so fifty NPCs feel and look down only
  // now and then and follow the last ground plane and heading in between.
  float groundCheckInterval = 0.2f;     // seconds between rays down, at most
  float groundReuseDistance = 0.75f;    // metres it may walk on the last ground plane
  float obstacleCheckInterval = 0.1f;   // seconds between feelers ahead while the way stays the same

  // State others read
  Ref<GameObject> target;               // whom it is after; none on patrol
  glm::vec3 lastVisibleTargetPosition{0.0f};  // the middle of the target where last seen
  float speed = 0.0f;                   // metres per second it moves now
  bool navigationStopped = false;       // held still by its attack

  // The weapon's shot: the game's NPC weapon fills it when switched on, clears it when off.
  KitHook<void()> fireWeapon;

  Transform* targetTransform() const;
  bool seesTarget() const { return seesTarget_; }
  bool attacking() const { return attacking_; }
  bool dead() const { return dead_; }
  Animator* animator() const;
  int animState() const;                 // the animator's "AnimState"; 0 without an animator
  void SetAnimState(int state);
  GameObject* playerObject() const;      // the player, as the main camera's controller names it
  glm::vec3 eyePosition() const;
  glm::vec3 AimPointOf(const GameObject& candidate) const;  // the middle of its body

  // Looks round at once instead of at the next think: chooses a target and casts the sight ray.
  void Think();
  // Nothing stands between its eyes and the middle of `candidate` (its own colliders aside).
  bool CanSee(const GameObject& candidate) const;
  // Hurt by someone: it turns on them, player or enemy NPC.
  void Alert(GameObject* attacker, const glm::vec3& attackerPosition);
  // Death: stops moving and shooting for good and leaves the registry.
  void Die();

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  Routine Attack();
  void ChooseTarget();
  bool IsEnemy(const GameObject& candidate) const;
  void Hunt(const GameObject& quarry);
  void Patrol();
  bool MoveTowards(const glm::vec3& goal, float moveSpeed, float stopRadius);
  glm::vec3 SteerAround(const glm::vec3& wanted);
  glm::vec3 ChooseHeading(const glm::vec3& wanted);
  bool FindGround(const glm::vec3& feet);
  bool Blocked(const glm::vec3& direction) const;
  void TurnTowards(const glm::vec3& direction);
  void FollowGround();
  void Stand();
  void FindPlayer();

  Ref<Animator> animator_;              // on this object or below it
  Ref<GameObject> player_;              // found when first needed
  RoutineHandle attackRoutine_;         // the running attack
  bool attacking_ = false;              // the attack routine holds the body
  bool seesTarget_ = false;             // as of the last look
  bool knowsTarget_ = false;            // has seen or been hurt by the target and goes after it
  bool dead_ = false;                   // for good
  bool patrolDone_ = false;             // a walk-once path has been walked
  int waypoint_ = 0;                    // index of the waypoint it walks to
  int steerSide_ = 1;                   // the side it last turned to round an obstacle
  float nextThink_ = 0.0f;              // game time of the next look round
  float fallSpeed_ = 0.0f;              // metres per second, while nothing is under its feet
  glm::vec3 groundPoint_{0.0f};         // where the last ray down met the ground
  glm::vec3 groundNormal_{0, 1, 0};     // the ground's slope there
  bool groundKnown_ = false;            // the last ray down found ground
  float nextGroundCheck_ = 0.0f;        // game time the ground is looked for again
  glm::vec3 steerWanted_{0.0f};         // the way it wanted to go at the last feel ahead
  glm::vec3 steerHeading_{0.0f};        // the way it chose then
  float nextObstacleCheck_ = 0.0f;      // game time it feels ahead again
};
