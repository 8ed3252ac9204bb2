/*
 * Answers questions about the machine and hands the game's few requests on to the system, mostly
 * through SDL. Overrides in options_ are looked at before the machine is, so a run can report
 * another memory size or no network. Calls that touch the screen or cursor leave SDL alone unless
 * its video is running. The camera shake keeps its start time and is worked out on each read,
 * while frame pacing carries the previous frame's time from one call to the next.
 */
#include "platform/device/Device.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <ifaddrs.h>
#include <net/if.h>
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/device/Window.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace {
#ifdef __EMSCRIPTEN__
// A page sees neither the machine's memory nor its interfaces. Chromium tells the memory in
// whole gigabytes (at most 8); other browsers say nothing, and are taken for a common 4 GB
// machine. Whether there is a network, the browser says itself.
int ReadMachineMemoryMb() {
  return EM_ASM_INT({ return Math.round((navigator.deviceMemory || 4) * 1024); });
}

bool HasLocalNetwork() { return EM_ASM_INT({ return navigator.onLine ? 1 : 0; }) != 0; }
#else
// Tries the kernel's own figure first; a missing file or an unusable MemTotal line gives no
// positive number and falls through to SDL's figure.
int ReadMachineMemoryMb() {
  std::ifstream file("/proc/meminfo");
  if (file) {
    std::stringstream text;
    text << file.rdbuf();
    if (const int mb = Device::ParseMemInfoMb(text.str()); mb > 0) return mb;
  }
  return SDL_GetSystemRAM();
}

bool IsNetworkFamily(const sockaddr* address) {
  return address && (address->sa_family == AF_INET || address->sa_family == AF_INET6);
}

// A desktop has no carrier data: any interface that is up, running and not loopback counts as
// the local network.
bool HasLocalNetwork() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (const ifaddrs* entry = list; entry && !found; entry = entry->ifa_next) {
    const unsigned flags = entry->ifa_flags;
    const bool up = (flags & IFF_UP) && (flags & IFF_RUNNING);
    // The list holds entries of other address kinds too, and an entry's address may be null, so an
    // interface counts only through an IPv4 or IPv6 entry.
    found = up && !(flags & IFF_LOOPBACK) && IsNetworkFamily(entry->ifa_addr);
  }
  freeifaddrs(list);
  return found;
}
#endif

// Only `text` is lowered, so `prefix` must be given in lower case. The cast keeps bytes above 0x7f
// from reaching tolower as negative numbers, which it does not accept.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool OpenWithSdl(const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; }
}  // namespace

Device::Device(DeviceOptions options) : options_(std::move(options)) {
  SetQualityLevel(options_.qualityLevel);
  // OpenLink calls this without testing it, and calling an empty std::function throws.
  if (!options_.openLink) options_.openLink = OpenWithSdl;
  if (options_.clockStart) clock_.SetLocal(*options_.clockStart);
}

int Device::ParseMemInfoMb(std::string_view meminfo) {
  constexpr std::string_view key = "MemTotal:";
  const size_t at = meminfo.find(key);
  if (at == std::string_view::npos) return 0;
  size_t digits = meminfo.find_first_not_of(" \t", at + key.size());
  if (digits == std::string_view::npos) return 0;
  long long kilobytes = 0;
  // from_chars stops at the blank before the unit, so "MemTotal: 8192000 kB" gives 8192000 and
  // then 8192000 / 1024 = 8000 MB.
  const auto [end, error] = std::from_chars(meminfo.data() + digits, meminfo.data() + meminfo.size(), kilobytes);
  if (error != std::errc() || kilobytes <= 0) return 0;
  return static_cast<int>(kilobytes / 1024);
}

int Device::systemMemorySize() const {
  if (options_.memoryMbOverride > 0) return options_.memoryMbOverride;
  static const int machine = ReadMachineMemoryMb();  // it does not change while we run
  return machine;
}

NetworkReachability Device::networkReachability() const {
  if (options_.offline) return NetworkReachability::NotReachable;
  return HasLocalNetwork() ? NetworkReachability::ViaLocalNetwork : NetworkReachability::NotReachable;
}

void Device::SetQualityLevel(int level) { options_.qualityLevel = std::clamp(level, 0, kMaxQualityLevel); }

void Device::Vibrate() {
  shakeStart_ = Clock::now();
  shaking_ = true;
}

float Device::ShakeFalloff(float secondsSinceVibrate) {
  if (secondsSinceVibrate < 0.0f || secondsSinceVibrate >= kVibrationSeconds) return 0.0f;
  // Halfway, at 0.2 s of 0.4, `left` is 0.5 and the result 0.25.
  const float left = 1.0f - secondsSinceVibrate / kVibrationSeconds;
  return left * left;  // a hard kick that dies away quickly
}

float Device::shakeAmount() const {
  // Before the first Vibrate, shakeStart_ holds no real start time. Once a shake has run out the
  // flag stays set, and ShakeFalloff gives the 0.
  if (!shaking_) return 0.0f;
  return ShakeFalloff(std::chrono::duration<float>(Clock::now() - shakeStart_).count());
}

void Device::PaceFrame() {
  const auto now = Clock::now();
  if (!window_ || options_.targetFrameRate <= 0) {
    lastPacedFrame_ = now;
    return;
  }
  const auto share = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / options_.targetFrameRate));
  const auto due = lastPacedFrame_ + share;
  // After a long hitch (a scene load) start afresh instead of racing to catch up.
  if (now >= due || lastPacedFrame_ == Clock::time_point{}) {
    lastPacedFrame_ = now;
    return;
  }
  std::this_thread::sleep_until(due);
  // Counting from `due` and not from the moment of waking keeps late wake-ups from adding up: at
  // 60 frames per second, waking 1 ms late leaves the next frame 1 ms less to wait.
  lastPacedFrame_ = due;
}

bool Device::HasVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void Device::SetSleepTimeout(SleepTimeout timeout) {
  sleepTimeout_ = timeout;
  if (!HasVideo()) return;
  if (timeout == SleepTimeout::NeverSleep) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

void Device::SetCursorLocked(bool locked) {
  cursorLocked_ = locked;
  if (!HasVideo()) return;
  SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
}

void Device::SetCursorVisible(bool visible) {
  if (!HasVideo()) return;
  SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

bool Device::IsSafeLink(std::string_view url) {
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) {
    hostStart = 8;
  } else if (StartsWithNoCase(url, "http://")) {
    hostStart = 7;
  } else {
    return false;
  }
  if (url.size() > 2048) return false;
  // Spaces, quotes and control characters have no place in a link and could split it apart
  // wherever a browser launcher hands it on.
  for (const char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`' || c == '<' || c == '>') return false;
  }
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  // The host runs up to the path, query or fragment and still holds any port, so a leading ':'
  // means a port with no host. An '@' is refused because the text before it is user information,
  // which can pass for the host.
  const std::string_view host = url.substr(hostStart, hostEnd == std::string_view::npos ? std::string_view::npos : hostEnd - hostStart);
  return !host.empty() && host.front() != '.' && host.front() != '-' && host.front() != ':' && host.find('@') == std::string_view::npos;
}

bool Device::OpenLink(std::string_view url) const {
  if (!IsSafeLink(url)) {
    Log::Error("Refused to open link: " + std::string(url.substr(0, 200)));
    return false;
  }
  const std::string link(url);
  if (!options_.openLink(link)) {
    Log::Error("Could not open link: " + link);
    return false;
  }
  Log::Info("Opened link: " + link);
  return true;
}

void Device::Quit(World& world) const { world.RequestQuit(); }
