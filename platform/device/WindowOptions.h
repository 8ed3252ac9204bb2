#pragma once
// How the game window opens: its size in pixels, whether it fills the screen and whether the
// player may resize it. The app fills it from the command line (`--size WxH`).
#include <optional>
#include <string>
#include <string_view>

struct WindowOptions {
  int width = 1280;              // landscape, like the phones the game is made for
  int height = 720;
  bool fullscreen = false;       // desktop fullscreen at the screen's own resolution
  bool resizable = true;         // the renderer follows the drawable size every frame
  bool vsync = false;            // frame pacing is the device's job, not the driver's
  // A depth buffer the size of the window (4 bytes a pixel, 3.7 MB at 1280x720). The renderer
  // draws the world straight into the window only when its picture is the window's own size,
  // so a quality level that draws it smaller or larger never reads this one.
  bool depthBuffer = true;
  std::string title = "Scopeline";

  // "1280x720" -> {1280, 720}; anything else (zero, negative, junk, absurd sizes) -> nothing.
  struct Size {
    int width;
    int height;
  };
  static std::optional<Size> ParseSize(std::string_view text);
};
