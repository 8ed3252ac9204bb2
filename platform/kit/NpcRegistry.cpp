/*
 * Keeps raw pointers to a world's brains, each listed at most once, in a registry added on the
 * first request.
 */
#include "platform/kit/NpcRegistry.h"

#include <algorithm>
#include <memory>

#include "platform/engine/World.h"

NpcRegistry& NpcRegistry::Of(World& world) {
  if (NpcRegistry* existing = world.system<NpcRegistry>()) return *existing;
  auto added = std::make_unique<NpcRegistry>();
  NpcRegistry& registry = *added;
  world.AddSystem(std::move(added));
  return registry;
}

NpcRegistry::NpcRegistry() { live_.reserve(kExpectedNpcs); }

void NpcRegistry::Add(NpcBrain& brain) {
  if (!Contains(brain)) live_.push_back(&brain);
}

void NpcRegistry::Remove(NpcBrain& brain) {
  const auto found = std::find(live_.begin(), live_.end(), &brain);
  // Erasing moves every later brain down one place, so a loop over liveNpcs() must not remove
  // brains as it goes.
  if (found != live_.end()) live_.erase(found);
}

bool NpcRegistry::Contains(const NpcBrain& brain) const {
  return std::find(live_.begin(), live_.end(), &brain) != live_.end();
}
