// The interface of a headless run, started as the program starts it: nothing shows the
// overlay, so no triangles are built for it, yet a person's taps find the same buttons.
#include <gtest/gtest.h>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "content/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/render/Overlay.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiFinder.h"
#include "progress/ProgressCatalog.h"

namespace {

TEST(HeadlessInterface, BuildsNoTrianglesButTapsStillReachTheMenusButtons) {
  GameSpeed::Restore();
  const std::unique_ptr<SavedState> store = SavedState::InMemory();
  SavedState::SetCurrent(store.get());
  RecordFiles files;
  files.LoadFolder(Paths::Data());
  ProgressCatalog catalog(files);
  CommandLine line;
  line.headless = true;
  {
    World world;
    Renderer& renderer = AddBackends(world, line, nullptr);
    RegisterGameScenes(world, catalog, files);
    ASSERT_TRUE(world.LoadScene("MainMenue"));
    for (int i = 0; i < 60; ++i) world.Frame(1.0 / 60.0);
    EXPECT_FALSE(world.system<Overlay>()->shown());
    EXPECT_EQ(renderer.stats().overlayTriangles, 0) << "the menu is laid out but not drawn";
    // The daily calendar opens over the menu of a new player; its button is where a tap finds it.
    const UiFinder::Target claim = UiFinder::FindButton(world, "Claim");
    EXPECT_NE(claim.button, nullptr) << claim.problem;
  }
  SavedState::SetCurrent(nullptr);
}

}  // namespace
