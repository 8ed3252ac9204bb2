#include "app/Program.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "autoplay/AutoplayRun.h"
#include "app/Backends.h"
#include "app/CommandLine.h"
#include "app/InterfaceScript.h"
#include "app/NumberText.h"
#include "app/PrefsCommand.h"
#include "ads/Admob.h"
#include "content/GameScenes.h"
#include "mission/RunOptions.h"
#include "platform/audio/SoundBank.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SaveFolderLock.h"
#include "platform/device/Device.h"
#include "platform/device/FrameLoop.h"
#include "platform/device/Window.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiFont.h"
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

// What a run with a window needs and no setting or save changes: the sound bank and the
// interface's font, made on two more threads while the window opens and the data loads. Each
// comes out the same on any thread, and whoever needs one first waits for it to be done. A
// headless run needs neither (it plays the silent bank and draws no text). A browser page has
// one thread: there each is made where it is first needed.
#ifdef __EMSCRIPTEN__
struct MadeAhead {
  explicit MadeAhead(bool /*window*/) {}
};
#else
struct MadeAhead {
  // The font on a thread of its own: it takes about as long as the sound bank.
  explicit MadeAhead(bool window) {
    if (!window) return;
    sounds = std::thread([] { SoundBank::Shared(); });
    font = std::thread([] { UiFont::BakeDefault(); });
  }
  ~MadeAhead() {
    if (sounds.joinable()) sounds.join();
    if (font.joinable()) font.join();
  }
  MadeAhead(const MadeAhead&) = delete;
  MadeAhead& operator=(const MadeAhead&) = delete;
  std::thread sounds;
  std::thread font;
};
#endif

// One run of the game: what its opening set up, its frames use and its report reads.
struct GameRun {
  explicit GameRun(const CommandLine& line) : madeAhead(!line.headless), autoplay(line.bench, line.missions) {}
  MadeAhead madeAhead;              // first, so it starts before anything else
  Session session;
  std::string first;                // the scene loaded first
  InterfaceScript script;
  std::unique_ptr<Window> window;
  std::unique_ptr<World> world;
  Renderer* renderer = nullptr;     // the world's
  AutoplayRun autoplay;
  std::chrono::steady_clock::time_point started;
  std::chrono::steady_clock::time_point last;  // when the last frame began (real-time runs)
  int frame = 0;                    // frames played
};

// The save, the data, the script, the window and the backends, the first scene and the
// autoplay; an exit code when the run cannot start.
int OpenRun(const CommandLine& line, const std::string& saveDir, GameRun& run) {
  if (const int code = OpenSession(run.session, saveDir, true)) return code;
  run.first = line.scene.empty() ? kFirstScene : line.scene;
  if (const std::string error = ChooseMission(line, *run.session.catalog, run.first); !error.empty()) return Fail(error);
  if (std::string error; !line.script.empty() && !run.script.Load(line.script, error)) return Fail(error);

  run.window = OpenWindow(line);
  run.world = std::make_unique<World>();
  World& world = *run.world;
  run.renderer = &AddBackends(world, line, run.window.get());
  if (!line.screenshot.empty() && !run.window) {
    std::cerr << "scopeline: no window could be opened, so no screenshot can be taken\n";
    return 1;
  }
  RunOptions::Of(world).bulletCamera = line.bulletCamera;
  double adGap = 0;
  try {
    RegisterGameScenes(world, *run.session.catalog, run.session.files);
    adGap = AdServiceOptions::GapFromData(run.session.files);
    if (line.autoplay) run.autoplay.SetSkill(LoadSkill(run.session.files, line.skill));
  } catch (const DataError& e) {
    std::cerr << "scopeline: bad game data: " << e.what() << "\n";
    return 1;
  }
  // A name typed on the command line is a usage slip; a level's own scene missing is a broken build.
  if (!line.scene.empty() && !world.HasScene(run.first)) return Fail("no scene named \"" + run.first + "\"");
  if (line.autoplay && !line.scene.empty())
    return Fail("--autoplay has nothing to play in the scene \"" + run.first + "\": give it a --level, or neither to start at the splash");
  AddAdService(world, line, adGap);  // before the first scene, kept across every load
  if (!world.LoadScene(run.first)) return kMissingScene;
  if (line.autoplay) run.autoplay.Start(world, *run.session.catalog, std::cout, line.level.empty() && line.scene.empty());
  run.started = run.last = std::chrono::steady_clock::now();
  return 0;
}

// One frame; false once the run is over: the frames asked for, a quit, the autoplay's end or
// time limit, the script's end or failure, or a scene it needed that is missing. Either the
// program's own loop or a browser page's timer calls it (platform/device/FrameLoop.h).
bool PlayFrame(const CommandLine& line, GameRun& run) {
  World& world = *run.world;
  if (line.frames >= 0 && run.frame >= line.frames) return false;
  if (world.quitRequested() || run.autoplay.ended() || !world.missingScene().empty()) return false;
  if (line.autoplay && run.autoplay.missionGameSeconds() > line.maxGameSeconds) return false;
  const bool lastFrame = run.frame + 1 == line.frames;
  if (lastFrame && !line.screenshot.empty()) run.renderer->RequestScreenshot(line.screenshot);
  double seconds = kHeadlessStep;
  if (run.window && !line.fixedStep) {
    const auto now = std::chrono::steady_clock::now();
    seconds = run.frame == 0 ? kHeadlessStep : std::chrono::duration<double>(now - run.last).count();
    run.last = now;
  }
  if (!line.script.empty()) run.script.BeforeFrame(world, *run.renderer);
  if (run.script.failed()) return false;
  world.Frame(seconds);
  if (!line.script.empty()) run.script.AfterFrame(*run.renderer);
  run.autoplay.AfterFrame(world);
  ++run.frame;
  if (!line.script.empty() && run.script.finished()) return false;
  if (run.window && world.system<InputSystem>()->state().GetKeyDown(Key::F11)) run.window->ToggleFullscreen();
  if (Device* device = world.system<Device>()) device->PaceFrame();
  return true;
}

// Keeps the progress, checks the screenshot and the script, prints the summary and gives the
// run's exit code.
int ReportRun(const CommandLine& line, GameRun& run) {
  SavedState& store = *run.session.store;
  if (!store.Commit()) {
    std::cerr << "scopeline: the progress of this run could not be written to " << store.path() << "\n";
    return 1;
  }
  // The writer's own word, not the file's time: a name that is a folder leaves an old file's
  // time alone and writes nothing.
  const Renderer& renderer = *run.renderer;
  if (!line.screenshot.empty() && (renderer.screenshotsWritten() == 0 || renderer.screenshotsFailed() > 0)) {
    std::cerr << "scopeline: no screenshot was written to " << line.screenshot << "\n";
    return 1;
  }
  const double wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - run.started).count();
  if (run.script.failed()) {
    std::cerr << "scopeline: " << run.script.failure() << "\n";
    return InterfaceScript::kFailedStep;
  }
  if (!line.autoplay) {
    if (line.bench) std::cout << run.autoplay.Summary(run.frame, wallSeconds) << std::flush;
    return 0;
  }
  std::cout << run.autoplay.Summary(run.frame, wallSeconds) << std::flush;
  if (!run.autoplay.failure().empty()) {
    std::cerr << "scopeline: " << run.autoplay.failure() << "\n";
    return InterfaceScript::kFailedStep;
  }
  if (run.autoplay.ended()) return 0;
  std::cerr << "scopeline: the mission did not end "
            << (run.autoplay.missionGameSeconds() > line.maxGameSeconds ? "within " + SecondsText(line.maxGameSeconds) + " game seconds"
                                                                    : "before the run was stopped")
            << "\n";
  return 3;
}

// Opens the run, hands its frames to the frame loop and reports it; the world, then the window,
// then SDL close after the report.
int RunGame(const CommandLine& line, const std::string& saveDir) {
  auto run = std::make_shared<GameRun>(line);  // shared by the loop's two steps
  const auto close = [run] {
    run->world.reset();
    run->window.reset();
    SDL_Quit();
  };
  if (const int code = OpenRun(line, saveDir, *run)) {
    close();
    return code;
  }
  // The line is copied into both steps: in a browser they run after this returns.
  const auto finish = [line, run, close] {
    const int code = run->world->missingScene().empty() ? ReportRun(line, *run) : kMissingScene;
    close();
    return code;
  };
  const FramePace pace = line.headless || line.fixedStep ? FramePace::Eager : FramePace::Display;
  return RunFrameLoop([line, run] { return PlayFrame(line, *run); }, finish, pace);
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
  return RunGame(line, saveDir);
}
