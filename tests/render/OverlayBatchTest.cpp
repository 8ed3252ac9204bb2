// Pieces of one texture share a batch when nothing drawn between them touches them: the layer
// draws in fewer batches, and only pieces that share no pixel trade places.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/Overlay.h"

namespace {

struct Piece {
  uint32_t texture;  // 0 plain, 1 and 2 two textures made below
  glm::vec2 min, max;
};

struct BatchCase {
  const char* name;
  std::vector<Piece> pieces;  // in drawing order
  std::vector<std::vector<size_t>> batches;  // the pieces each batch draws, in order
};

class OverlayBatches : public testing::TestWithParam<BatchCase> {};

TEST_P(OverlayBatches, JoinTheLatestOfTheirTextureOnlyPastPiecesTheyDoNotTouch) {
  const BatchCase& c = GetParam();
  Overlay overlay;
  const uint8_t white[4] = {255, 255, 255, 255};
  const uint32_t ids[3] = {0, overlay.CreateTexture(1, 1, white), overlay.CreateTexture(1, 1, white)};
  // Each piece's colour names it, so the batches show where every piece went and in what order.
  for (size_t i = 0; i < c.pieces.size(); ++i)
    overlay.AddQuad(ids[c.pieces[i].texture], c.pieces[i].min, c.pieces[i].max, {static_cast<float>(i), 0, 0, 1});
  std::vector<std::vector<size_t>> got;
  for (const OverlayBatch& b : overlay.batches()) {
    std::vector<size_t> pieces;
    for (size_t v = 0; v < b.vertices.size(); v += 6) pieces.push_back(static_cast<size_t>(b.vertices[v].color.r));
    got.push_back(pieces);
  }
  EXPECT_EQ(got, c.batches);
}

constexpr glm::vec2 kWindow{1280, 720};

INSTANTIATE_TEST_SUITE_P(
    Layers, OverlayBatches,
    testing::Values(
        // Two buttons: a disc with its label on it, side by side.
        BatchCase{"ButtonsApartShareTwoBatches",
                  {{1, {0, 0}, {100, 100}}, {2, {20, 70}, {80, 90}}, {1, {200, 0}, {300, 100}}, {2, {220, 70}, {280, 90}}},
                  {{0, 2}, {1, 3}}},
        BatchCase{"APieceOverALabelStaysAboveIt",
                  {{1, {0, 0}, {100, 100}}, {2, {20, 70}, {80, 90}}, {1, {50, 50}, {150, 150}}},
                  {{0}, {1}, {2}}},
        BatchCase{"AFullWindowDimmerKeepsWhatIsAboveIt",
                  {{1, {0, 0}, {100, 100}}, {0, {0, 0}, kWindow}, {1, {200, 0}, {300, 100}}},
                  {{0}, {1}, {2}}},
        BatchCase{"PiecesWithinAPixelCountAsTouching",
                  {{1, {0, 0}, {100, 100}}, {2, {100.5f, 0}, {200, 100}}, {1, {199.5f, 0}, {300, 100}}},
                  {{0}, {1}, {2}}},
        BatchCase{"ALaterPieceJoinsTheLatestBatchOfItsTexture",
                  {{1, {0, 0}, {10, 10}}, {0, {0, 0}, {10, 10}}, {1, {0, 0}, {10, 10}}, {2, {50, 50}, {60, 60}},
                   {1, {100, 100}, {110, 110}}},
                  {{0}, {1}, {2, 4}, {3}}}),
    [](const testing::TestParamInfo<BatchCase>& info) { return info.param.name; });

}  // namespace
