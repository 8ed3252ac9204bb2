#pragma once
// The game's log: plain text lines at two levels. Lines go to stderr (errors) and stdout
// (information) unless a test has captured them, so tests can check what the game said.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;    // information or error
  std::string text;  // the line as written, without a newline
};

class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);

  // When quiet, information lines are dropped (errors still print); `--quiet` and benchmarks.
  static void SetQuiet(bool quiet);
  // Every line also goes to the listener (autoplay counts kills from the log this way).
  using Listener = std::function<void(const LogLine&)>;
  static void SetListener(Listener listener);
};

// Collects every line written while it lives instead of printing it. One at a time.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  bool Contains(std::string_view text) const;  // any line containing text
  int Count(std::string_view text) const;      // lines containing text
  bool HasErrors() const;
  void Clear() { lines_.clear(); }
  void Append(LogLine line) { lines_.push_back(std::move(line)); }

 private:
  std::vector<LogLine> lines_;  // captured lines in order
};
