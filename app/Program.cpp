#include "app/Program.h"

#include <SDL.h>

#include <chrono>
#include <iostream>

#include "app/CommandLine.h"
#include "app/PrefsCommand.h"
#include "content/GameScenes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SavedStateCommitter.h"

namespace {

constexpr double kHeadlessStep = 1.0 / 60.0;  // headless runs advance exactly this per frame
constexpr const char* kFirstScene = "Empty";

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

int RunCommand(const CommandLine& line, const std::string& saveDir) {
  const std::string& name = line.command.front();
  const std::vector<std::string> rest(line.command.begin() + 1, line.command.end());
  if (name == "prefs") return RunPrefsCommand(rest, saveDir, std::cout, std::cerr);
  return Fail("the command \"" + name + "\" is not available in this build");
}

int RunGame(const CommandLine& line, const std::string& saveDir) {
  std::string error;
  std::unique_ptr<SavedState> store = SavedState::Open(saveDir, &error);
  if (!store) {
    std::cerr << "scopeline: cannot keep the saved state in " << saveDir << ": " << error << "\n";
    return 1;
  }
  SavedState::SetCurrent(store.get());

  World world;
  world.AddSystem(std::make_unique<SavedStateCommitter>());
  RegisterGameScenes(world);
  const std::string first = line.scene.empty() ? kFirstScene : line.scene;
  if (!world.HasScene(first)) return Fail("no scene named \"" + first + "\"");
  world.LoadScene(first);

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  for (int frame = 0; line.frames < 0 || frame < line.frames; ++frame) {
    if (world.quitRequested()) break;
    double seconds = kHeadlessStep;
    if (!line.headless) {
      const auto now = Clock::now();
      seconds = std::chrono::duration<double>(now - last).count();
      last = now;
    }
    world.Frame(seconds);
  }
  store->Commit();
  return 0;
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
