/*
 * Both the flag and the images are worked out from the stored number, read afresh after each
 * write, so neither is ever derived from the other.
 */
#include "behaviours/SavedToggle.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SavedState.h"

namespace {
int32_t Stored(const char* key) { return SavedState::Get().GetInt(key); }
}  // namespace

void SavedToggle::Start(const char* key, bool& flag, const Ref<GameObject>& onImg, const Ref<GameObject>& offImg) {
  SavedState& store = SavedState::Get();
  // A new player starts with sound and both aids on.
  if (!store.HasKey(key)) store.SetInt(key, 1);
  flag = Stored(key) == 1;
  ShowState(key, onImg, offImg);
}

void SavedToggle::ShowState(const char* key, const Ref<GameObject>& onImg, const Ref<GameObject>& offImg) {
  const bool off = Stored(key) == 0;
  if (GameObject* image = offImg.get()) image->SetActive(off);
  if (GameObject* image = onImg.get()) image->SetActive(!off);
}

void SavedToggle::Change(const char* key, bool& flag, const Ref<GameObject>& onImg, const Ref<GameObject>& offImg) {
  // 1 becomes 0 and 0 becomes 1; the flip holds only while the store has one of those two under
  // the key.
  SavedState::Get().SetInt(key, 1 - Stored(key));
  ShowState(key, onImg, offImg);
  flag = Stored(key) == 1;
}
