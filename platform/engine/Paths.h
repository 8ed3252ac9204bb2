#pragma once
// Where the game finds its files: the folder of the running binary holds `assets/`.
#include <string>

class Paths {
 public:
  static std::string ExecutableDir();
  // `SCOPELINE_ASSETS` when set, else `assets/` next to the binary.
  static std::string Assets();
  static std::string Data() { return Assets() + "/data"; }
};
