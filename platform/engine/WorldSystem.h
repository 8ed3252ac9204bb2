#pragma once
// A backend or service that the world drives at fixed points of every frame: input before
// anything else, physics in each fixed step, drawing and saving at the end.
class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeforeFrame(World& /*world*/) {}              // read input
  virtual void FixedStep(World& /*world*/, float /*dt*/) {}  // after the components' fixed steps
  virtual void EndOfFrame(World& /*world*/) {}               // after destruction and scene loads
  virtual void SceneUnloading(World& /*world*/) {}           // before a replacing load destroys objects
};
