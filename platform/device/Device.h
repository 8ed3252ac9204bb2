#pragma once
// Facts about the machine the game runs on and the few things it may ask of it: memory size,
// network reachability, build kind, quality level, vibration, frame rate, screen sleep, cursor
// lock, opening a link and quitting. It works without a window; the SDL parts then do nothing.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/device/DeviceClock.h"
#include "platform/engine/WorldSystem.h"

class World;
class Window;

enum class NetworkReachability {
  NotReachable,         // no interface but loopback is up, or `--offline`
  ViaCarrierData,       // a phone's mobile data
  ViaLocalNetwork,      // wired or wireless LAN
};

enum class SleepTimeout {
  NeverSleep,           // the screen stays on while the game runs
  SystemSetting,        // the screen saver may start as the system decides
};

struct DeviceOptions {
  int memoryMbOverride = 0;      // `--memory-mb N`; 0 reads the machine
  bool offline = false;          // `--offline`: report no network whatever the machine has
  bool developmentBuild = false; // builds with SCOPELINE_DEVELOPMENT_BUILD
  int qualityLevel = 2;          // 0 lowest .. kMaxQualityLevel
  int targetFrameRate = 60;      // frames per second the app paces to; <= 0 runs unpaced
  std::optional<LocalDateTime> clockStart;  // `--clock`: the local time the device's clock starts at
  // Opens a checked http(s) link; tests put a recorder here so no browser starts.
  std::function<bool(const std::string&)> openLink;
};

class Device : public WorldSystem {
 public:
  static constexpr int kMaxQualityLevel = 5;
  static constexpr float kVibrationSeconds = 0.4f;  // a short buzz, felt as a camera shake on desktop

  explicit Device(DeviceOptions options = {});
  void AttachWindow(Window* window) { window_ = window; }  // nullptr when headless

  int systemMemorySize() const;                 // MB
  NetworkReachability networkReachability() const;
  bool isDevelopmentBuild() const { return options_.developmentBuild; }

  int qualityLevel() const { return options_.qualityLevel; }
  void SetQualityLevel(int level);              // clamped to 0..kMaxQualityLevel

  // On a phone this buzzes; on a desktop the renderer shakes the cameras by shakeAmount().
  void Vibrate();
  float shakeAmount() const;                    // 0..1, falls off over kVibrationSeconds of real time

  int targetFrameRate() const { return options_.targetFrameRate; }
  void SetTargetFrameRate(int framesPerSecond) { options_.targetFrameRate = framesPerSecond; }
  // Sleeps out the rest of this frame's share of a second when a window is open; headless runs
  // go as fast as the machine allows. The app calls it once per frame, after presenting.
  void PaceFrame();

  void SetSleepTimeout(SleepTimeout timeout);
  SleepTimeout sleepTimeout() const { return sleepTimeout_; }
  void SetCursorLocked(bool locked);            // hidden and captured for mouse look
  bool cursorLocked() const { return cursorLocked_; }
  void SetCursorVisible(bool visible);

  // Only absolute http:// and https:// links with a host and no spaces or control characters;
  // anything else is refused with a log line. Never goes through a shell.
  bool OpenLink(std::string_view url) const;
  static bool IsSafeLink(std::string_view url);

  void Quit(World& world) const;                // the frame loop ends after this frame

  // The date and time the device shows (the daily rewards, the age of a loaded ad).
  DeviceClock& clock() { return clock_; }
  const DeviceClock& clock() const { return clock_; }

  // Pieces of the facts above, kept apart so they can be checked on any machine.
  static int ParseMemInfoMb(std::string_view meminfo);  // "MemTotal: N kB" -> MB, 0 if absent
  static float ShakeFalloff(float secondsSinceVibrate);  // 1 at once, 0 after kVibrationSeconds

 private:
  using Clock = std::chrono::steady_clock;
  static bool HasVideo();

  DeviceOptions options_;                       // overrides and settings
  Window* window_ = nullptr;                    // pacing and cursor need one
  SleepTimeout sleepTimeout_ = SleepTimeout::SystemSetting;
  bool cursorLocked_ = false;                   // relative mouse mode is on
  Clock::time_point shakeStart_{};              // when the last vibration began
  bool shaking_ = false;                        // Vibrate has been called at least once
  Clock::time_point lastPacedFrame_{};          // end of the previous paced frame
  DeviceClock clock_;                           // the wall clock, moved by `--clock`
};
