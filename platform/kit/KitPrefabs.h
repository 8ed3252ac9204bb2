#pragma once
// The kit's prefabs. `RegisterKitPrefabs` registers "Player" (the first-person player with its
// cameras, weapons, touch controls, scope and pause menu) and one pickup per droppable weapon
// ("PickupCarbine", ...), the templates a dropped weapon leaves behind. Scenes instantiate
// "Player", place it, activate it, and then switch its physics on (`Walker::EnablePhysics`).
#include "platform/kit/KitWeapon.h"

class GameObject;
class World;
class WeaponController;

void RegisterKitPrefabs(World& world);
// The "Player" prefab's factory: an inactive tree, kinematic, colliders off.
GameObject* BuildKitPlayer(World& world);
// Gives a controller the kit's side of one weapon (model sounds, handling, reload, spread shape);
// the numbers of a weapon the data lists come from the game (`WeaponController::Tune`).
void ConfigureKitWeapon(WeaponController& weapon, KitWeapon which);
