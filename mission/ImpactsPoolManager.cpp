/*
 * Builds switched-off copies for each registry entry at mission start and hands them out on
 * request. Pooled enemy bullets get a callback into this same pool: a hit looks up the surface's
 * marker, spawns the entry of that number and may play a sound. Requests by number go through
 * Entry, which turns an index outside the registry into null, so such a request does nothing.
 */
#include "mission/ImpactsPoolManager.h"

#include <algorithm>

#include "mission/ImpactInteractable.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Random.h"
#include "platform/engine/World.h"
#include "platform/kit/EnemyProjectile.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RayHit.h"
#include "platform/render/ParticleEmitter.h"

void ImpactsPoolManager::OnCreated() { instance = this; }

void ImpactsPoolManager::OnDestroyed() {
  if (instance == this) instance = nullptr;
}

void ImpactsPoolManager::OnStarted() {
  // Fill places and parents its copies by this pointer, so it must be set first.
  myTransform = &transform();
  for (MultiDimensionalPool& entry : objRegistry) Fill(entry);
}

void ImpactsPoolManager::Fill(MultiDimensionalPool& entry) {
  // An entry without a usable prefab gets no copies but keeps its place, so the numbers of the
  // entries after it still match.
  if (entry.templateName.empty() || !world().HasPrefab(entry.templateName)) return;
  // A negative size counts as 0 here; cast directly to size_t it would ask for an enormous
  // reserve.
  entry.pooledObjs.reserve(entry.pooledObjs.size() + static_cast<size_t>(std::max(entry.poolSize, 0)));
  Collider* capsule = FPSWalkerCapsule.get();
  for (int32_t i = 0; i < entry.poolSize; ++i) {
    GameObject* copy = world().Instantiate(entry.templateName);
    if (!copy) return;
    copy->transform().SetPositionAndRotation(myTransform->position(), myTransform->rotation());
    if (entry.ignorePlayerCollision && capsule)
      for (Collider* collider : copy->GetComponentsInChildren<Collider>(true)) collider->IgnoreCollision(*capsule);
    for (EnemyProjectile* bullet : copy->GetComponentsInChildren<EnemyProjectile>(true)) MarkSurfaces(*bullet);
    copy->SetActive(false);
    entry.pooledObjs.push_back(copy);
    copy->transform().SetParent(myTransform, true);
  }
}

void ImpactsPoolManager::MarkSurfaces(EnemyProjectile& bullet) {
  // An enemy bullet shows the struck surface's impact from this pool, when the surface says what it is.
  bullet.impactMarker.Set(this, [pool = Ref<ImpactsPoolManager>(this)](const RayHit& hit, const glm::vec3& bulletPosition) {
    // The bullet may call after the pool is gone, hence the handle. False tells it that no impact
    // was shown from here.
    ImpactsPoolManager* impacts = pool.get();
    const auto* marker = hit.collider ? hit.collider->gameObject().GetComponent<ImpactInteractable>() : nullptr;
    if (!impacts || !marker) return false;
    // The surface kind is used directly as the registry index, so reordering either one changes
    // which effect appears. The quaternion is the identity, w first: the effect is not turned to
    // the surface.
    impacts->SpawnPooledObj(static_cast<int>(marker->impactObject), hit.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    impacts->PlayImpactSound(bulletPosition);
    return true;
  });
}

MultiDimensionalPool* ImpactsPoolManager::Entry(int objRegIndex) {
  if (objRegIndex < 0 || objRegIndex >= static_cast<int>(objRegistry.size())) return nullptr;
  return &objRegistry[static_cast<size_t>(objRegIndex)];
}

void ImpactsPoolManager::SpawnPooledObj(int objRegIndex, const glm::vec3& spawnPosition, const glm::quat& spawnRotation) {
  MultiDimensionalPool* entry = Entry(objRegIndex);
  GameObject* copy = entry ? entry->TakeNext() : nullptr;
  if (!copy) return;
  // Placed before it is switched on, so nothing that starts on enabling plays at the old spot.
  copy->transform().SetPositionAndRotation(spawnPosition, spawnRotation);
  copy->SetActive(true);
  for (ParticleEmitter* emitter : copy->GetComponentsInChildren<ParticleEmitter>()) emitter->Play();
}

GameObject* ImpactsPoolManager::GetPrefab(int objRegIndex) {
  MultiDimensionalPool* entry = Entry(objRegIndex);
  return entry ? entry->TakeNext() : nullptr;
}

GameObject* ImpactsPoolManager::RecyclePooledObj(int objRegIndex, GameObject* obj) {
  const MultiDimensionalPool* entry = Entry(objRegIndex);
  if (!entry || !obj) return nullptr;
  // Only a copy held by this very entry is taken back; a copy from another entry gives null and is
  // left untouched.
  const bool ours = std::any_of(entry->pooledObjs.begin(), entry->pooledObjs.end(),
                                [obj](const Ref<GameObject>& copy) { return copy == obj; });
  if (!ours) return nullptr;
  obj->transform().SetParent(&transform(), true);
  obj->SetActive(false);
  return obj;
}

void ImpactsPoolManager::PlayImpactSound(const glm::vec3& stereoPosition) {
  if (bulletImpactSounds.empty()) return;
  if (Random::Range(0, 2) == 0) return;  // every other hit on average stays quiet
  // The step comes before the use: with 4 sources and a start at 0, the order is 1, 2, 3, 0. Quiet
  // hits have returned already and do not advance it.
  lastPlayedIndex = (lastPlayedIndex + 1) % static_cast<int32_t>(bulletImpactSounds.size());
  AudioSource* source = bulletImpactSounds[static_cast<size_t>(lastPlayedIndex)].get();
  if (!source) return;
  source->transform().SetPosition(stereoPosition);
  source->Play();
}
