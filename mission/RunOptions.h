#pragma once
// What the command line changes about every mission of one run (`--no-bullet-camera`). One
// set per world, found with `RunOptions::Of(world)`; the mode scenes read it as they are built.
#include "platform/engine/WorldSystem.h"

class World;

class RunOptions : public WorldSystem {
 public:
  static RunOptions& Of(World& world);

  bool bulletCamera = true;  // killing sniper shots may play the bullet camera
};
