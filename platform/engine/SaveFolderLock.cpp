/*
 * Keeps a second copy of the game out of a save folder by holding an exclusive flock on a file
 * inside it. Take creates the folder, opens the file, tries the lock without waiting and then
 * records its process id; a failure returns null and fills the optional error text. The lock lasts
 * until the returned object closes its descriptor or the process ends.
 */
#include "platform/engine/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {
void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// The holder writes its process id into the file, so the refusal can say who holds the folder.
std::string HolderOf(const int descriptor) {
  char text[32] = {};
  const ssize_t got = pread(descriptor, text, sizeof text - 1, 0);
  if (got <= 0) return "";
  std::string id(text, static_cast<size_t>(got));
  // Contents other than digits count as an unknown holder, and the message then omits the process.
  if (id.find_first_not_of("0123456789") != std::string::npos) return "";
  return id;
}

void WriteHolder(const int descriptor) {
  const std::string id = std::to_string(getpid());
  if (ftruncate(descriptor, 0) != 0) return;
  // Only a courtesy for the message: the lock itself is what keeps a second copy out.
  if (pwrite(descriptor, id.data(), id.size(), 0) < 0) return;
}
}  // namespace

std::unique_ptr<SaveFolderLock> SaveFolderLock::Take(const std::string& folder, std::string* error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    SetError(error, "cannot create the folder " + folder + ": " + ec.message());
    return nullptr;
  }
  const std::string path = (std::filesystem::path(folder) / kFileName).string();
  // Opened without O_TRUNC, since the lock is not held yet and truncating would erase the holder's
  // id. O_CLOEXEC keeps programs started by exec from inheriting the descriptor and the lock with
  // it.
  const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (descriptor < 0) {
    SetError(error, "cannot make the lock file " + path + ": " + std::strerror(errno));
    return nullptr;
  }
  if (flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    // Saved at once, because the pread and close below can overwrite errno.
    const int why = errno;
    const std::string holder = why == EWOULDBLOCK ? HolderOf(descriptor) : "";
    close(descriptor);
    if (why == EWOULDBLOCK)
      SetError(error, "the save folder " + folder + " is in use by another copy of the game" +
                          (holder.empty() ? "" : " (process " + holder + ")"));
    else
      SetError(error, "cannot lock the save folder " + folder + ": " + std::strerror(why));
    return nullptr;
  }
  WriteHolder(descriptor);
  return std::make_unique<SaveFolderLock>(PrivateKey{}, descriptor);
}

SaveFolderLock::~SaveFolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}
