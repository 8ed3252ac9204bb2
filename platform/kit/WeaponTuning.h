#pragma once
// The numbers of a carried weapon that the game's data decides, upgrades counted in: how hard
// and how often it hits, what it holds, how far it zooms and how steady it is. The game fills
// one when a mission arms the player and hands it to the weapon once (`WeaponController::Tune`);
// the kit keeps only what the data does not hold: the model, the sounds, the handling and the
// shape of its spread and recoil.
#include "types/WeaponType.h"

struct WeaponTuning {
  WeaponType type = WeaponType::Assault;  // the game's class: auto-fire and the bullet camera go by it
  float damage = 0;     // one shot's whole damage; a shotgun splits it over its pellets
  float fireRate = 0;   // seconds between shots
  int clip = 0;         // rounds in a full clip
  int ammo = 0;         // rounds carried besides the clip at the start
  int maxAmmo = 0;      // what a full restock gives
  float zoomFov = 60;   // field of view while zoomed, degrees (60: no zoom)
  float stability = 0;  // how far shots stray: 0 is dead steady; scales the kit's spread
};
