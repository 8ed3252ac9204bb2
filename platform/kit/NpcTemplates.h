#pragma once
// Puts a kit NPC together: a skinned humanoid on the NPC layer with its hit zones (the head
// apart from the body, every limb routed to one of them), its brain, damage receiver and
// animator, an optional weapon with a muzzle and a flash held in both hands, and an anchor
// for a health bar. The
// game's prefabs add their weapon logic on top and register the result by name.
#include <memory>
#include <string>

#include "platform/kit/Faction.h"
#include "platform/render/MeshLibrary.h"

class GameObject;
class SkinnedMesh;
class World;

struct NpcTemplateDesc {
  std::string name = "Npc";                        // the root object's name
  float hitPoints = 100.0f;                        // the damage receiver's
  Faction factionNum = Faction::Enemy;             // the brain's
  bool ragdoll = false;                            // limbs carry bodies that take over at death
  bool armed = true;                               // holds a weapon (a zombie does not)
  bool zombie = false;                             // moves as a zombie moves
  WeaponModel weapon = WeaponModel::BattleRifle;   // what it holds
  float muzzleReach = 0.8f;                        // metres from the grip to the muzzle
};

class NpcTemplates {
 public:
  static constexpr float kHealthBarHeight = 2.15f;  // the anchor above the feet, clear of the head

  // An inactive NPC, as a prefab factory returns it, wearing `mesh` (made once per look and
  // shared). Its animator is the humanoid's ("AnimState" 0 idle, 1 walk, 2 run, 3 aim,
  // 4 reload, 5 dead, 6 crouch; triggers "Attack", "Hit", "Die"), or the zombie's.
  static GameObject* Build(World& world, const NpcTemplateDesc& desc, std::shared_ptr<const SkinnedMesh> mesh);
};
