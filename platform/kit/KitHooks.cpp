/*
 * Finds the world's set of hooks, or makes one and hands the world its ownership.
 */
#include "platform/kit/KitHooks.h"

#include <memory>

#include "platform/engine/World.h"

KitHooks& KitHooks::Of(World& world) {
  if (KitHooks* hooks = world.system<KitHooks>()) return *hooks;
  auto made = std::make_unique<KitHooks>();
  // Taken before the move, which leaves the pointer empty.
  KitHooks& hooks = *made;
  world.AddSystem(std::move(made));
  return hooks;
}
