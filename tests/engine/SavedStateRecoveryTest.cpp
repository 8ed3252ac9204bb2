// What the store does with a file it cannot use (kept aside, said so, what could be read
// carried over) and with a process killed in the middle of its writes (every committed frame
// kept, nothing half-written).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/SavedState.h"
#include "tests/engine/SavedStateTempFolder.h"

namespace {

// Fills a string from a 32-bit generator that wraps on overflow, so a given count and seed produce
// the same bytes on every run and a failing case can be repeated. With seed 7 the first state is 7
// * 1664525 + 1013904223 = 1025555898, whose top byte is 61.
std::string PseudoRandomBytes(size_t count, uint32_t seed) {
  std::string bytes(count, '\0');
  for (char& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    // The top byte is taken because the low bits of such a generator repeat quickly; the lowest
    // one merely alternates.
    byte = static_cast<char>(seed >> 24);
  }
  return bytes;
}

// Edits a database through a connection of its own, past the store's code. The statement is
// checked with EXPECT so that the message is still freed and the connection closed when it fails.
// Closing matters to callers that read the file's bytes next: the last connection to close folds a
// WAL into the main file.
void RunSql(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << message;
  sqlite3_free(message);
  sqlite3_close(db);
}

// Makes a valid store and closes it on return, when the local pointer is destroyed, so that
// callers can edit or cut the file afterwards. A failed ASSERT leaves just this helper; the
// calling test runs on.
void WriteOurStore(const std::string& folder, const std::map<std::string, int32_t>& values) {
  std::unique_ptr<SavedState> store = SavedState::Open(folder);
  ASSERT_NE(store, nullptr);
  for (const auto& [key, value] : values) store->SetInt(key, value);
  ASSERT_TRUE(store->Commit());
}

// The files in `folder` whose names start with the moved-aside name.
std::vector<std::string> FilesAside(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // A match searched for at position 0 alone makes this a starts-with test, so the live
    // saved-state.db and its side files are not listed.
    if (name.rfind("saved-state.db.damaged-", 0) == 0) names.push_back(entry.path().string());
  }
  // Directory order is unspecified. Sorting puts a moved database before its own -shm and -wal,
  // since a name sorts ahead of longer names that begin with it; the tests rely on this when they
  // take element 0 as the database.
  std::sort(names.begin(), names.end());
  return names;
}

// One way to spoil the file and what must survive it. The test compares the whole map, so an empty
// kept means that nothing may be carried over, not that the result is unchecked.
struct UnusableFileCase {
  const char* name;
  std::function<void(const SavedStateTempFolder&)> make;  // leaves a bad saved-state.db
  std::map<std::string, int32_t> kept;                     // readable entries carried over
};

// The rows go from files that are no database, through databases of other programs, to stores of
// ours that were altered afterwards. In the last group WriteOurStore has to run before RunSql,
// because the SQL changes tables that the store creates.
const UnusableFileCase kUnusableFiles[] = {
    {"garbage bytes",
     [](const SavedStateTempFolder& f) {
       SavedStateTempFolder::WriteBytes(f.file(), PseudoRandomBytes(8192, 7));
     },
     {}},
    {"a line of text", [](const SavedStateTempFolder& f) {
       SavedStateTempFolder::WriteBytes(f.file(), "Coins=1000000\n");
     },
     {}},
    {"another program's database",
     [](const SavedStateTempFolder& f) {
       RunSql(f.file(), "CREATE TABLE highscores (name TEXT, score INTEGER);"
                        "INSERT INTO highscores VALUES ('ace', 99);");
     },
     {}},
    {"another program's meta table",
     [](const SavedStateTempFolder& f) {
       // This table has the name and columns of our own meta table, so finding it is not enough to
       // accept the file; its format value names another program.
       RunSql(f.file(), "CREATE TABLE meta (name TEXT PRIMARY KEY, value TEXT NOT NULL);"
                        "INSERT INTO meta VALUES ('format', 'other-game');");
     },
     {}},
    {"a format version no build ever wrote",
     [](const SavedStateTempFolder& f) {
       WriteOurStore(f.path(), {{"Coins", 7}, {"Diamonds", 500}});
       RunSql(f.file(), "UPDATE meta SET value = '0' WHERE name = 'version';");
     },
     {{"Coins", 7}, {"Diamonds", 500}}},
    // Tampered files: ours in name, with something of their own that would act on our writes.
    {"a trigger that empties the store on the next write",
     [](const SavedStateTempFolder& f) {
       WriteOurStore(f.path(), {{"Coins", 7}});
       RunSql(f.file(), "CREATE TRIGGER wipe AFTER UPDATE ON entries BEGIN DELETE FROM entries; END;");
     },
     {{"Coins", 7}}},
    {"a view of its own",
     [](const SavedStateTempFolder& f) {
       WriteOurStore(f.path(), {{"Coins", 7}});
       RunSql(f.file(), "CREATE VIEW rich AS SELECT * FROM entries WHERE value > 100;");
     },
     {{"Coins", 7}}},
    {"a table of its own beside ours",
     [](const SavedStateTempFolder& f) {
       WriteOurStore(f.path(), {{"Coins", 7}});
       RunSql(f.file(), "CREATE TABLE extra (x);");
     },
     {{"Coins", 7}}},
    {"a column of its own",
     [](const SavedStateTempFolder& f) {
       WriteOurStore(f.path(), {{"Coins", 7}});
       // Rows already present get NULL in the new column while their keys and values stay
       // readable, so Coins is still expected.
       RunSql(f.file(), "ALTER TABLE entries ADD COLUMN note TEXT;");
     },
     {{"Coins", 7}}},
    {"an entry of an unknown type",
     [](const SavedStateTempFolder& f) {
       WriteOurStore(f.path(), {{"Coins", 7}, {"Diamonds", 500}});
       // One bad row must not cost the others: Diamonds is dropped and Coins, from the same table,
       // is carried over.
       RunSql(f.file(), "UPDATE entries SET type = 9 WHERE key = 'Diamonds';");
     },
     {{"Coins", 7}}},
};

// Each row gets a fresh folder, a spoiled file and a made-up WAL. Opening must still succeed, with
// the old bytes under a new name, one error line, and a fresh store holding exactly the kept
// entries. A second open then shows that the replacement is accepted as a normal store.
TEST(SavedStateRecovery, UnusableFileIsKeptAsideSaidSoAndWhatIsReadableCarriesOver) {
  for (const UnusableFileCase& c : kUnusableFiles) {
    SCOPED_TRACE(c.name);
    SavedStateTempFolder folder;
    c.make(folder);
    const std::string original = SavedStateTempFolder::ReadBytes(folder.file());
    // Another seed than the garbage row's keeps the WAL's bytes distinct from the database's, so a
    // mix-up of the two moved files would show.
    const std::string leftoverWal = PseudoRandomBytes(300, 11);
    SavedStateTempFolder::WriteBytes(folder.file() + "-wal", leftoverWal);

    LogCapture log;
    std::string error;
    std::unique_ptr<SavedState> store = SavedState::Open(folder.path(), &error);
    ASSERT_NE(store, nullptr) << error;

    const std::vector<std::string> aside = FilesAside(folder.path());
    ASSERT_FALSE(aside.empty());
    EXPECT_EQ(SavedStateTempFolder::ReadBytes(aside[0]), original);
    // Its WAL goes with it: left behind, it would be replayed into the fresh file.
    EXPECT_EQ(SavedStateTempFolder::ReadBytes(aside[0] + "-wal"), leftoverWal);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    // The space after the path matters. The moved file's name begins with the same path followed
    // by a dot, so without the space the new name alone would satisfy this search.
    EXPECT_NE(log.lines()[0].text.find(folder.file() + " "), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find(aside[0]), std::string::npos);

    // Comparing complete maps catches an entry too many as well as one lost or changed.
    std::map<std::string, int32_t> carried;
    for (const SavedState::Entry& e : store->Entries()) carried[e.key] = e.intValue;
    EXPECT_EQ(carried, c.kept);

    store->SetInt("AlreadyRated", 1);
    // No Commit is called here; closing the store has to write the new entry.
    store.reset();
    // The first open logged its error on purpose, so it is cleared before the second open is
    // checked for errors.
    log.Clear();
    store = SavedState::Open(folder.path(), &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(log.HasErrors()) << "the fresh store is ours";
    EXPECT_EQ(store->GetInt("AlreadyRated"), 1);
    // The carried entries plus AlreadyRated: for the version 0 row that is 2 + 1 = 3.
    EXPECT_EQ(store->Entries().size(), c.kept.size() + 1);
  }
}

// Running an older build over a newer save must not lose it: the file stays exactly as it was,
// nothing is moved aside, and opening fails with a line that says why.
TEST(SavedStateRecovery, NewerFormatIsLeftUntouchedAndRefused) {
  // The next version up, then one more than a signed 32-bit integer holds, then the largest signed
  // 64-bit integer. A version squeezed into 32 bits would wrap and could pass for an old one.
  for (const std::string version : {"2", "2147483648", "9223372036854775807"}) {
    SCOPED_TRACE(version);
    SavedStateTempFolder folder;
    WriteOurStore(folder.path(), {{"Coins", 7}});
    RunSql(folder.file(), ("UPDATE meta SET value = '" + version + "' WHERE name = 'version';").c_str());
    const std::string original = SavedStateTempFolder::ReadBytes(folder.file());

    LogCapture log;
    std::string error;
    EXPECT_EQ(SavedState::Open(folder.path(), &error), nullptr);
    EXPECT_NE(error.find("written by a newer version of the game (format version " + version + ", this build reads 1)"),
              std::string::npos)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    EXPECT_TRUE(FilesAside(folder.path()).empty());
    EXPECT_EQ(SavedStateTempFolder::ReadBytes(folder.file()), original);
  }
}

// Cuts the tail off a large store and checks the salvage against what was written. Values are i *
// 7, so a row paired with the wrong key would be noticed.
TEST(SavedStateRecovery, TruncatedStoreKeepsTheRowsStillOnDisk) {
  SavedStateTempFolder folder;
  std::map<std::string, int32_t> written;
  for (int i = 0; i < 3000; ++i) written["key" + std::to_string(10000 + i)] = i * 7;
  WriteOurStore(folder.path(), written);
  const std::string whole = SavedStateTempFolder::ReadBytes(folder.file());
  // If a WAL remained, rows could be in it instead of the main file, and the cut below would not
  // remove a known share of the data.
  ASSERT_FALSE(std::filesystem::exists(folder.file() + "-wal")) << "closing folds the WAL in";
  // Multiplying before dividing keeps the integer arithmetic from giving 0. The first 60 percent
  // stays, including the header at the start of the file, so SQLite still sees a database with
  // pages missing.
  const std::string cut = whole.substr(0, whole.size() * 6 / 10);
  SavedStateTempFolder::WriteBytes(folder.file(), cut);

  LogCapture log;
  std::string error;
  const std::unique_ptr<SavedState> store = SavedState::Open(folder.path(), &error);
  ASSERT_NE(store, nullptr) << error;
  const std::vector<std::string> aside = FilesAside(folder.path());  // with its -shm, -wal
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(SavedStateTempFolder::ReadBytes(aside[0]), cut);
  EXPECT_EQ(log.Count(aside[0]), 1);

  const std::vector<SavedState::Entry> kept = store->Entries();
  // More than 1000 of the 3000 rows must come back, yet fewer than all, which proves that the cut
  // did reach some rows.
  EXPECT_GT(kept.size(), written.size() / 3);
  EXPECT_LT(kept.size(), written.size());
  EXPECT_TRUE(log.Contains("kept the " + std::to_string(kept.size()) + " entries"));
  for (const SavedState::Entry& entry : kept) {
    // The key is checked before the lookup because operator[] would insert an unknown key with
    // value 0.
    ASSERT_EQ(written.count(entry.key), 1u) << entry.key;
    EXPECT_EQ(entry.intValue, written[entry.key]) << entry.key;
  }
}

// The second move must not replace the file set aside by the first, even if both fall within the
// same second. Each returned store closes within its assertion, so the next round overwrites a
// file that no store holds open.
TEST(SavedStateRecovery, TwoDamagedFilesInOneSecondGetTheirOwnNames) {
  SavedStateTempFolder folder;
  for (int round = 0; round < 2; ++round) {
    SavedStateTempFolder::WriteBytes(folder.file(), PseudoRandomBytes(1000, round));
    LogCapture log;
    ASSERT_NE(SavedState::Open(folder.path()), nullptr);
  }
  EXPECT_GE(FilesAside(folder.path()).size(), 2u);
}

// The child stores every storm key as the frame number, commits once per frame and then
// reports the frame; it never returns into the test program.
[[noreturn]] void StormUntilKilled(const std::string& folder, int reportFd) {
  std::unique_ptr<SavedState> store = SavedState::Open(folder);
  // _exit skips the exit handlers and buffered output that the child copied from the test program
  // at the fork. The codes 3, 4 and 5 tell a failed open, commit or report apart in the parent's
  // message.
  if (!store) _exit(3);
  std::vector<std::string> keys;
  for (int i = 0; i < 200; ++i) keys.push_back("storm" + std::to_string(i));
  for (int32_t frame = 1;; ++frame) {
    for (const std::string& key : keys) store->SetInt(key, frame);
    store->SetFloat("stormHalf", static_cast<float>(frame) * 0.5f);
    // Committing before reporting is what lets the parent treat every frame number it reads as
    // saved.
    if (!store->Commit()) _exit(4);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(5);
  }
}

// Reads reported frames until `stopAt` is seen (or the child stops); false on a stall.
bool ReadFrames(int fd, int32_t stopAt, int32_t* last) {
  while (*last < stopAt) {
    pollfd ready{fd, POLLIN, 0};
    // Waits up to 10 seconds for each report, so a hung child fails the test instead of blocking
    // it.
    if (poll(&ready, 1, 10000) <= 0) return false;
    int32_t frame = 0;
    const ssize_t got = read(fd, &frame, sizeof frame);
    // End of file means the child's end of the pipe is closed. That counts as success here, so
    // callers must compare last with the frame they wanted.
    if (got == 0) return true;
    if (got != sizeof frame) return false;
    *last = std::max(*last, frame);
  }
  return true;
}

TEST(SavedStateRecovery, KilledMidStormKeepsEveryCommittedFrameWhole) {
  for (const int32_t killAfter : {3, 40, 120}) {
    SCOPED_TRACE("killed after frame " + std::to_string(killAfter));
    SavedStateTempFolder folder;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // If the child kept its own read end, its writes could fill the pipe and block for good once
      // the parent was gone.
      close(fds[0]);
      StormUntilKilled(folder.path(), fds[1]);
    }
    // The parent's copy of the write end has to go, or the reads would not reach end of file after
    // the child dies.
    close(fds[1]);
    int32_t last = 0;
    const bool read = ReadFrames(fds[0], killAfter, &last);
    // The waits come to 111, 480 and 440 microseconds for frames 3, 40 and 120, which varies the
    // point where the kill lands.
    usleep(static_cast<useconds_t>(killAfter * 37 % 500));  // land somewhere inside a commit
    kill(child, SIGKILL);
    int status = 0;
    // Waiting also ensures the child is gone, with its file locks released, before the parent
    // opens the store.
    waitpid(child, &status, 0);
    // Reports already in the pipe outlive the child. The limit is out of reach, so this reads to
    // end of file and raises last to the final report.
    ReadFrames(fds[0], INT32_MAX, &last);  // frames reported before the kill landed
    close(fds[0]);
    // These checks come after the kill and the close, so a failure leaves no child running and no
    // descriptor open.
    ASSERT_TRUE(read) << "the child stalled";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;
    ASSERT_GE(last, killAfter);

    LogCapture log;
    std::string error;
    const std::unique_ptr<SavedState> store = SavedState::Open(folder.path(), &error);
    ASSERT_NE(store, nullptr) << error;
    EXPECT_FALSE(log.HasErrors());
    EXPECT_TRUE(FilesAside(folder.path()).empty());
    // The last reported frame is committed; the next one may have been committed but not yet
    // reported. Either way every key holds the same frame.
    const int32_t frame = store->GetInt("storm0");
    EXPECT_GE(frame, last);
    // If 42 was the last report, the store may hold 42 or 43, but not 44, because the child
    // reports each frame before it starts the next.
    EXPECT_LE(frame, last + 1);
    for (int i = 0; i < 200; ++i)
      ASSERT_EQ(store->GetInt("storm" + std::to_string(i)), frame) << "storm" << i;
    EXPECT_EQ(store->GetFloat("stormHalf"), static_cast<float>(frame) * 0.5f);
  }
}

}  // namespace
