#pragma once
// Where the NPC side of the kit calls the game: the wave controller learns which enemy died
// last, the mission manager counts head kills, the HUD shows a kill banner. The game's
// components fill these slots when created and clear them when destroyed; an empty slot does
// nothing. One set per world, found with `NpcHooks::Of(world)`.
#include "platform/engine/WorldSystem.h"
#include "platform/kit/KitHook.h"

class Transform;
class World;

class NpcHooks : public WorldSystem {
 public:
  static NpcHooks& Of(World& world);

  // First thing on an NPC's death: the transform of the object carrying its damage receiver.
  KitHook<void(Transform& npc)> enemyKilled;
  // After the death notification, when the killing hit struck a head zone.
  KitHook<void()> headKill;
  // A plain death (no ragdoll) by the player's hand: the kill banner, if the HUD has one.
  KitHook<void()> killBanner;
};
