#pragma once
// The sides of a fight. NPCs of different factions fight each other and the player, except
// those on the player's side (the team match's companions), whom auto-fire and the aim assist
// also spare.
enum class Faction : int {
  None = 0,    // what is not an NPC: a prop, a practice target
  Player = 1,
  Enemy = 2,   // every enemy NPC of the campaign and the team match's other team
};
