// Anchors, pivots, anchored positions, size deltas and scale resolve to the rectangles a
// designer expects, and the canvas maps them onto windows of any shape.
#include <gtest/gtest.h>

#include "tests/ui/UiWorld.h"

namespace {

// Checks the arithmetic that turns anchors, pivot, position and size delta into rectangles, first
// on its own and then through a live canvas. UiBox::Resolve is called directly with a fixed
// parent, so the table cases need no world. The canvas tests build a UiWorld with a given window
// size and compare canvas units, where y runs up, with window pixels, where y runs down. Scale and
// nested boxes are then checked through the rectangles that boxes report.
struct AnchorCase {
  const char* name;
  glm::vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
  glm::vec2 expectMin, expectMax;
};

class UiBoxAnchors : public testing::TestWithParam<AnchorCase> {};

TEST_P(UiBoxAnchors, ResolvesToExpectedCorners) {
  const AnchorCase& c = GetParam();
  const UiRect parent{{0, 0}, {1920, 1080}};
  // The size is the anchor span times the parent's size, plus sizeDelta. The pivot point sits at
  // the pivot's share of the anchor span, plus position, and the rectangle is laid out around it.
  const UiBox::Layout l = UiBox::Resolve(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
  EXPECT_FLOAT_EQ(l.rect.min.x, c.expectMin.x);
  EXPECT_FLOAT_EQ(l.rect.min.y, c.expectMin.y);
  EXPECT_FLOAT_EQ(l.rect.max.x, c.expectMax.x);
  EXPECT_FLOAT_EQ(l.rect.max.y, c.expectMax.y);
}

// In LeftHalfShifted the anchors span 0.5 * 1920 = 960 across, and the pivot on the left edge
// moves to x = 100, so the box runs from 100 to 1060. In StretchWithMargins a negative sizeDelta
// shrinks the box: 1920 - 40 = 1880, centred on 960, gives 20 to 1900.
INSTANTIATE_TEST_SUITE_P(
    Presets, UiBoxAnchors,
    testing::Values(
        AnchorCase{"Centre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490}, {1060, 590}},
        AnchorCase{"CentrePivotCorner", {.5f, .5f}, {.5f, .5f}, {0, 0}, {0, 0}, {100, 100}, {960, 540}, {1060, 640}},
        AnchorCase{"TopLeftInset", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 950}, {220, 1050}},
        AnchorCase{"BottomRightInset", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {300, 96}, {1610, 10}, {1910, 106}},
        AnchorCase{"StretchWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -20}, {20, 10}, {1900, 1070}},
        AnchorCase{"TopBar", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 120}, {0, 960}, {1920, 1080}},
        AnchorCase{"LeftHalfShifted", {0, 0}, {.5f, 1}, {0, .5f}, {100, 0}, {0, 0}, {100, 0}, {1060, 1080}}),
    [](const testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

struct ScreenCase {
  glm::ivec2 screen;
  float scale;
  glm::vec2 canvasSize;
};

TEST(CanvasTest, ScalesByHeightInLandscapeAndByWidthInPortrait) {
  // Landscape windows divide their height by 1080, portrait ones their width by 1920. The canvas
  // size is the window divided by that scale: 1080 x 1920 gives 0.5625, so 1920 x 3413.3 units.
  const ScreenCase cases[] = {{{1920, 1080}, 1.0f, {1920, 1080}},
                              {{1280, 720}, 720.0f / 1080.0f, {1920, 1080}},
                              {{2400, 1080}, 1.0f, {2400, 1080}},  // a tall phone gets a wider canvas
                              {{1080, 1920}, 1080.0f / 1920.0f, {1920, 1920.0f * 1920.0f / 1080.0f}}};
  for (const ScreenCase& c : cases) {
    // A new world for each case, as the window size is given when it is built.
    UiWorld w(c.screen);
    Canvas* canvas = w.MakeCanvas();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5f) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(canvas->size().x, c.canvasSize.x, 0.01f);
    EXPECT_NEAR(canvas->size().y, c.canvasSize.y, 0.01f);
  }
}

TEST(CanvasTest, BoxesLandInWindowPixelsWithYDown) {
  UiWorld w({1280, 720});
  Canvas* canvas = w.MakeCanvas();
  UiBox* topLeft = w.world.Create("Pause", &canvas->transform())->AddComponent<UiBox>(
      glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(0, 1), glm::vec2(30, -30), glm::vec2(150, 150));
  // The scale is 720 / 1080 = 2/3, so the inset of 30 units becomes 20 pixels and the side of 150
  // becomes 100. With y flipped, min.y is the top edge, 20 pixels below the window's top.
  const UiRect r = topLeft->screenRect();
  EXPECT_NEAR(r.min.x, 20.0f, 1e-3f);
  EXPECT_NEAR(r.min.y, 20.0f, 1e-3f);
  EXPECT_NEAR(r.max.x, 120.0f, 1e-3f);
  EXPECT_NEAR(r.max.y, 120.0f, 1e-3f);
  const glm::vec2 back = canvas->ScreenToCanvas(canvas->CanvasToScreen(glm::vec2(333, 444)));
  EXPECT_NEAR(back.x, 333.0f, 1e-3f);
  EXPECT_NEAR(back.y, 444.0f, 1e-3f);
}

TEST(CanvasTest, ScaleGrowsABoxAndItsChildrenAboutThePivot) {
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiBox* button = w.world.Create("Level-1", &canvas->transform())->AddComponent<UiBox>();
  button->sizeDelta = {200, 100};
  UiBox* label = w.world.Create("Label", &button->transform())->AddComponent<UiBox>();
  // The label fills its parent, so its edges should follow the button's when the button is scaled.
  label->Fill();
  button->transform().SetLocalScale({1.5f, 1.5f, 1});
  const UiRect b = button->canvasRect(), l = label->canvasRect();
  // 200 units * 1.5. canvasRect() includes the scale, while size() below does not.
  EXPECT_FLOAT_EQ(b.size().x, 300.0f);
  EXPECT_FLOAT_EQ(b.center().x, 960.0f);  // the centre pivot stays put
  EXPECT_FLOAT_EQ(l.min.x, b.min.x);
  EXPECT_FLOAT_EQ(l.max.y, b.max.y);
  EXPECT_FLOAT_EQ(label->size().x, 200.0f);  // its own units are unchanged
}

TEST(CanvasTest, WorldPivotsGiveTheOffsetThatLinesAListUp) {
  // Scrolling a list so a chosen entry sits at the content's origin is the difference of two
  // pivots, both in the scroll window's own units.
  UiWorld w;
  Canvas* canvas = w.MakeCanvas();
  UiBox* view = w.MakeBox("View", canvas->transform(), {100, 100}, {800, 300});
  UiBox* content = w.MakeBox("Content", view->transform(), {0, 0}, {3000, 300});
  UiBox* entry = w.MakeBox("Level-5", content->transform(), {1200, 0}, {200, 300});
  const glm::vec2 cx = view->CanvasToLocal(content->worldPivot());
  const glm::vec2 tx = view->CanvasToLocal(entry->worldPivot());
  // Assigned, not added: the entry moves with the content, so the distance between their pivots is
  // the same however far the list is scrolled. Here it is -1200, which brings the entry back to
  // the window's left edge.
  content->anchoredPosition.x = cx.x - tx.x;
  EXPECT_FLOAT_EQ(entry->canvasRect().min.x, view->canvasRect().min.x);
}

}  // namespace
