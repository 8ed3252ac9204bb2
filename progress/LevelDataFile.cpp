/*
 * Builds saved-state keys from a level's mode, number and UID, and keeps its played and unlocked
 * markers under them as a stored 1.
 */
#include "progress/LevelDataFile.h"

#include "platform/engine/SavedState.h"
#include "progress/SavedKeys.h"

std::string LevelDataFile::KeyStem() const { return SavedKeys::LevelStem(modeType, levelNo, UID); }

std::string LevelDataFile::CompletionKey() const { return SavedKeys::LevelHasPlayed(KeyStem()); }

std::string LevelDataFile::UnlockKey() const { return SavedKeys::LevelUnlocked(KeyStem()); }

bool LevelDataFile::HasAlreadyPlayed() const { return SavedState::Get().GetInt(CompletionKey()) == 1; }

void LevelDataFile::SetLevelHasPlayed() const {
  SavedState::Get().SetInt(CompletionKey(), 1);
  // Opens one level only; the one after it waits for that level's own win.
  if (nextLevel) nextLevel->UnlockLevel();
}

void LevelDataFile::UnlockLevel() const { SavedState::Get().SetInt(UnlockKey(), 1); }

bool LevelDataFile::IsUnlocked() const { return isFree || SavedState::Get().GetInt(UnlockKey()) == 1; }

// Winning does not call this: SetLevelHasPlayed leaves it to the caller.
void LevelDataFile::UnlockMode() const {
  if (!unlockMode) return;
  SavedState::Get().SetInt(modeToUnlock, 1);
}
