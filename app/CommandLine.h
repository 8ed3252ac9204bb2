#pragma once
// What the command line asked for. Parsing never exits: it returns an error text for the
// caller to print on one line (exit code 2).
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/device/DeviceClock.h"

struct CommandLine {
  bool help = false;
  bool version = false;
  bool headless = false;            // null backends, fixed step, as fast as possible
  bool fixedStep = false;           // with a window too: every frame is exactly 1/60 s, unpaced
  bool fullscreen = false;
  bool offline = false;             // the device reports no network
  bool autoplay = false;            // a scripted player plays the mission
  bool bench = false;               // per-frame figures in the summary
  bool quiet = false;               // information lines off
  bool bulletCamera = true;         // sniper kill shots may play the bullet camera
  int frames = -1;                  // quit after this many frames; -1 runs until quit
  std::optional<uint64_t> seed;     // random seed; a fixed default otherwise
  std::string saveDir;              // where the saved state lives; empty picks the default
  std::string scene;                // start in this scene
  std::string level;                // start this level (by its id)
  std::string weapon;               // with this weapon (by its WeaponName)
  std::string screenshot;           // PNG written after the last frame
  std::string script;               // an interface script to play (see InterfaceScript.h)
  int width = 1280;
  int height = 720;
  int memoryMb = -1;                // overrides the device's memory; -1 reads the machine's
  int quality = -1;                 // the device's picture quality level; -1 keeps its default
  double maxGameSeconds = 1800;     // an autoplay mission that lasts longer has failed
  int missions = 1;                 // missions the autoplay plays, won or lost, one after another
  std::string skill = "expert";     // the person the autoplay plays as (skills.json)
  bool adsOff = false;              // `--ads off`: the ad service never initialises
  double adFill = 1.0;              // share of the house network's loads that get an ad, 0..1
  double adLatency = 0.5;           // real seconds each house-network load takes
  std::optional<double> adGap;      // seconds between full-screen ads; none: as ads.json says
  std::optional<LocalDateTime> clock;  // the device's clock starts at this local time
  std::vector<std::string> command; // a support command and its arguments (prefs, wallet, ...)
};

struct ParseResult {
  CommandLine line;
  std::string error;  // empty when the command line was understood
};

// One option of the command line, as the usage text shows it and the parser reads it.
struct CommandLineFlag {
  const char* name;   // "--frames"
  const char* value;  // what follows it ("N"); null for a switch
  const char* help;   // its line in the usage text
  // Sets what the option asks for; returns why `value` cannot be used, or nothing.
  std::string (*apply)(CommandLine& line, const std::string& value);
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
std::span<const CommandLineFlag> CommandLineFlags();  // every option, in the usage text's order
std::string UsageText();
