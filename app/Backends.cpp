#include "app/Backends.h"

#include <algorithm>
#include <optional>

#include "app/CommandLine.h"
#include "ads/Admob.h"
#include "menus/QualitySetting.h"
#include "progress/SavedKeys.h"
#include "platform/anim/TweenSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/device/Device.h"
#include "platform/device/Window.h"
#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"
#include "platform/engine/SavedStateCommitter.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/packages/HouseAdNetwork.h"
#include "platform/packages/HouseAdViewer.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/render/PictureQuality.h"
#include "platform/ui/UiSystem.h"

namespace {
// `--quality` for this run, else the level last chosen on the options screen, else the device's.
std::optional<int> ChosenQualityLevel(const CommandLine& line) {
  if (line.quality >= 0) return line.quality;
  if (SavedState::HasCurrent() && SavedState::Get().HasKey(SavedKeys::QualityLevel))
    return std::clamp(SavedState::Get().GetInt(SavedKeys::QualityLevel), 0, Device::kMaxQualityLevel);
  return std::nullopt;
}
}  // namespace

std::unique_ptr<Window> OpenWindow(const CommandLine& line) {
  if (line.headless) return nullptr;
  WindowOptions options;
  options.width = line.width;
  options.height = line.height;
  options.fullscreen = line.fullscreen;
  // The window's depth buffer serves only a level that draws the world at the window's size;
  // a run that starts at another level saves its memory (and if the player moves to such a
  // level, the world is drawn off-screen and laid on the window as at the others).
  options.depthBuffer = PictureQuality::ForLevel(ChosenQualityLevel(line).value_or(DeviceOptions{}.qualityLevel)).drawsAtWindowSize();
  auto window = Window::Open(options);
  if (!window) Log::Error("No window could be opened: running headless instead");
  return window;
}

Renderer& AddBackends(World& world, const CommandLine& line, Window* window) {
  DeviceOptions deviceOptions;
  deviceOptions.memoryMbOverride = line.memoryMb > 0 ? line.memoryMb : 0;
  if (const std::optional<int> level = ChosenQualityLevel(line)) deviceOptions.qualityLevel = *level;
  deviceOptions.offline = line.offline;
  deviceOptions.clockStart = line.clock;
#if SCOPELINE_DEVELOPMENT_BUILD
  deviceOptions.developmentBuild = true;
#endif
  if (!window || line.fixedStep) deviceOptions.targetFrameRate = 0;  // fixed-step runs go as fast as they can
  auto device = std::make_unique<Device>(deviceOptions);
  device->AttachWindow(window);

  world.AddSystem(window ? InputSystem::ForWindow(*window) : InputSystem::Headless());
  world.AddSystem(std::make_unique<TweenSystem>());
  world.AddSystem(std::make_unique<UiSystem>());
  world.AddSystem(std::move(device));
  world.AddSystem(std::make_unique<PhysicsWorld>());
  world.AddSystem(window ? AudioSystem::WithDevice() : AudioSystem::Unheard());
  world.AddSystem(std::make_unique<SavedStateCommitter>());
  auto overlay = std::make_unique<Overlay>();
  overlay->SetScreenSize({line.width, line.height});
  world.AddSystem(std::move(overlay));

  Overlay& shownOn = *world.system<Overlay>();
  std::unique_ptr<Renderer> renderer;
  if (window) renderer = GlRenderer::Create(*window, PictureQuality::ForLevel(world.system<Device>()->qualityLevel()));
  if (!renderer) {
    renderer = std::make_unique<NullRenderer>();
    shownOn.SetShown(false);
  }
  Renderer& out = *renderer;
  world.AddSystem(std::move(renderer));
  return out;
}

Admob& AddAdService(World& world, const CommandLine& line, double dataGapSeconds) {
  HouseAdOptions options;
  options.fillRate = line.adFill;
  options.latencySeconds = line.adLatency;
  options.online = [&world] {
    const Device* device = world.system<Device>();
    return !device || device->networkReachability() != NetworkReachability::NotReachable;
  };
  AdServiceOptions service;
  service.adsOff = line.adsOff;
  service.adGapSeconds = line.adGap.value_or(dataGapSeconds);
  const std::shared_ptr<HouseAdNetwork> network = HouseAdNetwork::Create(&world, std::move(options));
  Admob& admob = *Admob::CreateService(world, network, service);
  // Nobody sits in front of an autoplay run: its cards are closed as a person would close them.
  if (line.autoplay) admob.gameObject().AddComponent<HouseAdViewer>()->network = network;
  return admob;
}
