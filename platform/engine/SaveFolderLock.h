#pragma once
// Keeps one save folder to one running copy of the game. Two copies on one folder would each
// play from the balances they read at start and overwrite each other's progress, so the second
// copy is told the folder is in use and stops before it opens the store. The lock lasts as long
// as this object, and the system drops it when the process ends, however it ends (kill -9
// included), so a crash never leaves the folder locked.
//
// This form uses an advisory file lock (flock) on a small file in the folder; a platform
// without one provides its own Take() behind the same interface.
#include <memory>
#include <string>

class SaveFolderLock {
  struct PrivateKey {  // lets only Take make a lock
    explicit PrivateKey() = default;
  };

 public:
  // Takes the folder (creating it when absent). Null when another process holds it or the lock
  // file cannot be made; `error` then says which, in one line naming the folder.
  static std::unique_ptr<SaveFolderLock> Take(const std::string& folder, std::string* error);
  SaveFolderLock(PrivateKey, int descriptor) : descriptor_(descriptor) {}
  ~SaveFolderLock();
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;

  static constexpr const char* kFileName = "saved-state.lock";

 private:
  int descriptor_ = -1;  // the open lock file; closing it lets go of the lock
};
