#include "behaviours/Reload.h"

#include <string>

#include "platform/engine/Engine.h"

Reload::Reload() { RegisterOperation("ReloadLevel", [this] { ReloadLevel(); }); }

void Reload::ReloadLevel() {
  const Scene* scene = world().activeScene();
  if (!scene) return;
  // A copy: outside a frame the load happens at once and frees the scene, and this component
  // with it, so nothing here may be touched once LoadScene has been called.
  const std::string name = scene->name();
  world().LoadScene(name);
}
