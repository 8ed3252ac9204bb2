#pragma once
// Contacts of a body asleep against something that never moves, worked out once. Bullet keeps
// working out the contacts of every pair in which one side is awake, and a static object counts
// as awake: a dead NPC's limbs lying on the terrain cost as much every step as falling ones.
//
// This is a memo, not an approximation. Working out a pair's contacts is a function of the two
// objects (pose, shape, surface), the step's length and the contacts the pair already keeps.
// When one pass leaves those contacts as they were (only each point's age in frames grows),
// the next pass from the same inputs does the same; while the inputs stay the same bit for
// bit, the pass is replaced by its known effect: the ages grow by what they grew then. Any
// difference, however small, and the pair is worked out again by Bullet.
#include <btBulletCollisionCommon.h>

#include <unordered_map>
#include <vector>

class RestingPairs {
 public:
  // What the dispatcher's near callback does for each overlapping pair in a step.
  void Process(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);

  bool enabled = true;

  // Forgets every pair (after objects leave or join the world); always safe.
  void Clear() { pairs_.clear(); }
  int skipped() const { return skipped_; }  // passes replaced since the start, for tests

 private:
  // Everything a pass of one pair reads, and the contacts it keeps.
  struct Inputs {
    const btCollisionObject* objects[2] = {nullptr, nullptr};
    btTransform poses[2];
    const btCollisionShape* shapes[2] = {nullptr, nullptr};
    int revision = 0;                                // the compound's child list
    btScalar surface[2][7] = {};                     // friction, restitution, stiffness and such
    int flags[2] = {0, 0};
    btScalar timeStep = 0;
    std::vector<const btCollisionAlgorithm*> children;  // the compound's child algorithms
    std::vector<btPersistentManifold*> manifolds;
    std::vector<int> counts;                         // points in each manifold
    std::vector<btManifoldPoint> points;             // all of them, manifold after manifold
  };
  struct Memo {
    Inputs inputs;
    std::vector<int> ageSteps;  // how much each point's age grew in the pass remembered
  };

  static bool Candidate(const btCollisionObject& a, const btCollisionObject& b);
  void Read(const btBroadphasePair& pair, const btDispatcherInfo& info, Inputs& out);
  static bool Same(const Inputs& x, const Inputs& y);  // every bit but the points' ages

  std::unordered_map<const btCollisionAlgorithm*, Memo> pairs_;
  Inputs before_, after_;  // reused
  btManifoldArray scratch_;
  int skipped_ = 0;
};
