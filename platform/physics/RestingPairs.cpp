/*
 * Replaces Bullet's contact pass for a sleeping compound against a static shape when a remembered
 * pass had the same inputs. `Process` sends other pairs straight to Bullet; for a candidate it
 * snapshots the state with `Read` and compares it with the memo stored under the pair's algorithm.
 * A match only advances the contact ages. Otherwise Bullet runs, a second snapshot is taken, and a
 * memo is kept only if the two agree. Snapshots go into members reused from pair to pair, so calls
 * on one object must not overlap.
 */
#include "platform/physics/RestingPairs.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>

#include <cstring>

namespace {

// The compound's child algorithms are protected; a pointer to the member, taken in a class
// derived from it, reads them without touching anything.
struct ChildAlgorithms : btCompoundCollisionAlgorithm {
  // The member pointer has the base class in its type, so it applies to a plain
  // `btCompoundCollisionAlgorithm`; no `ChildAlgorithms` object is ever made.
  static const btAlignedObjectArray<btCollisionAlgorithm*>& Of(const btCompoundCollisionAlgorithm& algorithm) {
    return algorithm.*(&ChildAlgorithms::m_childCollisionAlgorithms);
  }
};

// Bits rather than ==: 0.0 and -0.0 count as different, which costs only a pass by Bullet, and a
// NaN matches itself.
bool SameBits(const void* a, const void* b, size_t size) { return std::memcmp(a, b, size) == 0; }

bool SamePoses(const btTransform& a, const btTransform& b) {
  for (int row = 0; row < 3; ++row)
    if (!SameBits(a.getBasis()[row].m_floats, b.getBasis()[row].m_floats, sizeof(btScalar) * 4)) return false;
  return SameBits(a.getOrigin().m_floats, b.getOrigin().m_floats, sizeof(btScalar) * 4);
}

// Every field of a contact point but its age, bit for bit.
bool SamePoint(const btManifoldPoint& a, const btManifoldPoint& b) {
  const auto vec = [](const btVector3& x, const btVector3& y) { return SameBits(x.m_floats, y.m_floats, sizeof(btScalar) * 4); };
  const auto num = [](const auto& x, const auto& y) { return SameBits(&x, &y, sizeof x); };
  return vec(a.m_localPointA, b.m_localPointA) && vec(a.m_localPointB, b.m_localPointB) &&
         vec(a.m_positionWorldOnB, b.m_positionWorldOnB) && vec(a.m_positionWorldOnA, b.m_positionWorldOnA) &&
         vec(a.m_normalWorldOnB, b.m_normalWorldOnB) && num(a.m_distance1, b.m_distance1) &&
         num(a.m_combinedFriction, b.m_combinedFriction) && num(a.m_combinedRollingFriction, b.m_combinedRollingFriction) &&
         num(a.m_combinedSpinningFriction, b.m_combinedSpinningFriction) &&
         num(a.m_combinedRestitution, b.m_combinedRestitution) && a.m_partId0 == b.m_partId0 &&
         a.m_partId1 == b.m_partId1 && a.m_index0 == b.m_index0 && a.m_index1 == b.m_index1 &&
         a.m_userPersistentData == b.m_userPersistentData && a.m_contactPointFlags == b.m_contactPointFlags &&
         num(a.m_appliedImpulse, b.m_appliedImpulse) && num(a.m_prevRHS, b.m_prevRHS) &&
         num(a.m_appliedImpulseLateral1, b.m_appliedImpulseLateral1) &&
         num(a.m_appliedImpulseLateral2, b.m_appliedImpulseLateral2) && num(a.m_contactMotion1, b.m_contactMotion1) &&
         num(a.m_contactMotion2, b.m_contactMotion2) && num(a.m_contactCFM, b.m_contactCFM) &&
         num(a.m_contactERP, b.m_contactERP) && num(a.m_frictionCFM, b.m_frictionCFM) &&
         vec(a.m_lateralFrictionDir1, b.m_lateralFrictionDir1) && vec(a.m_lateralFrictionDir2, b.m_lateralFrictionDir2);
}

const btCollisionObject* ObjectOf(const btBroadphaseProxy* proxy) {
  return static_cast<const btCollisionObject*>(proxy->m_clientObject);
}

}  // namespace

bool RestingPairs::Candidate(const btCollisionObject& a, const btCollisionObject& b) {
  // A sleeping body's compound against one static shape: Bullet gives that pair a compound
  // algorithm, whose children are read below.
  const bool asleep = a.getActivationState() == ISLAND_SLEEPING && !a.isStaticOrKinematicObject() &&
                      a.getCollisionShape()->getShapeType() == COMPOUND_SHAPE_PROXYTYPE;
  return asleep && b.isStaticObject() && b.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE;
}

// Needs a pair that passed `Candidate` and already has its algorithm, as the casts below are
// unchecked. The pointers kept in a memo are only compared later, never followed.
void RestingPairs::Read(const btBroadphasePair& pair, const btDispatcherInfo& info, Inputs& out) {
  const btCollisionObject* objects[2] = {ObjectOf(pair.m_pProxy0), ObjectOf(pair.m_pProxy1)};
  for (int i = 0; i < 2; ++i) {
    const btCollisionObject& o = *objects[i];
    out.objects[i] = &o;
    out.poses[i] = o.getWorldTransform();
    out.shapes[i] = o.getCollisionShape();
    const btScalar surface[7] = {o.getFriction(),         o.getRestitution(),      o.getRollingFriction(),
                                 o.getSpinningFriction(), o.getContactStiffness(), o.getContactDamping(),
                                 o.getContactProcessingThreshold()};
    std::memcpy(out.surface[i], surface, sizeof surface);
    out.flags[i] = o.getCollisionFlags();
  }
  // `Candidate` lets exactly one compound through, so if side 0 is not it, side 1 is.
  const btCollisionShape* compound = out.shapes[0]->getShapeType() == COMPOUND_SHAPE_PROXYTYPE ? out.shapes[0] : out.shapes[1];
  out.revision = static_cast<const btCompoundShape*>(compound)->getUpdateRevision();
  out.timeStep = info.m_timeStep;
  const auto& algorithm = *static_cast<const btCompoundCollisionAlgorithm*>(pair.m_algorithm);
  const auto& children = ChildAlgorithms::Of(algorithm);
  out.children.clear();
  for (int i = 0; i < children.size(); ++i) out.children.push_back(children[i]);
  // `getAllContactManifolds` appends, so the list is emptied first; `resize(0)` keeps its memory,
  // where Bullet's `clear()` would free it.
  scratch_.resize(0);
  const_cast<btCompoundCollisionAlgorithm&>(algorithm).getAllContactManifolds(scratch_);
  out.manifolds.clear();
  for (int i = 0; i < scratch_.size(); ++i) out.manifolds.push_back(scratch_[i]);
  out.counts.clear();
  out.points.clear();
  for (btPersistentManifold* m : out.manifolds) {
    out.counts.push_back(m->getNumContacts());
    for (int p = 0; p < m->getNumContacts(); ++p) out.points.push_back(m->getContactPoint(p));
  }
}

bool RestingPairs::Same(const Inputs& x, const Inputs& y) {
  for (int i = 0; i < 2; ++i)
    if (x.objects[i] != y.objects[i] || x.shapes[i] != y.shapes[i] || x.flags[i] != y.flags[i] ||
        !SamePoses(x.poses[i], y.poses[i]) || !SameBits(x.surface[i], y.surface[i], sizeof x.surface[i]))
      return false;
  if (x.revision != y.revision || !SameBits(&x.timeStep, &y.timeStep, sizeof x.timeStep)) return false;
  if (x.children != y.children || x.manifolds != y.manifolds || x.counts != y.counts) return false;
  // Equal counts mean equally many points: {2, 1} on both sides gives three each, so indexing
  // `y.points` stays in range.
  for (size_t p = 0; p < x.points.size(); ++p)
    if (!SamePoint(x.points[p], y.points[p])) return false;
  return true;
}

void RestingPairs::Process(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  const btCollisionObject& a = *ObjectOf(pair.m_pProxy0);
  const btCollisionObject& b = *ObjectOf(pair.m_pProxy1);
  // The algorithm is null until Bullet's own callback has first handled the pair, so that pass
  // goes to Bullet. These checks come before `Read`, which relies on them.
  const bool candidate = enabled && pair.m_algorithm && info.m_dispatchFunc == btDispatcherInfo::DISPATCH_DISCRETE &&
                         (Candidate(a, b) || Candidate(b, a)) && dispatcher.needsCollision(&a, &b);
  if (!candidate) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    return;
  }
  // Taken before Bullet runs, since the pass updates the contacts in place.
  Read(pair, info, before_);
  const auto found = pairs_.find(pair.m_algorithm);
  if (found != pairs_.end() && Same(found->second.inputs, before_)) {
    // The pass would do what it did last time: only the ages move on.
    const std::vector<int>& steps = found->second.ageSteps;
    // `p` runs through the ages in the order `Read` flattened the points: with counts {2, 1},
    // `steps[2]` belongs to the first point of the second manifold.
    size_t p = 0;
    for (btPersistentManifold* m : before_.manifolds)
      for (int i = 0; i < m->getNumContacts(); ++i) m->getContactPoint(i).m_lifeTime += steps[p++];
    ++skipped_;
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  Read(pair, info, after_);
  // A pass that changed anything may change more next time, so it is not remembered, and an older
  // memo for the pair goes too.
  if (!Same(before_, after_)) {
    if (found != pairs_.end()) pairs_.erase(found);
    return;
  }
  Memo& memo = pairs_[pair.m_algorithm];
  memo.ageSteps.resize(after_.points.size());
  // Matching snapshots have the same number of points. A point aged 40 before and 41 after stores
  // 1.
  for (size_t p = 0; p < after_.points.size(); ++p)
    memo.ageSteps[p] = after_.points[p].m_lifeTime - before_.points[p].m_lifeTime;
  // The swap hands the memo's old vectors to `after_` for reuse; the next `Read` into it
  // overwrites them.
  std::swap(memo.inputs, after_);
}
