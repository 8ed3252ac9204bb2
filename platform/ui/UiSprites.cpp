/*
 * Describes each icon as a signed distance function and turns those functions into one white atlas
 * whose alpha holds the shape. Small helpers give distances to circles, boxes, segments and
 * polygons, and the icon functions join or cut them. The kShapes table ties a cell number to its
 * function; pixels() runs Paint over the table once and keeps the result. Texture uploads those
 * pixels to an overlay, and CellUv finds a cell by the same column and row arithmetic that Paint
 * uses, so the two must change together.
 */
#include "platform/ui/UiSprites.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/engine/PortableMath.h"
#include "platform/render/Overlay.h"

namespace {

// Signed distances in a cell's own space: -1..1 across, y up; negative inside.
float Circle(glm::vec2 p, glm::vec2 c, float r) { return glm::length(p - c) - r; }

// Outside, the length of the positive parts is the distance; inside, the larger negative part is.
// At the centre of a box with half size 0.8 by 0.2 the result is -0.2, the way to the nearest
// side.
float Box(glm::vec2 p, glm::vec2 c, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, glm::vec2(0.0f))) + std::min(std::max(d.x, d.y), 0.0f);
}

// Clamping the projection to 0..1 measures from the nearer end beyond the segment, which gives
// round caps. The ends must differ, or the division is by zero.
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float r) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Keeps the smallest squared distance to an edge and takes one root at the end. The sign flips at
// each edge crossed by a horizontal ray from the point, so an odd number of crossings means
// inside, and the points may run either way round.
float Polygon(glm::vec2 p, std::initializer_list<glm::vec2> points) {
  const glm::vec2* v = points.begin();
  const int n = static_cast<int>(points.size());
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Union(float a, float b) { return std::min(a, b); }
float Cut(float a, float b) { return std::max(a, -b); }
// The width counts to each side of the outline: RingIcon's 0.78 and 0.12 cover radii 0.66 to 0.90.
float RingOf(float d, float width) { return std::abs(d) - width; }
glm::vec2 Mirror(glm::vec2 p) { return {-p.x, p.y}; }

// Half a pixel short of the cell's edge (31.5 of 32 pixels), so the soft rim fades out exactly at
// the border.
float Disc(glm::vec2 p) { return Circle(p, {0, 0}, 1.0f - 1.0f / 64.0f); }
float CircleIcon(glm::vec2 p) { return Circle(p, {0, 0}, 0.9f); }
float RingIcon(glm::vec2 p) { return RingOf(Circle(p, {0, 0}, 0.78f), 0.12f); }
float PlusIcon(glm::vec2 p) { return Union(Box(p, {0, 0}, {0.8f, 0.2f}), Box(p, {0, 0}, {0.2f, 0.8f})); }
float CrossIcon(glm::vec2 p) { return Union(Segment(p, {-0.65f, -0.65f}, {0.65f, 0.65f}, 0.17f), Segment(p, {-0.65f, 0.65f}, {0.65f, -0.65f}, 0.17f)); }
float CheckIcon(glm::vec2 p) { return Union(Segment(p, {-0.7f, 0.0f}, {-0.2f, -0.5f}, 0.15f), Segment(p, {-0.2f, -0.5f}, {0.72f, 0.6f}, 0.15f)); }
float LockIcon(glm::vec2 p) {
  const float shackle = std::max(RingOf(Circle(p, {0, 0.2f}, 0.4f), 0.12f), -0.1f - p.y + 0.3f);
  return Cut(Union(Box(p, {0, -0.35f}, {0.65f, 0.5f}), shackle), Circle(p, {0, -0.3f}, 0.14f));
}
float StarIcon(glm::vec2 p) {
  glm::vec2 v[10];
  for (int i = 0; i < 10; ++i) {
    // Starts at a quarter turn so that a tip points straight up, then alternates tip and notch
    // every 36 degrees.
    const float a = 3.14159265f * 0.5f + static_cast<float>(i) * 3.14159265f / 5.0f;
    const float r = i % 2 == 0 ? 0.95f : 0.4f;
    v[i] = {r * Portable::Cos(a), r * Portable::Sin(a)};
  }
  return Polygon(p, {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9]});
}
float CoinIcon(glm::vec2 p) { return Union(RingOf(Circle(p, {0, 0}, 0.82f), 0.1f), Circle(p, {0, 0}, 0.55f)); }
float DiamondIcon(glm::vec2 p) { return Polygon(p, {{-0.85f, 0.3f}, {-0.45f, 0.75f}, {0.45f, 0.75f}, {0.85f, 0.3f}, {0.0f, -0.85f}}); }
float HeartIcon(glm::vec2 p) {
  return Union(Union(Circle(p, {-0.4f, 0.3f}, 0.45f), Circle(p, {0.4f, 0.3f}, 0.45f)),
               Polygon(p, {{-0.83f, 0.12f}, {0.0f, -0.85f}, {0.83f, 0.12f}}));
}
float ArrowLeftIcon(glm::vec2 p) {
  return Union(Polygon(p, {{-0.85f, 0.0f}, {-0.05f, -0.75f}, {-0.05f, 0.75f}}), Box(p, {0.35f, 0.0f}, {0.45f, 0.2f}));
}
float ArrowRightIcon(glm::vec2 p) { return ArrowLeftIcon(Mirror(p)); }
float PauseIcon(glm::vec2 p) { return Union(Box(p, {-0.35f, 0}, {0.18f, 0.7f}), Box(p, {0.35f, 0}, {0.18f, 0.7f})); }
float PlayIcon(glm::vec2 p) { return Polygon(p, {{-0.55f, 0.75f}, {-0.55f, -0.75f}, {0.8f, 0.0f}}); }
float HomeIcon(glm::vec2 p) {
  const float house = Union(Polygon(p, {{-0.9f, 0.05f}, {0.9f, 0.05f}, {0.0f, 0.85f}}), Box(p, {0, -0.4f}, {0.6f, 0.45f}));
  return Cut(house, Box(p, {0, -0.55f}, {0.18f, 0.3f}));
}
float RestartIcon(glm::vec2 p) {
  // The box removes the ring's upper right part, x and y from 0.05 to 0.85, to make room for the
  // arrowhead.
  const float arc = Cut(RingOf(Circle(p, {0, 0}, 0.62f), 0.13f), Box(p, {0.45f, 0.45f}, {0.4f, 0.4f}));
  return Union(arc, Polygon(p, {{0.05f, 0.95f}, {0.05f, 0.3f}, {0.6f, 0.62f}}));
}
float GearIcon(glm::vec2 p) {
  float d = Circle(p, {0, 0}, 0.6f);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 4.0f;
    // Turns the point back instead of turning the tooth, so one box on the x axis serves all eight
    // directions.
    const glm::vec2 q{Portable::Cos(a) * p.x + Portable::Sin(a) * p.y, -Portable::Sin(a) * p.x + Portable::Cos(a) * p.y};
    d = Union(d, Box(q, {0.72f, 0}, {0.2f, 0.14f}));
  }
  return Cut(d, Circle(p, {0, 0}, 0.25f));
}
float SpeakerBody(glm::vec2 p) {
  return Polygon(p, {{-0.85f, -0.28f}, {-0.85f, 0.28f}, {-0.45f, 0.28f}, {0.05f, 0.75f}, {0.05f, -0.75f}, {-0.45f, -0.28f}});
}
float SpeakerIcon(glm::vec2 p) {
  const float waves = Union(RingOf(Circle(p, {0.05f, 0}, 0.42f), 0.07f), RingOf(Circle(p, {0.05f, 0}, 0.72f), 0.07f));
  // The max keeps the waves only where x is above 0.25, to the right of the speaker.
  return Union(SpeakerBody(p), std::max(waves, 0.25f - p.x));
}
float SpeakerOffIcon(glm::vec2 p) {
  return Union(SpeakerBody(p), Union(Segment(p, {0.3f, 0.35f}, {0.85f, -0.35f}, 0.09f), Segment(p, {0.3f, -0.35f}, {0.85f, 0.35f}, 0.09f)));
}
float CrosshairIcon(glm::vec2 p) {
  float d = RingOf(Circle(p, {0, 0}, 0.6f), 0.06f);
  d = Union(d, Segment(p, {0, 0.3f}, {0, 0.92f}, 0.06f));
  d = Union(d, Segment(p, {0, -0.3f}, {0, -0.92f}, 0.06f));
  d = Union(d, Segment(p, {0.3f, 0}, {0.92f, 0}, 0.06f));
  return Union(d, Segment(p, {-0.3f, 0}, {-0.92f, 0}, 0.06f));
}
float GrenadeIcon(glm::vec2 p) {
  const float body = Union(Circle(p, {0, -0.18f}, 0.62f), Box(p, {0, 0.55f}, {0.22f, 0.15f}));
  return Union(body, Segment(p, {0.2f, 0.62f}, {0.6f, 0.3f}, 0.08f));
}
float VideoIcon(glm::vec2 p) {
  return Union(Box(p, {-0.18f, 0}, {0.58f, 0.45f}), Polygon(p, {{0.35f, 0.0f}, {0.9f, 0.42f}, {0.9f, -0.42f}}));
}

// The order must follow UiIcon, because the position here is the cell number. The assertion below
// checks the count, not the order.
float (*const kShapes[])(glm::vec2) = {
    Disc, CircleIcon, RingIcon, PlusIcon, CrossIcon, CheckIcon, LockIcon, StarIcon, CoinIcon, DiamondIcon, HeartIcon,
    ArrowLeftIcon, ArrowRightIcon, PauseIcon, PlayIcon, HomeIcon, RestartIcon, GearIcon, SpeakerIcon, SpeakerOffIcon,
    CrosshairIcon, GrenadeIcon, VideoIcon};
static_assert(sizeof(kShapes) / sizeof(kShapes[0]) == static_cast<size_t>(UiIcon::Count),
              "one shape per icon, the disc standing in the place of None");

}  // namespace

const std::vector<uint8_t>& UiSprites::pixels() {
  if (rgba_.empty()) {
    // Room for 24 cells of four bytes per pixel. Raise kRows before the icon count passes that, or
    // Paint writes beyond the buffer.
    rgba_.assign(static_cast<size_t>(kCell * kColumns * kCell * kRows * 4), 0);
    for (int cell = 0; cell < static_cast<int>(UiIcon::Count); ++cell) Paint(cell, kShapes[cell]);
  }
  return rgba_;
}

void UiSprites::Paint(int cell, float (*shape)(glm::vec2)) {
  const int width = kCell * kColumns;
  // Cells fill row by row: cell 10 is column 2, row 1, and starts at pixel 128, 64.
  const int x0 = (cell % kColumns) * kCell, y0 = (cell / kColumns) * kCell;
  const float half = kCell * 0.5f;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      // Samples at pixel centres, so the first column lies at -0.984. The y term is flipped
      // because image rows run down while shapes have y up.
      const glm::vec2 p{(static_cast<float>(x) + 0.5f) / half - 1.0f, 1.0f - (static_cast<float>(y) + 0.5f) / half};
      // One pixel of soft edge: the distance in pixels, centred on the outline.
      const float coverage = std::clamp(0.5f - shape(p) * half, 0.0f, 1.0f);
      uint8_t* px = &rgba_[static_cast<size_t>(((y0 + y) * width + x0 + x) * 4)];
      // Colour stays white even where alpha is zero, so blending neighbouring pixels brings no
      // dark fringe into the edge.
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
}

uint32_t UiSprites::Texture(Overlay& overlay) {
  // Uploads again for a different overlay, or when this one has no texture under the stored id.
  // The painted pixels are kept, so only the upload is repeated.
  if (overlay_ != &overlay || !overlay.texture(texture_) || texture_ == 0) {
    texture_ = overlay.CreateTexture(kCell * kColumns, kCell * kRows, pixels().data());
    overlay_ = &overlay;
  }
  return texture_;
}

// Divides the cell's pixel corners by the atlas size: cell 10 gives u from 0.25 to 0.375 and v
// from one third to two thirds.
void UiSprites::CellUv(int cell, glm::vec2& topLeft, glm::vec2& bottomRight) const {
  const glm::vec2 atlas(static_cast<float>(kCell * kColumns), static_cast<float>(kCell * kRows));
  const glm::vec2 origin(static_cast<float>((cell % kColumns) * kCell), static_cast<float>((cell / kColumns) * kCell));
  topLeft = origin / atlas;
  bottomRight = (origin + glm::vec2(static_cast<float>(kCell))) / atlas;
}

void UiSprites::IconUv(UiIcon icon, glm::vec2& topLeft, glm::vec2& bottomRight) const {
  CellUv(static_cast<int>(icon), topLeft, bottomRight);
}

// Cell 0 is the disc because Disc is the first entry of kShapes.
void UiSprites::DiscUv(glm::vec2& topLeft, glm::vec2& bottomRight) const { CellUv(0, topLeft, bottomRight); }
