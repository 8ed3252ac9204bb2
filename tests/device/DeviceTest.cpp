// Device facts and requests: overrides, safe links, quality, pacing and quitting.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/device/Device.h"
#include "platform/device/WindowOptions.h"
#include "platform/engine/Engine.h"

namespace {
// The name becomes part of the test's name, so each must be unique and hold letters, digits and
// underscores only. The safe flag is both the expected answer and whether the opener may be called
// at all.
struct LinkCase {
  const char* name;
  const char* url;
  bool safe;
};

class Links : public testing::TestWithParam<LinkCase> {};

TEST_P(Links, OnlyPlainWebLinksReachTheOpener) {
  const LinkCase& c = GetParam();
  std::vector<std::string> opened;
  DeviceOptions options;
  // Takes the place of the real opener, so no browser starts. It answers true every time, so a
  // false from OpenLink has to come from the link check itself. It writes to opened by reference,
  // so that list is declared before the device.
  options.openLink = [&](const std::string& url) {
    opened.push_back(url);
    return true;
  };
  const Device device(options);
  LogCapture log;
  EXPECT_EQ(device.OpenLink(c.url), c.safe);
  // The return value alone would not show that a refused link was stopped before the opener; the
  // count does.
  EXPECT_EQ(opened.size(), c.safe ? 1u : 0u);
  EXPECT_EQ(log.HasErrors(), !c.safe) << "a refused link says so in the log";
  if (c.safe) {
    EXPECT_EQ(opened.front(), c.url);
  }
}

// Several refused links have an https scheme and a good host, so checking the scheme alone is not
// enough: a semicolon, blank, quote, line break, user name or leading dash in the host also rules
// a link out.
INSTANTIATE_TEST_SUITE_P(
    Device, Links,
    testing::Values(LinkCase{"https", "https://play.google.com/store/apps/details?id=com.example.game", true},
                    LinkCase{"http", "http://example.com", true},
                    LinkCase{"upper_case_scheme", "HTTPS://example.com/a#b", true},
                    LinkCase{"file", "file:///etc/passwd", false},
                    LinkCase{"javascript", "javascript:alert(1)", false},
                    LinkCase{"no_scheme", "example.com", false},
                    LinkCase{"empty", "", false},
                    LinkCase{"no_host", "https:///path", false},
                    LinkCase{"shell_tricks", "https://example.com/;rm -rf ~", false},
                    LinkCase{"quote", "https://example.com/\"&calc", false},
                    LinkCase{"newline", "https://example.com/\nsecond", false},
                    LinkCase{"credentials", "https://user@evil.example/", false},
                    LinkCase{"option_like_host", "https://-flag", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Device, LinkTheOpenerCannotOpenIsReported) {
  DeviceOptions options;
  // The link itself is acceptable, so the opener is reached, and its failure must come back as
  // false and be logged.
  options.openLink = [](const std::string&) { return false; };
  LogCapture log;
  EXPECT_FALSE(Device(options).OpenLink("https://example.com"));
  EXPECT_TRUE(log.Contains("Could not open link"));
}

TEST(Device, MemoryAndNetworkOverridesWin) {
  DeviceOptions options;
  options.memoryMbOverride = 2200;
  options.offline = true;
  const Device device(options);
  EXPECT_EQ(device.systemMemorySize(), 2200);
  EXPECT_EQ(device.networkReachability(), NetworkReachability::NotReachable);
  // Without an override the figure depends on the machine running the test, so it can only be held
  // to be above zero.
  EXPECT_GT(Device().systemMemorySize(), 0) << "the machine's own figure";
}

TEST(Device, ReadsTotalMemoryFromMeminfo) {
  // The kB figure is divided by 1024 and the fraction dropped: 16318412 / 1024 is about 15935.9,
  // which gives 15935, not 15936.
  EXPECT_EQ(Device::ParseMemInfoMb("MemTotal:       16318412 kB\nMemFree:  1 kB\n"), 15935);
  // Zero stands for an unknown size, whether the MemTotal line is absent, has no number or the
  // text is empty.
  EXPECT_EQ(Device::ParseMemInfoMb("MemFree: 12 kB\n"), 0);
  EXPECT_EQ(Device::ParseMemInfoMb("MemTotal: lots\n"), 0);
  EXPECT_EQ(Device::ParseMemInfoMb(""), 0);
}

TEST(Device, QualityLevelStaysInRange) {
  Device device;
  device.SetQualityLevel(-3);
  EXPECT_EQ(device.qualityLevel(), 0);
  device.SetQualityLevel(99);
  EXPECT_EQ(device.qualityLevel(), Device::kMaxQualityLevel);
  DeviceOptions options;
  // A level given through the options is held to the same upper limit as one passed to
  // SetQualityLevel.
  options.qualityLevel = 42;
  EXPECT_EQ(Device(options).qualityLevel(), Device::kMaxQualityLevel);
}

TEST(Device, VibrationIsAShortShakeThatDiesAway) {
  Device device;
  EXPECT_EQ(device.shakeAmount(), 0.0f);
  device.Vibrate();
  EXPECT_GT(device.shakeAmount(), 0.5f);
  // The falloff is exactly 1 at the start and exactly 0 at kVibrationSeconds. A negative time
  // gives 0 too, not a value above 1.
  EXPECT_EQ(Device::ShakeFalloff(0.0f), 1.0f);
  EXPECT_GT(Device::ShakeFalloff(0.1f), Device::ShakeFalloff(0.3f));
  EXPECT_EQ(Device::ShakeFalloff(Device::kVibrationSeconds), 0.0f);
  EXPECT_EQ(Device::ShakeFalloff(-1.0f), 0.0f);
}

TEST(Device, HeadlessRunsAreNeverPacedAndSdlCallsAreHarmless) {
  DeviceOptions options;
  options.targetFrameRate = 10;  // would be 100 ms a frame with a window
  Device device(options);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) device.PaceFrame();
  // Five frames at 10 a second would take about 500 ms. The limit is below even one 100 ms wait,
  // so a single paced frame fails the test.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(50));
  device.SetSleepTimeout(SleepTimeout::NeverSleep);
  device.SetCursorLocked(true);
  device.SetCursorVisible(false);
  EXPECT_EQ(device.sleepTimeout(), SleepTimeout::NeverSleep);
  EXPECT_TRUE(device.cursorLocked());
}

TEST(Device, QuitAsksTheWorldToStop) {
  World world;
  const Device device;
  EXPECT_FALSE(world.quitRequested());
  // The request is kept in the world, which is why a const device can make it.
  device.Quit(world);
  EXPECT_TRUE(world.quitRequested());
}

// For refused texts the width and height are fillers that are not compared.
struct SizeCase {
  const char* text;
  bool valid;
  int width;
  int height;
};

class WindowSize : public testing::TestWithParam<SizeCase> {};

TEST_P(WindowSize, ParsesWidthByHeightAndRejectsTheRest) {
  const SizeCase& c = GetParam();
  const auto size = WindowOptions::ParseSize(c.text);
  // Fatal on a mismatch, because reading the width of an empty optional below would be undefined.
  ASSERT_EQ(size.has_value(), c.valid) << c.text;
  if (!c.valid) return;
  EXPECT_EQ(size->width, c.width);
  EXPECT_EQ(size->height, c.height);
}

// Either case of the x is accepted. Refused are a missing or zero side, a sign, a blank, a third
// number and a side that is far too large.
INSTANTIATE_TEST_SUITE_P(WindowOptions, WindowSize,
                         testing::Values(SizeCase{"1280x720", true, 1280, 720}, SizeCase{"1920X1080", true, 1920, 1080},
                                         SizeCase{"640x360", true, 640, 360}, SizeCase{"1280", false, 0, 0},
                                         SizeCase{"x720", false, 0, 0}, SizeCase{"0x720", false, 0, 0},
                                         SizeCase{"-5x10", false, 0, 0}, SizeCase{"12x34x56", false, 0, 0},
                                         SizeCase{"99999x100", false, 0, 0}, SizeCase{"1280 x720", false, 0, 0},
                                         SizeCase{"", false, 0, 0}));
}  // namespace
