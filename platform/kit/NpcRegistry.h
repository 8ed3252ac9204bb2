#pragma once
// The NPCs alive in one world, in the order they joined: aim assist picks the nearest on
// screen from it, and brains look through it for enemies of another faction. A brain joins
// when it is switched on and leaves when it dies or is switched off. Found with `Of(world)`.
#include <vector>

#include "platform/engine/WorldSystem.h"

class NpcBrain;
class World;

class NpcRegistry : public WorldSystem {
 public:
  static constexpr int kExpectedNpcs = 64;  // room made up front, so joining mid-mission allocates nothing

  static NpcRegistry& Of(World& world);

  NpcRegistry();
  void Add(NpcBrain& brain);     // a second add of the same brain changes nothing
  void Remove(NpcBrain& brain);  // keeps the others in order
  bool Contains(const NpcBrain& brain) const;
  const std::vector<NpcBrain*>& liveNpcs() const { return live_; }
  int count() const { return static_cast<int>(live_.size()); }

 private:
  std::vector<NpcBrain*> live_;  // brains remove themselves before they go, so none dangles
};
