// Every way a start can go wrong, as a user meets it: one line saying why and an exit code a
// script can act on (2 for a command line that cannot mean anything, 1 for a run that cannot go
// on), never a run that ends as if it had worked.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/SaveFolderLock.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a folder named after the process and the test, so that tests running side by
// side never share a store. The tests start the real program several times over; what one start
// leaves for the next passes through the save folder, and edited data reaches it through the
// environment.
class Failures : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("scopeline-failures-" + std::to_string(::getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process number may have left. Only the folder
    // itself is made again; the save folder inside it is left for the program to create.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The variable lives in the test process and is inherited by the programs it starts, so a
    // later test would otherwise read this one's edited data.
    unsetenv("SCOPELINE_ASSETS");
    // Comes before the removal, which needs write access to the folder.
    fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir);
  }
  // The space at each end lets the option stand before or after the other arguments; the tests do
  // both.
  std::string Save() const { return " --save-dir " + (dir / "save").string() + " "; }
  // Counts newlines, so a last line without one is not counted. The result is text, which is why
  // it is compared with "1".
  static std::string Lines(const std::string& out) { return std::to_string(std::count(out.begin(), out.end(), '\n')); }

  // A copy of the game's data in which `edit` has changed one file, used through SCOPELINE_ASSETS.
  void UseEditedData(const std::string& file, const std::function<void(nlohmann::json&)>& edit) {
    // The whole data folder is copied because one file is checked against another, so the rest
    // must be there too. The copy fails if its files already exist: a test that edits more than
    // once removes the folder first.
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(SCOPELINE_BINARY).parent_path() / "assets", assets, fs::copy_options::recursive);
    std::ifstream in(assets / "data" / file);
    // Reads the file to its end before the same path is opened for writing below, which empties
    // it.
    nlohmann::json data = nlohmann::json::parse(in);
    edit(data);
    // The unnamed stream closes at the end of this statement, so the data is on disk before any
    // program starts.
    std::ofstream(assets / "data" / file) << data.dump(1);
    setenv("SCOPELINE_ASSETS", assets.c_str(), 1);
  }

  fs::path dir;
};

struct FailureCase {
  const char* args;     // after the binary, before --save-dir
  int exitCode;
  const char* says;     // part of the one line it prints
};

TEST_F(Failures, CommandLinesThatCannotMeanAnythingAreOneLineAndExitTwo) {
  // The arguments go through a shell, which strips the quotes and runs the printf calls. That is
  // how a raw byte such as octal 377, which UTF-8 never uses, reaches the program.
  const FailureCase cases[] = {
      {"--scene Range --level desert-1 --headless --frames 1", 2, "--scene and --level"},
      {"--scene Atlantis --headless --autoplay", 2, "no scene named \"Atlantis\""},
      {"--screenshot /nonexistent/dir/x.png --frames 1", 2, "the folder \"/nonexistent/dir\" does not exist"},
      {"--screenshot shot.jpg --frames 1", 2, "ending in .png"},
      {"--headless --screenshot shot.png --frames 1", 2, "nothing is drawn in a headless run"},
      {"--screenshot shot.png --frames 0", 2, "--frames N (1 or more)"},
      {"--screenshot shot.png", 2, "--frames N (1 or more)"},
      {"--size 16384x16384", 2, "to 7680x4320"},
      {"--size 7681x720", 2, "to 7680x4320"},
      {"prefs set 'a\tb\nc' 5", 2, "\"a\\tb\\nc\" holds control characters"},
      {"wallet add-demo -5 5", 2, "from 0 to 2147483647"},
      {"wallet add-demo 5 2147483648", 2, "from 0 to 2147483647"},
      {"--max-game-seconds 0", 2, "above 0"},
      // The autoplay plays a level, or the road from the splash; in any other scene it has nothing to play.
      {"--headless --autoplay --scene Empty", 2, "nothing to play"},
      {"--headless --autoplay --scene Multiplayer", 2, "nothing to play"},
      {"--headless --autoplay --scene Campaign", 2, "nothing to play"},
      // Numbers are read strictly: no infinity (which would switch the limit off), no hex, no
      // spaces around them.
      {"--max-game-seconds inf", 2, "above 0"},
      {"--max-game-seconds 0x10", 2, "above 0"},
      {"--max-game-seconds ' 5'", 2, "above 0"},
      {"--max-game-seconds 1e999", 2, "above 0"},
      {"--ad-fill nan", 2, "from 0 to 1"},
      {"--ad-latency infinity", 2, "0 or more"},
      {"--frames ' 3'", 2, "whole number"},
      {"prefs set \"$(printf 'a\\302\\233')\" 5", 2, "holds control characters or is not valid UTF-8"},
      {"prefs set \"$(printf 'a\\377')\" 5", 2, "holds control characters or is not valid UTF-8"},
      {"prefs set \"$(printf 'a\\300\\257')\" 5", 2, "holds control characters or is not valid UTF-8"},
      {"prefs set Coins inf --float", 2, "not a finite 32-bit float"},
  };
  for (const FailureCase& c : cases) {
    const ProgramRun r = RunScopeline(c.args + Save());
    EXPECT_EQ(r.exitCode, c.exitCode) << c.args << "\n" << r.out;
    // One line also proves the escaping: the key with a real newline in it would make two lines if
    // it were printed as it is.
    EXPECT_EQ(Lines(r.out), "1") << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
}

// One save folder, one running game: a second copy would play from balances the first is about
// to change and overwrite them, so it stops at once with one line.
TEST_F(Failures, ASecondCopyOnTheSameSaveFolderStopsAtOnce) {
  std::string error;
  // The test itself plays the running copy by holding the lock, so the message must name this
  // process's number.
  std::unique_ptr<SaveFolderLock> running = SaveFolderLock::Take((dir / "save").string(), &error);
  ASSERT_NE(running, nullptr) << error;
  for (const char* args : {"--headless --scene Empty --frames 1", "--headless --autoplay --level desert-1"}) {
    const ProgramRun r = RunScopeline(args + Save());
    EXPECT_EQ(r.exitCode, 1) << args << "\n" << r.out;
    EXPECT_EQ(Lines(r.out), "1") << args << "\n" << r.out;
    EXPECT_NE(r.out.find("is in use by another copy of the game (process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << args << "\n" << r.out;
  }
  // Has to be checked here, since the wallet command below creates the store.
  EXPECT_FALSE(fs::exists(dir / "save" / "saved-state.db")) << "the second copy never opened the store";
  // The support commands are short writes of their own and may run beside the game.
  EXPECT_EQ(RunScopeline("wallet add-demo 5 5" + Save()).exitCode, 0);
  // Gives the lock up, and the next start must succeed: a folder that was once in use does not
  // stay blocked.
  running.reset();
  EXPECT_EQ(RunScopeline("--headless --scene Empty --frames 1" + Save()).exitCode, 0);
}

TEST_F(Failures, BadDataNamesFileRecordFieldAndRange) {
  const struct {
    const char* file;
    const char* list;
    const char* field;
    double value;
    const char* says;
  } cases[] = {
      {"weapons.json", "weapons", "damage", -35, "field \"damage\": -35 is out of range: 1 to 1000000"},
      {"weapons.json", "weapons", "bulletsPerClip", 0, "field \"bulletsPerClip\": 0 is out of range: 1 to 1000000"},
      {"weapons.json", "weapons", "fireRate", 0, "field \"fireRate\": 0 is out of range: 0.001 to 60"},
      {"levels.json", "levels", "cameraFar", -1, "record \"desert-1\": field \"cameraFar\": -1 is out of range: above 0"},
      {"levels.json", "levels", "cameraFar", 0, "field \"cameraFar\": 0 is out of range: above 0"},
  };
  // Each case changes one field of the first record in the list, which for the levels is desert-1.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.field);
    // Removes the previous case's copy, both because copying onto existing files fails and so that
    // only one field is wrong at a time.
    fs::remove_all(dir / "assets");
    UseEditedData(c.file, [&c](nlohmann::json& data) {
      nlohmann::json& record = data[c.list][0];
      // Keeps the kind of number the file had. A double of -35 would be written as -35.0, and the
      // program would then meet a fraction where it expects a whole number, a different case from
      // a value out of range.
      if (record[c.field].is_number_integer()) record[c.field] = static_cast<int>(c.value);
      else record[c.field] = c.value;
    });
    const ProgramRun r = RunScopeline("levels" + Save());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(Lines(r.out), "1") << r.out;
    // The file and the record are checked here, the field and its range in the next check, so each
    // message must carry all four.
    EXPECT_NE(r.out.find(std::string(c.file) + ": record \""), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

// Data that used to pass the check and then broke play: each is refused at load, naming the
// file, the record, the field and what is allowed.
TEST_F(Failures, DataThatWouldBreakPlayIsRefusedAtLoad) {
  using Edit = std::function<void(nlohmann::json&)>;
  // Builds an edit that sets one field of a list's first record. It captures by copy because it
  // runs long after this call has returned; list and field point to string literals, which live as
  // long as the program.
  const auto set = [](const char* list, const char* field, nlohmann::json value) -> Edit {
    return [=](nlohmann::json& data) { data[list][0][field] = value; };
  };
  // Not every rule is a plain range. A maxdamage of 1 is refused for being below the weapon's
  // damage, and renaming the first arena to Snow is reported against levels.json, because it is
  // the level there that asks for City and no longer finds it.
  const struct {
    const char* file;
    Edit edit;
    const char* says;
  } cases[] = {
      {"levels.json", set("levels", "levelEndReward", -500), "\"desert-1\": field \"levelEndReward\": -500 is out of range: 0 to 1000000"},
      {"levels.json", set("levels", "levelEndReward", 2147483647), "field \"levelEndReward\": 2147483647 is out of range"},
      {"levels.json", set("levels", "id", "desert\u001b[2J"), "field \"id\": holds control characters"},
      {"weapons.json", set("weapons", "FOV", 0), "field \"FOV\": 0 is out of range: 1 to 120"},
      {"weapons.json", set("weapons", "FOV", -10), "field \"FOV\": -10 is out of range: 1 to 120"},
      {"weapons.json", set("weapons", "maxFOV", 180), "field \"maxFOV\": 180 is out of range: 1 to 120"},
      {"weapons.json", set("weapons", "stability", -1), "field \"stability\": -1 is out of range: 0 to 10"},
      {"weapons.json", set("weapons", "ammo", -1), "field \"ammo\": -1 is out of range"},
      {"weapons.json", set("weapons", "maxdamage", 1), "field \"maxdamage\": 1 is below damage"},
      {"weapons.json", set("weapons", "updatedDamageCoins", -150), "field \"updatedDamageCoins\": -150 is out of range"},
      {"weapons.json", set("weapons", "updatedAmmoAmount", -7), "field \"updatedAmmoAmount\": -7 is out of range"},
      {"shop.json", set("itemPacks", "purchasedMedics", 2147483647), "field \"purchasedMedics\": 2147483647 is out of range"},
      {"teammatch.json", [](nlohmann::json& d) { d["arenas"][0]["player"]["spawns"][0] = {1e30, 0}; },
       "field \"player.spawns[0]\": is out of range"},
      {"teammatch.json", [](nlohmann::json& d) { d["arenas"].push_back(d["arenas"][0]); }, "field \"id\": a second arena with this id"},
      // A team-match level whose place has no arena would start a match that never ends.
      {"teammatch.json", [](nlohmann::json& d) { d["arenas"][0]["id"] = "Snow"; },
       "levels.json: record \"teammatch\": field \"environment\": no team-match arena for \"City\""},
      {"teammatch.json", [](nlohmann::json& d) { d["arenas"][0]["layout"] = "atlantis"; }, "field \"layout\": no layout \"atlantis\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    // Starts every case from the unedited data; otherwise the first case's fault would be the one
    // reported each time.
    fs::remove_all(dir / "assets");
    UseEditedData(c.file, c.edit);
    // The team match's data is read when the scenes are made, which a run does before its first frame.
    const ProgramRun r = RunScopeline("--headless --scene Empty --frames 1" + Save());
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_EQ(Lines(r.out), "1") << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST_F(Failures, ABinaryDataFileIsQuotedEscaped) {
  // The edit changes nothing: the call is made for the copy of the data and the variable that
  // points to it. The next line then replaces the file with bytes that no JSON value could
  // produce.
  UseEditedData("levels.json", [](nlohmann::json&) {});
  std::ofstream(dir / "assets" / "data" / "levels.json", std::ios::binary) << std::string("{\"levels\": \x01\x02\xff\xfe\x1b[2J", 14);
  const ProgramRun r = RunScopeline("levels" + Save());
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_EQ(Lines(r.out), "1") << r.out;
  EXPECT_NE(r.out.find("levels.json: not valid JSON"), std::string::npos) << r.out;
  // Counts control characters other than the newline, the delete character and every byte with its
  // top bit set. Where char is signed those last bytes are negative and already fall under the
  // first test; where it is unsigned the final test finds them.
  EXPECT_EQ(std::count_if(r.out.begin(), r.out.end(), [](char ch) { return (ch < 0x20 && ch != '\n') || ch == 0x7f || (ch & 0x80); }), 0)
      << r.out;
}

TEST_F(Failures, AStoreWrittenByANewerVersionIsLeftAsItIs) {
  // Creates the store and leaves a balance whose survival is checked at the end.
  ASSERT_EQ(RunScopeline("prefs set Coins 900" + Save()).exitCode, 0);
  sqlite3* db = nullptr;
  const std::string file = (dir / "save" / "saved-state.db").string();
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Changes only the version mark, so the rest of the store is still perfectly readable and the
  // refusal can come from nothing else.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE meta SET value = '3' WHERE name = 'version'", nullptr, nullptr, nullptr), SQLITE_OK);
  // Closed before the program starts, so that this connection cannot get in its way.
  sqlite3_close(db);
  // A command that reads, one that writes and a start of the game: all three must stop at the
  // version.
  for (const char* args : {"prefs list", "wallet reset", "--headless --scene Empty --frames 1"}) {
    const ProgramRun r = RunScopeline(args + Save());
    EXPECT_EQ(r.exitCode, 1) << args << "\n" << r.out;
    EXPECT_EQ(Lines(r.out), "1") << args << "\n" << r.out;
    EXPECT_NE(r.out.find("written by a newer version"), std::string::npos) << args << "\n" << r.out;
  }
  // A newer store is not a damaged one, so no file with that word in its name may have appeared
  // beside it.
  for (const auto& entry : fs::directory_iterator(dir / "save"))
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  // Back to a version the program accepts, to look inside: the 900 shows that not even the wallet
  // reset touched the balance.
  ASSERT_EQ(sqlite3_exec(db, "UPDATE meta SET value = '1' WHERE name = 'version'", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(RunScopeline(Save() + "prefs get Coins").out, "900\n");
}

TEST_F(Failures, AStoreThatCannotBeWrittenSaysWrite) {
  // Permission bits do not hold root back, so the write would succeed and the test would prove
  // nothing.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes everywhere";
  ASSERT_EQ(RunScopeline("prefs set Coins 900" + Save()).exitCode, 0);
  // Takes the right to write from the folder and not from the store file. SQLite needs to create
  // its journal beside the database, so the change fails while the stored data can still be read.
  fs::permissions(dir / "save", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
  const ProgramRun r = RunScopeline("prefs set Coins 5" + Save());
  // Given back before the checks, because TearDown restores only the outer folder and could not
  // empty this one.
  fs::permissions(dir / "save", fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("cannot write"), std::string::npos) << r.out;
  // Reading still works here, so a message that blamed it would send the user looking in the wrong
  // place.
  EXPECT_EQ(r.out.find("cannot read"), std::string::npos) << r.out;
}

// Another program holding the store's write lock makes the wallet's write fail: the command says
// so and prints no balances it did not keep.
TEST_F(Failures, AWalletChangeThatCannotBeWrittenPrintsNoBalances) {
  ASSERT_EQ(RunScopeline("wallet add-demo 100 100" + Save()).exitCode, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "save" / "saved-state.db").c_str(), &db), SQLITE_OK);
  // Takes SQLite's write lock at once without changing anything. Others can still read, so the
  // commands get as far as their own write before they fail.
  ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (const char* args : {"wallet add-demo 5 5", "wallet reset"}) {
    const ProgramRun r = RunScopeline(args + Save());
    EXPECT_EQ(r.exitCode, 1) << args << "\n" << r.out;
    EXPECT_NE(r.out.find("could not be written"), std::string::npos) << args << "\n" << r.out;
    // The heading of the balances table; its absence shows that the table was not printed.
    EXPECT_EQ(r.out.find("Coins\tDiamonds"), std::string::npos) << args << "\n" << r.out;
  }
  // Releases the lock. Nothing was written inside the transaction, so the balance read below is
  // the one from the first command.
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  // 105 would mean that the addition got through, and a missing or zero balance that the reset
  // did.
  EXPECT_EQ(RunScopeline(Save() + "prefs get Coins").out, "100\n");
}

TEST_F(Failures, PrefsListShowsEveryStoredKeyOnOneRow) {
  ASSERT_EQ(RunScopeline("prefs set Coins 5" + Save()).exitCode, 0);
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir / "save" / "saved-state.db").c_str(), &db), SQLITE_OK);
  // Inserted directly because prefs set refuses such a key. It holds a real tab, a real newline
  // and one backslash.
  ASSERT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES ('a\tb\nc\\d', 0, 5)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // The tab and the newline come out as two characters each, and the backslash is doubled so that
  // a key containing a backslash and a t cannot be mistaken for one containing a tab. The row
  // keeps its three columns.
  EXPECT_EQ(RunScopeline("prefs list" + Save()).out, "Coins\tint\t5\na\\tb\\nc\\\\d\tint\t5\n");
}

TEST_F(Failures, WalletBalancesStopAtTheLargestValue) {
  // Both balances start at the largest 32-bit value. Adding 5 with wraparound would give
  // -2147483644, so the check for a minus sign below catches an overflow in either column.
  ASSERT_EQ(RunScopeline("wallet add-demo 2147483647 2147483647" + Save()).exitCode, 0);
  const ProgramRun r = RunScopeline("wallet add-demo 5 5" + Save());
  EXPECT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(r.out.find('-'), std::string::npos) << r.out;
  // The stored value stays at the limit too, so the cap is not merely a matter of what is printed.
  EXPECT_EQ(RunScopeline(Save() + "prefs get Coins").out, "2147483647\n");
}

TEST_F(Failures, TheTimeLimitIsQuotedAsGiven) {
  // The limit is far too short for a mission, so the run must end by it, with an exit code of its
  // own.
  const ProgramRun r = RunScopeline("--headless --autoplay --level desert-1 --seed 1 --quiet --max-game-seconds 0.001" + Save());
  EXPECT_EQ(r.exitCode, 3) << r.out;
  // The number has to read as it was typed: fixed six-digit printing would give 0.001000, and
  // rounding to two places 0.00.
  EXPECT_NE(r.out.find("within 0.001 game seconds"), std::string::npos) << r.out;
}

}  // namespace
