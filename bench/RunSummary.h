#pragma once
// Runs the game in its own process and reads the summary line it ends with: "result: ..." after
// a mission, "match: ..." after a team match, "run: ..." after anything else (the menu), each a
// row of `name=value` words. Shared by the benchmarks that play the real game.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace run_summary {

using Fields = std::map<std::string, std::string>;

// "a=1 b=2/3" -> {a: "1", b: "2/3"}
inline Fields Parse(const std::string& line) {
  Fields out;
  size_t at = 0;
  while (at < line.size()) {
    const size_t end = std::min(line.find(' ', at), line.size());
    const std::string word = line.substr(at, end - at);
    if (const size_t eq = word.find('='); eq != std::string::npos) out[word.substr(0, eq)] = word.substr(eq + 1);
    at = end + 1;
  }
  return out;
}

inline bool IsSummary(const std::string& line) {
  for (const char* start : {"result:", "match:", "run:"})
    if (line.rfind(start, 0) == 0) return true;
  return false;
}

// The last summary line a shell command prints, without its newline; empty if it printed none.
inline std::string SummaryOf(const std::string& command) {
  FILE* run = popen(command.c_str(), "r");
  if (!run) return "";
  std::string summary;
  std::array<char, 4096> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), run))
    if (const std::string line = buffer.data(); IsSummary(line)) summary = line.substr(0, line.find('\n'));
  pclose(run);
  return summary;
}

// The n-th of "p50/p95/max" as a number, or -1 when it is not there.
inline double Part(const std::string& figures, int n) {
  size_t at = 0;
  for (int i = 0; i < n; ++i) {
    at = figures.find('/', at);
    if (at == std::string::npos) return -1;
    ++at;
  }
  return at < figures.size() ? std::atof(figures.c_str() + at) : -1;
}

// "p50/p95/max" -> "p50 / p95"
inline std::string Spread(const std::string& figures) {
  const size_t a = figures.find('/');
  if (a == std::string::npos) return figures;
  const size_t b = figures.find('/', a + 1);
  return figures.substr(0, a) + " / " + figures.substr(a + 1, b - a - 1);
}

// A whole number of the command line in [least, 1000000].
inline bool Whole(const char* text, int least, int& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (!*text || *end || value < least || value > 1000000) return false;
  out = static_cast<int>(value);
  return true;
}

}  // namespace run_summary
