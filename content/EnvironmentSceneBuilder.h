#pragma once
// Builds one environment scene from its record: sky and air, sun, ground with its collider,
// water, props and cover with theirs, lamps at night, falling weather, and the loader that adds
// the mode scene on top.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "content/PlaceMeshes.h"

struct EnvironmentLook;
struct PropPlacement;
struct WorldLayout;
class GameObject;
class Mesh;
class MenueSelectionStats;
class Transform;
class World;

class EnvironmentSceneBuilder {
 public:
  EnvironmentSceneBuilder(World& world, const EnvironmentLook& look, const WorldLayout& layout);

  void Build(MenueSelectionStats* selection) const;
  // Everything but the loader: the place itself, as the menu's backdrop shows it.
  void BuildScenery() const;

 private:
  void AddAir() const;
  void AddGround() const;
  void AddWater() const;
  std::vector<PlaceMeshes::Footprint> Footprints() const;
  void AddProps() const;
  GameObject* AddProp(const PropPlacement& prop, Transform& parent) const;
  void AddRole(const PropPlacement& prop, GameObject& object, GameObject& look, const Mesh& mesh) const;
  void AddAmmo(GameObject& object, const std::shared_ptr<const Mesh>& mesh) const;
  void AddClimb(const PropPlacement& prop, GameObject& object, const Mesh& mesh) const;
  void AddLamp(GameObject& post, bool faulty) const;
  void AddWeather() const;
  glm::vec4 TintOf(const PropPlacement& prop) const;

  World& world_;                    // where the objects go
  const EnvironmentLook& look_;     // colours, air, weather
  const WorldLayout& layout_;       // ground and props
};
