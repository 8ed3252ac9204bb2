// The frame loop's end-of-frame commit: a frame that changed something reaches the file, one
// that changed nothing leaves it alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/SavedState.h"
#include "platform/engine/SavedStateCommitter.h"
#include "platform/engine/World.h"
#include "tests/engine/SavedStateTempFolder.h"

namespace {

TEST(SavedStateCommitter, CommitsTheCurrentStoreAtTheEndOfAFrameThatChangedIt) {
  SavedStateTempFolder folder;
  std::string error;
  const std::unique_ptr<SavedState> store = SavedState::Open(folder.path(), &error);
  ASSERT_NE(store, nullptr) << error;
  SavedState::SetCurrent(store.get());
  World world;
  world.AddSystem(std::make_unique<SavedStateCommitter>());

  world.Frame(1.0 / 60.0);  // nothing changed: nothing to do
  EXPECT_FALSE(store->dirty());
  SavedState::Get().SetInt("Coins", 120);
  EXPECT_TRUE(store->dirty());
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(store->dirty());

  // A second reader of the file sees the frame's change without the first store closing.
  const std::unique_ptr<SavedState> reader = SavedState::Open(folder.path(), &error);
  ASSERT_NE(reader, nullptr) << error;
  EXPECT_EQ(reader->GetInt("Coins"), 120);
  SavedState::SetCurrent(nullptr);
}

TEST(SavedStateCommitter, AFrameWithoutAStoreDoesNothing) {
  SavedState::SetCurrent(nullptr);
  World world;
  world.AddSystem(std::make_unique<SavedStateCommitter>());
  world.Frame(1.0 / 60.0);
  EXPECT_FALSE(SavedState::HasCurrent());
}

}  // namespace
