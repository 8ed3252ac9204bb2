#include "app/PrefsCommand.h"

#include <algorithm>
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

bool HasControlCharacters(const std::string& key) {
  return std::any_of(key.begin(), key.end(), [](const char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
  });
}

int BadUsage(std::ostream& err, const std::string& problem) {
  err << "prefs: " << problem << " (" << kUsage << ")\n";
  return kBadUsage;
}

std::unique_ptr<SavedState> OpenStore(const std::string& saveDir, std::ostream& err) {
  std::string error;
  std::unique_ptr<SavedState> store = SavedState::Open(saveDir, &error);
  if (!store) err << "prefs: " << error << "\n";
  return store;
}

int List(const std::vector<std::string>& words, const std::string& saveDir, std::ostream& out,
         std::ostream& err) {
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
  // The game's own keys are plain words; a tab or a line break can only be a slip.
  if (HasControlCharacters(key)) return BadUsage(err, "the KEY \"" + EscapedKey(key) + "\" holds control characters");
  int32_t intValue = 0;
  float floatValue = 0;
  if (isFloat && (!ParseWhole(text, &floatValue) || !std::isfinite(floatValue)))
    return BadUsage(err, "\"" + text + "\" is not a finite 32-bit float");
  if (!isFloat && !ParseWhole(text, &intValue))
    return BadUsage(err, "\"" + text + "\" is not a 32-bit integer; add --float for a float");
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
  std::vector<std::string> words = args;
  if (!words.empty() && words.front() == "prefs") words.erase(words.begin());
  if (words.empty()) return BadUsage(err, "no command given");
  const std::string& command = words.front();
  if (command == "list") return List(words, saveDir, out, err);
  if (command == "get") return GetValue(words, saveDir, out, err);
  if (command == "set") return SetValue(words, saveDir, err);
  return BadUsage(err, "unknown command \"" + command + "\"");
}
