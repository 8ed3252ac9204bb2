#pragma once
// A headless world for the small behaviours: scripted input, physics, the tween runner and the
// interface, a clock driven frame by frame, and one-line helpers to make objects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/anim/TweenSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiSystem.h"

class BehavioursWorld : public testing::Test {
 protected:
  BehavioursWorld() {
    GameSpeed::Restore();
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<TweenSystem>());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(std::make_unique<Overlay>());
    input = world.system<InputSystem>();
    world.system<Overlay>()->SetScreenSize({1920, 1080});
  }
  ~BehavioursWorld() override { GameSpeed::Restore(); }

  GameObject* Object(const std::string& name, const glm::vec3& position = glm::vec3(0.0f)) {
    GameObject* object = world.Create(name);
    object->transform().SetPosition(position);
    return object;
  }
  void Frame(double seconds = 1.0 / 60.0) {
    world.system<Overlay>()->Clear();  // a renderer would have drawn and cleared it
    world.Frame(seconds);
  }
  void Run(double seconds, double step = 1.0 / 60.0) {
    const int frames = static_cast<int>(seconds / step + 0.5);
    for (int i = 0; i < frames; ++i) Frame(step);
  }

  World world;
  InputSystem* input = nullptr;
};
