#pragma once
// What the sound, aim-assist and auto-fire toggles share: an on/off choice kept in the
// saved-state store under its key (1 on, 0 off, created as on), a process-wide flag that
// follows it, and the on and off images of the toggle's button.
#include "platform/engine/Handle.h"

class GameObject;

namespace SavedToggle {
// When a toggle starts: a missing key becomes on; the flag takes the stored choice.
void Start(const char* key, bool& flag, const Ref<GameObject>& onImg, const Ref<GameObject>& offImg);
// The off image exactly when the stored value is 0, the on image otherwise.
void ShowState(const char* key, const Ref<GameObject>& onImg, const Ref<GameObject>& offImg);
// A tap: the stored value flips, the images follow, then the flag.
void Change(const char* key, bool& flag, const Ref<GameObject>& onImg, const Ref<GameObject>& offImg);
}  // namespace SavedToggle
