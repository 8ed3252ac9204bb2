#pragma once
// Draws a shared mesh at its object's pose with a material. Cameras draw it when its object's
// layer is in their culling mask and it is enabled on an active object.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/render/Material.h"

class Mesh;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<const Mesh> shape, Material look = {})
      : mesh(std::move(shape)), material(look) {}

  std::shared_ptr<const Mesh> mesh;  // nothing is drawn without one
  Material material;                 // tint and shading switches
};
