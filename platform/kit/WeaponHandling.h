#pragma once
// How a weapon of the kit works when the trigger is pulled.
enum class WeaponHandling {
  EmptyHand,   // holstered: nothing to fire
  SemiAuto,    // one shot per press (pistol)
  Automatic,   // keeps firing while held (rifles)
  PumpAction,  // one press, a spread of pellets, shells loaded one at a time (shotgun)
  BoltAction,  // one press, then the bolt is worked before the next (sniper rifle)
  Melee,       // a blade: a short reach, no ammunition
  Thrown,      // grenades: pulled while held, thrown on release
};
