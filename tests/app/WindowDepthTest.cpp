// The game's window has a depth buffer only when the level it starts at draws the world at the
// window's own size; every other level draws the world off-screen, where a window-sized depth
// buffer would only hold memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Backends.h"
#include "app/CommandLine.h"
#include "platform/device/Window.h"
#include "support/Pictures.h"

namespace {

struct DepthCase {
  std::vector<std::string> args;
  bool depth;
};

TEST(GameWindow, HasADepthBufferOnlyAtALevelThatDrawsIntoIt) {
  if (!HasDisplay()) GTEST_SKIP() << "no display; run under Xvfb";
  const DepthCase cases[] = {
      {{}, false},                  // the default level draws the world smaller
      {{"--quality", "0"}, false},
      {{"--quality", "3"}, false},
      {{"--quality", "4"}, true},   // the window's own size
      {{"--quality", "5"}, false},  // larger, smoothed down
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.args.empty() ? "(none)" : c.args[1]);
    const ParseResult parsed = ParseCommandLine(c.args);
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    const auto window = OpenWindow(parsed.line);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->hasDepth(), c.depth);
  }
}

}  // namespace
