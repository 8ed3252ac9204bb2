#include "platform/render/PictureQuality.h"

#include <algorithm>
#include <iterator>

PictureQuality PictureQuality::ForLevel(int level) {
  // Pixels are what a small device pays for (fragment shading is most of a frame), so each
  // step down takes a share of the pixels first and the extras second.
  static constexpr PictureQuality kLadder[] = {
      {0.50f, 0.05f, 2, false, 0},
      {0.625f, 0.03f, 4, false, 1},
      {0.75f, 0.02f, 8, true, 1},
      {0.875f, 0.01f, 8, true, 2},
      {1.0f, 0.01f, 8, true, 2},
      {1.0f, 0.005f, 8, true, 2},
  };
  return kLadder[std::clamp(level, 0, static_cast<int>(std::size(kLadder)) - 1)];
}
