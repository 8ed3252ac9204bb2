// A vertex colour kept as four bytes: what a builder paints comes back to the nearest step of
// 1/255, and paint outside 0 to 1 is clamped to the end it passed, never wrapped round to a
// byte at the other end.
#include <gtest/gtest.h>

#include "platform/render/VertexColor.h"

namespace {

TEST(VertexColor, EveryStepComesBackAsItWentIn) {
  for (int step = 0; step <= 255; ++step) {
    const float f = static_cast<float>(step) / 255.0f;
    const VertexColor c(glm::vec4(f, f, f, f));
    ASSERT_EQ(c.bytes[0], step);
    ASSERT_EQ(VertexColor(c.rgba()), c) << step;
  }
}

TEST(VertexColor, PaintIsRoundedToTheNearestStepAndClampedAtBothEnds) {
  struct Case {
    float paint;
    int byte;
  };
  for (const Case& c : {Case{0.0f, 0}, Case{1.0f, 255}, Case{0.33f, 84}, Case{0.5f, 128}, Case{1.0f / 510.0f, 1},
                        Case{1.2f, 255}, Case{-0.3f, 0}, Case{2.0f, 255}}) {
    const VertexColor v(glm::vec4(c.paint, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(v.bytes[0], c.byte) << c.paint;
    EXPECT_NEAR(v.rgba().r, glm::clamp(c.paint, 0.0f, 1.0f), 0.5f / 255.0f + 1e-6f) << c.paint;
    EXPECT_EQ(v.bytes[3], 255);
  }
}

}  // namespace
