/*
 * Finds the world's one set of run options, adding it with its defaults on first request.
 */
#include "mission/RunOptions.h"

#include <memory>

#include "platform/engine/World.h"

RunOptions& RunOptions::Of(World& world) {
  if (RunOptions* options = world.system<RunOptions>()) return *options;
  auto made = std::make_unique<RunOptions>();
  RunOptions& options = *made;
  world.AddSystem(std::move(made));
  return options;
}
