#include "app/Program.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/AutoplayRun.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/InterfaceScript.h"
#include "app/NumberText.h"
#include "app/PrefsCommand.h"
#include "ads/Admob.h"
#include "content/GameScenes.h"
#include "mission/RunOptions.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SaveFolderLock.h"
#include "platform/device/Device.h"
#include "platform/device/FrameLoop.h"
#include "platform/device/Window.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "progress/CustomGunsDetail.h"
#include "progress/LevelDataFile.h"
#include "progress/ProgressCatalog.h"
#include "progress/ProgressReport.h"
#include "types/WeaponName.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;  // headless runs advance exactly this per frame
constexpr const char* kFirstScene = "Splash";

std::string DefaultSaveDir() {
  char* path = SDL_GetPrefPath("Scopeline", "Scopeline");
  if (!path) return ".";
  std::string out(path);
  SDL_free(path);
  if (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

int Fail(const std::string& message) {
  std::cerr << "scopeline: " << message << "\n";
  return 2;
}

// Everything a run needs before its first frame: the store and the designer records.
struct Session {
  std::unique_ptr<SaveFolderLock> lock;  // a game run's hold on its save folder; outlives the store
  std::unique_ptr<SavedState> store;
  RecordFiles files;
  std::unique_ptr<ProgressCatalog> catalog;
};

// Returns 0 when ready, else the exit code after printing why.
// A game run holds its folder for the whole run, so a second copy stops before it reads a
// balance; the support commands are short writes of their own and may run beside a game.
int OpenSession(Session& s, const std::string& saveDir, bool holdFolder) {
  std::string error;
  if (holdFolder && !(s.lock = SaveFolderLock::Take(saveDir, &error))) {
    std::cerr << "scopeline: " << error << "\n";
    return 1;
  }
  s.store = SavedState::Open(saveDir, &error);
  if (!s.store) {
    std::cerr << "scopeline: cannot keep the saved state in " << saveDir << ": " << error << "\n";
    return 1;
  }
  SavedState::SetCurrent(s.store.get());
  try {
    s.files.LoadFolder(Paths::Data());
    s.catalog = std::make_unique<ProgressCatalog>(s.files);
  } catch (const DataError& e) {
    std::cerr << "scopeline: bad game data: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

int RunWalletCommand(const std::vector<std::string>& args, Session& s) {
  PlayerWallet& wallet = s.catalog->wallet();
  int32_t coins = 0, diamonds = 0;
  const bool addDemo = args.size() == 3 && args[0] == "add-demo";
  if (addDemo && ParseWhole(args[1], &coins) && ParseWhole(args[2], &diamonds) && coins >= 0 && diamonds >= 0)
    wallet.AddDemoAmounts(coins, diamonds);
  else if (addDemo)
    return Fail("wallet add-demo needs two whole amounts from 0 to 2147483647");
  else if (args.size() == 1 && args[0] == "reset")
    wallet.ResetBalances();
  else if (!args.empty())
    return Fail("usage: scopeline wallet add-demo COINS DIAMONDS | reset");
  // Balances are printed only once they are stored: a failed write shows nothing it did not keep.
  if (!s.store->Commit()) {
    std::cerr << "scopeline: the wallet could not be written to " << s.store->path() << "; nothing was changed\n";
    return 1;
  }
  ProgressReport::WriteWallet(std::cout, wallet);
  return 0;
}

int RunCommand(const CommandLine& line, const std::string& saveDir) {
  const std::string& name = line.command.front();
  const std::vector<std::string> rest(line.command.begin() + 1, line.command.end());
  if (name == "prefs") return RunPrefsCommand(rest, saveDir, std::cout, std::cerr);
  Session s;
  if (const int code = OpenSession(s, saveDir, false)) return code;
  if (name == "wallet") return RunWalletCommand(rest, s);
  if (!rest.empty()) return Fail("\"" + name + "\" takes no arguments");
  if (name == "levels") ProgressReport::WriteLevels(std::cout, *s.catalog);
  if (name == "weapons") ProgressReport::WriteWeapons(std::cout, *s.catalog);
  return 0;
}

// Fills the shared selection as the menu does when a mission starts, and names the scene to
// load first. Returns an error text when the level or weapon is unknown.
std::string ChooseMission(const CommandLine& line, ProgressCatalog& catalog, std::string& firstScene) {
  MenueSelectionStats& selection = catalog.selection();
  if (!line.weapon.empty()) {
    const auto name = ParseEnum<WeaponName>(line.weapon);
    CustomGunsDetail* gun = name ? catalog.FindWeapon(*name) : nullptr;
    if (!gun) return "no weapon named \"" + line.weapon + "\" (see `scopeline weapons`)";
    selection.selectedGun = gun;
  }
  // Without a level the run starts at the splash, and the autoplay too goes through the menu.
  if (line.level.empty()) return "";
  LevelDataFile* level = catalog.FindLevel(line.level);
  if (!level) return "no level with the id \"" + line.level + "\" (see `scopeline levels`)";
  if (!line.scene.empty()) return "";  // a scene asked for by name wins
  selection.selectedLevel = level;
  firstScene = NameOf(level->environment);
  return "";
}

// A scene asked for that does not exist is a broken build, not an empty world: the run ends at
// once instead of turning nothing until the time limit. The world has already said which scene,
// on one line, so the run only ends with this code.
constexpr int kMissingScene = 1;

// "5", "0.5", "0.001": the limit as it was given, not rounded to a whole second.
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// One run of the game, frame by frame, so either the program's own loop or a browser page's
// timer can turn it (see FrameLoop.h).
class GameRun {
 public:
  explicit GameRun(const CommandLine& line) : line_(line), autoplay_(line.bench, line.missions) {}

  // Everything before the first frame. Returns 0 when the run can start, else its exit code.
  int Start(const std::string& saveDir);
  bool Frame();  // one frame; false once the run is over
  int Finish();  // after the last frame: writes what is left, returns the exit code
  // Ends the world, then the window (the store stays until the run is dropped).
  void Close() {
    world_.reset();
    window_.reset();
  }

 private:
  using Clock = std::chrono::steady_clock;
  const CommandLine line_;
  Session session_;
  InterfaceScript script_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<World> world_;
  Renderer* renderer_ = nullptr;
  AutoplayRun autoplay_;
  Clock::time_point started_, last_;
  int frame_ = 0;
};

int GameRun::Start(const std::string& saveDir) {
  Session& s = session_;
  if (const int code = OpenSession(s, saveDir, true)) return code;

  std::string first = line_.scene.empty() ? kFirstScene : line_.scene;
  if (const std::string error = ChooseMission(line_, *s.catalog, first); !error.empty()) return Fail(error);
  if (std::string error; !line_.script.empty() && !script_.Load(line_.script, error)) return Fail(error);

  window_ = OpenWindow(line_);
  world_ = std::make_unique<World>();
  World& world = *world_;
  renderer_ = &AddBackends(world, line_, window_.get());
  if (!line_.screenshot.empty() && !window_) {
    std::cerr << "scopeline: no window could be opened, so no screenshot can be taken\n";
    return 1;
  }
  RunOptions::Of(world).bulletCamera = line_.bulletCamera;
  double adGap = 0;
  try {
    RegisterGameScenes(world, *s.catalog, s.files);
    adGap = AdServiceOptions::GapFromData(s.files);
  } catch (const DataError& e) {
    std::cerr << "scopeline: bad game data: " << e.what() << "\n";
    return 1;
  }
  // A name typed on the command line is a usage slip; a level's own scene missing is a broken build.
  if (!line_.scene.empty() && !world.HasScene(first)) return Fail("no scene named \"" + first + "\"");
  if (line_.autoplay && !line_.scene.empty())
    return Fail("--autoplay has nothing to play in the scene \"" + first + "\": give it a --level, or neither to start at the splash");
  AddAdService(world, line_, adGap);  // before the first scene, kept across every load
  if (!world.LoadScene(first)) return kMissingScene;
  if (line_.autoplay) autoplay_.Start(world, *s.catalog, std::cout, line_.level.empty() && line_.scene.empty());
  started_ = last_ = Clock::now();
  return 0;
}

bool GameRun::Frame() {
  World& world = *world_;
  if (line_.frames >= 0 && frame_ >= line_.frames) return false;
  if (world.quitRequested() || autoplay_.ended() || !world.missingScene().empty()) return false;
  if (line_.autoplay && autoplay_.missionGameSeconds() > line_.maxGameSeconds) return false;
  const bool lastFrame = frame_ + 1 == line_.frames;
  if (lastFrame && !line_.screenshot.empty()) renderer_->RequestScreenshot(line_.screenshot);
  double seconds = kHeadlessStep;
  if (window_ && !line_.fixedStep) {
    const auto now = Clock::now();
    seconds = frame_ == 0 ? kHeadlessStep : std::chrono::duration<double>(now - last_).count();
    last_ = now;
  }
  if (!line_.script.empty()) script_.BeforeFrame(world, *renderer_);
  if (script_.failed()) return false;
  world.Frame(seconds);
  if (!line_.script.empty()) script_.AfterFrame(*renderer_);
  autoplay_.AfterFrame(world);
  ++frame_;
  if (!line_.script.empty() && script_.finished()) return false;
  if (window_ && world.system<InputSystem>()->state().GetKeyDown(Key::F11)) window_->ToggleFullscreen();
  if (Device* device = world.system<Device>()) device->PaceFrame();
  return true;
}

int GameRun::Finish() {
  const World& world = *world_;
  if (!world.missingScene().empty()) return kMissingScene;
  if (!session_.store->Commit()) {
    std::cerr << "scopeline: the progress of this run could not be written to " << session_.store->path() << "\n";
    return 1;
  }
  // The writer's own word, not the file's time: a name that is a folder leaves an old file's
  // time alone and writes nothing.
  if (!line_.screenshot.empty() && (renderer_->screenshotsWritten() == 0 || renderer_->screenshotsFailed() > 0)) {
    std::cerr << "scopeline: no screenshot was written to " << line_.screenshot << "\n";
    return 1;
  }
  const double wallSeconds = std::chrono::duration<double>(Clock::now() - started_).count();
  if (script_.failed()) {
    std::cerr << "scopeline: " << script_.failure() << "\n";
    return InterfaceScript::kFailedStep;
  }
  if (!line_.autoplay) {
    if (line_.bench) std::cout << autoplay_.Summary(frame_, wallSeconds) << std::flush;
    return 0;
  }
  std::cout << autoplay_.Summary(frame_, wallSeconds) << std::flush;
  if (autoplay_.ended()) return 0;
  std::cerr << "scopeline: the mission did not end "
            << (autoplay_.missionGameSeconds() > line_.maxGameSeconds ? "within " + SecondsText(line_.maxGameSeconds) + " game seconds"
                                                        : "before the run was stopped")
            << "\n";
  return 3;
}

}  // namespace

int RunProgram(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const ParseResult parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) return Fail(parsed.error);
  const CommandLine& line = parsed.line;
  if (line.help) {
    std::cout << UsageText();
    return 0;
  }
  if (line.version) {
    std::cout << "scopeline " << SCOPELINE_VERSION << "\n";
    return 0;
  }
  Log::SetQuiet(line.quiet);
  if (line.seed) Random::Seed(*line.seed);
  const std::string saveDir = line.saveDir.empty() ? DefaultSaveDir() : line.saveDir;
  if (!line.command.empty()) return RunCommand(line, saveDir);
  auto run = std::make_shared<GameRun>(line);  // shared by the loop's two steps
  if (const int code = run->Start(saveDir)) {
    run.reset();
    SDL_Quit();  // after the window and the world are gone
    return code;
  }
  const auto finish = [run] {
    const int code = run->Finish();
    run->Close();
    SDL_Quit();
    return code;
  };
  const FramePace pace = line.headless || line.fixedStep ? FramePace::Eager : FramePace::Display;
  return RunFrameLoop([run] { return run->Frame(); }, finish, pace);
}
