#include "platform/engine/SavedState.h"

#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <charconv>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "platform/engine/BitCast.h"
#include "platform/engine/Log.h"
#include "platform/engine/Saturating.h"
#include "platform/engine/SaveFolderSync.h"

namespace fs = std::filesystem;

namespace {

SavedState* current = nullptr;  // the process's store; never owned

// How a value's type is written in the entries table.
constexpr int kIntColumnType = 0;
constexpr int kFloatColumnType = 1;
// Long enough for the support tool to finish a write, short enough not to stall a frame much.
constexpr int kBusyTimeoutMs = 200;

using Rows = std::map<std::string, SavedState::Entry>;

struct LocalStatementFinalizer {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using LocalStatement = std::unique_ptr<sqlite3_stmt, LocalStatementFinalizer>;

enum class Verdict {
  Ours,        // our format, every entry read
  Empty,       // a database without tables: nothing to lose, we set it up
  Unusable,    // damaged or another program's: move it aside
  Unreadable,  // locked, no permission, out of memory: leave it alone and fail
  Newer,       // written by a newer build: ours to keep, not ours to read; leave it alone
};

struct Inspection {
  Verdict verdict = Verdict::Unusable;
  std::string reason;  // why the file cannot be used
  Rows rows;           // entries read from it
};

bool Exec(sqlite3* db, const char* sql) {
  return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

LocalStatement Prepare(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
    sqlite3_finalize(statement);
    return nullptr;
  }
  return LocalStatement(statement);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  if (!text) return {};
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(statement, column)));
}

// Only a file that SQLite itself calls damaged or foreign may be moved aside; a locked or
// unreachable file is somebody's good data that we merely cannot read right now.
Inspection Failure(sqlite3* db) {
  const int code = sqlite3_errcode(db) & 0xff;
  const bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_FORMAT;
  Inspection out;
  out.verdict = damaged ? Verdict::Unusable : Verdict::Unreadable;
  out.reason = sqlite3_errmsg(db);
  return out;
}

Inspection Unusable(std::string reason) {
  Inspection out;
  out.reason = std::move(reason);
  return out;
}

// One row of the entries table, checked: a text key, a known type and a value that fits it.
std::optional<SavedState::Entry> ReadRow(sqlite3_stmt* statement) {
  if (sqlite3_column_type(statement, 0) != SQLITE_TEXT) return std::nullopt;
  if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER) return std::nullopt;
  SavedState::Entry entry;
  entry.key = ColumnText(statement, 0);
  const int64_t type = sqlite3_column_int64(statement, 1);
  const int storage = sqlite3_column_type(statement, 2);
  if (type == kIntColumnType && storage == SQLITE_INTEGER) {
    const int64_t value = sqlite3_column_int64(statement, 2);
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
      return std::nullopt;
    entry.type = SavedState::ValueType::Int;
    entry.intValue = static_cast<int32_t>(value);
    return entry;
  }
  if (type == kFloatColumnType && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
    entry.type = SavedState::ValueType::Float;
    entry.floatValue = static_cast<float>(sqlite3_column_double(statement, 2));
    return entry;
  }
  return std::nullopt;
}

// Adds every good row the query yields; false when a row was bad or the scan broke off.
bool ReadEntries(sqlite3* db, const char* sql, Rows& rows) {
  const LocalStatement statement = Prepare(db, sql);
  if (!statement) return false;
  bool clean = true;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    std::optional<SavedState::Entry> entry = ReadRow(statement.get());
    if (!entry) {
      clean = false;
      continue;
    }
    std::string key = entry->key;
    rows.try_emplace(std::move(key), std::move(*entry));
  }
  return clean && rc == SQLITE_DONE;
}

// Reads what can still be read from a file we are about to move aside. A scan stops at the
// first broken page, so a second one from the far end picks up the rows behind it.
void Salvage(sqlite3* db, Rows& rows) {
  // Lets SQLite read a file shorter than its header claims instead of refusing it outright;
  // nothing is ever written through this connection.
  Exec(db, "PRAGMA writable_schema = ON");
  if (ReadEntries(db, "SELECT key, type, value FROM entries", rows)) return;
  ReadEntries(db, "SELECT key, type, value FROM entries ORDER BY rowid DESC", rows);
}

std::optional<std::string> ReadMeta(sqlite3* db, const char* name) {
  const LocalStatement statement = Prepare(db, "SELECT value FROM meta WHERE name = ?1");
  if (!statement) return std::nullopt;
  sqlite3_bind_text(statement.get(), 1, name, -1, SQLITE_STATIC);
  if (sqlite3_step(statement.get()) != SQLITE_ROW) return std::nullopt;
  return ColumnText(statement.get(), 0);
}

std::set<std::string> TableNames(sqlite3* db, bool* ok) {
  std::set<std::string> names;
  const LocalStatement statement =
      Prepare(db, "SELECT name FROM sqlite_master WHERE type = 'table'");
  *ok = statement != nullptr;
  if (!statement) return names;
  int rc = SQLITE_OK;
  while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW)
    names.insert(ColumnText(statement.get(), 0));
  *ok = rc == SQLITE_DONE;
  return names;
}

// A whole number above ours: a newer build's format, which an older build must not replace.
bool IsNewerVersion(const std::string& version) {
  int64_t number = 0;
  const char* const end = version.data() + version.size();
  const auto [stop, ec] = std::from_chars(version.data(), end, number);
  return ec == std::errc() && stop == end && !version.empty() && version[0] != '-' && number > SavedState::kFormatVersion;
}

std::vector<std::string> ColumnNames(sqlite3* db, const char* table) {
  std::vector<std::string> names;
  const LocalStatement statement = Prepare(db, (std::string("PRAGMA table_info(") + table + ")").c_str());
  if (!statement) return names;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) names.push_back(ColumnText(statement.get(), 1));
  return names;
}

// Ours means exactly our two tables with exactly our columns, and nothing that acts on its own:
// a trigger or a view slipped into the file would be taken as ours and run on our next write.
std::string ForeignSchema(sqlite3* db, const std::set<std::string>& tables) {
  if (tables != std::set<std::string>{"meta", "entries"}) return "it holds tables that are not ours";
  if (ColumnNames(db, "meta") != std::vector<std::string>{"name", "value"} ||
      ColumnNames(db, "entries") != std::vector<std::string>{"key", "type", "value"})
    return "its tables do not have our columns";
  const LocalStatement others = Prepare(db, "SELECT count(*) FROM sqlite_master WHERE type NOT IN ('table', 'index')"
                                            " OR (type = 'index' AND sql IS NOT NULL)");
  if (!others || sqlite3_step(others.get()) != SQLITE_ROW) return "its schema cannot be read";
  if (sqlite3_column_int64(others.get(), 0) != 0) return "it carries triggers, views or indexes of its own";
  return "";
}

Inspection InspectSchema(sqlite3* db) {
  bool ok = false;
  const std::set<std::string> tables = TableNames(db, &ok);
  if (!ok) return Failure(db);
  Inspection out;
  if (tables.empty()) {
    out.verdict = Verdict::Empty;
    return out;
  }
  if (!tables.count("meta")) return Unusable("it holds another program's tables");
  const std::optional<std::string> format = ReadMeta(db, "format");
  if (format != SavedState::kFormatName)
    return Unusable("its meta table does not name the format \"" +
                    std::string(SavedState::kFormatName) + "\"");
  const std::optional<std::string> version = ReadMeta(db, "version");
  if (IsNewerVersion(version.value_or(""))) {
    out.verdict = Verdict::Newer;
    out.reason = "it was written by a newer version of the game (format version " + *version + ", this build reads " +
                 std::to_string(SavedState::kFormatVersion) + "); it is left as it is, run the newer version";
    return out;
  }
  if (version != std::to_string(SavedState::kFormatVersion))
    return Unusable("it is format version \"" + version.value_or("") + "\", this game reads " +
                    std::to_string(SavedState::kFormatVersion));
  if (!tables.count("entries")) return Unusable("it has no entries table");
  if (std::string foreign = ForeignSchema(db, tables); !foreign.empty()) return Unusable(std::move(foreign));
  if (!ReadEntries(db, "SELECT key, type, value FROM entries", out.rows)) {
    out.reason = "some of its entries cannot be read";
    return out;
  }
  out.verdict = Verdict::Ours;
  return out;
}

Inspection Inspect(sqlite3* db) {
  const LocalStatement check = Prepare(db, "PRAGMA integrity_check(1)");
  if (!check) return Failure(db);
  if (sqlite3_step(check.get()) != SQLITE_ROW) return Failure(db);
  const std::string result = ColumnText(check.get(), 0);
  if (result != "ok") return Unusable("it fails the integrity check: " + result);
  return InspectSchema(db);
}

std::string UtcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Renames the file and its journal companions to `<file>.damaged-<UTC time>[-n]<suffix>`, so the
// pair can still be opened together later. A companion left behind would be replayed into the
// fresh file, so failing to move one fails the whole move.
bool MoveAside(const std::string& path, std::string* aside, std::string* error) {
  const std::string base = path + ".damaged-" + UtcStamp();
  std::string target = base;
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
  fs::rename(path, target, ec);
  if (ec) {
    *error = "cannot move " + path + " aside to " + target + ": " + ec.message();
    return false;
  }
  for (const char* suffix : {"-wal", "-journal", "-shm"}) {
    const std::string companion = path + suffix;
    if (!fs::exists(companion, ec)) continue;
    fs::rename(companion, target + suffix, ec);
    if (!ec) continue;
    *error = "cannot move " + companion + " aside to " + target + suffix + ": " + ec.message();
    return false;
  }
  *aside = target;
  return true;
}

// Opens without URI parsing on an absolute path, so whatever folder name arrives from the
// command line or the environment is taken as a plain file name. SQLite hands back a handle
// even when opening fails (it carries the message); the caller owns it either way.
sqlite3* OpenFile(const std::string& path, int flags) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) == SQLITE_OK)
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
  return db;
}

// Reading a store in WAL mode needs its folder and file writable (SQLite keeps its shared-memory
// index beside it), so a read-only save folder fails as if the file could not be read.
bool CanWrite(const std::string& path) {
  const std::string folder = fs::path(path).parent_path().string();
  return access(path.c_str(), W_OK) == 0 && access(folder.c_str(), W_OK) == 0;
}

// Opening a store in WAL mode writes beside it, so a full disk fails the open with SQLite's
// "disk I/O error", which reads like damage; the folder's free space tells the two apart.
bool DiskFull(const std::string& path) {
  struct statvfs space {};
  return statvfs(fs::path(path).parent_path().c_str(), &space) == 0 && space.f_bavail == 0;
}

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

bool SameValue(SavedState::ValueType typeA, int32_t intA, float floatA,
               SavedState::ValueType typeB, int32_t intB, float floatB) {
  if (typeA != typeB) return false;
  if (typeA == SavedState::ValueType::Int) return intA == intB;
  // Bitwise, so -0 against 0 and a NaN count as the changes they are.
  return BitCast<uint32_t>(floatA) == BitCast<uint32_t>(floatB);
}

std::string SchemaSql() {
  return std::string(
             "CREATE TABLE IF NOT EXISTS meta (name TEXT PRIMARY KEY, value TEXT NOT NULL);"
             "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY, type INTEGER NOT NULL,"
             " value NOT NULL);"
             "INSERT OR REPLACE INTO meta (name, value) VALUES ('format', '") +
         SavedState::kFormatName + "'), ('version', '" +
         std::to_string(SavedState::kFormatVersion) + "');";
}

}  // namespace

void SavedState::DatabaseCloser::operator()(sqlite3* db) const { sqlite3_close(db); }

void SavedState::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
  sqlite3_finalize(statement);
}


std::unique_ptr<SavedState> SavedState::Open(const std::string& folder, std::string* error) {
  if (folder.empty()) {
    SetError(error, "saved state: no folder given");
    return nullptr;
  }
  std::error_code ec;
  const fs::path dir = fs::absolute(fs::path(folder), ec);
  if (!ec) fs::create_directories(dir, ec);
  if (ec) {
    SetError(error, "saved state: cannot create the folder " + folder + ": " + ec.message());
    return nullptr;
  }
  auto store = std::make_unique<SavedState>(PrivateKey{});
  store->path_ = (dir / kFileName).string();
  if (!store->Load(error)) return nullptr;
  return store;
}

std::unique_ptr<SavedState> SavedState::InMemory() {
  return std::make_unique<SavedState>(PrivateKey{});
}

bool SavedState::Load(std::string* error) {
  std::error_code ec;
  if (!fs::exists(path_, ec)) return CreateFreshFile(error);
  Database db(OpenFile(path_, SQLITE_OPEN_READWRITE));
  if (!db || sqlite3_errcode(db.get()) != SQLITE_OK) {
    SetError(error, "saved state: cannot open " + path_ + ": " +
                        (db ? sqlite3_errmsg(db.get()) : "out of memory"));
    return false;
  }
  // Until we know the file is ours, closing must not fold its WAL into it: a file we move
  // aside stays exactly as we found it.
  sqlite3_db_config(db.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  Inspection found = Inspect(db.get());
  if (found.verdict == Verdict::Newer) {
    SetError(error, "saved state: " + path_ + ": " + found.reason);
    return false;
  }
  if (found.verdict == Verdict::Unreadable) {
    const bool full = DiskFull(path_);
    SetError(error, "saved state: cannot " + std::string(CanWrite(path_) && !full ? "read " : "write ") + path_ + ": " +
                        (full ? "the disk is full (" + found.reason + ")" : found.reason));
    return false;
  }
  if (found.verdict == Verdict::Ours) {
    for (const auto& [key, entry] : found.rows)
      values_.emplace(key, Value{entry.type, entry.intValue, entry.floatValue, false});
    return UseDatabase(std::move(db), error);
  }
  if (found.verdict == Verdict::Empty) {
    db.reset();
    return CreateFreshFile(error);
  }
  Salvage(db.get(), found.rows);
  db.reset();
  std::string aside;
  std::string moveError;
  if (!MoveAside(path_, &aside, &moveError)) {
    Log::Error("Saved state: " + path_ + " cannot be used (" + found.reason + ") and " + moveError);
    SetError(error, "saved state: " + moveError);
    return false;
  }
  Log::Error("Saved state: " + path_ + " cannot be used (" + found.reason + "); moved it to " +
             aside + " and kept the " + std::to_string(found.rows.size()) +
             " entries that could still be read");
  for (const auto& [key, entry] : found.rows)
    Store(key, Value{entry.type, entry.intValue, entry.floatValue, false});
  return CreateFreshFile(error);
}

// Sets up the file, and writes whatever was saved from a damaged one, in one transaction: a
// kill halfway leaves either nothing (set up again next time) or everything.
bool SavedState::CreateFreshFile(std::string* error) {
  Database db(OpenFile(path_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
  if (!db || sqlite3_errcode(db.get()) != SQLITE_OK) {
    SetError(error, "saved state: cannot create " + path_ + ": " +
                        (db ? sqlite3_errmsg(db.get()) : "out of memory"));
    return false;
  }
  if (!UseDatabase(std::move(db), error)) return false;
  const std::string schema = SchemaSql();
  const bool written = Exec(db_.get(), "BEGIN IMMEDIATE") &&
                       Exec(db_.get(), schema.c_str()) && PrepareUpsert() && WriteRows() &&
                       Exec(db_.get(), "COMMIT");
  if (!written) {
    SetError(error, "saved state: cannot set up " + path_ + ": " + sqlite3_errmsg(db_.get()));
    Exec(db_.get(), "ROLLBACK");
    upsert_.reset();
    addition_.reset();
    db_.reset();
    return false;
  }
  ForgetChanges();
  return true;
}

// WAL keeps every committed transaction through a kill at any moment; NORMAL sync skips the
// per-commit fsync, which an app crash does not need (only a power cut could cost the newest
// commits, never the file's consistency). A browser page keeps the file in memory and only its
// copy in the browser's storage lasts: a rollback journal leaves the whole state in the one
// small file after each commit, so that copy is one file, not a growing log beside it.
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "PRAGMA journal_mode = DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode = WAL";
#endif

bool SavedState::UseDatabase(Database db, std::string* error) {
  db_ = std::move(db);
  sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  if (!Exec(db_.get(), kJournalMode) ||
      !Exec(db_.get(), "PRAGMA synchronous = NORMAL")) {
    SetError(error, "saved state: cannot set up " + path_ + ": " + sqlite3_errmsg(db_.get()));
    db_.reset();
    return false;
  }
  // A fresh file has no entries table yet; the upsert is then prepared inside the set-up.
  PrepareUpsert();
  return true;
}

namespace {
sqlite3_stmt* PreparePersistent(sqlite3* db, const char* sql) {
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK)
    return statement;
  sqlite3_finalize(statement);
  return nullptr;
}
}  // namespace

bool SavedState::PrepareUpsert() {
  if (upsert_ && addition_) return true;
  // An addition starts from 0 when the key is absent or holds a float, as GetInt reads it.
  upsert_.reset(PreparePersistent(
      db_.get(),
      "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3)"
      " ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"));
  addition_.reset(PreparePersistent(
      db_.get(),
      "INSERT INTO entries (key, type, value) VALUES (?1, 0, MIN(?4, MAX(?3, ?2)))"
      " ON CONFLICT (key) DO UPDATE SET type = 0, value = MIN(?4, MAX(?3,"
      " CASE WHEN type = 0 THEN value ELSE 0 END + ?2))"
      " RETURNING value"));
  return upsert_ && addition_;
}

SavedState::~SavedState() {
  if (db_ && dirty()) Commit();
  if (current == this) current = nullptr;
}

SavedState& SavedState::Get() {
  if (current) return *current;
  static const std::unique_ptr<SavedState> fallback = [] {
    Log::Error("Saved state: no store is open; progress is kept in memory only");
    return InMemory();
  }();
  return *fallback;
}

void SavedState::SetCurrent(SavedState* store) { current = store; }

bool SavedState::HasCurrent() { return current != nullptr; }

int32_t SavedState::GetInt(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.type != ValueType::Int) return 0;
  return it->second.i;
}

float SavedState::GetFloat(const std::string& key) const {
  const auto it = values_.find(key);
  if (it == values_.end() || it->second.type != ValueType::Float) return 0;
  return it->second.f;
}

bool SavedState::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void SavedState::SetInt(const std::string& key, int32_t value) {
  Store(key, Value{ValueType::Int, value, 0, false});
}

void SavedState::SetFloat(const std::string& key, float value) {
  Store(key, Value{ValueType::Float, 0, value, false});
}

void SavedState::Store(const std::string& key, const Value& value) {
  auto [it, inserted] = values_.try_emplace(key, value);
  Value& held = it->second;
  if (!inserted) {
    if (SameValue(held.type, held.i, held.f, value.type, value.i, value.f)) return;
    held.type = value.type;
    held.i = value.i;
    held.f = value.f;
  }
  held.additive = false;  // a value set outright replaces any pending addition
  if (held.pending) return;
  held.pending = true;
  changed_.push_back(it);
}

void SavedState::AddInt(const std::string& key, const int64_t amount) {
  if (amount == 0) return;
  auto [it, inserted] = values_.try_emplace(key);
  Value& held = it->second;
  const int32_t before = held.type == ValueType::Int ? held.i : 0;
  const int32_t after = SaturatingAdd(before, amount);
  if (!inserted && held.type == ValueType::Int && after == before) return;  // already at an end
  held.type = ValueType::Int;
  held.i = after;
  held.f = 0;
  // A value written this frame already carries the sum: it stays a plain write.
  if (held.pending && !held.additive) return;
  if (!held.pending) {
    held.pending = true;
    held.additive = true;
    held.addAmount = 0;
    held.addLow = std::numeric_limits<int32_t>::min();
    held.addHigh = std::numeric_limits<int32_t>::max();
    changed_.push_back(it);
  }
  // Folding one more saturating addition into the pending one keeps it exact: the bounds move
  // by the amount and stay inside the range; the sum needs no more than twice the range.
  constexpr int64_t kSpan = int64_t{1} << 33;
  const int64_t step = std::clamp<int64_t>(amount, -kSpan, kSpan);
  held.addAmount = std::clamp<int64_t>(held.addAmount + step, -kSpan, kSpan);
  held.addLow = SaturatingAdd(static_cast<int32_t>(held.addLow), step);
  held.addHigh = SaturatingAdd(static_cast<int32_t>(held.addHigh), step);
}

void SavedState::ForgetChanges() {
  // What the file now holds wins over what memory worked out: another writer may have added too.
  for (const auto& [it, sum] : readBack_) it->second.i = sum;
  readBack_.clear();
  for (const ValueMap::iterator it : changed_) {
    it->second.pending = false;
    it->second.additive = false;
  }
  changed_.clear();
}

bool SavedState::Commit() {
  if (changed_.empty()) return true;
  if (!db_) {
    ForgetChanges();
    return true;
  }
  std::string problem;
  if (!WriteChanges(&problem)) {
    if (!writeFailing_)
      Log::Error("Saved state: cannot write " + path_ + " (" + problem +
                 "); the changes are kept and written at the next commit");
    writeFailing_ = true;
    return false;
  }
  if (writeFailing_) Log::Info("Saved state: " + path_ + " is written again");
  writeFailing_ = false;
  ForgetChanges();
  SyncSaveFolder();
  return true;
}

bool SavedState::WriteChanges(std::string* problem) {
  const bool written = PrepareUpsert() && Exec(db_.get(), "BEGIN IMMEDIATE") && WriteRows() &&
                       Exec(db_.get(), "COMMIT");
  if (written) return true;
  *problem = sqlite3_errmsg(db_.get());
  if (!sqlite3_get_autocommit(db_.get())) Exec(db_.get(), "ROLLBACK");
  return false;
}

bool SavedState::WriteAddition(const std::string& key, const Value& value, const ValueMap::iterator it) {
  sqlite3_stmt* const statement = addition_.get();
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  sqlite3_bind_int64(statement, 2, value.addAmount);
  sqlite3_bind_int64(statement, 3, value.addLow);
  sqlite3_bind_int64(statement, 4, value.addHigh);
  int rc = sqlite3_step(statement);
  if (rc == SQLITE_ROW) {
    readBack_.emplace_back(it, static_cast<int32_t>(sqlite3_column_int64(statement, 0)));
    rc = sqlite3_step(statement);
  }
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE;
}

bool SavedState::WriteRows() {
  readBack_.clear();
  sqlite3_stmt* const statement = upsert_.get();
  for (const ValueMap::iterator it : changed_) {
    const std::string& key = it->first;
    const Value& value = it->second;
    if (value.additive) {
      if (!WriteAddition(key, value, it)) return false;
      continue;
    }
    sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value.type == ValueType::Int) {
      sqlite3_bind_int(statement, 2, kIntColumnType);
      sqlite3_bind_int(statement, 3, value.i);
    } else {
      sqlite3_bind_int(statement, 2, kFloatColumnType);
      sqlite3_bind_double(statement, 3, value.f);
    }
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    if (rc != SQLITE_DONE) return false;
  }
  sqlite3_clear_bindings(statement);
  return true;
}

std::vector<SavedState::Entry> SavedState::Entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(Entry{key, value.type, value.i, value.f});
  return out;
}
