#pragma once
// The enemies of a mission as prefabs registered by name: "NpcSoldier" (a rifleman firing
// short bursts), "NpcSniper" (a marksman who holds his post and falls as a ragdoll),
// "NpcGunner" (a heavy gunner firing long bursts of tracer rounds, pooled projectiles),
// "NpcZombie" (unarmed, goes for the player and strikes in melee), and "EnemyBullet", the
// pooled projectile the impact pool copies for enemy projectile shots. Each NPC is dressed to
// stand out against the ground at sniper range, in one of its kind's few looks by turns.
#include <memory>

#include "content/EnemyRoster.h"
#include "platform/kit/Faction.h"

class GameObject;
class SkinnedMesh;
class World;

class NpcPrefabs {
 public:
  static constexpr const char* kSoldier = "NpcSoldier";
  static constexpr const char* kSniper = "NpcSniper";
  static constexpr const char* kGunner = "NpcGunner";
  static constexpr const char* kZombie = "NpcZombie";
  static constexpr const char* kEnemyBullet = "EnemyBullet";

  // Each kind with its numbers from `roster`; a bare world gets the roster's stand-ins.
  static void Register(World& world, const EnemyRoster& roster = EnemyRoster());
  // An inactive rifleman firing short bursts as `kind` says, wearing `mesh`, on the side
  // `factionNum` (the kit's numbering): the soldier of the waves and the bots of a team match.
  // `markerDamage` is the places' damage per scene variant (none in a team match).
  static GameObject* BuildRifleman(World& world, std::shared_ptr<const SkinnedMesh> mesh, const char* name, Faction factionNum,
                                   const EnemyKind& kind, const NPCAttack::MarkerDamage& markerDamage = {});
};
