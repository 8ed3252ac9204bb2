// The store's reads, writes and commits: what a key reads as, what survives a restart, and that
// a frame without changes writes nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/BitCast.h"
#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"
#include "tests/engine/SavedStateTempFolder.h"

namespace {

// ASSERT cannot be used in a function that returns a value, so a failure is recorded with EXPECT
// and null is returned. Callers that go on to use the store check it themselves.
std::unique_ptr<SavedState> OpenOrFail(const std::string& folder) {
  std::string error;
  std::unique_ptr<SavedState> store = SavedState::Open(folder, &error);
  EXPECT_NE(store, nullptr) << error;
  return store;
}

// A missing or unreadable file counts as 0 bytes instead of throwing, so a size above 0 also
// proves that the file exists.
uintmax_t FileSize(const std::string& file) {
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  return ec ? 0 : size;
}

// A series of writes and what the three read calls must then give for the one name "key". The same
// rows run against a file and against the in-memory store.
struct ReadCase {
  const char* name;
  std::function<void(SavedState&)> write;  // what the game stored before
  int32_t intRead;                         // GetInt("key")
  float floatRead;                         // GetFloat("key")
  bool has;                                // HasKey("key")
};

// A key holds one value of one type, and the getter of the other type reads 0 without converting.
// The last write decides: after int 9 and then float 1.5, GetInt gives 0 and GetFloat 1.5. The row
// with "keys" checks that a longer name starting the same way is not a match.
const ReadCase kReadCases[] = {
    {"absent key", [](SavedState&) {}, 0, 0.0f, false},
    {"another key only", [](SavedState& s) { s.SetInt("keys", 4); }, 0, 0.0f, false},
    {"int read both ways", [](SavedState& s) { s.SetInt("key", 5); }, 5, 0.0f, true},
    {"float read both ways", [](SavedState& s) { s.SetFloat("key", 2.5f); }, 0, 2.5f, true},
    {"int zero is still a key", [](SavedState& s) { s.SetInt("key", 0); }, 0, 0.0f, true},
    {"int then float", [](SavedState& s) { s.SetInt("key", 9); s.SetFloat("key", 1.5f); }, 0,
     1.5f, true},
    {"float then int", [](SavedState& s) { s.SetFloat("key", 1.5f); s.SetInt("key", -3); }, -3,
     0.0f, true},
};

// Exact float comparison works here because 0, 1.5 and 2.5 have exact binary forms.
void ExpectReads(const SavedState& store, const ReadCase& c) {
  EXPECT_EQ(store.GetInt("key"), c.intRead);
  EXPECT_EQ(store.GetFloat("key"), c.floatRead);
  EXPECT_EQ(store.HasKey("key"), c.has);
}

// Checks each row on the store that took the writes and again on a new one. The inner block closes
// the first store, so the second reads can only come from the file.
TEST(SavedStateReads, AbsentAndOtherTypeReadZeroLiveAndAfterReopen) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    SavedStateTempFolder folder;
    {
      std::unique_ptr<SavedState> store = OpenOrFail(folder.path());
      ASSERT_NE(store, nullptr);
      c.write(*store);
      ExpectReads(*store, c);
      ASSERT_TRUE(store->Commit());
    }
    const std::unique_ptr<SavedState> reopened = OpenOrFail(folder.path());
    ASSERT_NE(reopened, nullptr);
    ExpectReads(*reopened, c);
  }
}

// With no file behind it, the store still reports a successful commit, and its empty path is how
// callers can tell.
TEST(SavedStateReads, InMemoryStoreReadsTheSameWay) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<SavedState> store = SavedState::InMemory();
    c.write(*store);
    EXPECT_TRUE(store->Commit());
    ExpectReads(*store, c);
    EXPECT_TRUE(store->path().empty());
  }
}

TEST(SavedStateFile, EveryValueAndKeySurvivesCloseAndReopen) {
  SavedStateTempFolder folder;
  // None of these folders exist yet, so opening has to create the whole chain.
  const std::string nested = folder.path() + "/not/yet/there";
  // The length is given because the literal would otherwise end at its zero byte: 3 + 1 + 6 = 10
  // characters.
  const std::string keyWithNul("nul\0inside", 10);
  // Values that a detour through text or a coarser type could change: a fraction without an exact
  // binary form, negative zero, the smallest and largest positive floats, and an ordinary negative
  // number.
  const float values[] = {0.1f, -0.0f, std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::max(), -123456.7f};
  {
    std::unique_ptr<SavedState> store = OpenOrFail(nested);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->path(), nested + "/saved-state.db");
    store->SetInt("Coins", std::numeric_limits<int32_t>::max());
    store->SetInt("Diamonds", std::numeric_limits<int32_t>::min());
    for (int i = 0; i < 5; ++i) store->SetFloat("Zoom" + std::to_string(i), values[i]);
    // The quotes and the SQL inside this key must be stored as plain data; the entry count at the
    // end would be off if the table were dropped.
    store->SetInt("Münze \"quoted\" 'x'; DROP TABLE entries;--", 3);
    store->SetInt(keyWithNul, 11);
    store->SetInt("", 12);
    ASSERT_TRUE(store->Commit());
  }
  const std::unique_ptr<SavedState> store = OpenOrFail(nested);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("Coins"), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(store->GetInt("Diamonds"), std::numeric_limits<int32_t>::min());
  // Bits are compared because -0.0f == 0.0f is true, so a lost sign would pass an ordinary
  // comparison.
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(BitCast<uint32_t>(store->GetFloat("Zoom" + std::to_string(i))),
              BitCast<uint32_t>(values[i]))
        << "Zoom" << i;
  EXPECT_EQ(store->GetInt("Münze \"quoted\" 'x'; DROP TABLE entries;--"), 3);
  EXPECT_EQ(store->GetInt(keyWithNul), 11);
  // Reads 0 because the key with the zero byte was stored whole and not cut down to its first
  // three characters.
  EXPECT_EQ(store->GetInt("nul"), 0);
  EXPECT_EQ(store->GetInt(""), 12);
  // Coins and Diamonds, five Zoom keys and the three unusual keys make 10.
  EXPECT_EQ(store->Entries().size(), 10u);
}

// No Commit is called; destroying the store at the end of the block has to write the pending
// change.
TEST(SavedStateFile, ClosingCommitsWhatIsLeft) {
  SavedStateTempFolder folder;
  {
    std::unique_ptr<SavedState> store = OpenOrFail(folder.path());
    ASSERT_NE(store, nullptr);
    store->SetInt("PreviousGernades", 5);
  }
  const std::unique_ptr<SavedState> store = OpenOrFail(folder.path());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->GetInt("PreviousGernades"), 5);
}

// Uses the size of the WAL as a measure of writing, since a commit that changes the database
// appends to it. The store stays open throughout because closing would fold the WAL away.
TEST(SavedStateFile, CommitWritesNothingWhenNothingChanged) {
  SavedStateTempFolder folder;
  const std::unique_ptr<SavedState> store = OpenOrFail(folder.path());
  ASSERT_NE(store, nullptr);
  store->SetInt("Volume", 1);
  store->SetFloat("CarbineUpdatedZoom", 0.5f);
  ASSERT_TRUE(store->Commit());
  const std::string wal = folder.file() + "-wal";
  const uintmax_t walAfterWrite = FileSize(wal);
  ASSERT_GT(walAfterWrite, 0u);

  EXPECT_TRUE(store->Commit());
  store->SetInt("Volume", 1);  // the toggles store what they read at every start
  store->SetFloat("CarbineUpdatedZoom", 0.5f);
  // Setting a key to the value it already has must not mark the store as changed; otherwise every
  // start would cause a write.
  EXPECT_FALSE(store->dirty());
  EXPECT_TRUE(store->Commit());
  EXPECT_EQ(FileSize(wal), walAfterWrite);

  store->SetInt("Volume", 0);
  EXPECT_TRUE(store->dirty());
  EXPECT_TRUE(store->Commit());
  // A real change makes the WAL grow, which shows that the equal sizes above were not just a
  // measure that never moves.
  EXPECT_GT(FileSize(wal), walAfterWrite);
}

// A second connection blocks writing, so two commits fail in a row. The change must stay pending,
// the complaint must appear once and not once per frame, and the next commit that works must write
// the value without it being set again.
TEST(SavedStateFile, FailedCommitKeepsChangesAndLogsOnceUntilItWritesAgain) {
  SavedStateTempFolder folder;
  const std::unique_ptr<SavedState> store = OpenOrFail(folder.path());
  ASSERT_NE(store, nullptr);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
  // Holds the write lock until the ROLLBACK below, so the store's commits cannot get it.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture log;
  store->SetInt("Coins", 40);
  EXPECT_FALSE(store->Commit());
  EXPECT_FALSE(store->Commit());
  EXPECT_TRUE(store->dirty());
  EXPECT_EQ(log.Count("cannot write"), 1);

  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_TRUE(store->Commit());
  EXPECT_FALSE(store->dirty());
  EXPECT_TRUE(log.Contains("is written again"));
  const std::unique_ptr<SavedState> reopened = OpenOrFail(folder.path());
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(reopened->GetInt("Coins"), 40);
}

// One target lies beneath a regular file, where no folder can be created, and the other is an
// empty path. Both must return null with a reason instead of throwing.
TEST(SavedStateFile, OpenFailsWithAReasonWhenTheFolderCannotBeMade) {
  SavedStateTempFolder folder;
  const std::string blocker = folder.path() + "/a-file";
  SavedStateTempFolder::WriteBytes(blocker, "in the way");
  for (const std::string& target : {blocker + "/saves", std::string()}) {
    SCOPED_TRACE(target);
    std::string error;
    EXPECT_EQ(SavedState::Open(target, &error), nullptr);
    EXPECT_FALSE(error.empty());
  }
}

// A file that is merely in use must not be taken for a damaged one. Opening fails, nothing is
// renamed, and the value is still there once the lock is gone.
TEST(SavedStateFile, LockedFileIsLeftAloneNotMovedAside) {
  SavedStateTempFolder folder;
  // The temporary store is destroyed at the end of this statement, which commits the value and
  // releases the file before the other connection locks it.
  OpenOrFail(folder.path())->SetInt("Coins", 3);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(folder.file().c_str(), &other), SQLITE_OK);
  // On a database in WAL mode BEGIN EXCLUSIVE alone still lets readers in; the exclusive locking
  // mode keeps them out too, so the open fails while reading.
  sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);

  std::string error;
  EXPECT_EQ(SavedState::Open(folder.path(), &error), nullptr);
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  // In exclusive locking mode the lock outlasts the transaction, so the connection must be closed
  // before the store can be opened again.
  sqlite3_close(other);

  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    files += entry.path().filename().string().find("damaged") == std::string::npos ? 0 : 1;
  EXPECT_EQ(files, 0);
  EXPECT_EQ(OpenOrFail(folder.path())->GetInt("Coins"), 3);
}

// The current store is set from a plain pointer that does not own it, so closing the store has to
// clear it or later calls would reach a destroyed object.
TEST(SavedStateCurrent, TheCurrentStoreIsClearedWhenItCloses) {
  std::unique_ptr<SavedState> store = SavedState::InMemory();
  SavedState::SetCurrent(store.get());
  ASSERT_TRUE(SavedState::HasCurrent());
  SavedState::Get().SetInt("OfferIndex", 2);
  EXPECT_EQ(store->GetInt("OfferIndex"), 2);
  store.reset();
  EXPECT_FALSE(SavedState::HasCurrent());
  // Without a store the game still reads and writes, in memory.
  const LogCapture log;
  SavedState::Get().SetInt("OfferIndex", 4);
  EXPECT_EQ(SavedState::Get().GetInt("OfferIndex"), 4);
}

}  // namespace

namespace {

// The amounts are 64 bits wide, so a single addition can exceed the whole range of the stored
// 32-bit value.
struct AdditionCase {
  const char* name;
  std::function<void(SavedState&)> before;  // what the file held, committed
  std::vector<int64_t> amounts;             // AddInt("key", ...) in one frame
  int32_t expected;
};

// The range limit applies after each amount, not to their sum. From INT32_MAX - 500, adding 1000
// stops at INT32_MAX and then -1000 gives INT32_MAX - 1000, although the amounts add up to 0. From
// INT32_MIN + 5, the steps -10, 20 and -3 give INT32_MIN, INT32_MIN + 20 and INT32_MIN + 17.
const AdditionCase kAdditionCases[] = {
    {"absent key starts at 0", [](SavedState&) {}, {5}, 5},
    {"a float key counts as 0", [](SavedState& s) { s.SetFloat("key", 2.5f); }, {3}, 3},
    {"crossing the top stops there", [](SavedState& s) { s.SetInt("key", INT32_MAX - 3); }, {5}, INT32_MAX},
    {"at the top stays there", [](SavedState& s) { s.SetInt("key", INT32_MAX); }, {1, 1}, INT32_MAX},
    {"crossing the bottom stops there", [](SavedState& s) { s.SetInt("key", INT32_MIN + 1); }, {-10}, INT32_MIN},
    {"each step stops at the top on its own", [](SavedState& s) { s.SetInt("key", INT32_MAX - 500); }, {1000, -1000}, INT32_MAX - 1000},
    {"each step stops at the bottom on its own", [](SavedState& s) { s.SetInt("key", INT32_MIN + 5); }, {-10, 20, -3}, INT32_MIN + 17},
    {"amounts beyond the range", [](SavedState&) {}, {INT64_MAX, INT64_MIN, INT64_MAX}, INT32_MAX},
    {"adding nothing", [](SavedState& s) { s.SetInt("key", 7); }, {0}, 7},
};

// The result is checked before the commit, after it and after a reopen, because the value shown
// live and the one reached in the file must stop at the same limits.
TEST(SavedStateAdditions, AnAdditionStopsAtTheEndsOfTheRangeLiveAndInTheFile) {
  for (const AdditionCase& c : kAdditionCases) {
    SCOPED_TRACE(c.name);
    SavedStateTempFolder folder;
    {
      std::unique_ptr<SavedState> store = OpenOrFail(folder.path());
      ASSERT_NE(store, nullptr);
      c.before(*store);
      // Commits the starting value first, so the additions work on a value already in the file and
      // not on a pending SetInt.
      ASSERT_TRUE(store->Commit());
      for (const int64_t amount : c.amounts) store->AddInt("key", amount);
      EXPECT_EQ(store->GetInt("key"), c.expected) << "live";
      ASSERT_TRUE(store->Commit());
      EXPECT_EQ(store->GetInt("key"), c.expected) << "read back from the file";
    }
    const std::unique_ptr<SavedState> reopened = OpenOrFail(folder.path());
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->GetInt("key"), c.expected) << "after reopen";
  }
}

// Two stores share one file. A commit must apply the added amount to what the file holds now: 100
// + 50 = 150. Writing the second store's own total of 50 would lose the first store's coins.
TEST(SavedStateAdditions, AnAdditionKeepsWhatAnotherWriterAddedMeanwhile) {
  SavedStateTempFolder folder;
  std::unique_ptr<SavedState> first = OpenOrFail(folder.path());
  std::unique_ptr<SavedState> second = OpenOrFail(folder.path());
  ASSERT_TRUE(first && second);
  first->AddInt("Coins", 100);
  ASSERT_TRUE(first->Commit());
  second->AddInt("Coins", 50);  // this store still reads 0 from before the first commit
  EXPECT_EQ(second->GetInt("Coins"), 50);
  ASSERT_TRUE(second->Commit());
  EXPECT_EQ(second->GetInt("Coins"), 150) << "the commit reads back what the file now holds";
  // A value set outright after an addition in the same frame is written as it stands.
  second->AddInt("Coins", 5);
  second->SetInt("Coins", 9);
  // The pending 5 is discarded by setting 9, and this later addition builds on that value: 9 + 1 =
  // 10, which is what the reopened file must show.
  second->AddInt("Coins", 1);
  ASSERT_TRUE(second->Commit());
  first.reset();
  second.reset();
  EXPECT_EQ(OpenOrFail(folder.path())->GetInt("Coins"), 10);
}

}  // namespace
