#include "platform/kit/NpcBrain.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/anim/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/kit/NpcWaypointGroup.h"
#include "platform/kit/PlayerController.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr int kIdle = 0;
constexpr int kWalk = 1;
constexpr int kRun = 2;
constexpr int kAim = 3;
constexpr int kCrouch = 6;
constexpr float kGravity = 9.81f;
// What a walking NPC bumps into: the world and other NPCs (the player is its quarry, not a wall).
constexpr uint32_t kObstacleMask = PhysicsLayers::Bit(PhysicsLayers::kWorld) | PhysicsLayers::Bit(PhysicsLayers::kNpc);
constexpr uint32_t kGroundMask = PhysicsLayers::Bit(PhysicsLayers::kWorld);
// Turns tried in order round an obstacle.
constexpr float kSteerAngles[] = {35.0f, 70.0f, 110.0f, 150.0f};

glm::vec3 Flat(glm::vec3 v) {
  v.y = 0.0f;
  return v;
}

}  // namespace

const uint32_t NpcBrain::kDefaultSearchMask =
    PhysicsLayers::Bit(PhysicsLayers::kWorld) | PhysicsLayers::Bit(PhysicsLayers::kPlayer) |
    PhysicsLayers::Bit(PhysicsLayers::kNpc) | PhysicsLayers::Bit(PhysicsLayers::kPlayerSecondCollider);

Transform* NpcBrain::targetTransform() const {
  GameObject* t = target.get();
  return t ? &t->transform() : nullptr;
}

Animator* NpcBrain::animator() const { return animator_.get(); }

int NpcBrain::animState() const {
  const Animator* a = animator_.get();
  return a ? a->GetInteger("AnimState") : 0;
}

void NpcBrain::SetAnimState(int state) {
  if (Animator* a = animator_.get()) a->SetInteger("AnimState", state);
}

GameObject* NpcBrain::playerObject() const { return player_.get(); }

glm::vec3 NpcBrain::eyePosition() const { return transform().position() + glm::vec3(0, eyeHeight, 0); }

glm::vec3 NpcBrain::AimPointOf(const GameObject& candidate) const {
  return candidate.transform().position() + candidate.transform().up() * targetCentreHeight;
}

void NpcBrain::FindPlayer() {
  if (player_) return;
  if (GameObject* eye = world().FindWithTag("MainCamera"))
    if (const CameraControl* cam = eye->GetComponent<CameraControl>()) player_ = cam->playerObj;
  if (!player_) player_ = world().FindWithTag("Player");
}

void NpcBrain::OnEnabled() {
  if (!animator_) animator_ = gameObject().GetComponentInChildren<Animator>(true);
  FindPlayer();
  if (dead_) return;
  NpcRegistry::Of(world()).Add(*this);
  // Spread the looks of NPCs spawned together over several frames.
  nextThink_ = Time::time() + Random::Range(0.0f, thinkInterval);
}

void NpcBrain::OnDisabled() {
  NpcRegistry::Of(world()).Remove(*this);
  if (attackRoutine_) StopRoutine(attackRoutine_);
  attackRoutine_ = {};
  attacking_ = false;
  navigationStopped = false;
}

void NpcBrain::OnDestroyed() { NpcRegistry::Of(world()).Remove(*this); }

void NpcBrain::OnFrame() {
  if (dead_) return;
  if (Time::time() >= nextThink_) {
    nextThink_ = Time::time() + thinkInterval;
    Think();
  }
  const GameObject* quarry = target.get();
  if (attacking_) {
    if (quarry) TurnTowards(Flat(quarry->transform().position() - transform().position()));
  } else if (quarry && seesTarget_ &&
             glm::distance(transform().position(), quarry->transform().position()) <= shootRange) {
    attackRoutine_ = StartRoutine(Attack());
  } else if (quarry) {
    Hunt(*quarry);
  } else {
    Patrol();
  }
  FollowGround();
  // The stride keeps pace with the ground it covers.
  if (Animator* a = animator_.get()) a->SetInteger("Speed", static_cast<int>(speed * 100.0f));
}

Routine NpcBrain::Attack() {
  attacking_ = true;
  speed = 0.0f;
  navigationStopped = true;
  // Far targets are shot from a knee, which also makes a smaller target of it.
  const Transform* quarry = targetTransform();
  const bool kneel = crouchBeyond > 0.0f && quarry && glm::distance(transform().position(), quarry->position()) > crouchBeyond;
  SetAnimState(kneel ? kCrouch : kAim);
  if (Animator* a = animator_.get()) a->SetTrigger("Attack");
  co_await Seconds{shootDelay};
  fireWeapon();
  co_await Seconds{shootDelay + Random::Range(shotDuration, shotDuration + 0.75f)};
  SetAnimState(kIdle);
  navigationStopped = false;
  attacking_ = false;
  attackRoutine_ = {};
}

void NpcBrain::Think() {
  FindPlayer();
  ChooseTarget();
}

bool NpcBrain::IsEnemy(const GameObject& candidate) const {
  if (&candidate == player_.get()) {
    const PlayerController* p = candidate.GetComponent<PlayerController>();
    return factionNum != kPlayerFaction && !(p && p->dead());
  }
  const NpcBrain* other = candidate.GetComponent<NpcBrain>();
  return other && other != this && !other->dead() && other->factionNum != factionNum;
}

void NpcBrain::ChooseTarget() {
  GameObject* best = nullptr;
  float bestDistance = sightRange;
  const glm::vec3 here = transform().position();
  auto consider = [&](GameObject* candidate) {
    if (!candidate || !candidate->activeInHierarchy() || !IsEnemy(*candidate)) return;
    const float d = glm::distance(here, candidate->transform().position());
    if (d > bestDistance || !CanSee(*candidate)) return;
    best = candidate;
    bestDistance = d;
  };
  consider(player_.get());
  for (NpcBrain* other : NpcRegistry::Of(world()).liveNpcs()) consider(&other->gameObject());

  if (best) {
    target = best;
    seesTarget_ = true;
    knowsTarget_ = true;
    lastVisibleTargetPosition = AimPointOf(*best);
    return;
  }
  seesTarget_ = false;
  GameObject* current = target.get();
  if (current && !IsEnemy(*current)) current = nullptr;
  if (!current && huntPlayer && player_ && IsEnemy(*player_)) current = player_.get();
  if (!current) knowsTarget_ = false;
  target = current;
}

bool NpcBrain::CanSee(const GameObject& candidate) const {
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) return false;
  const glm::vec3 eye = eyePosition();
  const glm::vec3 to = AimPointOf(candidate) - eye;
  const float distance = glm::length(to);
  if (distance < 1e-4f) return true;
  QueryFilter filter;
  filter.layerMask = searchMask;
  filter.ignoreObject = &gameObject();
  const auto hit = physics->RayCast(eye, to / distance, distance + 0.5f, filter);
  // Nothing in the way, or the first thing met is the candidate itself.
  if (!hit || hit->distance >= distance + 0.25f) return true;
  return hit->transform().IsChildOf(candidate.transform());
}

void NpcBrain::Alert(GameObject* attacker, const glm::vec3& attackerPosition) {
  if (dead_ || !attacker) return;
  // The attacker may be any part of the player or of an NPC: turn on the whole of it.
  GameObject* whole = attacker;
  for (Transform* t = &attacker->transform(); t; t = t->parent())
    if (t->gameObject().GetComponent<PlayerController>() || t->gameObject().GetComponent<NpcBrain>()) {
      whole = &t->gameObject();
      break;
    }
  if (!IsEnemy(*whole)) return;
  target = whole;
  knowsTarget_ = true;
  lastVisibleTargetPosition = attackerPosition;
}

void NpcBrain::Die() {
  if (dead_) return;
  dead_ = true;
  StopAllRoutines();
  attackRoutine_ = {};
  attacking_ = false;
  seesTarget_ = false;
  knowsTarget_ = false;
  target.reset();
  speed = 0.0f;
  navigationStopped = true;
  NpcRegistry::Of(world()).Remove(*this);
  SetEnabled(false);
}

void NpcBrain::Hunt(const GameObject& quarry) {
  // Hunting the player means knowing where it is; anyone else is sought where last seen.
  const bool tracking = huntPlayer && &quarry == player_.get();
  const glm::vec3 goal = tracking ? quarry.transform().position() : lastVisibleTargetPosition;
  const float distance = glm::length(Flat(goal - transform().position()));
  const float moveSpeed = distance > shootRange ? runSpeed : walkSpeed;
  // A gun seeks its quarry from a few paces off, never from on top of it: that would put it on
  // the cover its quarry crouches behind, where neither sees the other. A blow needs arm's reach.
  const float stopAt = shootRange > kSearchStandOff ? std::max(arriveRadius, kSearchStandOff) : arriveRadius;
  if (MoveTowards(goal, moveSpeed, stopAt)) {
    SetAnimState(moveSpeed == runSpeed ? kRun : kWalk);
    return;
  }
  Stand();
  // At the spot where it last saw someone it does not see now: back to its rounds.
  if (!tracking && !seesTarget_) {
    target.reset();
    knowsTarget_ = false;
  }
}

void NpcBrain::Patrol() {
  const NpcWaypointGroup* path = patrolPath.get();
  if (standWatch || patrolDone_ || !path || path->waypointCount() == 0) {
    Stand();
    return;
  }
  const int count = path->waypointCount();
  waypoint_ = std::clamp(waypoint_, 0, count - 1);
  const float moveSpeed = walkOnPatrol ? walkSpeed : runSpeed;
  if (MoveTowards(path->WaypointAt(waypoint_), moveSpeed, waypointRadius)) {
    SetAnimState(walkOnPatrol ? kWalk : kRun);
    return;
  }
  if (waypoint_ + 1 < count) {
    ++waypoint_;
  } else if (patrolOnce || !path->loop) {
    patrolDone_ = true;
  } else {
    waypoint_ = 0;
  }
}

void NpcBrain::Stand() {
  speed = 0.0f;
  SetAnimState(kIdle);
}

bool NpcBrain::MoveTowards(const glm::vec3& goal, float moveSpeed, float stopRadius) {
  const glm::vec3 to = Flat(goal - transform().position());
  const float distance = glm::length(to);
  if (distance <= stopRadius) return false;
  const glm::vec3 heading = SteerAround(to / distance);
  TurnTowards(heading);
  speed = moveSpeed;
  const float step = std::min(moveSpeed * Time::deltaTime(), distance);
  transform().SetPosition(transform().position() + heading * step);
  return true;
}

glm::vec3 NpcBrain::SteerAround(const glm::vec3& wanted) {
  const bool sameWay = glm::dot(wanted, steerWanted_) > 0.97f;
  if (sameWay && Time::time() < nextObstacleCheck_) return steerHeading_;
  nextObstacleCheck_ = Time::time() + obstacleCheckInterval;
  steerWanted_ = wanted;
  steerHeading_ = ChooseHeading(wanted);
  return steerHeading_;
}

glm::vec3 NpcBrain::ChooseHeading(const glm::vec3& wanted) {
  if (!Blocked(wanted)) return wanted;
  // Round the side it chose before, however far it has to turn: flipping sides at every step
  // would leave it dithering in front of a wall.
  for (const int side : {steerSide_, -steerSide_})
    for (const float angle : kSteerAngles) {
      const glm::vec3 turned = Portable::AngleAxis(glm::radians(angle * static_cast<float>(side)), glm::vec3(0, 1, 0)) * wanted;
      if (Blocked(turned)) continue;
      steerSide_ = side;
      return turned;
    }
  return -wanted;  // boxed in: back out the way it came
}

bool NpcBrain::Blocked(const glm::vec3& direction) const {
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) return false;
  QueryFilter filter;
  filter.layerMask = kObstacleMask;
  filter.ignoreObject = &gameObject();
  // Felt for just above a step, so kerbs and gentle slopes do not stop it.
  const glm::vec3 knee = transform().position() + glm::vec3(0, stepHeight + 0.1f, 0);
  return physics->RayCast(knee, direction, probeDistance, filter).has_value();
}

void NpcBrain::TurnTowards(const glm::vec3& direction) {
  if (glm::dot(direction, direction) < 1e-6f) return;
  const glm::quat wanted = Transform::LookRotation(glm::normalize(direction));
  const glm::quat now = transform().rotation();
  const float angle = glm::degrees(Portable::Angle(glm::inverse(now) * wanted));
  const float most = turnSpeed * Time::deltaTime();
  const float share = angle <= most || angle < 1e-3f ? 1.0f : most / angle;
  transform().SetRotation(Portable::Slerp(now, wanted, share));
}

void NpcBrain::FollowGround() {
  const glm::vec3 feet = transform().position();
  const glm::vec2 sinceRay(feet.x - groundPoint_.x, feet.z - groundPoint_.z);
  const bool stale = !groundKnown_ || Time::time() >= nextGroundCheck_ ||
                     glm::dot(sinceRay, sinceRay) > groundReuseDistance * groundReuseDistance;
  if (stale && !FindGround(feet)) {
    // Off an edge or spawned in the air: fall until the ground is in reach again.
    fallSpeed_ += kGravity * Time::deltaTime();
    transform().SetPosition(feet - glm::vec3(0, fallSpeed_ * Time::deltaTime(), 0));
    return;
  }
  // On the plane of the ground last found, which a low-poly terrain keeps for metres.
  const float rise = -(groundNormal_.x * (feet.x - groundPoint_.x) + groundNormal_.z * (feet.z - groundPoint_.z)) / groundNormal_.y;
  fallSpeed_ = 0.0f;
  transform().SetPosition({feet.x, groundPoint_.y + rise, feet.z});
}

bool NpcBrain::FindGround(const glm::vec3& feet) {
  groundKnown_ = false;
  nextGroundCheck_ = Time::time() + groundCheckInterval;
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) return false;
  QueryFilter filter;
  filter.layerMask = kGroundMask;
  filter.ignoreObject = &gameObject();
  const float lift = stepHeight + 0.3f;
  const auto ground = physics->RayCast(feet + glm::vec3(0, lift, 0), glm::vec3(0, -1, 0), lift + maxDrop, filter);
  // Too steep to stand on counts as no ground: it slides off rather than climbing a wall.
  if (!ground || ground->normal.y < 0.3f) return false;
  groundPoint_ = ground->point;
  groundNormal_ = ground->normal;
  groundKnown_ = true;
  return true;
}
