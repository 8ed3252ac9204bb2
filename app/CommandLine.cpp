#include "app/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <limits>

#include "app/NumberText.h"

namespace {

bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  return ParseWhole(text, &out) && out >= min && out <= max;
}

// A positive, finite number: a limit of "inf" would switch the limit off.
bool ParsePositive(const std::string& text, double& out) {
  double value = 0;
  if (!ParseNumberIn(text, 0.0, std::numeric_limits<double>::max(), &value) || value <= 0) return false;
  out = value;
  return true;
}

// Drawing cost grows with the pixels: on a phone-class GPU, or the software renderer, a frame
// beyond 8K takes seconds and gigabytes, so a larger size is surely a typing slip.
constexpr long long kMaxWidth = 7680;
constexpr long long kMaxHeight = 4320;

bool EndsWith(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The screenshot is written after the last frame; a name that cannot be written must be refused
// before the run, not after it.
std::string CheckScreenshot(const CommandLine& c) {
  if (c.screenshot.empty()) return "";
  if (c.headless) return "--screenshot needs a window: nothing is drawn in a headless run";
  if (!EndsWith(c.screenshot, ".png") || c.screenshot.size() == 4) return "--screenshot needs a file name ending in .png";
  if (c.frames < 1) return "--screenshot needs --frames N (1 or more): it is taken after the last frame";
  const std::filesystem::path folder = std::filesystem::path(c.screenshot).parent_path();
  std::error_code ec;
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    return "--screenshot: the folder \"" + folder.string() + "\" does not exist";
  return "";
}

// Options that each make sense alone but not together.
std::string CheckCombination(const CommandLine& c) {
  if (!c.scene.empty() && !c.level.empty())
    return "--scene and --level each choose where the run starts; give one of them";
  return CheckScreenshot(c);
}

bool IsCommand(const std::string& word) {
  return word == "prefs" || word == "wallet" || word == "levels" || word == "weapons";
}

}  // namespace

const char* UsageText() {
  return R"(Usage: scopeline [options]
       scopeline prefs list | get KEY | set KEY VALUE [--float]
       scopeline wallet add-demo COINS DIAMONDS | reset
       scopeline levels | weapons

Options:
  --help                 show this text
  --version              show the version
  --headless             run without a window or sound, as fast as possible
  --frames N             quit after N frames
  --seed N               seed the random numbers (same seed, same run)
  --save-dir DIR         keep the saved state in DIR (also SCOPELINE_SAVE_DIR)
  --scene NAME           start in the scene NAME
  --level ID             start the level ID (see `scopeline levels`)
  --weapon NAME          with the weapon NAME (see `scopeline weapons`)
  --autoplay             let a scripted player play the mission
  --missions N           the autoplay plays N missions, from the results to the next (1)
  --max-game-seconds S   an autoplay mission that lasts longer has failed (1800)
  --bench                add per-frame timings to the autoplay summary
  --size WxH             window size (1280x720; at most 7680x4320)
  --fullscreen           start in full screen (F11 toggles)
  --screenshot FILE.png  write what the window shows after the last frame
  --script FILE          tap through the interface as FILE says (exit 4 on a failed step)
  --memory-mb N          pretend the device has N MB of memory
  --quality N            picture quality 0 (small devices) to 5 (2)
  --offline              pretend the device has no network
  --ads on|off           off: the ad service never starts and no ad shows (on)
  --ad-fill F            share of ad requests the house network fills, 0 to 1 (1)
  --ad-latency S         seconds each house ad takes to load, 0 or more (0.5)
  --ad-gap S             hold back an interstitial or app-open ad within S real seconds of the last full-screen ad (ads.json: 60)
  --clock YYYY-MM-DDTHH:MM  start the device's clock at this local date and time
  --quiet                print errors only
  --no-bullet-camera     sniper kill shots kill at once, with no replay
)";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& c = r.line;
  if (const char* env = std::getenv("SCOPELINE_SAVE_DIR")) c.saveDir = env;
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (!c.command.empty()) {
      // The save folder may follow the command too: `scopeline prefs get Coins --save-dir D`.
      if (a == "--save-dir") {
        if (i + 1 >= args.size() || args[i + 1].empty()) return fail("--save-dir needs a folder");
        c.saveDir = args[++i];
      } else {
        c.command.push_back(a);
      }
      continue;
    }
    if (IsCommand(a)) {
      c.command.push_back(a);
      continue;
    }
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (a == "--help" || a == "-h") c.help = true;
    else if (a == "--version") c.version = true;
    else if (a == "--headless") c.headless = true;
    else if (a == "--fullscreen") c.fullscreen = true;
    else if (a == "--offline") c.offline = true;
    else if (a == "--autoplay") c.autoplay = true;
    else if (a == "--bench") c.bench = true;
    else if (a == "--quiet") c.quiet = true;
    else if (a == "--no-bullet-camera") c.bulletCamera = false;
    else if (a == "--frames") {
      if (!value(v) || !ParseInt(v, 0, 1LL << 40, n)) return fail("--frames needs a whole number of frames, 0 or more");
      c.frames = static_cast<int>(std::min<long long>(n, 1 << 30));
    } else if (a == "--seed") {
      if (!value(v) || !ParseInt(v, 0, INT64_MAX, n)) return fail("--seed needs a whole number, 0 or more");
      c.seed = static_cast<uint64_t>(n);
    } else if (a == "--memory-mb") {
      if (!value(v) || !ParseInt(v, 1, 1 << 30, n)) return fail("--memory-mb needs a whole number of megabytes, 1 or more");
      c.memoryMb = static_cast<int>(n);
    } else if (a == "--quality") {
      if (!value(v) || !ParseInt(v, 0, 5, n)) return fail("--quality needs a level from 0 to 5");
      c.quality = static_cast<int>(n);
    } else if (a == "--missions") {
      if (!value(v) || !ParseInt(v, 1, 1 << 20, n)) return fail("--missions needs a whole number of missions, 1 or more");
      c.missions = static_cast<int>(n);
    } else if (a == "--max-game-seconds") {
      if (!value(v) || !ParsePositive(v, c.maxGameSeconds)) return fail("--max-game-seconds needs a number of seconds above 0");
    } else if (a == "--ads") {
      if (!value(v) || (v != "on" && v != "off")) return fail("--ads needs on or off");
      c.adsOff = v == "off";
    } else if (a == "--ad-fill") {
      if (!value(v) || !ParseNumberIn(v, 0.0, 1.0, &c.adFill)) return fail("--ad-fill needs a number from 0 to 1");
    } else if (a == "--ad-latency") {
      if (!value(v) || !ParseNumberIn(v, 0.0, std::numeric_limits<double>::max(), &c.adLatency)) return fail("--ad-latency needs a number of seconds, 0 or more");
    } else if (a == "--ad-gap") {
      double gap = 0;
      if (!value(v) || !ParseNumberIn(v, 0.0, 1e6, &gap)) return fail("--ad-gap needs a number of seconds from 0 to 1000000");
      c.adGap = gap;
    } else if (a == "--size") {
      const size_t x = (value(v) ? v.find('x') : std::string::npos);
      long long w = 0, h = 0;
      if (x == std::string::npos || !ParseInt(v.substr(0, x), 160, kMaxWidth, w) || !ParseInt(v.substr(x + 1), 120, kMaxHeight, h))
        return fail("--size needs WIDTHxHEIGHT from 160x120 to 7680x4320, such as 1280x720");
      c.width = static_cast<int>(w);
      c.height = static_cast<int>(h);
    } else if (a == "--save-dir") {
      if (!value(c.saveDir) || c.saveDir.empty()) return fail("--save-dir needs a folder");
    } else if (a == "--scene") {
      if (!value(c.scene) || c.scene.empty()) return fail("--scene needs a scene name");
    } else if (a == "--level") {
      if (!value(c.level) || c.level.empty()) return fail("--level needs a level id, see `scopeline levels`");
    } else if (a == "--weapon") {
      if (!value(c.weapon) || c.weapon.empty()) return fail("--weapon needs a weapon name, see `scopeline weapons`");
    } else if (a == "--clock") {
      c.clock = value(v) ? DeviceClock::Parse(v) : std::nullopt;
      if (!c.clock) return fail("--clock needs a local date and time YYYY-MM-DDTHH:MM from 1970 to " + std::to_string(DeviceClock::LastYear()) + ", such as 2026-12-24T09:30");
    } else if (a == "--screenshot") {
      if (!value(c.screenshot) || c.screenshot.empty()) return fail("--screenshot needs a file name ending in .png");
    } else if (a == "--script") {
      if (!value(c.script) || c.script.empty()) return fail("--script needs a file of steps");
    } else {
      return fail("unknown option \"" + a + "\" (see --help)");
    }
  }
  if (!c.command.empty() || c.help || c.version) return r;
  if (std::string problem = CheckCombination(c); !problem.empty()) return fail(std::move(problem));
  return r;
}
