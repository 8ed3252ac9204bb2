// `scopeline prefs`: what support staff and scripts see and change in the saved-state store.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/PrefsCommand.h"
#include "platform/engine/SavedState.h"
#include "tests/engine/SavedStateTempFolder.h"

namespace {

// Runs the prefs command inside the test process against a throwaway folder and checks its exit
// code, output and error text. Prefs() puts string streams where the terminal would be and gathers
// all three results here. Where the printed text cannot prove enough, or the store has to be
// filled first, a test opens the same folder directly through SavedState. The codes checked are 0
// for success, 2 for bad usage and 1 for a save folder that cannot be used.
struct PrefsRun {
  int code;         // exit code
  std::string out;  // what it printed
  std::string err;  // what it complained about
};

// The words arrive already split, with no shell between, so a test can pass an empty word or leave
// out all of them.
PrefsRun Prefs(const std::string& folder, const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunPrefsCommand(args, folder, out, err);
  return PrefsRun{code, out.str(), err.str()};
}

struct RoundTripCase {
  std::vector<std::string> set;  // the set command's words
  const char* key;
  const char* printed;           // what get prints afterwards
  SavedState::ValueType type;    // what the game then reads
};

// The first two rows take integers down to the lowest 32-bit value. Floats print with seven
// significant digits, so 3.14159265 comes back as 3.141593, and --float is accepted both before
// the key and after the value.
const RoundTripCase kRoundTrips[] = {
    {{"set", "Coins", "250"}, "Coins", "250", SavedState::ValueType::Int},
    {{"set", "Diamonds", "-2147483648"}, "Diamonds", "-2147483648", SavedState::ValueType::Int},
    {{"set", "CarbineUpdatedZoom", "1.25", "--float"}, "CarbineUpdatedZoom", "1.25",
     SavedState::ValueType::Float},
    {{"set", "--float", "ShotGunUpdatedfireRate", "3.14159265"}, "ShotGunUpdatedfireRate",
     "3.141593", SavedState::ValueType::Float},
    {{"set", "FNScarUpdatedstability", "1e-5", "--float"}, "FNScarUpdatedstability", "1e-05",
     SavedState::ValueType::Float},
};

TEST(PrefsCommand, SetThenGetInANewStore) {
  for (const RoundTripCase& c : kRoundTrips) {
    SCOPED_TRACE(c.printed);
    SavedStateTempFolder folder;
    const PrefsRun set = Prefs(folder.path(), c.set);
    ASSERT_EQ(set.code, 0) << set.err;
    EXPECT_EQ(set.err, "");
    const PrefsRun get = Prefs(folder.path(), {"get", c.key});
    EXPECT_EQ(get.code, 0) << get.err;
    EXPECT_EQ(get.out, std::string(c.printed) + "\n");

    // get prints the value without its type, so the type is read from the store itself. Exactly
    // one entry also shows that neither command left a second key behind.
    const std::unique_ptr<SavedState> store = SavedState::Open(folder.path());
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->Entries().size(), 1u);
    EXPECT_EQ(store->Entries()[0].type, c.type);
  }
}

TEST(PrefsCommand, GetOfAnAbsentKeyPrintsZero) {
  SavedStateTempFolder folder;
  // This call keeps the leading "prefs" word that the other tests leave out; both forms must work.
  const PrefsRun get = Prefs(folder.path(), {"prefs", "get", "HasPlayed"});
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "0\n");
}

TEST(PrefsCommand, ListPrintsEveryKeySortedWithTypeAndValue) {
  SavedStateTempFolder folder;
  {
    // The inner block destroys the store before the list command opens the same folder.
    const std::unique_ptr<SavedState> store = SavedState::Open(folder.path());
    ASSERT_NE(store, nullptr);
    store->SetInt("Volume", 1);
    store->SetFloat("KochMS590UpdatedZoom", 0.1f);
    store->SetInt("Coins", -40);
    store->SetFloat("DesertEagleUpdatedfireRate", 123456789.0f);
  }
  const PrefsRun list = Prefs(folder.path(), {"list"});
  EXPECT_EQ(list.code, 0) << list.err;
  // Keys come out in alphabetical order, not in the order they were set above. 123456789 needs
  // more than seven significant digits, so it prints as 1.234568e+08.
  EXPECT_EQ(list.out,
            "Coins\tint\t-40\n"
            "DesertEagleUpdatedfireRate\tfloat\t1.234568e+08\n"
            "KochMS590UpdatedZoom\tfloat\t0.1\n"
            "Volume\tint\t1\n");
  EXPECT_EQ(Prefs(SavedStateTempFolder().path() + "/empty", {"list"}).out, "");
}

TEST(PrefsCommand, BadUsageSaysSoOnOneLineReturnsTwoAndChangesNothing) {
  // 2147483648 is one more than the largest 32-bit int, and 1e99 is far beyond the largest float,
  // about 3.4e38. The rows share one folder, so a write by any of them would show in the final
  // list.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {"frob"},
      {"list", "extra"},
      {"get"},
      {"get", "Coins", "Diamonds"},
      {"set", "Coins"},
      {"set", "Coins", "1", "2"},
      {"set", "", "1"},
      {"set", "Coins", "12abc"},
      {"set", "Coins", ""},
      {"set", "Coins", "1.5"},
      {"set", "Coins", "2147483648"},
      {"set", "Coins", "0x10"},
      {"set", "Zoom", "abc", "--float"},
      {"set", "Zoom", "inf", "--float"},
      {"set", "Zoom", "1e99", "--float"},
  };
  SavedStateTempFolder folder;
  for (const std::vector<std::string>& args : bad) {
    std::string words;
    for (const std::string& a : args) words += "[" + a + "]";
    SCOPED_TRACE(words);
    const PrefsRun run = Prefs(folder.path(), args);
    EXPECT_EQ(run.code, 2);
    EXPECT_EQ(run.out, "");
    ASSERT_FALSE(run.err.empty());
    // The first newline must also be the last character, which means exactly one finished line.
    // The check above stops an empty text first, because size() - 1 would wrap around.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  }
  EXPECT_EQ(Prefs(folder.path(), {"list"}).out, "");
}

TEST(PrefsCommand, AnUnusableSaveFolderIsAnErrorNotAUsageError) {
  SavedStateTempFolder folder;
  // An ordinary file stands where the save folder should be. The words of the command are valid,
  // hence code 1 and not 2.
  const std::string blocker = folder.path() + "/a-file";
  SavedStateTempFolder::WriteBytes(blocker, "x");
  const PrefsRun run = Prefs(blocker, {"get", "Coins"});
  EXPECT_EQ(run.code, 1);
  EXPECT_NE(run.err.find(blocker), std::string::npos) << run.err;
}

}  // namespace
