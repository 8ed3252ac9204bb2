#pragma once
// Designer data: every `assets/data/*.json` file is read once into memory, and typed loaders
// read their records through a RecordReader, which names the file, the record and the field
// of anything that is wrong with it.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "types/EnumNames.h"

class DataError : public std::runtime_error {
 public:
  DataError(const std::string& file, const std::string& record, const std::string& field, const std::string& problem);
  std::string file, record, field, problem;
};

class RecordFiles {
 public:
  // Reads every *.json in `folder`. Throws DataError for a file that is not valid JSON.
  void LoadFolder(const std::string& folder);
  void Add(const std::string& file, const std::string& text);  // for tests; throws on bad JSON
  bool Has(const std::string& file) const { return files_.count(file) != 0; }
  // The parsed document of `file` ("weapons.json"); throws DataError when absent.
  const nlohmann::json& Get(const std::string& file) const;

 private:
  std::map<std::string, nlohmann::json> files_;  // by file name
};

class RecordReader {
 public:
  RecordReader(std::string file, std::string record, const nlohmann::json& object);

  const std::string& file() const { return file_; }
  const std::string& record() const { return record_; }
  bool Has(const char* field) const;

  int Int(const char* field) const;
  float Float(const char* field) const;
  bool Bool(const char* field) const;
  std::string String(const char* field) const;
  const nlohmann::json& Array(const char* field) const;
  const nlohmann::json& Object(const char* field) const;
  int Int(const char* field, int fallback) const;
  float Float(const char* field, float fallback) const;
  bool Bool(const char* field, bool fallback) const;
  std::string String(const char* field, const std::string& fallback) const;

  template <class E>
  E Enum(const char* field) const {
    const std::string text = String(field);
    if (auto v = ParseEnum<E>(text)) return *v;
    Fail(field, "unknown value \"" + text + "\"");
  }

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;

 private:
  const nlohmann::json& Field(const char* field) const;  // throws when missing
  std::string file_;               // e.g. "levels.json"
  std::string record_;             // e.g. "desert-1"
  const nlohmann::json& object_;   // the record's fields
};
