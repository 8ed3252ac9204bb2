// Runs the real `scopeline` program as a player or a support engineer would, and checks what it
// prints and the exit code it ends with.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

namespace {

struct RunResult {
  int exitCode;
  std::string out;  // standard output and standard error together
};

RunResult Scopeline(const std::string& args) {
  const std::string command = std::string(SCOPELINE_BINARY) + " " + args + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {-1, ""};
  std::string out;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class Program : public testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() / ("scopeline-app-" + std::to_string(::getpid()) + "-" +
                                                    testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::string Save() const { return " --save-dir " + dir.string() + " "; }
  std::filesystem::path dir;
};

TEST_F(Program, BadFlagsAndValuesAreOneLineAndExitTwo) {
  const char* cases[] = {"--bogus", "--frames", "--frames -3", "--frames ten", "--seed x", "--size 12", "--size 0x0",
                         "--memory-mb 0", "--scene Atlantis --headless --frames 1"};
  for (const char* args : cases) {
    const RunResult r = Scopeline(args + Save());
    EXPECT_EQ(r.exitCode, 2) << args << "\n" << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << args << "\n" << r.out;
  }
}

TEST_F(Program, HelpAndVersion) {
  EXPECT_EQ(Scopeline("--help").exitCode, 0);
  EXPECT_NE(Scopeline("--help").out.find("--headless"), std::string::npos);
  EXPECT_EQ(Scopeline("--version").out.rfind("scopeline ", 0), 0u);
}

TEST_F(Program, HeadlessEmptySceneRunsItsFramesAndEnds) {
  const RunResult r = Scopeline("--headless --scene Empty --frames 600" + Save());
  EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST_F(Program, PrefsSetThenGetInANewProcess) {
  ASSERT_EQ(Scopeline("prefs set Coins 5" + Save()).exitCode, 0);
  ASSERT_EQ(Scopeline("prefs set Zoom 1.5 --float" + Save()).exitCode, 0);
  EXPECT_EQ(Scopeline(Save() + "prefs get Coins").out, "5\n");
  EXPECT_EQ(Scopeline(Save() + "prefs get Absent").out, "0\n");
  EXPECT_EQ(Scopeline("prefs list" + Save()).out, "Coins\tint\t5\nZoom\tfloat\t1.5\n");
  EXPECT_EQ(Scopeline("prefs set Coins lots" + Save()).exitCode, 2);
  EXPECT_EQ(Scopeline("prefs frobnicate" + Save()).exitCode, 2);
}

TEST_F(Program, WalletAndProgressTablesSeeTheSameStore) {
  ASSERT_EQ(Scopeline("wallet add-demo 250 40" + Save()).exitCode, 0);
  EXPECT_EQ(Scopeline(Save() + "prefs get Coins").out, "250\n");
  EXPECT_EQ(Scopeline(Save() + "prefs get Diamonds").out, "40\n");
  ASSERT_EQ(Scopeline("wallet reset" + Save()).exitCode, 0);
  EXPECT_EQ(Scopeline("wallet add-demo lots 1" + Save()).exitCode, 2);

  const RunResult levels = Scopeline("levels" + Save());
  EXPECT_EQ(levels.exitCode, 0);
  EXPECT_EQ(levels.out.rfind("id\t", 0), 0u) << levels.out;
  EXPECT_NE(levels.out.find("\ndesert-1\tDesert\tCampaign\t"), std::string::npos) << levels.out;
  const RunResult weapons = Scopeline("weapons" + Save());
  EXPECT_NE(weapons.out.find("\nDesertEagle\t"), std::string::npos) << weapons.out;
}

TEST_F(Program, UnknownLevelOrWeaponIsRefused) {
  EXPECT_EQ(Scopeline("--headless --level moon-1 --frames 1" + Save()).exitCode, 2);
  EXPECT_EQ(Scopeline("--headless --level desert-1 --weapon Slingshot --frames 1" + Save()).exitCode, 2);
}

}  // namespace
