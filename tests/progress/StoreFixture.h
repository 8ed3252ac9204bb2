#pragma once
// A fresh in-memory saved-state store for every test, made the process's current store, so
// each case starts from a new install.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/SavedState.h"

class StoreFixture : public testing::Test {
 protected:
  void SetUp() override { SavedState::SetCurrent(store.get()); }
  void TearDown() override { SavedState::SetCurrent(nullptr); }

  std::unique_ptr<SavedState> store = SavedState::InMemory();  // what the records read and write
};
