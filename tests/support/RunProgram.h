#pragma once
// Runs the real `scopeline` binary with arguments and gives back its exit code and what it
// printed (standard output and standard error together), for tests that drive the program as
// a player or a support engineer would.
#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ProgramRun {
  int exitCode;     // -1 when it did not exit normally (a crash)
  std::string out;  // everything it printed
};

inline ProgramRun RunScopeline(const std::string& args) {
  // A run with a window loads the display and GL drivers, which keep allocations the leak
  // checker of sanitizer builds cannot even name (their libraries are unloaded by then). Our
  // own code is leak-checked by the headless runs and the in-process tests.
  const bool windowed = args.find("--headless") == std::string::npos;
  const std::string prefix = windowed ? "ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0\" " : "";
  const std::string command = prefix + std::string(SCOPELINE_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// The last line that starts with "result: ", or empty.
inline std::string SummaryLine(const std::string& out) {
  const size_t at = out.rfind("result: ");
  if (at == std::string::npos) return "";
  return out.substr(at, out.find('\n', at) - at);
}

// The summary without the figures that depend on the machine's speed.
inline std::string WithoutWallClock(const std::string& summary) { return summary.substr(0, summary.find(" wall_s=")); }
