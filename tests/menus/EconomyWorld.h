#pragma once
// A world with a fresh in-memory store and the shipped designer data, for the shop, offer and
// reward components: each test starts from a new install.
#include <gtest/gtest.h>

#include <memory>

#include "menus/ShopCatalog.h"
#include "platform/engine/Engine.h"
#include "progress/ProgressCatalog.h"

class EconomyWorld : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 60.0f;

  EconomyWorld() {
    GameSpeed::Restore();
    files.LoadFolder(Paths::Data());
    progress = std::make_unique<ProgressCatalog>(files);
    shop = std::make_unique<ShopCatalog>(files, *progress);
  }
  void SetUp() override { SavedState::SetCurrent(store.get()); }
  void TearDown() override { SavedState::SetCurrent(nullptr); }

  template <class T>
  T* Add(const char* name, GameObject* parent = nullptr) {
    GameObject* object = world.Create(name, parent ? &parent->transform() : nullptr);
    return object->AddComponent<T>();
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) world.Frame(kStep);
  }
  int Int(const char* key) const { return store->GetInt(key); }

  std::unique_ptr<SavedState> store = SavedState::InMemory();
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> progress;
  std::unique_ptr<ShopCatalog> shop;
  World world;
};
