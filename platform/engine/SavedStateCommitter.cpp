#include "platform/engine/SavedStateCommitter.h"

#include "platform/engine/SavedState.h"

void SavedStateCommitter::EndOfFrame(World& /*world*/) {
  if (!SavedState::HasCurrent()) return;
  SavedState& store = SavedState::Get();
  if (!store.dirty()) return;
  // A failed commit keeps its changes and logs once; the next frame tries again.
  store.Commit();
}
