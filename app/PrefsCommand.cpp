/*
 * Turns the words of a `prefs` command into one read or write of the saved-state store, and the
 * outcome into an exit code. RunPrefsCommand picks the handler by the first word; each handler
 * checks its words before it opens the store, so bad usage ends without touching it. Results go to
 * `out`, and problems go to `err` as one line. Nothing is kept between calls: each handler opens
 * its own store and releases it on return.
 */
#include "app/PrefsCommand.h"

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/NumberText.h"
#include "platform/engine/EscapedText.h"
#include "platform/engine/SavedState.h"

namespace {

constexpr int kDone = 0;
constexpr int kStoreFailed = 1;
constexpr int kBadUsage = 2;
constexpr const char* kUsage = "usage: scopeline prefs list | get KEY | set KEY VALUE [--float]";
// Seven significant digits print 0.1f as 0.1, where nine would show 0.100000001.
constexpr int kFloatDigits = 7;  // what a 32-bit float holds

std::string FormatFloat(float value) {
  std::ostringstream text;
  text << std::setprecision(kFloatDigits) << value;
  return text.str();
}

std::string FormatValue(const SavedState::Entry& entry) {
  if (entry.type == SavedState::ValueType::Float) return FormatFloat(entry.floatValue);
  return std::to_string(entry.intValue);
}

// One key is one row of `prefs list`, whatever an older or damaged store holds.
std::string EscapedKey(const std::string& key) { return EscapedText(key); }

// The game's own keys are plain words. A key must be valid UTF-8 without a control character
// (C0, DEL or C1): anything else can only be a slip, and would print as garbage or as terminal
// commands in `prefs list`.
bool IsPlainKey(const std::string& key) {
  // The header has no increment because each pass steps over one whole character of 1 to 4 bytes.
  // An empty key passes, so SetValue refuses that case itself.
  for (size_t i = 0; i < key.size();) {
    const auto lead = static_cast<unsigned char>(key[i]);
    if (lead < 0x80) {
      if (lead < 0x20 || lead == 0x7f) return false;
      ++i;
      continue;
    }
    // Length 0 marks a byte that cannot start a character: a continuation byte (0x80 to 0xbf), or
    // 0xc0 and 0xc1, which could only begin an overlong form.
    const size_t length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    // The length check must come before the inner loop, which reads up to key[i + length - 1].
    if (length == 0 || lead > 0xf4 || i + length > key.size()) return false;
    // The shift leaves just the lead byte's payload bits: masks 0x1f, 0x0f and 0x07 for lengths 2,
    // 3 and 4. For the bytes C3 A9, the lead gives 3, and (3 << 6) | 0x29 makes 0xE9.
    uint32_t code = lead & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(key[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      code = (code << 6) | (next & 0x3f);
    }
    // The least code that needs this many bytes. E0 80 AF decodes to 0x2F, below 0x800, and is
    // refused.
    const uint32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (code < smallest || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;  // overlong, too large, surrogate
    if (code <= 0x9f) return false;  // C1 controls
    i += length;
  }
  return true;
}

int BadUsage(std::ostream& err, const std::string& problem) {
  err << "prefs: " << problem << " (" << kUsage << ")\n";
  return kBadUsage;
}

// Null means the reason is already printed, so callers just return kStoreFailed.
std::unique_ptr<SavedState> OpenStore(const std::string& saveDir, std::ostream& err) {
  std::string error;
  std::unique_ptr<SavedState> store = SavedState::Open(saveDir, &error);
  if (!store) err << "prefs: " << error << "\n";
  return store;
}

int List(const std::vector<std::string>& words, const std::string& saveDir, std::ostream& out,
         std::ostream& err) {
  // The words still include the command itself, hence 1 here and 2 in GetValue.
  if (words.size() != 1) return BadUsage(err, "list takes no arguments");
  const std::unique_ptr<SavedState> store = OpenStore(saveDir, err);
  if (!store) return kStoreFailed;
  for (const SavedState::Entry& entry : store->Entries()) {
    const char* const type = entry.type == SavedState::ValueType::Float ? "float" : "int";
    out << EscapedKey(entry.key) << '\t' << type << '\t' << FormatValue(entry) << '\n';
  }
  return kDone;
}

int GetValue(const std::vector<std::string>& words, const std::string& saveDir,
             std::ostream& out, std::ostream& err) {
  if (words.size() != 2) return BadUsage(err, "get takes one KEY");
  const std::unique_ptr<SavedState> store = OpenStore(saveDir, err);
  if (!store) return kStoreFailed;
  const std::string& key = words[1];
  for (const SavedState::Entry& entry : store->Entries()) {
    // The key is compared as given, without IsPlainKey, so a stored key that SetValue would refuse
    // can still be read.
    if (entry.key != key) continue;
    out << FormatValue(entry) << '\n';
    return kDone;
  }
  out << "0\n";  // an absent key reads 0, as it does in the game
  return kDone;
}

int SetValue(const std::vector<std::string>& words, const std::string& saveDir, std::ostream& err) {
  std::vector<std::string> operands;
  bool isFloat = false;
  for (size_t i = 1; i < words.size(); ++i) {
    // The flag counts in any position, so "--float" itself can be neither a key nor a value.
    if (words[i] == "--float") {
      isFloat = true;
      continue;
    }
    operands.push_back(words[i]);
  }
  if (operands.size() != 2) return BadUsage(err, "set takes a KEY and a VALUE");
  const std::string& key = operands[0];
  const std::string& text = operands[1];
  if (key.empty()) return BadUsage(err, "the KEY is empty");
  if (!IsPlainKey(key))
    return BadUsage(err, "the KEY " + QuotedExcerpt(key) + " holds control characters or is not valid UTF-8");
  int32_t intValue = 0;
  float floatValue = 0;
  if (isFloat && (!ParseWhole(text, &floatValue) || !std::isfinite(floatValue)))
    return BadUsage(err, QuotedExcerpt(text) + " is not a finite 32-bit float");
  if (!isFloat && !ParseWhole(text, &intValue))
    return BadUsage(err, QuotedExcerpt(text) + " is not a 32-bit integer; add --float for a float");
  const std::unique_ptr<SavedState> store = OpenStore(saveDir, err);
  if (!store) return kStoreFailed;
  if (isFloat)
    store->SetFloat(key, floatValue);
  else
    store->SetInt(key, intValue);
  if (store->Commit()) return kDone;
  err << "prefs: cannot write " << store->path() << "\n";
  return kStoreFailed;
}

}  // namespace

int RunPrefsCommand(const std::vector<std::string>& args, const std::string& saveDir,
                    std::ostream& out, std::ostream& err) {
  // A copy, since `args` is const and a leading "prefs" has to be dropped.
  std::vector<std::string> words = args;
  if (!words.empty() && words.front() == "prefs") words.erase(words.begin());
  if (words.empty()) return BadUsage(err, "no command given");
  const std::string& command = words.front();
  if (command == "list") return List(words, saveDir, out, err);
  if (command == "get") return GetValue(words, saveDir, out, err);
  if (command == "set") return SetValue(words, saveDir, err);
  return BadUsage(err, "unknown command \"" + command + "\"");
}
