#pragma once
// A fresh folder under the system's temporary folder for one test, removed with everything in
// it when the test ends, so saved-state tests never see each other's files.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class SavedStateTempFolder {
 public:
  SavedStateTempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "scopeline-save-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~SavedStateTempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  SavedStateTempFolder(const SavedStateTempFolder&) = delete;
  SavedStateTempFolder& operator=(const SavedStateTempFolder&) = delete;

  const std::string& path() const { return path_; }
  std::string file() const { return path_ + "/saved-state.db"; }

  static std::string ReadBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  static void WriteBytes(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

 private:
  std::string path_;  // empty when the folder could not be made
};
