/*
 * Registers two bot prefabs and the mode scene, whose builder assembles a whole match from the
 * arena data of the selected level's environment. BuildMatch creates the player, the camera
 * manager, the panels, one pool per team and the component that places the player, and then
 * BindMatch joins them by events. From there the match runs on those events: the end of the start
 * countdown switches the pools on, the player's death costs team A a life and starts the respawn
 * countdown, and its end restores and moves the player. Listeners hold handles, so one that fires
 * after its target is gone skips it.
 */
#include "content/TeamMatchScene.h"

#include <algorithm>
#include <string>

#include "content/ArsenalParts.h"
#include "content/BulletCameraParts.h"
#include "content/EnvironmentCatalog.h"
#include "content/MissionHud.h"
#include "content/MissionParts.h"
#include "content/NpcPrefabs.h"
#include "content/PlayerStandIn.h"
#include "content/TeamMatchArena.h"
#include "content/TeamMatchPanels.h"
#include "content/WorldLayout.h"
#include "mission/GameManagerController.h"
#include "mission/RunOptions.h"
#include "mission/PlayerWeapons.h"
#include "platform/engine/Engine.h"
#include "platform/kit/LookController.h"
#include "platform/kit/NpcBrain.h"
#include "platform/kit/NpcTemplates.h"
#include "platform/kit/NpcDamageReceiver.h"
#include "platform/kit/NpcWaypointGroup.h"
#include "platform/kit/PlayerController.h"
#include "platform/kit/WeaponController.h"
#include "platform/packages/HealthBar.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshLibrary.h"
#include "platform/ui/UiText.h"
#include "progress/LevelDataFile.h"
#include "progress/MenueSelectionStats.h"
#include "teammatch/MultiplayerPool.h"
#include "teammatch/MultiplayerPoolIdentifier.h"
#include "teammatch/MultiplayerUI.h"
#include "teammatch/PlayerPositinUpdater.h"
#include "types/Group.h"

namespace {
constexpr const char* kPlayerPrefab = "Player";
constexpr const char* kModeScene = "Multiplayer";

// Friends in a royal blue under blue helmets and caps, foes in the red the campaign's riflemen
// wear under black ones: told apart at a glance. Two kits a side, worn by turns.
std::vector<std::shared_ptr<const SkinnedMesh>> TeamLooks(Group group) {
  HumanoidLook look;
  const bool friendly = group == Group::Companion;
  look.shirt = friendly ? glm::vec4{0.10f, 0.32f, 0.86f, 1} : glm::vec4{0.80f, 0.12f, 0.08f, 1};
  look.trousers = friendly ? glm::vec4{0.16f, 0.20f, 0.30f, 1} : glm::vec4{0.16f, 0.14f, 0.14f, 1};
  look.boots = {0.08f, 0.07f, 0.06f, 1};
  look.headgear = friendly ? glm::vec4{0.06f, 0.14f, 0.40f, 1} : glm::vec4{0.10f, 0.10f, 0.12f, 1};
  look.vest = friendly ? glm::vec4{0.14f, 0.18f, 0.26f, 1} : glm::vec4{0.16f, 0.15f, 0.14f, 1};
  // Copied after the team colours are set, so the second kit keeps them all and differs only in
  // hat, sleeves, skin and girth. A new team colour has to be set above this line to reach both.
  HumanoidLook other = look;
  other.hat = Headgear::Cap;
  other.rolledSleeves = true;
  other.skin = {0.58f, 0.42f, 0.30f, 1};
  other.girth = 1.06f;
  return {MeshLibrary::Humanoid(look), MeshLibrary::Humanoid(other)};
}

// Makes one bot from the campaign's rifleman and adds what a match needs: an identifier that hears
// of the death through the damage receiver's onDeath, and a health bar. Foes take the faction a
// default NpcTemplateDesc carries. A bot without a receiver is still built, but its death is not
// passed on to the identifier.
GameObject* BuildBot(World& world, std::shared_ptr<const SkinnedMesh> mesh, const char* name, Group group, const EnemyKind& kind) {
  // Friends stand on the player's side, so they never shoot the player and auto-fire spares them.
  const Faction faction = group == Group::Companion ? NpcBrain::kPlayerFaction : NpcTemplateDesc{}.factionNum;
  GameObject* bot = NpcPrefabs::BuildRifleman(world, std::move(mesh), name, faction, kind);
  auto* id = bot->AddComponent<MultiplayerPoolIdentifier>();
  if (NpcDamageReceiver* receiver = bot->GetComponentInChildren<NpcDamageReceiver>(true))
    receiver->onDeath.AddListener([self = Ref<MultiplayerPoolIdentifier>(id)] {
      if (MultiplayerPoolIdentifier* identifier = self.get()) identifier->OnNpcDeath();
    });
  // The bar over a friend's head wears the team's blue, so a glance tells whom not to shoot.
  if (HealthBar* bar = AddNpcHealthBar(*bot); bar && group == Group::Companion) {
    bar->fillColor = {0.20f, 0.50f, 1.0f, 1.0f};
    bar->onlyWhenSeen = false;  // a team mate's bar shows where the team is, walls or not
  }
  return bot;
}

// The bots fire as the campaign's riflemen do.
void RegisterBots(World& world, const EnemyKind& kind) {
  // Both prefabs are registered together, so finding the first means the second is there too. A
  // repeated call keeps the earlier prefabs, along with the rifleman settings they were made with.
  if (world.HasPrefab(TeamMatchScene::kBotA)) return;
  // The outer lambda runs at once and may borrow `kind`; the inner one is kept by the world and
  // called much later, so it carries its own copy.
  const auto spawn = [&kind](Group group, const char* name) {
    // The two meshes are made once per team and shared by its bots. The counter sits behind a
    // shared_ptr so that copies of this function go on counting together, and so that the lambda
    // can advance it without being mutable.
    return [looks = TeamLooks(group), next = std::make_shared<size_t>(0), group, name, kind](World& w) {
      // The kits alternate: calls 0, 1, 2 and 3 take looks 0, 1, 0 and 1.
      return BuildBot(w, looks[(*next)++ % looks.size()], name, group, kind);
    };
  };
  world.RegisterPrefab(TeamMatchScene::kBotA, spawn(Group::Companion, TeamMatchScene::kBotA));
  world.RegisterPrefab(TeamMatchScene::kBotB, spawn(Group::Npc, TeamMatchScene::kBotB));
}

// The 2D point holds x and z, so its y becomes the world's z. Without a layout the point stands at
// height 0.
glm::vec3 OnGround(const WorldLayout* layout, glm::vec2 at) { return {at.x, layout ? layout->GroundAt(at.x, at.y) : 0.0f, at.y}; }

// Makes one mark per spawn, in the arena's order, all turned to the side's single yaw and gathered
// under one holder object. A side without spawns gives an empty list.
std::vector<Ref<GameObject>> AddPoints(World& world, const std::string& name, const TeamMatchArena::Side& side,
                                       const WorldLayout* layout) {
  GameObject* holder = world.Create(name);
  std::vector<Ref<GameObject>> points;
  for (size_t i = 0; i < side.spawns.size(); ++i) {
    GameObject* mark = world.Create(name + " " + std::to_string(i), &holder->transform());
    mark->transform().SetPositionAndRotation(OnGround(layout, side.spawns[i]), Transform::FromEuler({0.0f, side.yaw, 0.0f}));
    points.emplace_back(mark);
  }
  return points;
}

// Makes one object per path with its waypoints as children, named and created in walking order.
std::vector<Ref<NpcWaypointGroup>> AddPaths(World& world, const std::string& name, const std::vector<std::vector<glm::vec2>>& paths,
                                            const WorldLayout* layout) {
  std::vector<Ref<NpcWaypointGroup>> groups;
  for (size_t p = 0; p < paths.size(); ++p) {
    GameObject* path = world.Create(name + " " + std::to_string(p));
    for (size_t i = 0; i < paths[p].size(); ++i)
      world.Create("Waypoint " + std::to_string(i), &path->transform())->transform().SetPosition(OnGround(layout, paths[p][i]));
    // Added after the waypoints, so the group never exists on a path that is only half laid out.
    groups.emplace_back(path->AddComponent<NpcWaypointGroup>());
  }
  return groups;
}

GameObject* AddPlayer(World& world, MenueSelectionStats* selection, const std::vector<CustomGunsDetail*>& weapons) {
  GameObject* player = world.HasPrefab(kPlayerPrefab) ? world.Instantiate(kPlayerPrefab) : PlayerStandIn::Build(world);
  player->name = "Player";
  if (selection && world.HasPrefab(kPlayerPrefab)) AddArsenal(world, *player, *selection, weapons);
  // No level preset holds the player back here: the match places it before the first step.
  if (PhysicsBody* body = player->GetComponentInChildren<PhysicsBody>(true)) {
    body->SetKinematic(false);
    body->SetUseGravity(true);
  }
  if (CapsuleCollider* capsule = player->GetComponentInChildren<CapsuleCollider>(true)) capsule->SetEnabled(true);
  if (SphereCollider* sphere = player->GetComponentInChildren<SphereCollider>(true)) sphere->SetEnabled(true);
  return player;
}

// Tells the cameras apart by depth alone: the lowest becomes the main camera and the next the
// weapon camera, so depths 1 and 0 give 0 as main and 1 as weapon. Equal depths keep the order
// they were found in. With a single camera weaponCamera keeps its default.
void AddManager(World& world, GameObject& player) {
  std::vector<Camera*> cameras = player.GetComponentsInChildren<Camera>(true);
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  auto* manager = world.Create("GameManager")->AddComponent<GameManagerController>();
  if (!cameras.empty()) manager->mainCamera = cameras.front();
  if (cameras.size() > 1) manager->weaponCamera = cameras[1];
  // The player may bring a sniper rifle to the match: its kill shots are replayed too.
  manager->canPlaySlowmoBullet = RunOptions::Of(world).bulletCamera;
}

// Builds either team's pool; the group alone decides names, colour, paths, spawns and bot prefab.
// The object is created inactive, so all of these fields are filled in before it is switched on.
MultiplayerPool* AddPool(World& world, Group group, const TeamMatchArena& arena, const TeamBots& bots, const WorldLayout* layout,
                         MultiplayerUI& ui, UiText* count) {
  const bool teamA = group == Group::Companion;
  const std::string team = teamA ? "TeamA" : "TeamB";
  // Switched on by the end of the start countdown; its start launches the first bots.
  GameObject* object = world.Create(team + "Pool", nullptr, false);
  auto* pool = object->AddComponent<MultiplayerPool>();
  pool->groupName = group;
  pool->gizmoColor = teamA ? glm::vec4{0.1f, 0.3f, 0.9f, 0.5f} : glm::vec4{0.8f, 0.1f, 0.1f, 0.5f};
  // Paths and spawn points are created outside the pool's object, so they are not inactive along
  // with it while the countdown runs.
  pool->wayPointGroups = AddPaths(world, team + "Path", teamA ? arena.pathsA : arena.pathsB, layout);
  pool->randomSpawnPonints = AddPoints(world, team + "Spawn", teamA ? arena.teamA : arena.teamB, layout);
  // The pool gets the prefab's name, not an object, so RegisterBots must have registered that name
  // before the pool asks for a bot.
  pool->sourceNPC = teamA ? TeamMatchScene::kBotA : TeamMatchScene::kBotB;
  pool->initialStream = arena.initialStream;
  pool->targetDeaths = arena.targetDeaths;
  // Both teams draw damage and shooting range from the same TeamBots settings, so a change here
  // shifts both sides alike.
  pool->minDamage = bots.damageLowest;
  pool->maxDamage = bots.damageHighest;
  pool->minshootRange = bots.shootRangeNearest;
  pool->maxShootRange = bots.shootRangeFarthest;
  pool->totalDeathsTxt = count;
  pool->multiplayerManager = &ui;
  return pool;
}

// Back to a fresh life: full health, the weapons the match began with, loaded, in hand.
void RestorePlayer(const Ref<PlayerController>& playerRef) {
  PlayerController* player = playerRef.get();
  if (!player) return;
  // Done before the arsenal is looked up, so a player without weapons still comes back to life.
  player->RestorePlayer();
  PlayerWeapons* arsenal = PlayerWeapons::Instance();
  if (!arsenal) return;
  // Weapons the player does not have are skipped, so a respawn never hands out new ones. The ammo
  // text is refreshed last, once both counts are set.
  for (const Ref<WeaponController>& ref : arsenal->weaponBehaviors)
    if (WeaponController* weapon = ref.get(); weapon && weapon->haveWeapon) {
      weapon->ammo = weapon->maxAmmo;
      weapon->SetBulletsLeft(weapon->bulletsPerClip);
      weapon->UpdateAmmoText();
    }
  // Lowered before a weapon is selected, so the selection already runs with the flag of the last
  // death cleared.
  arsenal->deadDropped = false;
  arsenal->SelectPrimayWeapon();
}

// Joins the finished parts by events, so the pools, the player and its placement need no knowledge
// of each other. A player without a PlayerController gets only the countdown link: no loss is
// counted for it and no respawn follows.
void BindMatch(MultiplayerUI& ui, MultiplayerPool& teamA, MultiplayerPool& teamB, GameObject& player,
               PlayerPositinUpdater& updater) {
  ui.onMultiplayerSequenceEnd.AddListener([ui = Ref<MultiplayerUI>(&ui), a = Ref<GameObject>(&teamA.gameObject()),
                                           b = Ref<GameObject>(&teamB.gameObject())] {
    if (MultiplayerUI* u = ui.get())
      if (GameObject* panel = u->matchStarting.get()) panel->SetActive(false);
    if (GameObject* pool = a.get()) pool->SetActive(true);
    if (GameObject* pool = b.get()) pool->SetActive(true);
  });
  auto* controller = player.GetComponent<PlayerController>();
  if (!controller) return;
  // The player fights for team A, so the loss goes to that pool. It is counted before the respawn
  // countdown begins.
  controller->onDeath.AddListener([pool = Ref<MultiplayerPool>(&teamA), ui = Ref<MultiplayerUI>(&ui)] {
    if (MultiplayerPool* p = pool.get()) p->PlayerDied();
    if (MultiplayerUI* u = ui.get()) u->ExecuteRespawnSequence();
  });
  // Runs when the interface raises its respawn event; the player is restored first and then moved
  // to a spawn point.
  ui.onRespawnSequence.AddListener([who = Ref<PlayerController>(controller), place = Ref<PlayerPositinUpdater>(&updater)] {
    RestorePlayer(who);
    if (PlayerPositinUpdater* u = place.get()) u->UpdatePosition();
  });
}

// The order matters: the panels come before the pools that write to them, and the pools and the
// updater before BindMatch, which takes references to them all.
void BuildMatch(World& world, const EnvironmentCatalog& catalog, const TeamMatchData& data, MenueSelectionStats* selection,
                PlayerWallet* wallet, const std::vector<CustomGunsDetail*>& weapons) {
  const LevelDataFile* level = selection ? selection->selectedLevel : nullptr;
  const std::string environment = level ? NameOf(level->environment) : "";
  const TeamMatchArena* arena = data.FindArena(environment);
  // Checked before anything is created, so an unknown environment leaves only an error in the log
  // and no half-built match.
  if (!arena) {
    Log::Error("No team-match arena for the environment \"" + environment + "\" in " + TeamMatchData::kFile);
    return;
  }
  // May be null; the points are then set at height 0 by OnGround.
  const WorldLayout* layout = catalog.FindLayout(arena->layout);
  // Comes before AddPlayer, which asks whether the player's prefab is registered.
  RegisterMissionPrefabs(world);
  GameObject* player = AddPlayer(world, selection, weapons);
  AddManager(world, *player);

  const TeamMatchPanels panels = TeamMatchPanels::Build(world);
  MultiplayerUI& ui = *panels.scoreboard;
  const TeamBots& bots = catalog.enemies().teamBots;
  MultiplayerPool* teamA = AddPool(world, Group::Companion, *arena, bots, layout, ui, panels.teamACount);
  MultiplayerPool* teamB = AddPool(world, Group::Npc, *arena, bots, layout, ui, panels.teamBCount);

  auto* updater = world.Create("PlayerPositinUpdater")->AddComponent<PlayerPositinUpdater>();
  updater->fpsPlayer = player;
  updater->randomSpawnPoints = AddPoints(world, "PlayerSpawn", arena->player, layout);
  // The arena has to name at least one player spawn, since the first mark is taken here and again
  // for the initial placement.
  updater->targetTransform = updater->randomSpawnPoints.front();
  updater->useYTransform = true;
  updater->playeRotationControl = player->GetComponent<LookController>();
  // Stand the player on the first point at once, so nothing falls from the prefab's pose.
  player->transform().SetPosition(updater->randomSpawnPoints.front()->transform().position());

  BindMatch(ui, *teamA, *teamB, *player, *updater);
  MissionHudParts hud;
  hud.selection = selection;
  hud.wallet = wallet;
  hud.loseOnDeath = false;  // the scoreboard's respawn takes over
  MissionHud::Add(world, *player, hud);
  AddImpactPool(world, *player);
  AddSoundPool(world);
  AddDamageIndicator(world, *player);
  AddSlowMoBullet(world, *player);
  AddAimAssist(world, *player);
  // The toggles are found by name, so this has to follow MissionHud::Add.
  if (GameObject* toggles = world.Find(MissionHud::kAidToggles)) AddAidToggles(*toggles);
  // Comes last, so that a player that was inactive until now wakes with its HUD, listeners and
  // effect pools in place.
  player->SetActive(true);
}
}  // namespace

// The scene's function shares ownership of the catalog and the arena data, so they last as long as
// the registration. Selection, wallet and the gun details behind `weapons` are plain pointers and
// must outlive it; only the list itself is copied.
void TeamMatchScene::Register(World& world, std::shared_ptr<const EnvironmentCatalog> catalog, std::shared_ptr<const TeamMatchData> data,
                              MenueSelectionStats* selection, PlayerWallet* wallet, const std::vector<CustomGunsDetail*>& weapons) {
  RegisterBots(world, catalog->enemies().riflemen);
  world.RegisterScene(kModeScene, [catalog, data, selection, wallet, weapons](World& w, Scene&) {
    BuildMatch(w, *catalog, *data, selection, wallet, weapons);
  });
}
