#pragma once
// A headless world with scripted input, the tween runner, the interface system and an overlay
// of a chosen size: what every interface, input and animation test stands on.
#include <memory>

#include "platform/anim/TweenSystem.h"
#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Overlay.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBox.h"
#include "platform/ui/UiSystem.h"

struct UiWorld {
  explicit UiWorld(glm::ivec2 screen = {1920, 1080}) {
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<TweenSystem>());
    world.AddSystem(std::make_unique<UiSystem>());
    world.AddSystem(std::make_unique<Overlay>());
    input = world.system<InputSystem>();
    ui = world.system<UiSystem>();
    overlay = world.system<Overlay>();
    overlay->SetScreenSize(screen);
  }
  ~UiWorld() { GameSpeed::Restore(); }

  Canvas* MakeCanvas(int sortOrder = 0) {
    GameObject* o = world.Create("Canvas");
    Canvas* c = o->AddComponent<Canvas>();
    c->sortOrder = sortOrder;
    return c;
  }
  // A box under `parent` at (x, y) from the bottom-left of its parent, size (w, h).
  UiBox* MakeBox(const std::string& name, Transform& parent, glm::vec2 at, glm::vec2 size) {
    GameObject* o = world.Create(name, &parent);
    return o->AddComponent<UiBox>(glm::vec2(0), glm::vec2(0), glm::vec2(0), at, size);
  }
  void Frame(double seconds = 1.0 / 60.0) {
    overlay->Clear();  // the renderer would have drawn and cleared it
    world.Frame(seconds);
  }
  void Frames(int n, double seconds = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) Frame(seconds);
  }
  // Window pixels of a canvas point on a 1080-tall screen (y flips).
  static glm::vec2 Screen(glm::vec2 canvasPoint) { return {canvasPoint.x, 1080.0f - canvasPoint.y}; }

  World world;
  InputSystem* input = nullptr;
  UiSystem* ui = nullptr;
  Overlay* overlay = nullptr;
};
