#pragma once
// Text from a file or a store, made safe to print on one line: a tab, a line break, any other
// control byte and the backslash itself become escapes, so a damaged key or a binary file can
// neither split a row in two nor send raw bytes to the terminal.
#include <cstdio>
#include <string>

enum class HighBytes { Keep, Escape };  // keep UTF-8 text, or escape every byte above 0x7f

inline std::string EscapedText(const std::string& text, HighBytes high = HighBytes::Keep) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7f || (byte > 0x7f && high == HighBytes::Escape)) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out;
}

// Outside text quoted in a message: at most `limit` bytes of it, escaped as above with every
// byte above 0x7f too, so a huge line cannot make a huge message nor a cut one send half a
// character. A longer text is marked as cut and its length given.
inline std::string QuotedExcerpt(const std::string& text, size_t limit = 80) {
  const std::string quoted = "\"" + EscapedText(text.substr(0, limit), HighBytes::Escape) + "\"";
  if (text.size() <= limit) return quoted;
  return quoted + "... (" + std::to_string(text.size()) + " bytes)";
}
