#include "platform/render/PictureQuality.h"

#include <algorithm>
#include <iterator>

PictureQuality PictureQuality::ForLevel(int level) {
  // Pixels are what a small device pays for (fragment shading is most of a frame), so each
  // step down takes a share of the pixels first and the extras second. Below full resolution
  // the world is laid on the window by a full-window pass that costs about as much as a
  // sixth of the default level's frame whatever its size (a software renderer shades every
  // window pixel of it), so the lower levels step down by more pixels than the upper ones:
  // a quarter, a half, five eighths, two thirds. Levels 0 and 1 are whole fractions, laid on
  // with the nearest texel (the cheaper look-up), and draw the surfaces without their detail:
  // with it, level 1 cost nine tenths of level 2. The sun's shadows cost a fifth of a city
  // frame, so they start one level above the default. Full resolution skips the laying-on
  // pass, which left it costing little more than two thirds with it; its sharper shadow map
  // is what puts it a clear step above. The top level draws more pixels than the window has
  // and smooths the edges when laying them down.
  static constexpr PictureQuality kLadder[] = {
      {0.25f, 0.05f, 2, 0, 0},
      {0.5f, 0.03f, 2, 0, 0},
      {0.625f, 0.02f, 8, 0, 1},
      {2.0f / 3.0f, 0.01f, 8, 512, 2},
      {1.0f, 0.01f, 8, 1536, 2},
      {1.25f, 0.005f, 8, 1536, 2},
  };
  return kLadder[std::clamp(level, 0, kLevels - 1)];
}
