#include "core/rub_detector.h"

#include <gtest/gtest.h>

namespace {

struct Step {
  int grade;
  bool reversed;
};

// Moves the pointer along x from the last position to `to` in steps of 0.01, returning what the
// last point reported and whether any point ended a stroke.
class RubFeed {
 public:
  explicit RubFeed(math::RubDetector& detector, float startX) : detector_(detector), x_(startX) {
    EXPECT_EQ(detector_.AddPoint(Vec2(x_, 0.5f)), 0);
  }

  Step MoveTo(float to) {
    Step result{0, false};
    const float step = to > x_ ? 0.01f : -0.01f;
    while ((step > 0 && x_ < to - 0.001f) || (step < 0 && x_ > to + 0.001f)) {
      x_ += step;
      bool reversed = false;
      const int grade = detector_.AddPoint(Vec2(x_, 0.5f), &reversed);
      if (reversed) {
        EXPECT_FALSE(result.reversed) << "only the first point of a move reverses";
        result = {grade, true};
      } else {
        EXPECT_EQ(grade, 0);
      }
    }
    return result;
  }

 private:
  math::RubDetector& detector_;
  float x_;
};

TEST(RubDetector, GradesStrokesOnceEnoughWereMade) {
  math::RubDetector detector(2, 1.0f, 0.05f, 0.1f, 0.2f);
  RubFeed feed(detector, 0.2f);
  EXPECT_TRUE(detector.IsActive());
  EXPECT_FALSE(feed.MoveTo(0.35f).reversed);
  const Step first = feed.MoveTo(0.2f);  // stroke of about 0.14
  EXPECT_TRUE(first.reversed);
  EXPECT_EQ(first.grade, 0);
  EXPECT_EQ(detector.StrokeCount(), 1);
  const Step second = feed.MoveTo(0.35f);  // about 0.13
  EXPECT_TRUE(second.reversed);
  EXPECT_EQ(second.grade, 2);
  // Every further reversal reports the best grade until the detector is reset.
  const Step third = feed.MoveTo(0.1f);  // about 0.24: raises the best grade
  EXPECT_EQ(third.grade, 2);
  const Step fourth = feed.MoveTo(0.2f);  // grade 3 stroke ended here
  EXPECT_EQ(fourth.grade, 3);
  const Step fifth = feed.MoveTo(0.15f);  // ungraded, still reports the best
  EXPECT_EQ(fifth.grade, 3);
}

TEST(RubDetector, ShortStrokesReverseButDoNotCount) {
  math::RubDetector detector(1, 1.0f, 0.05f, 0.1f, 0.2f);
  RubFeed feed(detector, 0.5f);
  feed.MoveTo(0.53f);
  const Step shortStroke = feed.MoveTo(0.5f);
  EXPECT_TRUE(shortStroke.reversed);
  EXPECT_EQ(shortStroke.grade, 0);
  EXPECT_EQ(detector.StrokeCount(), 0);
  const Step alsoShort = feed.MoveTo(0.6f);  // the stroke from 0.52 back to 0.51
  EXPECT_TRUE(alsoShort.reversed);
  EXPECT_EQ(alsoShort.grade, 0);
  const Step counted = feed.MoveTo(0.5f);  // the stroke from 0.51 to 0.59: 0.08
  EXPECT_EQ(counted.grade, 1);
  EXPECT_EQ(detector.BestGrade(), 1);
}

TEST(RubDetector, IdleTimeoutRestartsWhereThePointerIs) {
  math::RubDetector detector(1, 0.45f, 0.05f, 0.1f, 0.2f);
  RubFeed feed(detector, 0.1f);
  feed.MoveTo(0.3f);
  feed.MoveTo(0.2f);
  EXPECT_EQ(detector.StrokeCount(), 1);
  // Steady movement one way does not count as activity: the fifth frame passes the timeout.
  float x = 0.2f;
  for (int frame = 1; frame <= 5; ++frame) {
    x -= 0.01f;
    detector.AddPoint(Vec2(x, 0.5f));
    detector.Update(0.1f);
    EXPECT_EQ(detector.StrokeCount(), frame < 5 ? 1 : 0) << frame;
  }
  EXPECT_EQ(detector.BestGrade(), 0);
  EXPECT_TRUE(detector.IsActive());
  // The gesture starts over at the pointer with no direction: the next move only sets it, even
  // against the old one, and the move after that reverses.
  bool reversed = true;
  detector.AddPoint(Vec2(x + 0.1f, 0.5f), &reversed);
  EXPECT_FALSE(reversed);
  detector.AddPoint(Vec2(x, 0.5f), &reversed);
  EXPECT_TRUE(reversed);
}

TEST(RubDetector, InactiveDetectorOnlyStartsTracking) {
  math::RubDetector detector(1, 1.0f, 0.0f, 0.0f, 0.0f);
  EXPECT_FALSE(detector.IsActive());
  detector.Update(5.0f);
  EXPECT_FALSE(detector.IsActive());
  bool reversed = true;
  EXPECT_EQ(detector.AddPoint(Vec2(0.5f, 0.5f), &reversed), 0);
  EXPECT_FALSE(reversed);
  EXPECT_TRUE(detector.IsActive());
  EXPECT_EQ(detector.AddPoint(Vec2(0.5f, 0.5f)), 0);  // no movement
  detector.Reset();
  EXPECT_FALSE(detector.IsActive());
  detector.Reset(Vec2(0.1f, 0.1f));
  EXPECT_TRUE(detector.IsActive());
  detector.Init(3, 1.0f, 0.1f, 0.2f, 0.3f);
  EXPECT_FALSE(detector.IsActive());
}

}  // namespace
