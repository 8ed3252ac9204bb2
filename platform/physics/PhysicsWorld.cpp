#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/RestingPairs.h"

namespace {

btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
glm::vec3 ToGlm(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::quat ToGlm(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
btTransform Pose(const glm::vec3& position, const glm::quat& rotation) {
  return btTransform(ToBullet(rotation), ToBullet(position));
}

// Bullet's filter fields are ints; the bit pattern is what matters.
int FilterBits(uint32_t bits) { return static_cast<int>(bits); }

// Drag per second as Bullet's damping: speed falls as (1 - damping)^t, so e^-drag per second
// needs damping = 1 - e^-drag.
btScalar Damping(float drag) { return static_cast<btScalar>(1.0 - Portable::Exp(-static_cast<double>(drag))); }

// Where a body's velocity carries it in `dt`: Bullet's exponential map, with the sine and the
// cosine of the turn from PortableMath instead of the C library's.
void Integrate(const btTransform& from, const btVector3& velocity, const btVector3& spin, btScalar dt, btTransform& to) {
  to.setOrigin(from.getOrigin() + velocity * dt);
  const btScalar most = btScalar(0.5) * SIMD_HALF_PI;  // Bullet's limit: an eighth of a turn a step
  btScalar angle = spin.length2() > SIMD_EPSILON ? std::sqrt(spin.length2()) : btScalar(0);
  if (angle * dt > most) angle = most / dt;
  const btVector3 axis = angle < btScalar(0.001)
                             ? spin * (btScalar(0.5) * dt - (dt * dt * dt) * btScalar(0.020833333333) * angle * angle)
                             : spin * (Portable::Sin(btScalar(0.5) * angle * dt) / angle);
  btQuaternion turned = btQuaternion(axis.x(), axis.y(), axis.z(), Portable::Cos(angle * dt * btScalar(0.5))) * from.getRotation();
  turned.safeNormalize();
  if (turned.length2() > SIMD_EPSILON) to.setRotation(turned);
  else to.setBasis(from.getBasis());
}

// Bullet's world with the three steps that call the C library's sine, cosine, arc cosine and
// power rewritten on PortableMath, so a body tumbles the same on every build (its other steps
// use only arithmetic and square roots). The game switches on neither continuous collision nor
// extra damping, which these leave out.
class PortableDynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

 protected:
  void predictUnconstraintMotion(btScalar dt) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isStaticOrKinematicObject()) continue;
      body.setLinearVelocity(body.getLinearVelocity() * Portable::Pow(btScalar(1) - body.getLinearDamping(), dt));
      body.setAngularVelocity(body.getAngularVelocity() * Portable::Pow(btScalar(1) - body.getAngularDamping(), dt));
      Integrate(body.getWorldTransform(), body.getLinearVelocity(), body.getAngularVelocity(), dt, body.getInterpolationWorldTransform());
    }
  }

  void integrateTransforms(btScalar dt) override {
    btTransform to;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); i++) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      body.setHitFraction(1.0f);
      if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
      Integrate(body.getWorldTransform(), body.getLinearVelocity(), body.getAngularVelocity(), dt, to);
      body.proceedToTransform(to);
    }
  }

  // A kinematic body's velocity, from where the game put it since the last step.
  void saveKinematicState(btScalar dt) override {
    if (dt == btScalar(0)) return;
    for (int i = 0; i < m_collisionObjects.size(); i++) {
      btRigidBody* body = btRigidBody::upcast(m_collisionObjects[i]);
      if (!body || body->getActivationState() == ISLAND_SLEEPING || !body->isKinematicObject()) continue;
      btTransform now = body->getWorldTransform();
      if (body->getMotionState()) body->getMotionState()->getWorldTransform(now);
      body->setWorldTransform(now);
      const btTransform& before = body->getInterpolationWorldTransform();
      const btVector3 velocity = (now.getOrigin() - before.getOrigin()) / dt;
      btQuaternion turn;
      (now.getBasis() * before.getBasis().inverse()).getRotation(turn);
      turn.normalize();
      const btScalar angle = btScalar(2) * Portable::Acos(turn.w());
      btVector3 axis(turn.x(), turn.y(), turn.z());
      axis = axis.length2() < SIMD_EPSILON * SIMD_EPSILON ? btVector3(1, 0, 0) : axis / std::sqrt(axis.length2());
      const btVector3 spin = axis * angle / dt;
      body->setLinearVelocity(velocity);
      body->setAngularVelocity(spin);
      body->setInterpolationLinearVelocity(velocity);
      body->setInterpolationAngularVelocity(spin);
      body->setInterpolationWorldTransform(now);
    }
  }
};

int LayerOf(const Collider& collider) {
  const int layer = collider.gameObject().layer;
  return layer >= 0 && layer < PhysicsLayers::kCount ? layer : PhysicsLayers::kWorld;
}

// One thing in the Bullet world: a body with its compound of colliders, or a collider that
// stands alone (static colliders, triggers, meshes).
struct Actor {
  PhysicsBody* body = nullptr;                   // null for a lone collider
  std::vector<Collider*> colliders;              // compound children in order; one for a lone collider
  std::unique_ptr<btCompoundShape> compound;     // a body's shape
  std::unique_ptr<btDefaultMotionState> motion;  // a body's pose as Bullet last saw it
  std::unique_ptr<btCollisionObject> object;     // a btRigidBody for a body
  uint32_t layers = 0;                           // the layers of its colliders, as bits
  uint32_t mask = 0;                             // the layers those collide with
  bool inWorld = false;                          // added to the Bullet world
  bool trigger = false;                          // a lone trigger
  const Transform* pose = nullptr;               // the transform it follows or drives
  glm::vec3 position{0.0f};                      // its object's pose when last synced
  glm::quat rotation{1, 0, 0, 0};
  uint64_t movesSeen = ~uint64_t{0};             // pose->moves() when last synced
  size_t liveIndex = 0;                          // its place in the world's list of actors
  glm::vec3 offset{0.0f};                        // a lone collider's shape centre from its object, object axes
  std::vector<const Actor*> ignores;             // actors it must not touch

  btRigidBody* rigid() const { return static_cast<btRigidBody*>(object.get()); }
  bool Ignores(const Actor* other) const { return std::find(ignores.begin(), ignores.end(), other) != ignores.end(); }
};

// Skips pairs the game asked to ignore. Bullet asks every step for every overlapping pair.
// Pairs it keeps go through the memo of resting contacts.
class FilteringDispatcher : public btCollisionDispatcher {
 public:
  explicit FilteringDispatcher(btCollisionConfiguration* configuration) : btCollisionDispatcher(configuration) {
    setNearCallback([](btBroadphasePair& pair, btCollisionDispatcher& self, const btDispatcherInfo& info) {
      static_cast<FilteringDispatcher&>(self).resting.Process(pair, self, info);
    });
  }
  RestingPairs resting;
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    if (!btCollisionDispatcher::needsCollision(a, b)) return false;
    const auto* x = static_cast<const Actor*>(a->getUserPointer());
    const auto* y = static_cast<const Actor*>(b->getUserPointer());
    return !(x && y && x->Ignores(y));
  }
};

// Pairs in the broadphase only where a contact can change something: the layers touch, one
// side can move, and neither is a trigger (triggers find what they overlap on their own, after
// the step). Without this every prop standing on the terrain keeps a pair with it, and Bullet
// works out their contact against the dense mesh every step, for nothing.
class MovingPairsOnly : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    if ((a->m_collisionFilterGroup & b->m_collisionFilterMask) == 0) return false;
    if ((b->m_collisionFilterGroup & a->m_collisionFilterMask) == 0) return false;
    const auto* x = static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto* y = static_cast<const btCollisionObject*>(b->m_clientObject);
    if (x->isStaticOrKinematicObject() && y->isStaticOrKinematicObject()) return false;
    return x->hasContactResponse() && y->hasContactResponse();
  }
};

const Actor* ActorOf(const btCollisionObject* object) {
  return object ? static_cast<const Actor*>(object->getUserPointer()) : nullptr;
}

// Which collider of an actor a ray or sweep met: Bullet numbers compound children in
// `m_triangleIndex` when the child itself is not a mesh, and meshes never join a compound.
Collider* ResolveHit(const btCollisionObject* object, const btCollisionWorld::LocalShapeInfo* info) {
  const Actor* actor = ActorOf(object);
  if (!actor || actor->colliders.empty()) return nullptr;
  if (actor->colliders.size() == 1 || !info) return actor->colliders.front();
  const int child = info->m_triangleIndex;
  if (child < 0 || child >= static_cast<int>(actor->colliders.size())) return actor->colliders.front();
  return actor->colliders[static_cast<size_t>(child)];
}

// Contacts name the shape itself, whose user pointer is its collider (triangles of a mesh or
// height field have none, but those stand alone).
Collider* ResolveContact(const btCollisionObjectWrapper* wrap) {
  const Actor* actor = ActorOf(wrap->getCollisionObject());
  if (!actor || actor->colliders.empty()) return nullptr;
  if (void* owner = wrap->getCollisionShape()->getUserPointer()) return static_cast<Collider*>(owner);
  return actor->colliders.front();
}

// The checks every query makes: first on the whole actor (cheap, before Bullet looks closer),
// then on the collider actually met.
struct QueryCheck {
  const QueryFilter& filter;
  bool ActorPasses(const btBroadphaseProxy* proxy) const {
    const Actor* actor = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!actor || (actor->layers & filter.layerMask) == 0) return false;
    return filter.includeTriggers || !actor->trigger;
  }
  bool ColliderPasses(const Collider* collider) const {
    if (!collider) return false;
    if ((PhysicsLayers::Bit(LayerOf(*collider)) & filter.layerMask) == 0) return false;
    if (collider->isTrigger() && !filter.includeTriggers) return false;
    return !filter.ignoreObject || !collider->transform().IsChildOf(filter.ignoreObject->transform());
  }
};

glm::vec3 WorldNormal(const btCollisionObject* object, const btVector3& normal, bool inWorldSpace) {
  const btVector3 world = inWorldSpace ? normal : object->getWorldTransform().getBasis() * normal;
  const float length = world.length();
  return length > 0 ? ToGlm(world / length) : glm::vec3(0.0f);
}

RayHit MakeHit(Collider* collider, const glm::vec3& point, const glm::vec3& normal, float distance) {
  RayHit hit;
  hit.point = point;
  hit.normal = normal;
  hit.distance = distance;
  hit.collider = collider;
  hit.body = collider->attachedBody();
  return hit;
}

class ClosestRay : public btCollisionWorld::RayResultCallback {
 public:
  ClosestRay(const QueryFilter& filter, const glm::vec3& origin, const glm::vec3& direction, float length)
      : check_{filter}, origin_(origin), direction_(direction), length_(length) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return check_.ActorPasses(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* collider = ResolveHit(result.m_collisionObject, result.m_localShapeInfo);
    if (!check_.ColliderPasses(collider)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    const float distance = result.m_hitFraction * length_;
    hit = MakeHit(collider, origin_ + direction_ * distance,
                  WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace), distance);
    return result.m_hitFraction;
  }
  RayHit hit;  // the nearest accepted hit, when hasHit()

 private:
  QueryCheck check_;
  glm::vec3 origin_;
  glm::vec3 direction_;
  float length_;
};

class AllRayHits : public btCollisionWorld::RayResultCallback {
 public:
  AllRayHits(const QueryFilter& filter, const glm::vec3& origin, const glm::vec3& direction, float length,
             std::vector<RayHit>& hits)
      : check_{filter}, origin_(origin), direction_(direction), length_(length), hits_(hits) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return check_.ActorPasses(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    Collider* collider = ResolveHit(result.m_collisionObject, result.m_localShapeInfo);
    if (!check_.ColliderPasses(collider)) return m_closestHitFraction;
    m_collisionObject = result.m_collisionObject;
    const float distance = result.m_hitFraction * length_;
    const RayHit hit = MakeHit(collider, origin_ + direction_ * distance,
                               WorldNormal(result.m_collisionObject, result.m_hitNormalLocal, normalInWorldSpace), distance);
    // A mesh reports every triangle the ray crosses; the game wants each collider once, where
    // the ray first meets it.
    auto same = std::find_if(hits_.begin(), hits_.end(), [&](const RayHit& h) { return h.collider == collider; });
    if (same == hits_.end()) hits_.push_back(hit);
    else if (hit.distance < same->distance) *same = hit;
    return m_closestHitFraction;  // keep going: every hit is wanted
  }

 private:
  QueryCheck check_;
  glm::vec3 origin_;
  glm::vec3 direction_;
  float length_;
  std::vector<RayHit>& hits_;
};

class ClosestSweep : public btCollisionWorld::ConvexResultCallback {
 public:
  ClosestSweep(const QueryFilter& filter, float length) : check_{filter}, length_(length) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override { return check_.ActorPasses(proxy); }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    Collider* collider = ResolveHit(result.m_hitCollisionObject, result.m_localShapeInfo);
    if (!check_.ColliderPasses(collider)) return m_closestHitFraction;
    m_closestHitFraction = result.m_hitFraction;
    found = true;
    hit = MakeHit(collider, ToGlm(result.m_hitPointLocal),
                  WorldNormal(result.m_hitCollisionObject, result.m_hitNormalLocal, normalInWorldSpace),
                  result.m_hitFraction * length_);
    return result.m_hitFraction;
  }
  bool found = false;
  RayHit hit;

 private:
  QueryCheck check_;
  float length_;
};

// The actors a sweep could meet, in the order Bullet's sweep meets them: the broadphase's ray
// walk the sweep makes itself (from, to and the ray's direction as it works them out), with the
// ball's box a centimetre wider, so it visits every node the sweep visits, and more, in the same
// order. Only those that pass the filter count, as only those are swept against.
class SweepNeighbours : public btBroadphaseRayCallback {
 public:
  static constexpr int kMost = 4;  // more than this near, and the sweep is not remembered
  SweepNeighbours(const QueryFilter& filter, const btVector3& from, const btVector3& to) : check_{filter} {
    const btVector3 along = to - from;
    const btVector3 unit = along.fuzzyZero() ? btVector3(0, 0, 0) : along.normalized();
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = unit[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / unit[i];
      m_signs[i] = m_rayDirectionInverse[i] < btScalar(0);
    }
    m_lambda_max = unit.dot(along);
  }
  bool process(const btBroadphaseProxy* proxy) override {
    if (!check_.ActorPasses(proxy)) return true;
    if (count < kMost) met[count] = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ++count;
    return true;
  }
  int count = 0;
  std::array<const btCollisionObject*, kMost> met{};

 private:
  QueryCheck check_;
};

// Everything that overlaps one trigger now.
class TriggerOverlaps : public btCollisionWorld::ContactResultCallback {
 public:
  // A trigger on no body notices only colliders on a body, so `bodiesOnly` skips, before Bullet
  // works out any contact, the objects none of whose colliders is on one (the terrain, walls,
  // other triggers): what they would add is dropped after the test all the same, and the others
  // come out in the same order.
  TriggerOverlaps(const btCollisionObject* trigger, bool bodiesOnly, std::vector<Collider*>& out, int& skipped)
      : trigger_(trigger), bodiesOnly_(bodiesOnly), out_(out), skipped_(skipped) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    if (!ContactResultCallback::needsCollision(proxy)) return false;
    if (!bodiesOnly_) return true;
    const Actor* actor = ActorOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!actor) return true;  // not ours: let the test decide, as before
    const bool onBody = std::any_of(actor->colliders.begin(), actor->colliders.end(),
                                    [](const Collider* c) { return c->attachedBody() != nullptr; });
    if (!onBody) ++skipped_;
    return onBody;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;
    const btCollisionObjectWrapper* other = a->getCollisionObject() == trigger_ ? b : a;
    Collider* collider = ResolveContact(other);
    if (collider && std::find(out_.begin(), out_.end(), collider) == out_.end()) out_.push_back(collider);
    return 0;
  }

 private:
  const btCollisionObject* trigger_;
  bool bodiesOnly_;
  std::vector<Collider*>& out_;
  int& skipped_;
};

struct PairHash {
  size_t operator()(const std::pair<const Collider*, const Collider*>& p) const {
    return std::hash<const void*>()(p.first) * 31u ^ std::hash<const void*>()(p.second);
  }
};

}  // namespace

struct PhysicsWorld::Impl {
  struct ColliderEntry {
    ColliderShape shape;           // built on the first reconcile and whenever the collider changes
    bool stale = true;             // the shape must be built again
    Actor* actor = nullptr;        // where it is in Bullet: its own lone actor or a body's
    std::unique_ptr<Actor> lone;   // its own actor when it stands alone
  };
  using Pair = std::pair<const Collider*, const Collider*>;

  Impl();
  ~Impl();

  // Structure
  void Reconcile();
  void BuildShapes();
  PhysicsBody* NearestBody(const Collider& collider) const;
  bool StandsAlone(const Collider& collider, const ColliderEntry& entry, const PhysicsBody& body) const;
  void TearDownCompound(Actor& actor);
  void BuildCompound(Actor& actor, std::vector<Collider*> children);
  void BuildLone(Collider& collider, ColliderEntry& entry);
  void DestroyLone(ColliderEntry& entry);
  void UpdateFilter(Actor& actor, bool force);
  void RefreshIgnores();
  void AddToWorld(Actor& actor);
  void RemoveFromWorld(Actor& actor);
  void ApplySettings(Actor& actor);
  void ApplyAfterAdd(Actor& actor);
  std::vector<Actor*> AllActors();

  // Motion
  void Sync();
  void SyncActor(Actor& actor);
  void WatchPoses();
  void SyncMoved();
  void PullBodies();
  void DetectTriggers();
  void DropPairsOf(const Collider& collider);
  static btDefaultCollisionConstructionInfo PoolSizes();

  btDefaultCollisionConfiguration configuration{PoolSizes()};
  FilteringDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  PortableDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  MovingPairsOnly pairFilter;

  CollisionMatrix matrix;                                       // which layers touch
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  std::unordered_map<Collider*, ColliderEntry> colliders;       // every enabled collider
  std::vector<Collider*> colliderOrder;                         // in the order they were enabled
  std::unordered_map<PhysicsBody*, std::unique_ptr<Actor>> bodies;
  std::vector<PhysicsBody*> bodyOrder;
  bool dirty = false;                                           // membership or shapes changed
  bool ignoresDirty = false;                                    // an ignore pair changed
  std::unordered_set<Pair, PairHash> overlapping;               // trigger pairs touching after the last step
  std::vector<Actor*> live;                                     // every actor, as of the last reconcile
  uint64_t syncedAt = ~uint64_t{0};                             // Transform::changes() at the last sync
  std::vector<Collider*> scratch;                               // reused by trigger detection

  // A walker casts the same short sweep under its feet every step while it stands still. The
  // answer depends only on the sweep, the actors it could meet in the order it meets them (an
  // exact tie goes to the first met), each one's pose, shape, and each collider's layer,
  // trigger flag and place under the ignored object, and the world's make-up; while all of that
  // is the same bit for bit, the answer is the same.
  struct SweepMemo {
    struct Part {
      const Collider* collider;
      int layer;
      bool trigger;
      bool ignored;
      bool operator==(const Part&) const = default;
    };
    struct Near {
      const btCollisionObject* object = nullptr;
      btTransform pose;
      const btCollisionShape* shape = nullptr;
      int revision = 0;  // a compound's child list
      std::vector<Part> parts;
      bool operator==(const Near& o) const;
    };
    glm::vec3 origin{0.0f};
    glm::vec3 unit{0.0f};
    float radius = -1.0f;
    float length = 0.0f;
    QueryFilter filter;
    uint64_t shapeOfWorld = 0;  // `structure` when made
    std::vector<Near> near;     // in the order the sweep meets them
    std::optional<RayHit> hit;
    bool Same(const SweepMemo& o) const;
  };
  bool ReadSweep(const glm::vec3& origin, float radius, const glm::vec3& unit, float length, const QueryFilter& filter,
                 SweepMemo& out);
  uint64_t structure = 0;                 // grows whenever an object joins or leaves Bullet or its filter changes
  std::array<SweepMemo, 4> sweeps;        // the latest sweeps with few enough actors near
  size_t nextSweep = 0;
  SweepMemo probe;                        // the sweep being asked, reused
  bool rememberSweeps = true;
  bool skipStaticTriggerPairs = true;  // see PhysicsWorld::SkipStaticTriggerPairs
  int triggerPairsSkipped = 0;
  int64_t raysCast = 0;
  int sweepsReused = 0;

  // Hears of the moves of one transform that actors take their pose from, so a sync between
  // two moves visits the actors that moved, not every actor: with many NPCs in the world each
  // of their rays would otherwise look at every limb of every other.
  struct PoseWatch final : MoveWatch {
    PoseWatch(Impl& owner, const Transform& watched) : impl(owner), transform(&watched) { watched.Watch(this); }
    PoseWatch(const PoseWatch&) = delete;
    PoseWatch& operator=(const PoseWatch&) = delete;
    ~PoseWatch() {
      if (transform && transform->watch() == this) transform->Watch(nullptr);
    }
    void Moved() override {
      if (queued) return;
      queued = true;
      impl.moved.push_back(this);
    }
    void Released() override { transform = nullptr; }
    Impl& impl;
    const Transform* transform;  // null once it is gone
    std::vector<Actor*> actors;  // that follow it, in the order of `live`
    bool queued = false;         // in `moved`
  };
  std::unordered_map<const Transform*, std::unique_ptr<PoseWatch>> watches;  // as of the last reconcile
  std::vector<PoseWatch*> moved;           // watches whose transform moved since the last sync
  std::vector<Actor*> movedActors;         // reused by SyncMoved
};

// Bullet's default pools hold 4096 contact manifolds and 4096 pair algorithms, 4.4 MB touched
// before the first step; a mission keeps a few dozen pairs in contact, and past the pool Bullet
// takes each new one from the heap, so smaller pools change what memory holds, not what happens.
btDefaultCollisionConstructionInfo PhysicsWorld::Impl::PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

PhysicsWorld::Impl::Impl() {
  world.setGravity(ToBullet(gravity));
  world.getPairCache()->setOverlapFilterCallback(&pairFilter);
}

PhysicsWorld::Impl::~Impl() {
  // Bullet's world touches every object still in it when it goes, so they leave first.
  for (Actor* actor : AllActors()) RemoveFromWorld(*actor);
}

std::vector<Actor*> PhysicsWorld::Impl::AllActors() {
  std::vector<Actor*> out;
  out.reserve(bodies.size() + colliders.size());
  for (PhysicsBody* body : bodyOrder) out.push_back(bodies.at(body).get());
  for (Collider* collider : colliderOrder)
    if (Actor* lone = colliders.at(collider).lone.get()) out.push_back(lone);
  return out;
}

void PhysicsWorld::Impl::AddToWorld(Actor& actor) {
  if (actor.inWorld) return;
  ++structure;
  if (actor.body) {
    if (actor.compound->getNumChildShapes() == 0) return;  // nothing to touch or hit yet
    ApplySettings(actor);
    world.addRigidBody(actor.rigid(), FilterBits(actor.layers), FilterBits(actor.mask));
    ApplyAfterAdd(actor);
  } else {
    world.addCollisionObject(actor.object.get(), FilterBits(actor.layers), FilterBits(actor.mask));
  }
  actor.inWorld = true;
}

void PhysicsWorld::Impl::RemoveFromWorld(Actor& actor) {
  if (!actor.inWorld) return;
  ++structure;
  dispatcher.resting.Clear();  // its pairs and their algorithms go
  if (actor.body) world.removeRigidBody(actor.rigid());
  else world.removeCollisionObject(actor.object.get());
  actor.inWorld = false;
}

// What must be right before Bullet files the body as static, kinematic or dynamic.
void PhysicsWorld::Impl::ApplySettings(Actor& actor) {
  PhysicsBody& body = *actor.body;
  btRigidBody& rigid = *actor.rigid();
  rigid.setDamping(Damping(body.drag_), Damping(body.angularDrag_));
  if (body.isKinematic_) {
    rigid.setCollisionFlags(rigid.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    rigid.setMassProps(0, btVector3(0, 0, 0));
  } else {
    rigid.setCollisionFlags(rigid.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(1, 1, 1);
    if (actor.compound->getNumChildShapes() > 0) actor.compound->calculateLocalInertia(body.mass_, inertia);
    rigid.setMassProps(body.mass_, inertia);
  }
  rigid.setAngularFactor(body.freezeRotation_ ? 0 : 1);
  if (body.freezeRotation_) rigid.setAngularVelocity(btVector3(0, 0, 0));
  rigid.updateInertiaTensor();
  // Bullet sets every added body's gravity to the world's unless told not to.
  if (body.useGravity_) rigid.setFlags(rigid.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
  else rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
}

void PhysicsWorld::Impl::ApplyAfterAdd(Actor& actor) {
  PhysicsBody& body = *actor.body;
  btRigidBody& rigid = *actor.rigid();
  rigid.setGravity(body.useGravity_ ? ToBullet(gravity) : btVector3(0, 0, 0));
  if (body.isKinematic_) {
    // A sleeping kinematic body would no longer read the pose its transform gives it.
    rigid.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    rigid.forceActivationState(ACTIVE_TAG);
    rigid.activate(true);
  }
}

PhysicsBody* PhysicsWorld::Impl::NearestBody(const Collider& collider) const {
  for (const Transform* t = &collider.transform(); t; t = t->parent())
    for (PhysicsBody* body : t->gameObject().GetComponents<PhysicsBody>())
      if (bodies.count(body)) return body;
  return nullptr;
}

bool PhysicsWorld::Impl::StandsAlone(const Collider& collider, const ColliderEntry& entry, const PhysicsBody& body) const {
  if (collider.isTrigger() || !entry.shape.canJoinBody) return true;
  // A collider on a layer that touches nothing stays out of a body on another layer: the weapon
  // in hand rides under the player's body but must not become part of the player.
  const int layer = LayerOf(collider);
  return matrix.MaskOf(layer) == 0 && layer != body.gameObject().layer;
}

void PhysicsWorld::Impl::TearDownCompound(Actor& actor) {
  RemoveFromWorld(actor);
  for (Collider* child : actor.colliders) {
    auto found = colliders.find(child);
    if (found != colliders.end() && found->second.actor == &actor) found->second.actor = nullptr;
  }
  actor.colliders.clear();
  // The body keeps pointing at a valid (empty) shape while it waits to be built again.
  auto empty = std::make_unique<btCompoundShape>();
  actor.rigid()->setCollisionShape(empty.get());
  actor.compound = std::move(empty);
}

void PhysicsWorld::Impl::BuildCompound(Actor& actor, std::vector<Collider*> children) {
  const Transform& bodyTransform = actor.body->transform();
  const glm::vec3 bodyPosition = bodyTransform.position();
  const glm::quat bodyRotation = bodyTransform.rotation();
  const glm::quat toBody = glm::inverse(bodyRotation);
  auto compound = std::make_unique<btCompoundShape>();
  for (Collider* child : children) {
    ColliderEntry& entry = colliders.at(child);
    const Transform& t = child->transform();
    const glm::quat rotation = t.rotation();
    const glm::vec3 centre = t.position() + rotation * (child->center() * t.lossyScale() + entry.shape.offset);
    compound->addChildShape(Pose(toBody * (centre - bodyPosition), toBody * rotation), entry.shape.shape.get());
    entry.actor = &actor;
    child->body_ = actor.body;
  }
  actor.rigid()->setCollisionShape(compound.get());
  actor.compound = std::move(compound);
  actor.colliders = std::move(children);
  actor.position = bodyPosition;
  actor.rotation = bodyRotation;
  const btTransform pose = Pose(bodyPosition, bodyRotation);
  actor.rigid()->setWorldTransform(pose);
  actor.rigid()->setInterpolationWorldTransform(pose);
  actor.motion->setWorldTransform(pose);
}

void PhysicsWorld::Impl::BuildLone(Collider& collider, ColliderEntry& entry) {
  auto actor = std::make_unique<Actor>();
  actor->colliders.push_back(&collider);
  actor->pose = &collider.transform();
  actor->trigger = collider.isTrigger();
  actor->object = std::make_unique<btCollisionObject>();
  actor->object->setCollisionShape(entry.shape.shape.get());
  actor->object->setUserPointer(actor.get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (actor->trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  actor->object->setCollisionFlags(flags);
  // A trigger stays awake so a body resting inside it is not reported again after a nap.
  if (actor->trigger) actor->object->forceActivationState(DISABLE_DEACTIVATION);
  actor->position = glm::vec3(NAN);  // forces the first sync to place it
  actor->offset = collider.center() * collider.transform().lossyScale() + entry.shape.offset;
  entry.actor = actor.get();
  entry.lone = std::move(actor);
  collider.body_ = NearestBody(collider);
  SyncActor(*entry.lone);
}

void PhysicsWorld::Impl::DestroyLone(ColliderEntry& entry) {
  if (!entry.lone) return;
  RemoveFromWorld(*entry.lone);
  if (entry.actor == entry.lone.get()) entry.actor = nullptr;
  entry.lone.reset();
}

void PhysicsWorld::Impl::BuildShapes() {
  for (Collider* collider : colliderOrder) {
    ColliderEntry& entry = colliders.at(collider);
    if (!entry.stale) continue;
    // Whatever uses the old shape lets go of it before it is replaced.
    if (entry.lone) DestroyLone(entry);
    if (entry.actor) TearDownCompound(*entry.actor);
    entry.shape = collider->BuildShape(collider->transform().lossyScale());
    entry.stale = false;
    if (!entry.shape.shape) {
      Log::Error("Collider on '" + collider->gameObject().name + "' is left out of physics: " + entry.shape.error);
      continue;
    }
    entry.shape.shape->setUserPointer(collider);
  }
}

void PhysicsWorld::Impl::Reconcile() {
  ++structure;  // colliders may have found other bodies
  BuildShapes();
  // Group the colliders that move with each body, in the order they were enabled.
  std::unordered_map<Actor*, std::vector<Collider*>> wanted;
  for (Collider* collider : colliderOrder) {
    ColliderEntry& entry = colliders.at(collider);
    if (!entry.shape.shape) continue;
    PhysicsBody* body = NearestBody(*collider);
    if (body && StandsAlone(*collider, entry, *body)) body = nullptr;
    if (!body) {
      if (entry.actor && !entry.lone) TearDownCompound(*entry.actor);
      if (!entry.lone) BuildLone(*collider, entry);
      else collider->body_ = NearestBody(*collider);
      continue;
    }
    DestroyLone(entry);
    wanted[bodies.at(body).get()].push_back(collider);
  }
  for (PhysicsBody* body : bodyOrder) {
    Actor& actor = *bodies.at(body);
    std::vector<Collider*>& children = wanted[&actor];
    if (children == actor.colliders && (actor.inWorld || children.empty())) continue;
    TearDownCompound(actor);
    BuildCompound(actor, std::move(children));
  }
  live = AllActors();
  for (Actor* actor : live) UpdateFilter(*actor, false);
  RefreshIgnores();
  WatchPoses();
  dirty = false;
}

void PhysicsWorld::Impl::WatchPoses() {
  moved.clear();
  watches.clear();
  for (size_t i = 0; i < live.size(); ++i) {
    Actor* actor = live[i];
    actor->liveIndex = i;
    if (!actor->pose) continue;
    std::unique_ptr<PoseWatch>& watch = watches[actor->pose];
    if (!watch) watch = std::make_unique<PoseWatch>(*this, *actor->pose);
    watch->actors.push_back(actor);
  }
}

void PhysicsWorld::Impl::UpdateFilter(Actor& actor, bool force) {
  uint32_t layers = 0;
  uint32_t mask = 0;
  for (const Collider* collider : actor.colliders) {
    const int layer = LayerOf(*collider);
    layers |= PhysicsLayers::Bit(layer);
    mask |= matrix.MaskOf(layer);
  }
  if (!force && actor.inWorld && layers == actor.layers && mask == actor.mask) return;
  // Bullet files the filter when an object is added, so a change means leaving and coming back.
  RemoveFromWorld(actor);
  actor.layers = layers;
  actor.mask = mask;
  AddToWorld(actor);
}

void PhysicsWorld::Impl::RefreshIgnores() {
  ++structure;
  ignoresDirty = false;
  for (Actor* actor : live) {
    std::vector<const Actor*> ignores;
    for (const Collider* collider : actor->colliders)
      for (const Ref<Collider>& other : collider->ignored_) {
        auto found = other ? colliders.find(other.get()) : colliders.end();
        if (found == colliders.end() || !found->second.actor || found->second.actor == actor) continue;
        if (std::find(ignores.begin(), ignores.end(), found->second.actor) == ignores.end())
          ignores.push_back(found->second.actor);
      }
    if (ignores == actor->ignores) continue;
    actor->ignores = std::move(ignores);
    // Leaving the world drops any contact Bullet already keeps between the pair.
    if (actor->inWorld) UpdateFilter(*actor, true);
  }
}

void PhysicsWorld::Impl::SyncActor(Actor& actor) {
  const Transform& t = *actor.pose;
  if (t.moves() == actor.movesSeen) return;  // nothing above it or in it has moved since
  const glm::vec3 position = t.position();
  const glm::quat rotation = t.rotation();
  actor.movesSeen = t.moves();
  if (position == actor.position && rotation == actor.rotation) return;
  actor.position = position;
  actor.rotation = rotation;
  if (actor.body) {
    const btTransform pose = Pose(position, rotation);
    btRigidBody& rigid = *actor.rigid();
    rigid.setWorldTransform(pose);
    actor.motion->setWorldTransform(pose);
    // A dynamic body moved by the game is placed there; a kinematic one travels there, so
    // Bullet works out its velocity from where it was.
    if (!actor.body->isKinematic_) {
      rigid.setInterpolationWorldTransform(pose);
      rigid.activate(true);
    }
  } else {
    actor.object->setWorldTransform(Pose(position + rotation * actor.offset, rotation));
  }
  if (actor.inWorld) world.updateSingleAabb(actor.object.get());
}

void PhysicsWorld::Impl::Sync() {
  // A frame casts many rays between two moves; when no transform anywhere has changed since
  // the last sync, every actor is where Bullet has it already.
  if (!dirty && !ignoresDirty && Transform::changes() == syncedAt) return;
  const bool rebuilt = dirty;
  if (dirty) Reconcile();
  if (ignoresDirty) RefreshIgnores();
  if (rebuilt) {
    for (Actor* actor : live) SyncActor(*actor);
  } else {
    SyncMoved();
  }
  syncedAt = Transform::changes();
}

void PhysicsWorld::Impl::SyncMoved() {
  movedActors.clear();
  for (PoseWatch* watch : moved) {
    watch->queued = false;
    movedActors.insert(movedActors.end(), watch->actors.begin(), watch->actors.end());
  }
  moved.clear();
  // In the order of `live`, as a pass over every actor meets them: the order of the updates
  // shapes Bullet's broadphase, and with it the order of pairs and contacts after.
  std::sort(movedActors.begin(), movedActors.end(), [](const Actor* a, const Actor* b) { return a->liveIndex < b->liveIndex; });
  for (Actor* actor : movedActors) SyncActor(*actor);
}

void PhysicsWorld::Impl::PullBodies() {
  for (PhysicsBody* body : bodyOrder) {
    Actor& actor = *bodies.at(body);
    if (!actor.inWorld || body->isKinematic_) continue;
    const btTransform& pose = actor.rigid()->getWorldTransform();
    Transform& t = body->transform();
    t.SetPositionAndRotation(ToGlm(pose.getOrigin()), ToGlm(pose.getRotation()));
    // Remember what the transform reads back, so only a move by the game counts as a teleport.
    actor.position = t.position();
    actor.rotation = t.rotation();
  }
}

void PhysicsWorld::Impl::DropPairsOf(const Collider& collider) {
  std::erase_if(overlapping, [&](const Pair& p) { return p.first == &collider || p.second == &collider; });
}

void PhysicsWorld::Impl::DetectTriggers() {
  std::unordered_set<Pair, PairHash> now;
  std::vector<std::pair<Ref<Collider>, Ref<Collider>>> entered;
  for (Collider* trigger : colliderOrder) {
    Actor* actor = colliders.at(trigger).lone.get();
    if (!actor || !actor->trigger || !actor->inWorld) continue;
    scratch.clear();
    TriggerOverlaps overlaps(actor->object.get(), !trigger->body_ && skipStaticTriggerPairs, scratch, triggerPairsSkipped);
    overlaps.m_collisionFilterGroup = FilterBits(actor->layers);
    overlaps.m_collisionFilterMask = FilterBits(actor->mask);
    world.contactTest(actor->object.get(), overlaps);
    for (Collider* other : scratch) {
      if (other == trigger) continue;
      // As in any engine player: something has to be a body for a trigger to notice it, and a
      // body's own trigger does not notice the body.
      if (!trigger->body_ && !other->body_) continue;
      if (trigger->body_ && trigger->body_ == other->body_) continue;
      if (trigger->IsIgnoring(*other)) continue;
      const Pair key = std::less<const Collider*>()(trigger, other) ? Pair{trigger, other} : Pair{other, trigger};
      if (!now.insert(key).second) continue;
      if (!overlapping.count(key)) entered.emplace_back(trigger, other);
    }
  }
  overlapping = std::move(now);
  for (const auto& [trigger, other] : entered) {
    if (!trigger || !other) continue;  // an earlier handler destroyed one of them
    const auto tell = [](GameObject& object, Collider& about) {
      std::vector<Ref<Component>> listeners;
      for (const auto& c : object.components()) listeners.emplace_back(c.get());
      // Disabled components hear it too, so a handler can switch its component on in response.
      for (const Ref<Component>& c : listeners)
        if (c && c->created() && !c->destroying()) c->OnTriggerEntered(about);
    };
    tell(trigger->gameObject(), *other);
    if (other && trigger) tell(other->gameObject(), *trigger);
  }
}

// ---------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
  // Components may outlive the system; they must not call back into a world that is gone.
  for (auto& [collider, entry] : impl_->colliders) {
    collider->physics_ = nullptr;
    collider->body_ = nullptr;
  }
  for (auto& [body, actor] : impl_->bodies) {
    body->physics_ = nullptr;
    body->rigid_ = nullptr;
  }
}

void PhysicsWorld::FixedStep(World& /*world*/, float dt) { Step(dt); }

void PhysicsWorld::Step(float dt) {
  impl_->Sync();
  if (!(dt > 0)) return;
  impl_->world.stepSimulation(dt, 0);
  impl_->PullBodies();
  impl_->Sync();  // colliders riding on bodies follow them before triggers look
  impl_->DetectTriggers();
}

glm::vec3 PhysicsWorld::gravity() const { return impl_->gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  impl_->gravity = gravity;
  impl_->world.setGravity(ToBullet(gravity));
  for (auto& [body, actor] : impl_->bodies)
    if (actor->inWorld && body->useGravity_) actor->rigid()->setGravity(ToBullet(gravity));
}

const CollisionMatrix& PhysicsWorld::collisionMatrix() const { return impl_->matrix; }

void PhysicsWorld::SetCollisionMatrix(const CollisionMatrix& matrix) {
  impl_->matrix = matrix;
  impl_->dirty = true;  // layers that now touch nothing may leave their bodies, and back
}

void PhysicsWorld::SyncTransforms() { impl_->Sync(); }

bool PhysicsWorld::SyncAsRayCast(const glm::vec3& direction, float maxDistance) {
  if (!(std::min(maxDistance, kLongestRay) >= 0) || !(glm::length(direction) > 0)) return false;
  impl_->Sync();
  return true;
}

std::optional<RayHit> PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                            const QueryFilter& filter) {
  ++impl_->raysCast;
  if (!SyncAsRayCast(direction, maxDistance)) return std::nullopt;
  const float length = std::min(maxDistance, kLongestRay);
  const float dirLength = glm::length(direction);
  const glm::vec3 unit = direction / dirLength;
  ClosestRay callback(filter, origin, unit, length);
  impl_->world.rayTest(ToBullet(origin), ToBullet(origin + unit * length), callback);
  if (!callback.hasHit()) return std::nullopt;
  return callback.hit;
}

std::vector<RayHit> PhysicsWorld::RayCastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                             const QueryFilter& filter) {
  std::vector<RayHit> hits;
  RayCastAll(origin, direction, maxDistance, filter, hits);
  return hits;
}

void PhysicsWorld::RayCastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                              const QueryFilter& filter, std::vector<RayHit>& hits) {
  hits.clear();
  const float length = std::min(maxDistance, kLongestRay);
  const float dirLength = glm::length(direction);
  if (!(length >= 0) || !(dirLength > 0)) return;
  impl_->Sync();
  const glm::vec3 unit = direction / dirLength;
  AllRayHits callback(filter, origin, unit, length, hits);
  impl_->world.rayTest(ToBullet(origin), ToBullet(origin + unit * length), callback);
}

std::optional<RayHit> PhysicsWorld::SphereCast(const glm::vec3& origin, float radius, const glm::vec3& direction,
                                               float maxDistance, const QueryFilter& filter) {
  const float length = std::min(maxDistance, kLongestRay);
  const float dirLength = glm::length(direction);
  if (!(length >= 0) || !(dirLength > 0) || !(radius > 0)) return std::nullopt;
  impl_->Sync();
  const glm::vec3 unit = direction / dirLength;
  Impl::SweepMemo& now = impl_->probe;
  const bool memorable = impl_->rememberSweeps && impl_->ReadSweep(origin, radius, unit, length, filter, now);
  if (memorable)
    for (const Impl::SweepMemo& known : impl_->sweeps)
      if (known.Same(now)) {
        ++impl_->sweepsReused;
        return known.hit;
      }
  btSphereShape ball(radius);
  const btQuaternion still(0, 0, 0, 1);
  ClosestSweep callback(filter, length);
  impl_->world.convexSweepTest(&ball, btTransform(still, ToBullet(origin)),
                               btTransform(still, ToBullet(origin + unit * length)), callback);
  std::optional<RayHit> hit;
  if (callback.found) hit = callback.hit;
  if (memorable) {
    now.hit = hit;
    std::swap(impl_->sweeps[impl_->nextSweep++ % impl_->sweeps.size()], now);
  }
  return hit;
}

bool PhysicsWorld::Impl::ReadSweep(const glm::vec3& origin, float radius, const glm::vec3& unit, float length,
                                   const QueryFilter& filter, SweepMemo& out) {
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + unit * length);
  const btVector3 reach(radius + 0.01f, radius + 0.01f, radius + 0.01f);
  SweepNeighbours near(filter, from, to);
  broadphase.rayTest(from, to, near, -reach, reach);
  if (near.count > SweepNeighbours::kMost) return false;
  out.origin = origin;
  out.unit = unit;
  out.radius = radius;
  out.length = length;
  out.filter = filter;
  out.shapeOfWorld = structure;
  out.near.resize(static_cast<size_t>(near.count));
  for (int i = 0; i < near.count; ++i) {
    const btCollisionObject* object = near.met[static_cast<size_t>(i)];
    SweepMemo::Near& n = out.near[static_cast<size_t>(i)];
    n.object = object;
    n.pose = object->getWorldTransform();
    n.shape = object->getCollisionShape();
    n.revision = n.shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE ? static_cast<const btCompoundShape*>(n.shape)->getUpdateRevision() : 0;
    n.parts.clear();
    for (const Collider* c : ActorOf(object)->colliders) {
      const bool ignored = filter.ignoreObject && c->transform().IsChildOf(filter.ignoreObject->transform());
      n.parts.push_back({c, c->gameObject().layer, c->isTrigger(), ignored});
    }
  }
  return true;
}

namespace {
bool SameBits(const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
}  // namespace

bool PhysicsWorld::Impl::SweepMemo::Near::operator==(const Near& o) const {
  if (object != o.object || shape != o.shape || revision != o.revision) return false;
  for (int row = 0; row < 3; ++row)
    if (!SameBits(pose.getBasis()[row], o.pose.getBasis()[row])) return false;
  return SameBits(pose.getOrigin(), o.pose.getOrigin()) && parts == o.parts;
}

bool PhysicsWorld::Impl::SweepMemo::Same(const SweepMemo& o) const {
  if (radius < 0 || !SameBits(origin, o.origin) || !SameBits(unit, o.unit) || !SameBits(radius, o.radius) ||
      !SameBits(length, o.length))
    return false;
  return filter.layerMask == o.filter.layerMask && filter.includeTriggers == o.filter.includeTriggers &&
         filter.ignoreObject == o.filter.ignoreObject && shapeOfWorld == o.shapeOfWorld && near == o.near;
}

int PhysicsWorld::colliderCount() const { return static_cast<int>(impl_->colliders.size()); }

int PhysicsWorld::bodyCount() const { return static_cast<int>(impl_->bodies.size()); }

void PhysicsWorld::RememberSweeps(bool on) { impl_->rememberSweeps = on; }

int PhysicsWorld::sweepsReused() const { return impl_->sweepsReused; }

void PhysicsWorld::SkipStaticTriggerPairs(bool on) { impl_->skipStaticTriggerPairs = on; }

int64_t PhysicsWorld::raysCast() const { return impl_->raysCast; }

int PhysicsWorld::triggerPairsSkipped() const { return impl_->triggerPairsSkipped; }

void PhysicsWorld::RememberRestingContacts(bool on) {
  impl_->dispatcher.resting.enabled = on;
  impl_->dispatcher.resting.Clear();
}

int PhysicsWorld::restingPassesSaved() const { return impl_->dispatcher.resting.skipped(); }

int PhysicsWorld::contactPairCount() const {
  return impl_->broadphase.getOverlappingPairCache()->getNumOverlappingPairs();
}

// --- registration, called by the components ---------------------------------------------------

void PhysicsWorld::Add(Collider& collider) {
  if (impl_->colliders.count(&collider)) return;
  impl_->colliders.emplace(&collider, Impl::ColliderEntry{});
  impl_->colliderOrder.push_back(&collider);
  collider.physics_ = this;
  impl_->dirty = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  auto found = impl_->colliders.find(&collider);
  if (found == impl_->colliders.end()) return;
  Impl::ColliderEntry& entry = found->second;
  impl_->DestroyLone(entry);
  if (entry.actor) impl_->TearDownCompound(*entry.actor);  // its shape is about to go
  impl_->colliders.erase(found);
  std::erase(impl_->colliderOrder, &collider);
  impl_->DropPairsOf(collider);
  collider.physics_ = nullptr;
  collider.body_ = nullptr;
  impl_->dirty = true;
}

void PhysicsWorld::Changed(Collider& collider) {
  auto found = impl_->colliders.find(&collider);
  if (found == impl_->colliders.end()) return;
  found->second.stale = true;
  impl_->dirty = true;
}

void PhysicsWorld::IgnoresChanged() { impl_->ignoresDirty = true; }

void PhysicsWorld::Add(PhysicsBody& body) {
  if (impl_->bodies.count(&body)) return;
  auto actor = std::make_unique<Actor>();
  actor->body = &body;
  actor->pose = &body.transform();
  actor->compound = std::make_unique<btCompoundShape>();
  const Transform& t = body.transform();
  actor->motion = std::make_unique<btDefaultMotionState>(Pose(t.position(), t.rotation()));
  btRigidBody::btRigidBodyConstructionInfo info(body.mass_, actor->motion.get(), actor->compound.get(), btVector3(1, 1, 1));
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setUserPointer(actor.get());
  rigid->setLinearVelocity(ToBullet(body.velocity_));
  rigid->setAngularVelocity(ToBullet(body.angularVelocity_));
  body.rigid_ = rigid.get();
  body.physics_ = this;
  actor->object = std::move(rigid);
  impl_->ApplySettings(*actor);
  impl_->bodies.emplace(&body, std::move(actor));
  impl_->bodyOrder.push_back(&body);
  impl_->dirty = true;  // colliders below it move into its compound
}

void PhysicsWorld::Remove(PhysicsBody& body) {
  auto found = impl_->bodies.find(&body);
  if (found == impl_->bodies.end()) return;
  Actor& actor = *found->second;
  // Kept, so the body comes back moving as it left.
  body.velocity_ = ToGlm(actor.rigid()->getLinearVelocity());
  body.angularVelocity_ = ToGlm(actor.rigid()->getAngularVelocity());
  impl_->TearDownCompound(actor);
  for (auto& [collider, entry] : impl_->colliders)
    if (collider->body_ == &body) collider->body_ = nullptr;
  impl_->bodies.erase(found);
  std::erase(impl_->bodyOrder, &body);
  body.rigid_ = nullptr;
  body.physics_ = nullptr;
  impl_->dirty = true;  // its colliders stand alone now
}

void PhysicsWorld::SettingsChanged(PhysicsBody& body) {
  auto found = impl_->bodies.find(&body);
  if (found == impl_->bodies.end()) return;
  Actor& actor = *found->second;
  const bool wasIn = actor.inWorld;
  // Bullet sorts bodies into static, kinematic and dynamic when they are added.
  impl_->RemoveFromWorld(actor);
  impl_->ApplySettings(actor);
  if (wasIn) impl_->AddToWorld(actor);
}
