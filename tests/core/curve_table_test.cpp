#include "core/curve_table.h"

#include <gtest/gtest.h>

namespace {

TEST(CurveTable, EvaluateReadsTheEntryAtTTimes256Clamped) {
  math::CurveTable curve;
  curve.AddPoint(0.0f, 0.0f);
  curve.AddPoint(255.0f, 1.0f);
  curve.Build();
  // A ramp of 255 over 255 entries makes every entry its own index.
  for (int i = 0; i < math::CurveTable::kEntries; ++i) ASSERT_FLOAT_EQ(curve.Entry(i), i) << i;
  struct Case {
    float t, entry;
  };
  const Case cases[] = {{-0.2f, 0}, {0.0f, 0}, {0.5f, 128}, {0.999f, 255}, {1.0f, 255}, {7.0f, 255}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(curve.Evaluate(c.t), c.entry) << c.t;
}

TEST(CurveTable, BuildsPiecewiseLinearSegmentsInKeyOrder) {
  math::CurveTable curve;
  // Added out of order: Build sorts by key.
  curve.AddPoint(0.0f, 1.0f);
  curve.AddPoint(1.0f, 0.0f);
  curve.AddPoint(0.5f, 0.75f);
  curve.Build();
  EXPECT_FLOAT_EQ(curve.Entry(0), 1.0f);
  EXPECT_FLOAT_EQ(curve.Entry(96), 0.75f);
  EXPECT_FLOAT_EQ(curve.Entry(192), 0.5f);
  EXPECT_FLOAT_EQ(curve.Entry(255), 0.0f);
  for (int i = 1; i < math::CurveTable::kEntries; ++i) ASSERT_LT(curve.Entry(i), curve.Entry(i - 1));
  ASSERT_EQ(curve.Points().size(), 3u);
  EXPECT_EQ(curve.Points().front().key, 0.0f);
}

TEST(CurveTable, SpansFromTheFirstKeyToTheLast) {
  math::CurveTable curve;
  curve.AddPoint(0.2f, 0.2f);
  curve.AddPoint(0.9f, 0.6f);
  curve.Build();
  EXPECT_FLOAT_EQ(curve.Entry(0), 0.2f);
  EXPECT_FLOAT_EQ(curve.Entry(255), 0.9f);

  // Keys are clamped to [0, 1] when added.
  math::CurveTable clamped;
  clamped.AddPoint(3.0f, 2.0f);
  clamped.AddPoint(1.0f, -1.0f);
  EXPECT_EQ(clamped.Points()[0].key, 1.0f);
  EXPECT_EQ(clamped.Points()[1].key, 0.0f);
}

TEST(CurveTable, DegenerateInputsGiveConstantTables) {
  math::CurveTable curve;
  for (int i = 0; i < math::CurveTable::kEntries; ++i) ASSERT_EQ(curve.Entry(i), 0.0f);
  curve.Build();
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);

  curve.AddPoint(0.3f, 0.7f);
  curve.Build();
  for (int i = 0; i < math::CurveTable::kEntries; ++i) ASSERT_FLOAT_EQ(curve.Entry(i), 0.3f) << i;

  // Two points at one key: the range counts as 1, so the last point's value fills the rest.
  math::CurveTable sameKey;
  sameKey.AddPoint(0.1f, 0.5f);
  sameKey.AddPoint(0.9f, 0.5f);
  sameKey.Build();
  EXPECT_FLOAT_EQ(sameKey.Entry(0), 0.1f);
  EXPECT_FLOAT_EQ(sameKey.Entry(1), 0.9f);
  EXPECT_FLOAT_EQ(sameKey.Entry(255), 0.9f);

  curve.Clear();
  EXPECT_TRUE(curve.Points().empty());
  EXPECT_EQ(curve.Evaluate(0.5f), 0.0f);
}

// The middle value comes at a quarter, and the rest runs on to the last value without passing it.
TEST(CurveTable, ThreePointSetupHasItsMiddleAtAQuarterAndEndsAtItsLastValue) {
  math::CurveTable curve;
  curve.AddPoint(5.0f, 0.3f);
  curve.SetThreePoint(0.0f, 0.5f, 1.0f);
  ASSERT_EQ(curve.Points().size(), 3u);
  EXPECT_FLOAT_EQ(curve.Points()[1].key, 0.5f);
  EXPECT_FLOAT_EQ(curve.Entry(0), 0.0f);
  EXPECT_FLOAT_EQ(curve.Entry(32), 0.25f);
  EXPECT_FLOAT_EQ(curve.Entry(64), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.5f);
  EXPECT_GT(curve.Entry(128), 0.5f);
  EXPECT_LT(curve.Entry(128), 1.0f);
  EXPECT_FLOAT_EQ(curve.Entry(255), 1.0f);
  for (int i = 0; i < math::CurveTable::kEntries; ++i) {
    ASSERT_GE(curve.Entry(i), 0.0f);
    ASSERT_LE(curve.Entry(i), 1.0f);
  }
}

}  // namespace
