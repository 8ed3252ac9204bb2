/*
 * Hands out the world's one set of NPC hooks, adding it on the first request.
 */
#include "platform/kit/NpcHooks.h"

#include <memory>

#include "platform/engine/World.h"

NpcHooks& NpcHooks::Of(World& world) {
  if (NpcHooks* existing = world.system<NpcHooks>()) return *existing;
  auto added = std::make_unique<NpcHooks>();
  NpcHooks& hooks = *added;
  world.AddSystem(std::move(added));
  return hooks;
}
