/*
 * Sends each line through Write, which passes it to the listener first, then to a live capture,
 * and prints it only when there is no capture.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace {
LogCapture* g_capture = nullptr;  // the test capturing lines, if any
bool g_quiet = false;
Log::Listener g_listener;

void Write(LogLevel level, std::string_view text) {
  const LogLine line{level, std::string(text)};
  if (g_listener) g_listener(line);
  if (g_capture) {
    g_capture->Append(line);
    return;
  }
  // Tested after the listener and the capture, so quiet mode stops only the printing.
  if (level == LogLevel::Info && g_quiet) return;
  FILE* out = level == LogLevel::Error ? stderr : stdout;
  std::fprintf(out, "%s%.*s\n", level == LogLevel::Error ? "error: " : "", static_cast<int>(text.size()), text.data());
  // Without the flush, stdout going to a pipe or file is buffered, and its lines could appear
  // after later errors.
  std::fflush(out);
}
}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
void Log::SetListener(Listener listener) { g_listener = std::move(listener); }

LogCapture::LogCapture() { g_capture = this; }
LogCapture::~LogCapture() {
  // An older capture that ends after a newer one has taken over leaves the newer one in place.
  if (g_capture == this) g_capture = nullptr;
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  int n = 0;
  for (const auto& l : lines_)
    if (l.text.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::HasErrors() const {
  for (const auto& l : lines_)
    if (l.level == LogLevel::Error) return true;
  return false;
}
