#pragma once
// The saved-state store: every piece of the player's progress, as 32-bit integers and floats
// under text keys. Reads come from memory; writes go to memory at once and reach the SQLite
// file in one transaction at the end of each frame that changed something, and at quit. An
// absent key, or a key holding the other type, reads 0. A balance or a stock changes by
// AddInt, which reaches the file as an addition to what the file holds, never as a value read
// earlier: whatever else wrote the key in between is kept.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class SavedState {
  struct PrivateKey {  // lets only Open and InMemory make a store
    explicit PrivateKey() = default;
  };

 public:
  enum class ValueType { Int, Float };
  struct Entry {
    std::string key;
    ValueType type = ValueType::Int;
    int32_t intValue = 0;    // when type is Int
    float floatValue = 0;    // when type is Float
  };

  // Opens or creates `folder`/saved-state.db (and the folder). A file that is damaged or not
  // ours is moved aside next to itself (with a log line naming both paths) and the store starts
  // with whatever could be read from it. Returns null only when the folder cannot be written at
  // all (with `error`).
  static std::unique_ptr<SavedState> Open(const std::string& folder, std::string* error = nullptr);
  // A store that lives only in memory (tests, benchmarks).
  static std::unique_ptr<SavedState> InMemory();
  explicit SavedState(PrivateKey) {}
  ~SavedState();  // commits what is left and stops being the current store
  SavedState(const SavedState&) = delete;
  SavedState& operator=(const SavedState&) = delete;

  // The process's store, used by the game's records and components. Set by the program (and by
  // test fixtures); never owned here. Without one, Get() hands out a store in memory so the
  // game keeps running, and says so once in the log.
  static SavedState& Get();
  static void SetCurrent(SavedState* store);
  static bool HasCurrent();

  int32_t GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  bool HasKey(const std::string& key) const;
  // Setting a key to the value it already holds is no change and commits nothing.
  void SetInt(const std::string& key, int32_t value);
  void SetFloat(const std::string& key, float value);
  // Adds `amount` to the integer under `key` (an absent key or a float counts as 0), stopping
  // at the ends of the 32-bit range (see Saturating.h). The commit adds it to the file's value
  // inside its transaction and reads back the sum.
  void AddInt(const std::string& key, int64_t amount);

  bool dirty() const { return !changed_.empty(); }
  // Writes every change since the last commit in one transaction. True when nothing was left
  // unwritten (including when there was nothing to write); on failure the changes stay pending
  // and the next commit tries again.
  bool Commit();
  std::vector<Entry> Entries() const;  // sorted by key
  const std::string& path() const { return path_; }  // empty in memory

  static constexpr const char* kFileName = "saved-state.db";
  static constexpr const char* kFormatName = "scopeline-saved-state";  // in the meta table
  static constexpr int kFormatVersion = 1;

 private:
  struct Value {
    ValueType type = ValueType::Int;
    int32_t i = 0;         // when type is Int
    float f = 0;           // when type is Float
    bool pending = false;  // listed in changed_
    // A pending addition instead of a value: the file's value x becomes
    // min(addHigh, max(addLow, x + addAmount)), which is every AddInt since the last commit
    // (each stopping at the range's ends) folded into one.
    bool additive = false;
    int64_t addAmount = 0;
    int64_t addLow = 0;
    int64_t addHigh = 0;
  };
  using ValueMap = std::map<std::string, Value>;
  struct DatabaseCloser {
    void operator()(sqlite3* db) const;
  };
  struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const;
  };
  using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
  using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

  void Store(const std::string& key, const Value& value);
  void ForgetChanges();
  bool Load(std::string* error);
  bool CreateFreshFile(std::string* error);
  bool UseDatabase(Database db, std::string* error);
  bool PrepareUpsert();
  bool WriteChanges(std::string* problem);
  bool WriteRows();
  bool WriteAddition(const std::string& key, const Value& value, ValueMap::iterator it);

  ValueMap values_;                          // what the game reads
  std::vector<ValueMap::iterator> changed_;  // set since the last commit; capacity is kept
  Database db_;                              // null in memory
  Statement upsert_;                         // writes one row; prepared once
  Statement addition_;                       // adds to one row and reads the sum; prepared once
  std::vector<std::pair<ValueMap::iterator, int32_t>> readBack_;  // sums the last write returned
  std::string path_;                         // the database file
  bool writeFailing_ = false;                // the last commit failed (log once per streak)
};
