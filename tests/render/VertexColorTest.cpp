// A vertex colour kept as four bytes and a normal as three 10-bit numbers: what a builder
// gives comes back to the nearest step, and a value past either end is clamped to the end it
// passed, never wrapped round to the other end or into the next number's bits.
#include <gtest/gtest.h>

#include "platform/render/VertexColor.h"
#include "platform/render/VertexNormal.h"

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

TEST(VertexNormal, EachAxisComesBackWithinAStepAndKeepsItsSign) {
  struct Case {
    glm::vec3 normal;
    glm::vec3 read;  // what comes back
  };
  const float r = 1.0f / std::sqrt(3.0f);
  for (const Case& c : {Case{{0, 1, 0}, {0, 1, 0}}, Case{{0, -1, 0}, {0, -1, 0}}, Case{{1, 0, 0}, {1, 0, 0}},
                        Case{{0, 0, -1}, {0, 0, -1}}, Case{{r, -r, r}, {r, -r, r}}, Case{{-0.6f, 0.0f, 0.8f}, {-0.6f, 0.0f, 0.8f}},
                        Case{{1.5f, -2.0f, 0.0f}, {1.0f, -1.0f, 0.0f}}}) {
    const glm::vec3 back = VertexNormal(c.normal).xyz();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], c.read[i], 0.5f / 511.0f + 1e-6f) << i << " of " << c.normal.x << "," << c.normal.y << "," << c.normal.z;
  }
  EXPECT_EQ(VertexNormal(glm::vec3(0.0f)), VertexNormal()) << "no normal yet reads as none";
}

}  // namespace

