/*
 * Turns the argument list into a CommandLine, or into an error text that says what to correct. One
 * table drives both the parser and the usage text: ParseCommandLine looks each argument up there
 * and runs the entry's function, which checks the value and stores it. Once a command word such as
 * `prefs` appears, the remaining arguments are collected for it instead. Checks that span several
 * options wait until the whole list is read, so the order of the options does not matter to them.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <span>

#include "app/NumberText.h"

namespace {

// The range is tested after the text has been read, so `out` is to be used only when this returns
// true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
  return ParseWhole(text, &out) && out >= min && out <= max;
}

// A positive, finite number: a limit of "inf" would switch the limit off.
bool ParsePositive(const std::string& text, double& out) {
  double value = 0;
  // The range begins at 0, so zero needs its own test. `out` is written only on success, which
  // leaves the caller's default in place after a refusal.
  if (!ParseNumberIn(text, 0.0, std::numeric_limits<double>::max(), &value) || value <= 0) return false;
  out = value;
  return true;
}

// Drawing cost grows with the pixels: on a phone-class GPU, or the software renderer, a frame
// beyond 8K takes seconds and gigabytes, so a larger size is surely a typing slip.
constexpr long long kMaxWidth = 7680;
constexpr long long kMaxHeight = 4320;

bool EndsWith(const std::string& text, const std::string& tail) {
  // The length test comes first: with a text shorter than the tail, the unsigned subtraction would
  // wrap round and compare would throw.
  return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// The screenshot is written after the last frame; a name that cannot be written must be refused
// before the run, not after it.
std::string CheckScreenshot(const CommandLine& c) {
  if (c.screenshot.empty()) return "";
  if (c.headless) return "--screenshot needs a window: nothing is drawn in a headless run";
  // A length of 4 means the name is nothing but ".png".
  if (!EndsWith(c.screenshot, ".png") || c.screenshot.size() == 4) return "--screenshot needs a file name ending in .png";
  // Without --frames the count is -1, a run with no last frame, so that is refused here as well as
  // 0.
  if (c.frames < 1) return "--screenshot needs --frames N (1 or more): it is taken after the last frame";
  const std::filesystem::path folder = std::filesystem::path(c.screenshot).parent_path();
  std::error_code ec;
  // A bare file name has an empty parent and goes to the current folder, so there is nothing to
  // look up. Passing `ec` makes a failed lookup count as "no folder" instead of throwing.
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

// A word listed here makes ParseCommandLine treat what follows as the command's arguments. The
// commands at the top of the usage text are written out by hand, so a new word has to be added
// there too.
bool IsCommand(const std::string& word) {
  return word == "prefs" || word == "wallet" || word == "levels" || word == "weapons";
}

// Every option once: its name, the value it takes (none for a switch), its line in the usage
// text, and what it does to the command line, or why the value it was given cannot be used.
// The usage text and the parser read this table, and a test holds docs/command-line.md to it.
using Apply = std::string (*)(CommandLine& c, const std::string& value);

// The order here is the order of the usage text. An entry with a value name takes the next
// argument; one with nullptr takes none and ignores the empty value it is handed. The functions
// capture nothing, as they must convert to plain function pointers. Limits and defaults quoted in
// the texts are typed by hand and must be changed along with the checks.
const CommandLineFlag kFlags[] = {
    {"--help", nullptr, "show this text", [](CommandLine& c, const std::string&) { c.help = true; return std::string(); }},
    {"--version", nullptr, "show the version", [](CommandLine& c, const std::string&) { c.version = true; return std::string(); }},
    {"--headless", nullptr, "run without a window or sound, as fast as possible",
     [](CommandLine& c, const std::string&) { c.headless = true; return std::string(); }},
    {"--fixed-step", nullptr, "every frame advances exactly 1/60 s, window or not, unpaced",
     [](CommandLine& c, const std::string&) { c.fixedStep = true; return std::string(); }},
    {"--frames", "N", "quit after N frames",
     [](CommandLine& c, const std::string& v) {
       long long n = 0;
       if (!ParseInt(v, 0, 1LL << 40, n)) return std::string("--frames needs a whole number of frames, 0 or more");
       // Counts up to 2^40 are accepted but held to 2^30 so that they fit an int: 5000000000
       // becomes 1073741824.
       c.frames = static_cast<int>(std::min<long long>(n, 1 << 30));
       return std::string();
     }},
    {"--seed", "N", "seed the random numbers (same seed, same run)",
     [](CommandLine& c, const std::string& v) {
       long long n = 0;
       // The number passes through a signed 64-bit value, so seeds stop at INT64_MAX although the
       // field is unsigned.
       if (!ParseInt(v, 0, INT64_MAX, n)) return std::string("--seed needs a whole number, 0 or more");
       c.seed = static_cast<uint64_t>(n);
       return std::string();
     }},
    {"--save-dir", "DIR", "keep the saved state in DIR (also SCOPELINE_SAVE_DIR)",
     [](CommandLine& c, const std::string& v) {
       // Stored before it is checked, as in the other text options: after a refusal the line still
       // holds the value, so the error has to be looked at first.
       c.saveDir = v;
       return v.empty() ? std::string("--save-dir needs a folder") : std::string();
     }},
    {"--scene", "NAME", "start in the scene NAME",
     [](CommandLine& c, const std::string& v) {
       c.scene = v;
       return v.empty() ? std::string("--scene needs a scene name") : std::string();
     }},
    {"--level", "ID", "start the level ID (see `scopeline levels`)",
     [](CommandLine& c, const std::string& v) {
       c.level = v;
       return v.empty() ? std::string("--level needs a level id, see `scopeline levels`") : std::string();
     }},
    {"--weapon", "NAME", "with the weapon NAME (see `scopeline weapons`)",
     [](CommandLine& c, const std::string& v) {
       c.weapon = v;
       return v.empty() ? std::string("--weapon needs a weapon name, see `scopeline weapons`") : std::string();
     }},
    {"--autoplay", nullptr, "let a scripted player play the mission",
     [](CommandLine& c, const std::string&) { c.autoplay = true; return std::string(); }},
    {"--missions", "N", "the autoplay plays N missions, from the results to the next (1)",
     [](CommandLine& c, const std::string& v) {
       long long n = 0;
       if (!ParseInt(v, 1, 1 << 20, n)) return std::string("--missions needs a whole number of missions, 1 or more");
       c.missions = static_cast<int>(n);
       return std::string();
     }},
    {"--skill", "S", "the autoplay plays as a novice, an average or an expert player (expert)",
     [](CommandLine& c, const std::string& v) {
       c.skill = v;
       return v == "novice" || v == "average" || v == "expert" ? std::string() : std::string("--skill needs novice, average or expert");
     }},
    {"--max-game-seconds", "S", "an autoplay mission that lasts longer has failed (1800)",
     [](CommandLine& c, const std::string& v) {
       return ParsePositive(v, c.maxGameSeconds) ? std::string() : std::string("--max-game-seconds needs a number of seconds above 0");
     }},
    {"--bench", nullptr, "add per-frame timings to the autoplay summary",
     [](CommandLine& c, const std::string&) { c.bench = true; return std::string(); }},
    {"--size", "WxH", "window size (1280x720; at most 7680x4320)",
     [](CommandLine& c, const std::string& v) {
       const size_t x = v.find('x');
       long long w = 0, h = 0;
       // The test for a missing "x" must come first, because the two substr calls rely on its
       // position. "1280x720" splits into 1280 and 720, and neither is stored unless both are in
       // range.
       if (x == std::string::npos || !ParseInt(v.substr(0, x), 160, kMaxWidth, w) || !ParseInt(v.substr(x + 1), 120, kMaxHeight, h))
         return std::string("--size needs WIDTHxHEIGHT from 160x120 to 7680x4320, such as 1280x720");
       c.width = static_cast<int>(w);
       c.height = static_cast<int>(h);
       return std::string();
     }},
    {"--fullscreen", nullptr, "start in full screen (F11 toggles)",
     [](CommandLine& c, const std::string&) { c.fullscreen = true; return std::string(); }},
    {"--screenshot", "FILE.png", "write what the window shows after the last frame",
     [](CommandLine& c, const std::string& v) {
       c.screenshot = v;
       return v.empty() ? std::string("--screenshot needs a file name ending in .png") : std::string();
     }},
    {"--script", "FILE", "tap through the interface as FILE says (exit 4 on a failed step)",
     [](CommandLine& c, const std::string& v) {
       c.script = v;
       return v.empty() ? std::string("--script needs a file of steps") : std::string();
     }},
    {"--memory-mb", "N", "pretend the device has N MB of memory",
     [](CommandLine& c, const std::string& v) {
       long long n = 0;
       if (!ParseInt(v, 1, 1 << 30, n)) return std::string("--memory-mb needs a whole number of megabytes, 1 or more");
       c.memoryMb = static_cast<int>(n);
       return std::string();
     }},
    {"--quality", "N", "picture quality 0 (small devices) to 5 (2)",
     [](CommandLine& c, const std::string& v) {
       long long n = 0;
       // The lower bound of 0 keeps -1 out of reach, so -1 in the field still means that no level
       // was given.
       if (!ParseInt(v, 0, 5, n)) return std::string("--quality needs a level from 0 to 5");
       c.quality = static_cast<int>(n);
       return std::string();
     }},
    {"--offline", nullptr, "pretend the device has no network",
     [](CommandLine& c, const std::string&) { c.offline = true; return std::string(); }},
    {"--ads", "on|off", "off: the ad service never starts and no ad shows (on)",
     [](CommandLine& c, const std::string& v) {
       if (v != "on" && v != "off") return std::string("--ads needs on or off");
       c.adsOff = v == "off";
       return std::string();
     }},
    {"--ad-fill", "F", "share of ad requests the house network fills, 0 to 1 (1)",
     [](CommandLine& c, const std::string& v) {
       return ParseNumberIn(v, 0.0, 1.0, &c.adFill) ? std::string() : std::string("--ad-fill needs a number from 0 to 1");
     }},
    {"--ad-latency", "S", "seconds each house ad takes to load, 0 or more (0.5)",
     [](CommandLine& c, const std::string& v) {
       return ParseNumberIn(v, 0.0, std::numeric_limits<double>::max(), &c.adLatency) ? std::string()
                                                                                      : std::string("--ad-latency needs a number of seconds, 0 or more");
     }},
    {"--ad-gap", "S", "hold back an interstitial or app-open ad within S real seconds of the last full-screen ad (ads.json: 60)",
     [](CommandLine& c, const std::string& v) {
       // Read into a local first because the field is optional: left empty, the gap comes from
       // ads.json, while a given 0 is a real value that overrides it.
       double gap = 0;
       if (!ParseNumberIn(v, 0.0, 1e6, &gap)) return std::string("--ad-gap needs a number of seconds from 0 to 1000000");
       c.adGap = gap;
       return std::string();
     }},
    {"--clock", "YYYY-MM-DDTHH:MM", "start the device's clock at this local date and time",
     [](CommandLine& c, const std::string& v) {
       c.clock = DeviceClock::Parse(v);
       if (c.clock) return std::string();
       // The text is put together at run time because the last accepted year comes from
       // DeviceClock.
       return "--clock needs a local date and time YYYY-MM-DDTHH:MM from 1970 to " + std::to_string(DeviceClock::LastYear()) +
              ", such as 2026-12-24T09:30";
     }},
    {"--quiet", nullptr, "print errors only", [](CommandLine& c, const std::string&) { c.quiet = true; return std::string(); }},
    {"--no-bullet-camera", nullptr, "sniper kill shots kill at once, with no replay",
     [](CommandLine& c, const std::string&) { c.bulletCamera = false; return std::string(); }},
};

const CommandLineFlag* FindFlag(const std::string& name) {
  // `-h` has no entry of its own and is looked up as `--help`. Names must match in full, so
  // `--frames=10` is not found; the value has to be a separate argument.
  const std::string wanted = name == "-h" ? "--help" : name;
  for (const CommandLineFlag& flag : kFlags)
    if (wanted == flag.name) return &flag;
  return nullptr;
}

}  // namespace

std::span<const CommandLineFlag> CommandLineFlags() { return kFlags; }

std::string UsageText() {
  std::string text = R"(Usage: scopeline [options]
       scopeline prefs list | get KEY | set KEY VALUE [--float]
       scopeline wallet add-demo COINS DIAMONDS | reset
       scopeline levels | weapons

Options:
)";
  constexpr size_t kColumn = 23;  // where the explanations start
  for (const CommandLineFlag& flag : kFlags) {
    std::string left = flag.name;
    if (flag.value) left += std::string(" ") + flag.value;
    // Pads the explanations to a common column and keeps at least two spaces: "--seed N" has 8
    // characters and gets 15 spaces, while "--clock YYYY-MM-DDTHH:MM" has 24, too many for the
    // column, and gets 2.
    text += "  " + left + std::string(left.size() + 2 <= kColumn ? kColumn - left.size() : 2, ' ') + flag.help + "\n";
  }
  return text;
}


// Reads from left to right and stops at the first problem. An option given twice keeps its later
// value, and --help does not end the reading, so an unknown option after it is still an error.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  ParseResult r;
  CommandLine& c = r.line;
  // Read before the arguments so that --save-dir overrides it.
  if (const char* env = std::getenv("SCOPELINE_SAVE_DIR")) c.saveDir = env;
  // Returns a copy of the result, with the options understood so far beside the error.
  auto fail = [&r](std::string message) {
    r.error = std::move(message);
    return r;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // From the command word on, arguments belong to the command even if they look like options: in
    // `prefs set KEY 1 --float`, --float is passed along. Only --save-dir is picked out, and as
    // this branch bypasses the table, it repeats the check for an empty folder.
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
    // Options may come before the command: `--quiet levels` sets quiet and then starts collecting.
    if (IsCommand(a)) {
      c.command.push_back(a);
      continue;
    }
    const CommandLineFlag* flag = FindFlag(a);
    if (!flag) return fail("unknown option \"" + a + "\" (see --help)");
    // A missing value reads as an empty one, which every option refuses in its own words.
    std::string value;
    // The next argument is taken whatever it looks like, so a value may begin with a dash.
    // Advancing `i` keeps it from being read again as an option.
    if (flag->value && i + 1 < args.size()) value = args[++i];
    if (std::string problem = flag->apply(c, value); !problem.empty()) return fail(std::move(problem));
  }
  // Commands, help and version skip the combination checks: `--help --screenshot a.txt` still
  // shows the help, though a run would refuse that file name.
  if (!c.command.empty() || c.help || c.version) return r;
  if (std::string problem = CheckCombination(c); !problem.empty()) return fail(std::move(problem));
  return r;
}
