#pragma once
// The saved-state store: every piece of the player's progress, as 32-bit integers and floats
// under text keys. Reads come from memory; writes go to memory at once and reach the SQLite
// file in one transaction at the end of each frame that changed something, and at quit. An
// absent key, or a key holding the other type, reads 0.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct sqlite3;

class SavedState {
 public:
  enum class ValueType { Int, Float };
  struct Entry {
    std::string key;
    ValueType type;
    int32_t intValue = 0;    // when type is Int
    float floatValue = 0;    // when type is Float
  };

  // Opens or creates `folder`/saved-state.db. A file that is damaged or not ours is moved aside
  // next to itself (with a log line naming both paths) and the store starts with whatever could
  // be read from it. Returns null only when the folder cannot be written at all (with `error`).
  static std::unique_ptr<SavedState> Open(const std::string& folder, std::string* error = nullptr);
  // A store that lives only in memory (tests, benchmarks).
  static std::unique_ptr<SavedState> InMemory();
  ~SavedState();
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  // The process's store, used by the game's records and components. Set by the program (and by
  // test fixtures); never owned here.
  static SavedState& Get();
  static void SetCurrent(SavedState* store);
  static bool HasCurrent();

  int32_t GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);

  bool dirty() const { return !changed_.empty(); }
  // Writes every change since the last commit in one transaction. True when nothing was left
  // unwritten (including when there was nothing to write).
  bool Commit();
  std::vector<Entry> Entries() const;  // sorted by key
  const std::string& path() const { return path_; }  // empty in memory

 private:
  SavedState() = default;
  struct Value {
    ValueType type = ValueType::Int;
    int32_t i = 0;
    float f = 0;
  };
  std::map<std::string, Value> values_;     // what the game reads
  std::map<std::string, Value> changed_;    // set since the last commit
  sqlite3* db_ = nullptr;                   // null in memory
  std::string path_;                        // the database file
};
