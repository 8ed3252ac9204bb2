// The four first missions (desert, city, zombie, snow) played by the autoplay with seed 1 for a
// fixed number of frames, each in its own `scopeline` process, and one table of what a frame
// cost. In a window when there is a display (wrap it in `LP_NUM_THREADS=2 taskset -c 0,1` to
// stand in for a small device), headless otherwise. A benchmark, not a test: it prints and
// asserts nothing.
//
//   bench_missions [--frames N] [--quality N] [--headless]
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "RunSummary.h"

namespace {

constexpr const char* kMissions[] = {"desert-1", "city-1", "zombie-1", "snow-1"};

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  int quality = -1;
  bool headless = std::getenv("DISPLAY") == nullptr;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc && run_summary::Whole(argv[i + 1], 0, frames)) ++i;
    else if (a == "--quality" && i + 1 < argc && run_summary::Whole(argv[i + 1], 0, quality)) ++i;
    else if (a == "--headless") headless = true;
    else if (a.rfind("--benchmark_", 0) == 0) continue;  // `make bench` passes these to every program
    else {
      std::fprintf(stderr, "usage: bench_missions [--frames N] [--quality N] [--headless]\n");
      return 2;
    }
  }
  const std::filesystem::path game = std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "scopeline";
  if (!std::filesystem::exists(game)) {
    std::fprintf(stderr, "bench_missions: no game at %s\n", game.c_str());
    return 1;
  }
  char folder[] = "/tmp/scopeline-bench-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("bench_missions: a folder for the saved state");
    return 1;
  }
  std::printf("%d frames a mission, seed 1, %s%s\n\n", frames, headless ? "headless" : "in a window",
              quality >= 0 ? (", quality " + std::to_string(quality)).c_str() : "");
  std::printf("| mission | frame ms p50 / p95 | logic ms | physics ms | draw ms | draw calls | triangles | speed | RSS MB |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|\n");
  int status = 0;
  for (const char* mission : kMissions) {
    const std::filesystem::path save = std::filesystem::path(folder) / mission;
    std::string command = "'" + game.string() + "' --autoplay --bench --quiet --seed 1 --level " + mission + " --frames " +
                          std::to_string(frames) + " --save-dir '" + save.string() + "'";
    if (headless) command += " --headless";
    if (quality >= 0) command += " --quality " + std::to_string(quality);
    command += " 2>/dev/null";
    const std::string summary = run_summary::SummaryOf(command);
    if (summary.empty()) {
      std::printf("| %s | no summary: the run failed | | | | | | | |\n", mission);
      status = 1;
      continue;
    }
    auto f = run_summary::Parse(summary);
    std::printf("| %s | %s | %s | %s | %s | %s | %s | %sx | %s |\n", mission, run_summary::Spread(f["frame_ms"]).c_str(),
                run_summary::Spread(f["logic_ms"]).c_str(), run_summary::Spread(f["physics_ms"]).c_str(), run_summary::Spread(f["draw_ms"]).c_str(),
                f["draw_calls"].c_str(), f["triangles"].c_str(), f["speed"].c_str(), f["rss_mb"].c_str());
    std::fflush(stdout);
  }
  std::filesystem::remove_all(folder);
  return status;
}
