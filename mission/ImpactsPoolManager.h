#pragma once
// The mission's pool of short-lived things: bullet impacts per surface, tracers, muzzle
// flashes, pooled audio objects and enemy bullets. Every copy is made when the mission starts
// and requests take them in a fixed ring per entry, so play creates and destroys nothing.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "mission/MultiDimensionalPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

class AudioSource;
class Collider;
class EnemyProjectile;
class GameObject;
class Transform;

class ImpactsPoolManager : public Component {
 public:
  Ref<Collider> FPSWalkerCapsule;                      // the player's capsule; copies may be told to ignore it
  static inline ImpactsPoolManager* instance = nullptr; // the live pool
  Transform* myTransform = nullptr;                    // this object; copies are made at its pose, under it
  std::vector<Ref<AudioSource>> bulletImpactSounds;    // the impact-sound ring
  std::vector<MultiDimensionalPool> objRegistry;       // the entries, in `ImpactObjects` order
  int32_t lastPlayedIndex = 0;                         // the impact-sound source used last

  // Places and shows the next copy of entry `objRegIndex`, playing its particles.
  void SpawnPooledObj(int objRegIndex, const glm::vec3& spawnPosition, const glm::quat& spawnRotation);
  // The next copy of the entry, as it is: the caller places and switches it on.
  GameObject* GetPrefab(int objRegIndex);
  // Takes a copy back under the pool, switched off; null if it is not one of the entry's.
  GameObject* RecyclePooledObj(int objRegIndex, GameObject* obj);
  // Half of the hits, at random, sound from the next source of the ring.
  void PlayImpactSound(const glm::vec3& stereoPosition);

  void OnCreated() override;
  void OnStarted() override;
  void OnDestroyed() override;

 private:
  MultiDimensionalPool* Entry(int objRegIndex);
  void Fill(MultiDimensionalPool& entry);
  void MarkSurfaces(EnemyProjectile& bullet);
};
