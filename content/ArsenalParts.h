#pragma once
// Gives the shooter kit's player the game's arsenal: the weapon slots in the kit's order with
// the game's weapon records on them, the grenade types, the switch sound and the scene-variant
// markers (a sniper level, the environment's enemy strength) that the selected level calls for.
#include <vector>

class CustomGunsDetail;
class GameObject;
class MenueSelectionStats;
class PlayerWeapons;
class World;

// `player` is an instance of the kit's "Player" prefab, active or not yet. Each slot carries the
// record of `weaponRecords` (and of the selection's own weapon) named like the slot. Returns the
// arsenal, or null when the player carries no weapons at all (a stand-in).
PlayerWeapons* AddArsenal(World& world, GameObject& player, MenueSelectionStats& selection,
                          const std::vector<CustomGunsDetail*>& weaponRecords = {});

// Only the numbers, for a scene that lets the player shoot without a mission (the range): each
// weapon of `player` that a record names is tuned from it, upgrades counted in.
void TuneWeapons(GameObject& player, const std::vector<CustomGunsDetail*>& weaponRecords);
