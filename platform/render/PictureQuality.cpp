#include "platform/render/PictureQuality.h"

#include <algorithm>
#include <iterator>

PictureQuality PictureQuality::ForLevel(int level) {
  // Pixels are what a small device pays for (fragment shading is most of a frame), so each
  // step down takes a share of the pixels first and the extras second. The sun's shadows cost
  // a fifth of a city frame at the default level, so they start one level above it; the top
  // level draws more pixels than the window has and smooths the edges when laying them down.
  static constexpr PictureQuality kLadder[] = {
      {1.0f / 3.0f, 0.05f, 2, 0, 0},
      {0.5f, 0.03f, 4, 0, 1},
      {0.625f, 0.02f, 8, 0, 1},
      {0.75f, 0.01f, 8, 512, 2},
      {1.0f, 0.01f, 8, 1024, 2},
      {1.25f, 0.005f, 8, 1024, 2},
  };
  return kLadder[std::clamp(level, 0, static_cast<int>(std::size(kLadder)) - 1)];
}
