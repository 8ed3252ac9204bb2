// Every speed goal of the game in one run, each figure printed beside its goal: frames in a
// window at the default quality and at quality 0 for the five first scenes and the main menu,
// what each quality level costs against the one above, the headless autoplay's speed, the
// cost of 50 NPCs against 10, the window's peak memory and the time from start to the first
// drawn mission frame. Each figure is the median of a few runs, each run its own `scopeline`
// process (the one next to this program's `bench/` folder). Wrap it in
// `LP_NUM_THREADS=2 taskset -c 0,1` to stand in for a small device. A benchmark, not a test:
// it asserts nothing, and without a display it measures only the headless figures.
//
//   bench_goals [--frames N] [--runs N] [--ladder]
//
// `--ladder` measures the quality ladder alone, in desert-1 and city-1: each level's frame
// p50 and its ratio to the level above.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "RunSummary.h"

namespace {

namespace fs = std::filesystem;

struct Scene {
  const char* name;
  const char* arguments;  // what puts the game there
};
constexpr Scene kScenes[] = {
    {"desert-1", "--autoplay --level desert-1"}, {"city-1", "--autoplay --level city-1"},
    {"zombie-1", "--autoplay --level zombie-1"}, {"snow-1", "--autoplay --level snow-1"},
    {"team match", "--autoplay --level teammatch"}, {"main menu", ""},
};
constexpr int kDefaultQuality = 2;
constexpr int kTopQuality = 5;

double Median(std::vector<double> values) {
  values.erase(std::remove_if(values.begin(), values.end(), [](double v) { return v < 0; }), values.end());
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

class Runner {
 public:
  Runner(fs::path game, fs::path folder) : game_(std::move(game)), folder_(std::move(folder)) {}

  // One run's summary line, its fields, and its wall seconds.
  run_summary::Fields Run(const std::string& arguments, double* wallSeconds = nullptr) {
    const fs::path save = folder_ / std::to_string(++runs_);
    const std::string command =
        "'" + game_.string() + "' --bench --quiet --seed 1 --save-dir '" + save.string() + "' " + arguments + " 2>/dev/null";
    const auto started = std::chrono::steady_clock::now();
    const std::string summary = run_summary::SummaryOf(command);
    if (wallSeconds) *wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    fs::remove_all(save);
    return run_summary::Parse(summary);
  }

 private:
  fs::path game_, folder_;
  int runs_ = 0;
};

struct Row {
  std::string figure;
  double value;
  std::string unit;
  double goal;
  bool atMost;  // the goal is a ceiling, else a floor
};

void Print(const std::vector<Row>& rows) {
  std::printf("| figure | measured | goal | met |\n|---|---|---|---|\n");
  for (const Row& r : rows) {
    if (r.value < 0) {
      std::printf("| %s | not measured | %s %g%s | |\n", r.figure.c_str(), r.atMost ? "<=" : ">=", r.goal, r.unit.c_str());
      continue;
    }
    const bool met = r.atMost ? r.value <= r.goal : r.value >= r.goal;
    std::printf("| %s | %.2f%s | %s %g%s | %s |\n", r.figure.c_str(), r.value, r.unit.c_str(), r.atMost ? "<=" : ">=", r.goal,
                r.unit.c_str(), met ? "yes" : "**no**");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 600;
  int runs = 3;
  bool ladderOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--frames" && i + 1 < argc && run_summary::Whole(argv[i + 1], 1, frames)) ++i;
    else if (a == "--runs" && i + 1 < argc && run_summary::Whole(argv[i + 1], 1, runs)) ++i;
    else if (a == "--ladder") ladderOnly = true;
    else if (a.rfind("--benchmark_", 0) == 0) continue;  // `make bench` passes these to every program
    else {
      std::fprintf(stderr, "usage: bench_goals [--frames N] [--runs N] [--ladder]\n");
      return 2;
    }
  }
  const fs::path bench = fs::canonical("/proc/self/exe").parent_path();
  const fs::path game = bench.parent_path() / "scopeline";
  if (!fs::exists(game)) {
    std::fprintf(stderr, "bench_goals: no game at %s\n", game.c_str());
    return 1;
  }
  char folder[] = "/tmp/scopeline-goals-XXXXXX";
  if (!mkdtemp(folder)) {
    std::perror("bench_goals: a folder for the saved state");
    return 1;
  }
  Runner runner(game, folder);
  const bool window = std::getenv("DISPLAY") != nullptr;
  std::printf("%d window frames a run, %d runs a figure (the median), seed 1, %s\n\n", frames, runs,
              window ? "in a window" : "headless only (no display)");
  std::vector<Row> rows;
  double peakMb = -1;

  // Frame p50 and p95 of a scene at a quality level, and the CPU time of a frame over all the
  // process's threads (on a shared machine the wall clock also counts waiting for a core), each
  // the median over the runs.
  struct Frames {
    double p50 = -1, p95 = -1, cpuP50 = -1;
  };
  auto frameAt = [&](const Scene& scene, int quality) {
    std::vector<double> a, b, cpu;
    for (int i = 0; i < runs; ++i) {
      auto f = runner.Run(std::string(scene.arguments) + " --quality " + std::to_string(quality) + " --frames " + std::to_string(frames));
      a.push_back(run_summary::Part(f["frame_ms"], 0));
      b.push_back(run_summary::Part(f["frame_ms"], 1));
      cpu.push_back(run_summary::Part(f["cpu_ms"], 0));
      if (f.count("rss_mb")) peakMb = std::max(peakMb, std::atof(f["rss_mb"].c_str()));
    }
    return Frames{Median(a), Median(b), Median(cpu)};
  };

  // Frame p50 of `scene` at every level, then each level against the one above.
  auto ladderOf = [&](const Scene& scene, std::map<int, double>& p50) {
    for (int quality = 0; quality <= kTopQuality; ++quality) {
      if (!p50.count(quality)) p50[quality] = frameAt(scene, quality).p50;
      std::printf("%s, quality %d: frame p50 %.2f ms\n", scene.name, quality, p50[quality]);
      std::fflush(stdout);
    }
    for (int quality = 0; quality < kTopQuality; ++quality) {
      const double below = p50[quality], above = p50[quality + 1];
      rows.push_back({std::string(scene.name) + " frame p50, quality " + std::to_string(quality) + " against " + std::to_string(quality + 1),
                      below > 0 && above > 0 ? below / above : -1, "x", 0.8, true});
    }
  };

  if (ladderOnly) {
    if (!window) {
      std::fprintf(stderr, "bench_goals: --ladder needs a display\n");
      return 1;
    }
    for (const Scene& scene : {kScenes[0], kScenes[1]}) {
      std::map<int, double> p50;
      ladderOf(scene, p50);
    }
    std::printf("\n");
    Print(rows);
    fs::remove_all(folder);
    return 0;
  }

  if (window) {
    std::map<int, double> desertP50;
    for (const int quality : {kDefaultQuality, 0}) {
      for (const Scene& scene : kScenes) {
        const Frames measured = frameAt(scene, quality);
        if (scene.name == kScenes[0].name) desertP50[quality] = measured.p50;
        char figure[128];
        std::snprintf(figure, sizeof figure, "frame p95, %s, quality %d (p50 %.1f ms, CPU p50 %.1f ms)", scene.name, quality,
                      measured.p50, measured.cpuP50);
        rows.push_back({figure, measured.p95, " ms", quality == 0 ? 12.0 : 16.7, true});
        Print({rows.back()});
      }
    }
    const size_t first = rows.size();
    ladderOf(kScenes[0], desertP50);
    for (size_t i = first; i < rows.size(); ++i) Print({rows[i]});
  }

  for (const Scene& scene : kScenes) {
    if (!*scene.arguments) continue;  // the menu has no autoplay speed
    std::vector<double> speeds;
    for (int i = 0; i < runs; ++i) speeds.push_back(std::atof(runner.Run(std::string(scene.arguments) + " --headless")["speed"].c_str()));
    rows.push_back({std::string("headless autoplay speed, ") + scene.name, Median(speeds), "x",
                    scene.name == kScenes[0].name ? 300.0 : 150.0, false});
    Print({rows.back()});
  }

  // The NPC benchmark's CPU time per frame with 50 NPCs over the same with 10.
  {
    const fs::path csv = fs::path(folder) / "npc.csv";
    const std::string command = "'" + (bench / "bench_npc_frame").string() +
                                "' --benchmark_filter='/(10|50)/' --benchmark_out_format=csv --benchmark_out='" + csv.string() +
                                "' >/dev/null 2>&1";
    double ratio = -1;
    if (std::system(command.c_str()) == 0) {
      std::ifstream in(csv);
      std::map<std::string, double> cpu;
      for (std::string line; std::getline(in, line);) {
        // name,iterations,real_time,cpu_time,...
        // Each count is timed three times over: its median row, named "FrameWithHuntingNpcs/N/...median".
        if (line.rfind("\"FrameWithHuntingNpcs/", 0) != 0) continue;
        const size_t a = line.find(','), b = line.find(',', a + 1), c = line.find(',', b + 1), d = line.find(',', c + 1);
        const std::string name = line.substr(0, a);
        if (name.find("_median") == std::string::npos) continue;
        cpu[name.substr(0, name.find('/', name.find('/') + 1)) + "\""] = std::atof(line.substr(c + 1, d - c - 1).c_str());
      }
      const double ten = cpu["\"FrameWithHuntingNpcs/10\""], fifty = cpu["\"FrameWithHuntingNpcs/50\""];
      if (ten > 0) ratio = fifty / ten;
    }
    rows.push_back({"50 live NPCs against 10, frame cost (bench_npc_frame, CPU time)", ratio, "x", 6.0, true});
    Print({rows.back()});
  }

  if (window) {
    rows.push_back({"window peak memory (of the runs above)", peakMb, " MB", 120.0, true});
    std::vector<double> starts;
    for (int i = 0; i < runs; ++i) {
      double seconds = -1;
      runner.Run("--level desert-1 --frames 1", &seconds);
      starts.push_back(seconds * 1e3);
    }
    rows.push_back({"start to the first drawn mission frame (desert-1, the whole process)", Median(starts), " ms", 300.0, true});
  }
  std::printf("\n");
  Print(rows);
  fs::remove_all(folder);
  return 0;
}
