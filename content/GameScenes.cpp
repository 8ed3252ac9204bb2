#include "content/GameScenes.h"

#include "content/Range.h"
#include "content/Showroom.h"
#include "content/WorldScenes.h"
#include "content/menu/MenuScenes.h"
#include "platform/engine/World.h"
#include "platform/kit/KitPrefabs.h"
#include "progress/ProgressCatalog.h"

void RegisterGameScenes(World& world, ProgressCatalog& catalog, const RecordFiles& files) {
  // A scene with nothing in it: the quickest way to run the frame loop itself.
  world.RegisterScene("Empty", [](World&, Scene&) {});
  RegisterKitPrefabs(world);
  RegisterShowroomScene(world);
  RegisterRangeScene(world, catalog.weapons());
  RegisterWorldScenes(world, catalog, files);
  RegisterMenuScenes(world, catalog, files);
}
