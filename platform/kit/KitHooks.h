#pragma once
// Every point where the shooter kit calls the game: the HUD, the crosshair, the mission
// manager's bullet camera, the auto-fire setting, the arsenal and the in-game menu fill these
// slots when they are created and clear them when they are destroyed. One set per world, found
// with `KitHooks::Of(world)`, so a test's world never sees another test's game.
#include "platform/engine/Routine.h"
#include "platform/engine/WorldSystem.h"
#include "platform/kit/KitHook.h"

struct RayHit;
class WeaponController;
class World;

class KitHooks : public WorldSystem {
 public:
  // The hooks of this world, made on first use.
  static KitHooks& Of(World& world);

  // The HUD's health fill, pushed by the player controller at the start of every frame.
  KitHook<void(float hitPoints, float maximumHitPoints)> healthReport;
  // The crosshair, told after every frame whether it should show (hidden while zoomed).
  KitHook<void(bool show)> crosshairEnabled;
  // The crosshair's pulse, at the first step of every shot of the player's weapon.
  KitHook<void()> shotFired;
  // The HUD's reload indicator, right after a reload routine starts.
  KitHook<void(float reloadTime)> reloadStarted;
  // The mission manager's setting that lets a sniper kill shot play the bullet camera.
  KitHook<bool()> slowMotionAllowed;
  // The bullet camera: a routine the weapon runs to its end before the killing damage lands.
  // Its first step runs at once; the hit's pointers are only good until that step ends.
  KitHook<Routine(const RayHit& hit, WeaponController& weapon)> bulletMotion;
  // The auto-fire setting; empty reads as off.
  KitHook<bool()> autoShootAllowed;
  // The arsenal, as the pickups and the weapon controllers reach it.
  KitHook<void(int slot)> selectWeapon;       // starts the arsenal's weapon selection routine
  KitHook<void(int slot)> dropWeapon;
  KitHook<void()> updateTotalWeapons;
  KitHook<int()> totalWeapons;
  KitHook<int()> maxWeapons;
  KitHook<int()> currentWeapon;               // slot in hand
  KitHook<void()> grenadeThrown;              // a grenade left the hand (ends an off-hand throw)
  KitHook<void(float time)> sprintPoseChanged;  // the weapon in hand entered or left its sprint pose
  KitHook<void(float time)> actionsCancelled;   // a scripted camera or move took the player over
  // The in-game menu's give-all-weapons entry.
  KitHook<void()> giveAllWeapons;
  // The ammunition text of the weapon in hand changed.
  KitHook<void(int clip, int ammo)> ammoChanged;
};
