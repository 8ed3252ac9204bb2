#pragma once
// One third-person weapon model, as the third-person weapon display lists them: the model in
// the hands, its second part, the copy slung on the back, and the points where its muzzle
// flash, smoke and shells appear. Only values.
#include "platform/engine/Handle.h"

class GameObject;
class MeshRenderer;

class MultiDimensionalWeapons {
 public:
  Ref<GameObject> weaponObject;             // the model held in the hands
  Ref<GameObject> weaponObject2;            // its second part (a magazine, a second hand's grip)
  Ref<GameObject> weaponObjectBack;         // the copy shown slung on the back
  Ref<MeshRenderer> muzzleFlashRenderer;    // the flash at the muzzle
  Ref<GameObject> muzzleSmokePos;           // where the muzzle smoke rises (its transform)
  Ref<GameObject> shellEjectPos;            // where spent shells leave (its transform)
};
