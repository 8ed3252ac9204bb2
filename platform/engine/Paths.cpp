/*
 * Finds the asset folder from the environment, or else beside the running binary, which Linux
 * names through a /proc link.
 */
#include "platform/engine/Paths.h"

#include <cstdlib>
#include <filesystem>

std::string Paths::ExecutableDir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return ".";
  return exe.parent_path().string();
}

std::string Paths::Assets() {
  if (const char* env = std::getenv("SCOPELINE_ASSETS"); env && *env) return env;
  return ExecutableDir() + "/assets";
}
