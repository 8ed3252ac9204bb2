#pragma once
// The menu as the program runs it, headless: a game world with the interface, input, tween
// and device systems added, every game scene registered, and the interface player to tap
// through it the way a person does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "app/InterfaceScript.h"
#include "content/GameScenes.h"
#include "menus/MenueScreensController_bl.h"
#include "platform/anim/TweenSystem.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/packages/DailyCalendarWeek.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Overlay.h"
#include "platform/ui/UiSystem.h"
#include "progress/GameUtils.h"
#include "progress/ProgressCatalog.h"
#include "types/OfferId.h"

class MenuWorld : public GameWorld {
 protected:
  static constexpr double kStep = 1.0 / 60.0;

  MenuWorld() {
    KeepTheMenuClear();
    GameUtils::openSpecialScreenRequest = false;
    GameUtils::specialScreeToOpen = MenueScreenType::UnKnown;
    world.AddSystem(InputSystem::Headless());
    world.AddSystem(std::make_unique<TweenSystem>());
    world.AddSystem(std::make_unique<UiSystem>());
    DeviceOptions device;
    device.memoryMbOverride = 4096;
    // Links are noted, never handed to a browser.
    device.openLink = [this](const std::string& link) {
      openedLinks.push_back(link);
      return true;
    };
    world.AddSystem(std::make_unique<Device>(device));
    world.AddSystem(std::make_unique<Overlay>());
    RegisterGameScenes(world, *progress, files);
  }

  // A player who has taken every offer and whose calendar has nothing due (its last claim lies in
  // the future, so no claim ever is): the menu starts with nothing on top of it.
  void KeepTheMenuClear() {
    store->SetInt(DailyCalendarWeek::LastDateKey, 99991231);
    store->SetInt(DailyCalendarWeek::DayKey, 1);
    for (const auto& [id, name] : EnumTable<OfferId>::values) store->SetInt(std::string(name), 1);
  }

  void OpenMenu() {
    ASSERT_TRUE(world.LoadScene("MainMenue"));
    Run(0.5);
  }
  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < frames; ++i) Frame();
  }
  void Frame() {
    world.system<Overlay>()->Clear();
    world.Frame(kStep);
  }
  // Plays interface steps to their end; the failure text, or empty when every step passed.
  std::string Play(const std::string& steps, int maxFrames = 3000) {
    InterfaceScript script;
    std::string error;
    if (!script.Parse(steps, "test", error)) return error;
    for (int i = 0; i < maxFrames && !script.finished(); ++i) {
      script.BeforeFrame(world, renderer);
      if (script.failed()) return script.failure();
      Frame();
    }
    return script.finished() ? "" : "the steps did not finish";
  }
  MenueScreenType Shown() const {
    const MenueScreensController_bl* c = MenueScreensController_bl::instance;
    return c ? c->currentScreen() : MenueScreenType::UnKnown;
  }
  NullRenderer renderer;  // takes the scripts' shots: none, headless
  std::vector<std::string> openedLinks;  // every link the device opened, in order
};
