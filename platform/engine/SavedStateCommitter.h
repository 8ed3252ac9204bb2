#pragma once
// Writes the player's progress at the end of every frame that changed it: one transaction for
// all of the frame's changes, so a crash costs at most the frame that was running.
#include "platform/engine/WorldSystem.h"

class SavedStateCommitter : public WorldSystem {
 public:
  void EndOfFrame(World& world) override;  // commits the current store when it is dirty
};
