#pragma once
// The physics of one World, on Bullet: steps the bodies in every fixed step, reports trigger
// overlaps, and answers ray and sphere casts. The app adds it once with
// `world.AddSystem(std::make_unique<PhysicsWorld>())`; components find it with
// `world().system<PhysicsWorld>()`.
#include <glm/glm.hpp>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/WorldSystem.h"
#include "platform/physics/CollisionMatrix.h"
#include "platform/physics/QueryFilter.h"
#include "platform/physics/RayHit.h"

class Collider;
class PhysicsBody;

class PhysicsWorld : public WorldSystem {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
  static constexpr float kLongestRay = 20000.0f;  // what an unlimited ray is cut to, metres

  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(World& world, float dt) override;
  void Step(float dt);  // one step of dt seconds; FixedStep calls it, and tests do

  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  const CollisionMatrix& collisionMatrix() const;
  void SetCollisionMatrix(const CollisionMatrix& matrix);

  // Queries. Each first brings the world up to date with every transform and every collider
  // switched on or off since the last step, so it sees what the game just did. A zero
  // direction, a negative length or a negative radius hits nothing.
  std::optional<RayHit> RayCast(const glm::vec3& origin, const glm::vec3& direction,
                                float maxDistance = kUnlimited, const QueryFilter& filter = {});
  // One hit per collider, in the order Bullet found them (not sorted by distance).
  std::vector<RayHit> RayCastAll(const glm::vec3& origin, const glm::vec3& direction,
                                 float maxDistance = kUnlimited, const QueryFilter& filter = {});
  // The same into a caller's vector (cleared first), so a hot path allocates nothing.
  void RayCastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                  const QueryFilter& filter, std::vector<RayHit>& hits);
  // A ball of `radius` swept from `origin`. One that starts overlapping a collider reports it
  // at distance 0, so a walker skips its own object through the filter. (A ray, by contrast,
  // does not see a collider it starts inside.)
  std::optional<RayHit> SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                   float maxDistance, const QueryFilter& filter = {});

  // Makes Bullet match the game objects now; queries and steps call it themselves.
  void SyncTransforms();
  // What `RayCast` with this direction and distance does to Bullet, without the ray: it brings
  // Bullet up to date, or, for a ray it refuses, does nothing (and says false). A ray whose answer
  // nobody reads can go, with Bullet still updated at the same points of the frame, and so the run
  // the same.
  bool SyncAsRayCast(const glm::vec3& direction, float maxDistance);

  int colliderCount() const;  // enabled colliders known to the world
  int bodyCount() const;      // enabled bodies known to the world
  int contactPairCount() const;  // pairs whose contacts a step works out

  // A body asleep on something static keeps the contacts it had; while nothing about the pair
  // changes, a step reuses them instead of working them out again (platform/physics/RestingPairs.h).
  // On by default; off, every pair is worked out every step, which ends the same, only slower.
  void RememberRestingContacts(bool on);
  int restingPassesSaved() const;  // pair passes reused since the world began
  // A sphere cast asked again with the same sweep, and the same actors near in the same order
  // and the same state, gives the answer it gave last time without sweeping (on by default).
  void RememberSweeps(bool on);
  int sweepsReused() const;  // sphere casts answered that way since the world began
  // A trigger on no body can notice only colliders on a body, so its overlap test skips the
  // objects with none before Bullet works out their contacts (on by default; off, it tests them
  // and drops them after, with the same overlaps reported).
  void SkipStaticTriggerPairs(bool on);
  int64_t raysCast() const;  // RayCast calls since the world began
  int triggerPairsSkipped() const;  // objects a trigger's test skipped that way since the world began

 private:
  friend class Collider;
  friend class PhysicsBody;
  struct Impl;
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Changed(Collider& collider);
  void IgnoresChanged();
  void Add(PhysicsBody& body);
  void Remove(PhysicsBody& body);
  void SettingsChanged(PhysicsBody& body);

  std::unique_ptr<Impl> impl_;  // the Bullet world and everything in it
};
