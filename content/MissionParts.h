#pragma once
// What a campaign or zombie mode scene needs beyond the player and the presets: the wave
// controller with its enemies-left text and level-end camera, the wave template spawning the
// mode's NPCs around the chosen preset's enemy area, the impact pool and the sound pool, and
// the level-end binding, the damage indicator and the mission HUD with its panels. Called by the mode-scene builder once the player and presets exist.
#include "types/ModesTypes.h"

class DamageIndicator;
class EnemyWaveController;
class HealthBar;
class GameObject;
class ImpactsPoolManager;
class MenueSelectionStats;
class PlayerWallet;
class Scene;
class SoundsManager;
struct EnemyRoster;
class World;

// Everything below, in order; the one call a mode scene's builder makes, after the player and
// the presets are built (the player is found as "Player").
// `roster` says how far off the waves' riflemen open fire.
void AddMissionParts(World& world, Scene& scene, MenueSelectionStats* selection, ModesTypes mode, const EnemyRoster& roster,
                     PlayerWallet* wallet = nullptr);

// The effect, tracer, flash and pooled-audio prefabs the impact pool copies. Safe to call
// again; AddMissionParts does it itself.
void RegisterMissionPrefabs(World& world);

EnemyWaveController* AddWaveController(World& world, GameObject& player, MenueSelectionStats* selection, ModesTypes mode,
                                       const EnemyRoster& roster);
ImpactsPoolManager* AddImpactPool(World& world, GameObject& player);
SoundsManager* AddSoundPool(World& world);
// The arrows towards whoever hits the player, fed from the damage hub.
DamageIndicator* AddDamageIndicator(World& world, GameObject& player);
// A health bar over an NPC's head, linked to its damage receiver's hit points; for the NPC
// prefabs to call on the tree they build. Null when the NPC has no damage receiver.
HealthBar* AddNpcHealthBar(GameObject& npc);
