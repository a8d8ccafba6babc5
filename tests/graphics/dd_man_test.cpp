#include "graphics/dd_man.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

using dd::DDMan;

class DDManTest : public ::testing::Test {
 protected:
  void SetUp() override { DDMan::Instance().Clear(); }
  void TearDown() override { DDMan::Instance().Clear(); }
  DDMan& debug_ = DDMan::Instance();
};

TEST_F(DDManTest, ShapesWhollyOffTheScreenAreDropped) {
  debug_.AddLine2D({-0.5f, 0.2f}, {-0.1f, 0.8f}, 1, false);
  debug_.AddLine2D({-0.5f, 0.2f}, {0.5f, 0.8f}, 2, false);
  debug_.AddBox2D({0.2f, 1.1f}, {0.4f, 1.5f}, 3, false);
  debug_.AddBox2D({0.4f, 0.5f}, {0.2f, -0.5f}, 4, true);
  debug_.AddCircle2D({1.05f, 0.5f}, 0.1f, 5, false, {1.0f, 1.0f});
  debug_.AddCircle2D({1.2f, 0.5f}, 0.1f, 6, false, {1.0f, 1.0f});
  debug_.AddCircle2D({1.2f, 0.5f}, 0.1f, 7, false, {3.0f, 1.0f});  // wide enough to reach in
  ASSERT_EQ(debug_.GetLines().size(), 1u);
  EXPECT_EQ(debug_.GetLines()[0].colour, 2u);
  ASSERT_EQ(debug_.GetBoxes().size(), 1u);
  EXPECT_TRUE(debug_.GetBoxes()[0].filled);
  ASSERT_EQ(debug_.GetCircles().size(), 2u);
  EXPECT_EQ(debug_.GetCircles()[0].colour, 5u);
  EXPECT_EQ(debug_.GetCircles()[1].xScale, 3.0f);
}

TEST_F(DDManTest, AnArrowHeadIsAFifthOfTheLineLongAndATenthWide) {
  debug_.AddLine2D({0.1f, 0.5f}, {0.6f, 0.5f}, 1, true);
  const dd::Line2D& line = debug_.GetLines()[0];
  EXPECT_NEAR(line.barb1.x, 0.5f, 1e-6);
  EXPECT_NEAR(line.barb1.y, 0.45f, 1e-6);
  EXPECT_NEAR(line.barb2.x, 0.5f, 1e-6);
  EXPECT_NEAR(line.barb2.y, 0.55f, 1e-6);
}

TEST_F(DDManTest, AFullPoolDropsTheShapeWithAnAssert) {
  for (size_t i = 0; i < DDMan::kCirclePool; ++i) {
    debug_.AddCircle2D({0.5f, 0.5f}, 0.1f, 1, false, {1.0f, 1.0f});
  }
  LogCapture log;
  debug_.AddCircle2D({0.5f, 0.5f}, 0.1f, 2, false, {1.0f, 1.0f});
  EXPECT_EQ(debug_.GetCircles().size(), DDMan::kCirclePool);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, MSG_FATAL);
  EXPECT_TRUE(log.Contains("--- PROGRAMMER ASSERT!!! ---"));
  debug_.Clear();
  debug_.AddCircle2D({0.5f, 0.5f}, 0.1f, 2, false, {1.0f, 1.0f});
  EXPECT_EQ(debug_.GetCircles().size(), 1u);
}

}  // namespace
