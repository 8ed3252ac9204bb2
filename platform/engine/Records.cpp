/*
 * Parses JSON files into documents kept by file name, then reads typed fields out of single
 * records. LoadFolder passes each file's text to Add, and Get returns a reference into the stored
 * map. A RecordReader's typed getters go through Field, which refuses a missing name, and then
 * test the JSON type before converting. Problems leave as DataError, carrying file, record and
 * field both as text and as separate members. The reader keeps only a reference to its object, so
 * the document has to outlive it.
 */
#include "platform/engine/Records.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/EscapedText.h"

namespace {
// Empty parts are left out, so folder, file and field errors share one format: `levels.json:
// record "desert-1": field "name": missing`, or just `levels.json: the file is missing`.
std::string Describe(const std::string& file, const std::string& record, const std::string& field, const std::string& problem) {
  std::string out = file;
  if (!record.empty()) out += ": record \"" + record + "\"";
  if (!field.empty()) out += ": field \"" + field + "\"";
  return out + ": " + problem;
}

const char* TypeName(const nlohmann::json& v) { return v.type_name(); }
}  // namespace

DataError::DataError(const std::string& f, const std::string& r, const std::string& fi, const std::string& p)
    : std::runtime_error(Describe(f, r, fi, p)), file(f), record(r), field(fi), problem(p) {}

void RecordFiles::LoadFolder(const std::string& folder) {
  std::vector<std::filesystem::path> paths;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") paths.push_back(entry.path());
  if (ec) throw DataError(folder, "", "", "cannot read the data folder: " + ec.message());
  // Directory order is unspecified; sorting makes the first bad file reported the same on each
  // machine.
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::ifstream in(path);
    if (!in) throw DataError(path.filename().string(), "", "", "cannot be opened");
    std::stringstream text;
    text << in.rdbuf();
    Add(path.filename().string(), text.str());
  }
}

void RecordFiles::Add(const std::string& file, const std::string& text) {
  try {
    // A name added twice keeps the later document.
    files_[file] = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser quotes the bytes it stopped at, which in a binary file are anything at all.
    throw DataError(file, "", "", "not valid JSON: " + EscapedText(e.what(), HighBytes::Escape));
  }
}

const nlohmann::json& RecordFiles::Get(const std::string& file) const {
  const auto it = files_.find(file);
  if (it == files_.end()) throw DataError(file, "", "", "the file is missing");
  return it->second;
}

RecordReader::RecordReader(std::string file, std::string record, const nlohmann::json& object)
    : file_(std::move(file)), record_(std::move(record)), object_(object) {
  // Without this check a list or a number would look like a record with no fields, and the getters
  // with fallbacks would quietly return their defaults.
  if (!object_.is_object()) throw DataError(file_, record_, "", std::string("expected an object, found ") + TypeName(object_));
}

bool RecordReader::Has(const char* field) const { return object_.contains(field); }

void RecordReader::Fail(const std::string& field, const std::string& problem) const {
  throw DataError(file_, record_, field, problem);
}

const nlohmann::json& RecordReader::Field(const char* field) const {
  const auto it = object_.find(field);
  // Fail always throws, so the iterator is valid when it is dereferenced below.
  if (it == object_.end()) Fail(field, "missing");
  return *it;
}

int RecordReader::Int(const char* field) const {
  const auto& v = Field(field);
  // The parser stores 3.0 as a floating-point number, so it is refused here, while Float takes
  // both 3 and 3.0.
  if (!v.is_number_integer()) Fail(field, std::string("expected an integer, found ") + TypeName(v));
  const auto n = v.get<int64_t>();
  if (n < INT32_MIN || n > INT32_MAX) Fail(field, "out of the 32-bit range");
  return static_cast<int>(n);
}

float RecordReader::Float(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_number()) Fail(field, std::string("expected a number, found ") + TypeName(v));
  return v.get<float>();
}

bool RecordReader::Bool(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_boolean()) Fail(field, std::string("expected true or false, found ") + TypeName(v));
  return v.get<bool>();
}

std::string RecordReader::String(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_string()) Fail(field, std::string("expected a text, found ") + TypeName(v));
  return v.get<std::string>();
}

const nlohmann::json& RecordReader::Array(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_array()) Fail(field, std::string("expected a list, found ") + TypeName(v));
  return v;
}

const nlohmann::json& RecordReader::Object(const char* field) const {
  const auto& v = Field(field);
  if (!v.is_object()) Fail(field, std::string("expected an object, found ") + TypeName(v));
  return v;
}

// The fallback covers only an absent field: one that is present with the wrong type, null
// included, still throws.
int RecordReader::Int(const char* field, int fallback) const { return Has(field) ? Int(field) : fallback; }
float RecordReader::Float(const char* field, float fallback) const { return Has(field) ? Float(field) : fallback; }
bool RecordReader::Bool(const char* field, bool fallback) const { return Has(field) ? Bool(field) : fallback; }
std::string RecordReader::String(const char* field, const std::string& fallback) const {
  return Has(field) ? String(field) : fallback;
}
