#pragma once
// A headless world for the team-match pieces: a scoreboard with every text and panel, two
// pools feeding a small bot that can die and say so, a store in memory, and helpers to kill
// bots and read what the pools made.
#include <memory>
#include <string>
#include <vector>

#include "game/BehavioursWorld.h"
#include "mission/NPCAttack.h"
#include "platform/engine/Engine.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/NpcWaypointGroup.h"
#include "platform/ui/UiText.h"
#include "teammatch/MultiplayerPool.h"
#include "teammatch/MultiplayerPoolIdentifier.h"
#include "teammatch/MultiplayerUI.h"

class TeamMatchWorld : public BehavioursWorld {
 protected:
  static constexpr const char* kBot = "TestBot";

  TeamMatchWorld() {
    store = SavedState::InMemory();
    SavedState::SetCurrent(store.get());
    Random::Seed(3);
    // The least a pool can copy: a brain, a weapon, hit points, and the death bound to the identifier.
    world.RegisterPrefab(kBot, [](World& w) {
      GameObject* bot = w.Create(kBot, nullptr, false);
      bot->AddComponent<NpcBrain>();
      bot->AddComponent<NPCAttack>();
      auto* receiver = bot->AddComponent<NpcDamageReceiver>();
      auto* id = bot->AddComponent<MultiplayerPoolIdentifier>();
      receiver->onDeath.AddListener([self = Ref<MultiplayerPoolIdentifier>(id)] {
        if (MultiplayerPoolIdentifier* i = self.get()) i->OnNpcDeath();
      });
      return bot;
    });
    ui = Scoreboard();
  }
  ~TeamMatchWorld() override { SavedState::SetCurrent(nullptr); }

  MultiplayerUI* Scoreboard() {
    GameObject* object = Object("Scoreboard");
    auto* board = object->AddComponent<MultiplayerUI>();
    board->teamAKIlls = object->AddComponent<UiText>();
    board->teamBKills = Object("TeamBKills")->AddComponent<UiText>();
    board->matchStartTime = Object("StartDigits")->AddComponent<UiText>();
    board->respawnTxt = Object("RespawnDigits")->AddComponent<UiText>();
    board->matchStarting = Panel("MatchStarting");
    board->respawnPanel = Panel("RespawnPanel");
    board->victoryPanel = Panel("VictoryPanel");
    board->victoryTxt = Panel("VictoryTxt");
    board->defeatTxt = Panel("DefeatTxt");
    return board;
  }

  GameObject* Panel(const std::string& name) { return world.Create(name, nullptr, false); }

  // A pool switched off until `Start`, with `spawns` points along -Z and `paths` one-point paths.
  MultiplayerPool* Pool(Group group, int spawns, int paths, int stream = 4) {
    GameObject* object = world.Create(NameOf(group) + "Pool", nullptr, false);
    auto* pool = object->AddComponent<MultiplayerPool>();
    pool->groupName = group;
    pool->sourceNPC = kBot;
    pool->initialStream = stream;
    pool->multiplayerManager = ui;
    pool->totalDeathsTxt = object->AddComponent<UiText>();
    for (int i = 0; i < spawns; ++i) pool->randomSpawnPonints.emplace_back(Object("Spawn " + std::to_string(i), {0, 0, -10.0f * i}));
    for (int i = 0; i < paths; ++i) {
      GameObject* path = Object("Path " + std::to_string(i), {100.0f + i, 0, 0});
      pool->wayPointGroups.emplace_back(path->AddComponent<NpcWaypointGroup>());
    }
    return pool;
  }
  static void Start(MultiplayerPool& pool) { pool.gameObject().SetActive(true); }

  // Bots of `pool` in creation order; dead ones included until their bodies go.
  std::vector<MultiplayerPoolIdentifier*> Bots(const MultiplayerPool* pool) const {
    std::vector<MultiplayerPoolIdentifier*> bots;
    for (MultiplayerPoolIdentifier* id : world.FindAllByType<MultiplayerPoolIdentifier>(true))
      if (id->referencePool.get() == pool && !id->destroying()) bots.push_back(id);
    return bots;
  }
  std::vector<MultiplayerPoolIdentifier*> LiveBots(const MultiplayerPool* pool) const {
    std::vector<MultiplayerPoolIdentifier*> live;
    for (MultiplayerPoolIdentifier* id : Bots(pool))
      if (!id->gameObject().GetComponent<NpcDamageReceiver>()->dead()) live.push_back(id);
    return live;
  }
  static void Kill(MultiplayerPoolIdentifier& bot) {
    bot.gameObject().GetComponent<NpcDamageReceiver>()->ApplyDamage(1000.0f, {0, 0, -1}, {0, 0, 0}, nullptr, false, false, nullptr,
                                                                    0.0f, HitBodyType::Body);
  }

  std::unique_ptr<SavedState> store;
  MultiplayerUI* ui = nullptr;
};
