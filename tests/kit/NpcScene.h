#pragma once
// The kit's test world with NPCs in it: a humanoid NPC from the kit's templates placed and
// switched on, and a note of every call the NPC side makes on the game's hooks, in order.
#include <string>
#include <vector>

#include "KitScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/BoneRig.h"
#include "platform/kit/HitZone.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/NpcHooks.h"
#include "platform/kit/NpcRegistry.h"
#include "platform/kit/NpcTemplates.h"

class NpcScene : public KitScene {
 protected:
  NpcScene() {
    NpcHooks& npcHooks = NpcHooks::Of(world);
    npcHooks.enemyKilled.Set(this, [this](Transform& npc) {
      calls.push_back("enemyKilled");
      lastKilled = &npc;
    });
    npcHooks.headKill.Set(this, [this] { calls.push_back("headKill"); });
    npcHooks.killBanner.Set(this, [this] { calls.push_back("killBanner"); });
  }

  GameObject* Npc(const glm::vec3& feet, NpcTemplateDesc desc = {}) {
    GameObject* npc = NpcTemplates::Build(world, desc, MeshLibrary::DefaultHumanoid());
    npc->transform().SetPosition(feet);
    npc->SetActive(true);
    NpcDamageReceiver* receiver = npc->GetComponent<NpcDamageReceiver>();
    receiver->onDeath.AddListener([this] { calls.push_back("onDeath"); });
    return npc;
  }
  static HitZone* Zone(GameObject& npc, const char* path) {
    Transform* part = npc.transform().Find(path);
    return part ? part->gameObject().GetComponent<HitZone>() : nullptr;
  }
  static DamageInfo PlayerHit(float damage) {
    DamageInfo hit;
    hit.damage = damage;
    hit.fromPlayer = true;
    hit.direction = {0, 0, -1};
    hit.force = 5.0f;
    return hit;
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : calls) n += c == call;
    return n;
  }

  std::vector<std::string> calls;  // the hooks and the death notification, as they came
  Transform* lastKilled = nullptr;
};
