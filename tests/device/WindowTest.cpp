// The window under a display (Xvfb in CI): it opens at the asked size and toggles fullscreen.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/device/Window.h"

namespace {
TEST(Window, OpensAtTheAskedSizeAndTogglesFullscreen) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display; run under Xvfb";
  WindowOptions options;
  options.width = 400;
  options.height = 224;
  auto window = Window::Open(options);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->drawableSize(), glm::ivec2(400, 224));
  EXPECT_FALSE(window->fullscreen());
  window->ToggleFullscreen();
  EXPECT_TRUE(window->fullscreen());
  window->ToggleFullscreen();
  EXPECT_FALSE(window->fullscreen());
  window->Present();
}
}  // namespace
