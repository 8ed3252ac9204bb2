#include "app/Backends.h"

#include "app/CommandLine.h"
#include "platform/anim/TweenSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/engine/Log.h"
#include "platform/engine/SavedStateCommitter.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiSystem.h"

namespace {

std::unique_ptr<Window> OpenWindow(const CommandLine& line) {
  if (line.headless) return nullptr;
  WindowOptions options;
  options.width = line.width;
  options.height = line.height;
  options.fullscreen = line.fullscreen;
  auto window = Window::Open(options);
  if (!window) Log::Error("No window could be opened: running headless instead");
  return window;
}

}  // namespace

Backends AddBackends(World& world, const CommandLine& line) {
  Backends b;
  b.window = OpenWindow(line);

  DeviceOptions deviceOptions;
  deviceOptions.memoryMbOverride = line.memoryMb > 0 ? line.memoryMb : 0;
  deviceOptions.offline = line.offline;
#ifndef NDEBUG
  deviceOptions.developmentBuild = true;
#endif
  if (!b.window) deviceOptions.targetFrameRate = 0;  // headless runs as fast as it can
  auto device = std::make_unique<Device>(deviceOptions);
  device->AttachWindow(b.window.get());

  world.AddSystem(b.window ? InputSystem::ForWindow(*b.window) : InputSystem::Headless());
  world.AddSystem(std::make_unique<TweenSystem>());
  world.AddSystem(std::make_unique<UiSystem>());
  world.AddSystem(std::move(device));
  world.AddSystem(std::make_unique<PhysicsWorld>());
  world.AddSystem(b.window ? AudioSystem::WithDevice() : AudioSystem::Silent());
  world.AddSystem(std::make_unique<SavedStateCommitter>());
  auto overlay = std::make_unique<Overlay>();
  overlay->SetScreenSize({line.width, line.height});
  world.AddSystem(std::move(overlay));

  std::unique_ptr<Renderer> renderer;
  if (b.window) renderer = GlRenderer::Create(*b.window);
  if (!renderer) renderer = std::make_unique<NullRenderer>();
  b.renderer = renderer.get();
  world.AddSystem(std::move(renderer));
  return b;
}
