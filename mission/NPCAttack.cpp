/*
 * Runs an NPC's weapon from one entry, Fire, which the brain calls through a hook and OnFrame
 * repeats until the burst is spent or the target no longer qualifies. A shot is either a ray,
 * where AimAtTarget fills the aim fields that CastShot, StrikeHit and the damage methods then
 * read, or a pooled projectile set up by SpawnBullet. The pacing rests on shared state: `shooting`
 * and shootStartTime hold back the next shot, doneShooting and shotsFired bound the burst, and
 * mFlashState hands the muzzle flash over to OnAfterFrame. OnEnabled has to find the parts and set
 * the hook first.
 */
#include "mission/NPCAttack.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "behaviours/DamageNotificationHub.h"
#include "behaviours/DamageRecord.h"
#include "behaviours/IndicatorRecord.h"
#include "mission/ImpactInteractable.h"
#include "mission/ImpactsPoolManager.h"
#include "mission/PlayerWeapons.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PortableMath.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/Breakable.h"
#include "platform/kit/CameraControl.h"
#include "platform/kit/EnemyProjectile.h"
#include "platform/kit/Explosive.h"
#include "platform/kit/FallingObject.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/LeanCollider.h"
#include "platform/kit/Mine.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/Walker.h"
#include "platform/kit/WeaponController.h"
#include "platform/kit/WeaponEffects.h"
#include "platform/packages/AimSolver.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "types/HitBodyType.h"
#include "types/ImpactObjects.h"

namespace {

constexpr float kExactAimDistance = 2.5f;     // this close an NPC aims at the spot itself
constexpr float kProjectileReach = 500.0f;    // metres a projectile flies
constexpr int kHitsExpected = 16;             // room kept in `hits`, so a shot allocates nothing

// The arsenal's own marker fields, by the names the damage rows use. Read from the arsenal
// itself: an object that merely shares a marker's name, in any loaded scene, changes nothing.
constexpr std::array<std::pair<std::string_view, Ref<GameObject> PlayerWeapons::*>, 11> kArsenalMarkers{{
    {"Sniper", &PlayerWeapons::Sniper},     {"Sniper1", &PlayerWeapons::Sniper1},   {"Sniper2", &PlayerWeapons::Sniper2},
    {"Sniper3", &PlayerWeapons::Sniper3},   {"Environ1", &PlayerWeapons::Environ1}, {"Environ2", &PlayerWeapons::Environ2},
    {"Environ3", &PlayerWeapons::Environ3}, {"Environ4", &PlayerWeapons::Environ4}, {"Environ5", &PlayerWeapons::Environ5},
    {"Environ6", &PlayerWeapons::Environ6}, {"Environ7", &PlayerWeapons::Environ7},
}};

// The live arsenal, or one of the world's that has not started yet (an NPC may wake first).
const PlayerWeapons* ArsenalOf(const World& world) {
  if (const PlayerWeapons* arsenal = PlayerWeapons::Instance()) return arsenal;
  return world.FindByType<PlayerWeapons>(true);
}

// A missing arsenal, an unknown name, an empty field and an object inactive in the hierarchy all
// count as not active, so the row in question leaves the damage alone.
bool MarkerActive(const PlayerWeapons* arsenal, std::string_view marker) {
  if (!arsenal) return false;
  for (const auto& [name, field] : kArsenalMarkers) {
    if (name != marker) continue;
    const GameObject* object = (arsenal->*field).get();
    return object && object->activeInHierarchy();
  }
  return false;
}

}  // namespace

// Works through the rows in order and lets a later match overwrite an earlier one. With `current`
// 10, a Sniper row of 40 and an Environ2 row of 15, both active, the value goes 10, 40, 15. When
// no row applies, `current` comes back unchanged.
float NPCAttack::DamageForMarkers(float current, const MarkerDamage& rowDamage,
                                   const std::function<bool(std::string_view marker)>& isActive) {
  for (size_t row = 0; row < kMarkerRowCount; ++row) {
    if (!rowDamage[row]) continue;
    // Rows with one marker are padded to four with empty names, which are skipped. The first
    // active name settles the row, since its other names would give the same value.
    for (const std::string_view marker : kMarkerRows[row])
      if (!marker.empty() && isActive(marker)) {
        current = *rowDamage[row];
        break;
      }
  }
  return current;
}

glm::vec3 NPCAttack::SpreadDirection(const glm::vec3& forward, float error, float additionalError, float errorMultiplier) {
  const glm::vec3 f = forward;
  // Half the total spread, in degrees. With the default fields it is (0.1 + 1.0 * 0.1) * 0.5 =
  // 0.1, so both angles are drawn between -0.1 and 0.1 and the wide-spread step below is skipped.
  const float s = (additionalError + error * errorMultiplier) * 0.5f;
  float a = Random::Range(-s, s);
  float b = Random::Range(-s, s);
  // The second axis comes from a cross product with this one, which shrinks to nothing when the
  // two are parallel. A nearly vertical `forward` therefore takes z as its reference instead of y.
  const glm::vec3 r = f.y > 0.99f || f.y < -0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  if (s > 0.1f && a * a + b * b >= s * s) {
    // Divided by s times the length, as the game has always done: a wide spread pulls the
    // drawn pair well inside its circle instead of onto its rim.
    const float length = std::sqrt(a * a + b * b);
    // With s = 2 and a = b = 2 the length is about 2.83, so each angle becomes about 0.35 times
    // its own new random factor.
    const float u1 = Random::Range(-1.0f, 1.0f);
    const float u2 = Random::Range(-1.0f, 1.0f);
    a = a / (s * length) * u1;
    b = b / (s * length) * u2;
  }
  // A zero `forward` leaves no axis to normalize and would yield NaN; the identity rotation stands
  // in for the first turn then.
  const glm::vec3 across = glm::cross(r, f);
  const glm::quat q1 = glm::dot(across, across) > 1e-12f ? Portable::AngleAxis(glm::radians(a), glm::normalize(across))
                                                         : glm::quat(1, 0, 0, 0);
  const glm::quat q2 = Portable::AngleAxis(glm::radians(b), r);
  // The right-hand rotation acts first: `f` is turned about the reference axis by b, then about
  // the sideways axis by a.
  return (q1 * q2) * f;
}

glm::quat NPCAttack::ProjectileRotation(const glm::vec3& direction, const glm::vec3& aimOffset) {
  return Transform::LookRotation(direction, glm::vec3(0, 1, 0)) * Transform::FromEuler(aimOffset);
}

glm::vec3 NPCAttack::calculateRaycastDirection() const {
  const GameObject* muzzle = bulletDirection.get();
  const glm::vec3 forward = muzzle ? muzzle->transform().forward() : transform().forward();
  return SpreadDirection(forward, Error, _additionalError, _errorMultiplier);
}

void NPCAttack::OnEnabled() {
  const PlayerWeapons* arsenal = ArsenalOf(world());
  // The result replaces `damage` itself, so enabling the NPC again starts from the value set
  // before and ends at the same one while the same markers are active.
  damage = DamageForMarkers(damage, markerDamage, [arsenal](std::string_view marker) { return MarkerActive(arsenal, marker); });
  FindParts();
  // Far enough back that the first shot is never held up.
  shootStartTime = -2.0f * fireRate;
  if (!AIMIK) AIMIK = world().Create("AIMIK");
  hits.reserve(kHitsExpected);
  // Needs FindParts to have filled AIComponent. The hook holds a handle instead of a bare `this`,
  // so a call that comes after the component is gone does nothing.
  if (NpcBrain* brain = AIComponent.get())
    brain->fireWeapon.Set(this, [self = Ref<NPCAttack>(this)] {
      if (NPCAttack* attack = self.get()) attack->Fire();
    });
}

void NPCAttack::OnDisabled() {
  // Cleared under the same owner key it was set with. The aim marker stays, and the next enabling
  // uses it again.
  if (NpcBrain* brain = AIComponent.get()) brain->fireWeapon.Clear(this);
}

void NPCAttack::OnDestroyed() {
  if (GameObject* marker = AIMIK.get()) world().Destroy(marker);
}

// References that are already set are kept, so values assigned beforehand win and a second
// enabling does not search again. The player has to be found before the weapon effects and the
// walker, because both are looked up from it.
void NPCAttack::FindParts() {
  if (!AimIKComponent) AimIKComponent = gameObject().GetComponent<AimSolver>();
  myTransform = &transform();
  if (MeshRenderer* flash = muzzleFlash.get()) muzzleFlashTransform = &flash->gameObject();
  if (!AIComponent) AIComponent = gameObject().GetComponent<NpcBrain>();
  if (!playerObj)
    if (GameObject* eye = world().FindWithTag("MainCamera"))
      if (const CameraControl* cam = eye->GetComponent<CameraControl>()) playerObj = cam->playerObj;
  if (GameObject* player = playerObj.get()) {
    if (!WeaponEffectsComponent) {
      const PlayerController* controller = player->GetComponent<PlayerController>();
      const WeaponController* weapon = controller ? controller->weaponController.get() : nullptr;
      // First upward from the weapon the player's controller holds, then anywhere below the player
      // when that chain breaks or finds nothing.
      WeaponEffectsComponent = weapon ? weapon->gameObject().GetComponentInParent<WeaponEffects>() : nullptr;
      if (!WeaponEffectsComponent) WeaponEffectsComponent = player->GetComponentInChildren<WeaponEffects>(true);
    }
    if (!FPSWalker) FPSWalker = player->GetComponent<Walker>();
  }
  if (!aSource) aSource = gameObject().GetComponent<AudioSource>();
}

void NPCAttack::OnFrame() {
  if (AimSolver* solver = AimIKComponent.get()) {
    SteerAimSolver(*solver);
    // Clearing the flag here lets the Fire call below shoot in this same frame. An NPC without a
    // solver relies on Fire to clear it, and then shoots on the call after that.
    if (Time::time() > shootStartTime + fireRate) shooting = false;
  }
  // Carries on a burst that an earlier shot opened by clearing doneShooting. With burstShots 3 and
  // an extra of 2, it goes on while fewer than 5 shots have left.
  if (!doneShooting && shotsFired < burstShots + randShotsAmt && TargetQualifies()) {
    Fire();
    // Drawn once per burst, after the limit was first tested, so that first test still uses the
    // extra of the burst before.
    if (!randBurstState) {
      randShotsAmt = Random::Range(0, randomShots);
      randBurstState = true;
    }
    return;
  }
  // Reached when the burst is spent, the target no longer qualifies or nothing is being fired. The
  // next burst waits for the brain to call Fire. With both burst counts at 0, one call from the
  // brain gives a single shot.
  shotsFired = 0;
  doneShooting = true;
  randBurstState = false;
}

void NPCAttack::SteerAimSolver(AimSolver& solver) {
  // Last frame's distance decides, as the solver is steered before this frame's is known.
  solver.solverEnabled = distance >= minTargetDistanceForIK;
  const NpcBrain* brain = AIComponent.get();
  const Transform* target = brain ? brain->targetTransform() : nullptr;
  if (target) {
    const GameObject* player = playerObj.get();
    if (player && target == &player->transform()) IKAimHeight = 0.5f;
    if (GameObject* marker = AIMIK.get()) {
      marker->transform().SetPosition(target->position() + glm::vec3(0, IKAimHeight, 0));
      solver.target = marker;
    }
    distance = glm::distance(transform().position(), target->position());
  }
  // Uses the distance just measured. Without a target, the distance keeps its last value.
  enableIK = brain && distance < brain->shootRange && brain->seesTarget();
  // Counted per frame, not per second: at the default 0.0001 the weight needs about 10,000 frames
  // to rise from 0 to 1 and a fifth of that, 2,000, to fall back.
  IKSolverValue += enableIK ? smoothIKShiftSpeed : -5.0f * smoothIKShiftSpeed;
  IKSolverValue = std::clamp(IKSolverValue, 0.0f, 1.0f);
  solver.positionWeight = IKSolverValue;
}

// Accepts the player's own transform, the player's lean object, or an NPC whose brain is still
// active and enabled. Another target, or none, ends the burst in OnFrame, so an NPC stops firing
// once its NPC opponent's brain is switched off.
bool NPCAttack::TargetQualifies() const {
  const NpcBrain* brain = AIComponent.get();
  const Transform* target = brain ? brain->targetTransform() : nullptr;
  if (!target) return false;
  if (const GameObject* player = playerObj.get(); player && target == &player->transform()) return true;
  if (const Walker* walker = FPSWalker.get())
    if (const GameObject* lean = walker->leanObject.get(); lean && target == &lean->transform()) return true;
  const NpcBrain* other = target->gameObject().GetComponent<NpcBrain>();
  return other && other->isActiveAndEnabled();
}

// No target counts as not an NPC, which makes AimAtTarget treat the spot as a standing player's
// unless the player is crouched or prone.
bool NPCAttack::TargetIsNpc() const {
  const NpcBrain* brain = AIComponent.get();
  const Transform* target = brain ? brain->targetTransform() : nullptr;
  return target && target->gameObject().GetComponent<NpcBrain>();
}

// Works as a small state machine, since it may be called every frame: a call shoots when
// `shooting` is clear and otherwise just checks the clock. After a shot at 10.000 with fireRate
// 0.097, a call later than 10.097 clears the flag and the following call shoots.
void NPCAttack::Fire() {
  const NpcBrain* brain = AIComponent.get();
  // Running (the brain's "AnimState" 2) the weapon is not up.
  if (brain && brain->animState() == 2) return;
  if (reloading) {
    shooting = false;
  } else if (!shooting) {
    FireOneShot();
    shootStartTime = Time::time();
    shooting = true;
    doneShooting = false;
  } else if (shootStartTime + fireRate < Time::time()) {
    shooting = false;
  }
}

void NPCAttack::FireOneShot() {
  if (!useRaycast) {
    const NpcBrain* brain = AIComponent.get();
    // A projectile needs the target in sight. Without it the sound, the particle flash and the
    // shot count still go ahead, so the burst runs to its end instead of hanging.
    if (brain && brain->seesTarget()) SpawnBullet();
  } else {
    // Has to come first, because CastShot reads rayOrigin, targetPos and targetDir from the fields
    // this fills.
    AimAtTarget();
    CastShot();
  }
  PlayShotSound();
  if (ParticleEmitter* flash = customMuzzleFlash.get()) flash->Play();
  shotsFired += 1;
  mFlashState = true;
  SetEnabled(true);
}

void NPCAttack::AimAtTarget() {
  const NpcBrain* brain = AIComponent.get();
  // Aims at the place where the brain last saw its target, which may no longer be where the target
  // stands. Without a brain it is the NPC's own position, so the distance is 0 and no error is
  // added.
  const glm::vec3 p = brain ? brain->lastVisibleTargetPosition : transform().position();
  const float d = glm::distance(transform().position(), p);
  targetPos = p;
  if (d > kExactAimDistance) {
    const float x = Random::Range(-inaccuracy, inaccuracy);
    const float y = Random::Range(-inaccuracy, inaccuracy);
    const float z = Random::Range(-inaccuracy, inaccuracy);
    targetPos = p + glm::vec3(x, y, z);
    const Walker* walker = FPSWalker.get();
    const bool lowered = walker && (walker->crouched || walker->prone);
    // A standing player is aimed at higher up; a crouched or prone one, and NPCs, where seen.
    if (!TargetIsNpc() && !lowered) {
      const GameObject* player = playerObj.get();
      const glm::vec3 up = player ? player->transform().up() : glm::vec3(0, 1, 0);
      targetPos += up * (brain ? brain->targetEyeHeight : 0.0f);
    }
  }
  rayOrigin = transform().position() + glm::vec3(0, brain ? brain->eyeHeight : 0.0f, 0);
  const glm::vec3 to = targetPos - rayOrigin;
  // Normalizing a vector of almost no length would give NaN; a zero direction is used instead.
  targetDir = glm::length(to) > 0.00001f ? glm::normalize(to) : glm::vec3(0.0f);
}

void NPCAttack::CastShot() {
  // Drawn before the ray is cast, so a shot that hits nothing leaves a tracer too.
  if (const GameObject* flash = muzzleFlashTransform.get())
    if (WeaponEffects* fx = WeaponEffectsComponent.get()) fx->BulletTracer(flash->transform().position(), targetDir, -3.0f);
  hitObject = false;
  hits.clear();
  PhysicsWorld* physics = world().system<PhysicsWorld>();
  if (!physics) return;
  QueryFilter filter;
  const NpcBrain* brain = AIComponent.get();
  filter.layerMask = brain ? brain->searchMask : NpcBrain::kDefaultSearchMask;
  // The ray ends at its aim point: what stands beyond the target is out of the shot's reach.
  physics->RayCastAll(rayOrigin, targetDir, glm::length(targetPos - rayOrigin), filter, hits);
  // Nearest first, so a wall in front of the target takes the shot instead of the target.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  for (const RayHit& hit : hits) {
    // The ray starts inside the NPC's own outline, so its own colliders can be the nearest hits.
    // They are passed over, and the first hit on something else takes the whole shot.
    if (hit.transform().IsChildOf(transform())) continue;
    hitObject = true;
    StrikeHit(hit);
    return;
  }
}

void NPCAttack::StrikeHit(const RayHit& hit) {
  // At a fixed step of 0.02 s the divisor is 2, so the default force of 20 pushes with 10 along
  // the shot.
  if (PhysicsBody* body = hit.body) body->AddForceAtPoint(targetDir * force / (Time::fixedDeltaTime() * 100.0f), hit.point);
  GameObject& struck = hit.gameObject();
  // PooledImpact both spawns the pooled effect and reports whether it did, so it must stay last in
  // the condition: a player hit would otherwise show a surface impact. The kit's effect fills in
  // when it returns false.
  if (struck.layer != PhysicsLayers::kPlayerSecondCollider && struck.layer != PhysicsLayers::kPlayer && !PooledImpact(hit))
    if (WeaponEffects* fx = WeaponEffectsComponent.get()) fx->ImpactEffects(hit.collider, hit.point, true, isMeleeAttack, hit.normal);
  // A base of 10 gives between 10 and 20. The draw is kept in damageAmt because the damage methods
  // and the indicator must all use the same figure.
  damageAmt = Random::Range(damage, 2.0f * damage);
  DamageByLayer(struck);
}

// A surface that says what it is made of shows that impact, and its sound, from the mission's
// impact pool, as an enemy projectile striking it would; false leaves the impact to the kit.
bool NPCAttack::PooledImpact(const RayHit& hit) const {
  ImpactsPoolManager* pool = ImpactsPoolManager::instance;
  const auto* marker = hit.collider ? hit.collider->gameObject().GetComponent<ImpactInteractable>() : nullptr;
  if (!pool || !marker || isMeleeAttack) return false;
  pool->SpawnPooledObj(static_cast<int>(marker->impactObject), hit.point, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  pool->PlayImpactSound(hit.point);
  return true;
}

void NPCAttack::DamageByLayer(GameObject& struck) {
  switch (struck.layer) {
    case PhysicsLayers::kWorld:
      // Checked apart from the chain below, so an object that is both falling and breakable takes
      // the damage twice, once in each role. Breakable, explosive and mine exclude one another.
      if (FallingObject* falling = struck.GetComponent<FallingObject>()) falling->ApplyDamage(damageAmt);
      if (Breakable* breakable = struck.GetComponent<Breakable>()) breakable->ApplyDamage(damageAmt);
      else if (Explosive* explosive = struck.GetComponent<Explosive>()) explosive->ApplyDamage(damageAmt);
      else if (Mine* mine = struck.GetComponent<Mine>()) mine->ApplyDamage(damageAmt);
      return;
    case PhysicsLayers::kPlayer:
      DamagePlayer(struck, true);
      return;
    case PhysicsLayers::kPlayerSecondCollider:
      DamagePlayer(struck, false);
      return;
    case PhysicsLayers::kNpc:
      // A receiver on the struck object itself is preferred and always counts as a body hit; a hit
      // zone is asked when there is none.
      if (NpcDamageReceiver* npc = struck.GetComponent<NpcDamageReceiver>())
        npc->ApplyDamage(damageAmt, glm::vec3(0.0f), transform().position(), myTransform, false, false, nullptr, 0.0f,
                         HitBodyType::Body);
      else if (HitZone* zone = struck.GetComponent<HitZone>())
        zone->ApplyDamage(damageAmt, glm::vec3(0.0f), transform().position(), myTransform, false, false);
      return;
    default:
      return;
  }
}

void NPCAttack::DamagePlayer(GameObject& struck, bool showIndicator) {
  // A shot at the head leaning out past cover lands through the lean collider's receiver.
  if (!showIndicator)
    if (const LeanCollider* lean = struck.GetComponent<LeanCollider>()) {
      lean->ApplyDamage(damageAmt);
      return;
    }
  // The player's colliders hang below its controller.
  if (PlayerController* player = struck.GetComponentInParent<PlayerController>()) {
    player->ApplyDamage(damageAmt, &gameObject(), isMeleeAttack);
    if (showIndicator) ShowDamageIndicator();
    return;
  }
}

void NPCAttack::ShowDamageIndicator() const {
  DamageRecord record(damageAmt);
  record.Sender = &gameObject();
  DamageNotificationHub::PostDamage(record);
  const GameObject* player = playerObj.get();
  const glm::vec3 from = player ? player->transform().position() : rayOrigin;
  // Points from the player toward this NPC: a player at the origin and an NPC at (3, 0, 4) give
  // (3, 0, 4).
  IndicatorRecord indicator(transform().position() - from);
  indicator.Sender = &gameObject();
  DamageNotificationHub::PostNewIndicator(indicator);
}

void NPCAttack::PlayShotSound() {
  AudioSource* source = aSource.get();
  if (!source) return;
  source->clip = firesnd;
  source->pitch = Random::Range(fireFxRandPitch, 1.0f);
  if (source->volume > 0.0f && firesnd) source->PlayOneShot(firesnd, fireVolume);
}

void NPCAttack::SpawnBullet() {
  NpcBrain* brain = AIComponent.get();
  // Triggered before the pool is asked, so the attack animation plays even when no projectile can
  // be had.
  if (Animator* animator = brain ? brain->animator() : nullptr) animator->SetTrigger("Attack");
  ImpactsPoolManager* pool = ImpactsPoolManager::instance;
  GameObject* muzzle = bulletDirection.get();
  GameObject* bullet = pool && muzzle ? pool->GetPrefab(static_cast<int>(ImpactObjects::SpawnBullet)) : nullptr;
  if (!bullet) return;
  EnemyProjectile* projectile = bullet->GetComponentInChildren<EnemyProjectile>(true);
  if (projectile) {
    projectile->damageSender = muzzle;
    projectile->speed = bulletForce;
    // A projectile carries the plain base damage; the draw up to twice that figure belongs to ray
    // shots. These values are set before SetActive, so the projectile wakes with this shot's data.
    projectile->damage = damage;
    // Its first look-ahead starts at the gunner's own body, so a player standing against the
    // muzzle is struck, not flown through from inside.
    const glm::vec3 reach = muzzle->transform().position() - transform().position();
    // Height is left out: a muzzle offset of (0.3, 1.2, 0.4) gives 0.5.
    projectile->fromBehind = glm::length(glm::vec2(reach.x, reach.z));
  }
  bullet->SetActive(true);
  bullet->transform().SetPositionAndRotation(muzzle->transform().position(),
                                             ProjectileRotation(calculateRaycastDirection(), aimOffset));
  if (projectile) projectile->maxDistance = kProjectileReach;
}

void NPCAttack::OnAfterFrame() {
  MeshRenderer* flash = muzzleFlash.get();
  if (!flash) return;
  // The flash lasts a third of the shot interval, about 0.032 s at the default rate. The first
  // pass after a shot lights it and uses up mFlashState, later passes inside the window leave it
  // lit, and the first one past the window puts it out.
  if (Time::time() - shootStartTime < fireRate * 0.33f) {
    if (!mFlashState) return;
    flash->SetEnabled(true);
    mFlashState = false;
    return;
  }
  if (!mFlashState) flash->SetEnabled(false);
}
