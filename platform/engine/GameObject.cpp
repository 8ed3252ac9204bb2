/*
 * Keeps an object's own active flag and takes in its components, leaving the lifecycle calls that
 * follow to the world.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/World.h"

GameObject::GameObject(World& world, std::string n) : name(std::move(n)), tag("Untagged"), world_(world), types_(world.types_), transform_(*this) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject().activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool parentActive = !transform_.parent() || transform_.parent()->gameObject().activeInHierarchy();
  activeSelf_ = active;
  // Under an inactive parent only the flag changes, because the object's state in the hierarchy
  // stays inactive either way.
  if (!parentActive || destroying_) return;
  if (active)
    world_.ActivateTree(*this);
  else
    world_.DeactivateTree(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  // Owner and class number come before the world is told, since a component on an active object is
  // created during the attach.
  c.owner_ = this;
  types_.Number(c);
  components_.push_back(std::move(component));
  world_.AttachComponent(*this, c);
}
