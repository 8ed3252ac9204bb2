#include "content/GameScenes.h"

#include "platform/engine/World.h"

void RegisterGameScenes(World& world, ProgressCatalog&) {
  // A scene with nothing in it: the quickest way to run the frame loop itself.
  world.RegisterScene("Empty", [](World&, Scene&) {});
}
