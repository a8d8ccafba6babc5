#pragma once

#include <cstdint>

#include "core/vec.h"

namespace math {

// Recognises a back-and-forth rubbing gesture from pointer positions. Every reversal of the
// movement ends a stroke; a stroke is graded 1, 2 or 3 by its length, and once enough graded
// strokes were made every further reversal reports the best grade reached.
class RubDetector {
 public:
  RubDetector(int32_t strokesNeeded, float timeout, float level1, float level2, float level3);

  // New settings; the gesture starts over but the positions stay.
  void Init(int32_t strokesNeeded, float timeout, float level1, float level2, float level3);
  // Stops tracking.
  void Reset();
  // Starts tracking at the point.
  void Reset(const Vec2& point);
  // After the timeout without a reversal the gesture starts over where the pointer is.
  void Update(float dt);
  // Feeds one pointer position; the grade once enough strokes were made, else 0. The optional
  // flag tells whether this point ended a stroke.
  int32_t AddPoint(const Vec2& point, bool* reversed = nullptr);

  int32_t StrokeCount() const { return strokeCount_; }
  int32_t BestGrade() const { return bestGrade_; }
  bool IsActive() const { return active_; }

 private:
  void ClearProgress();
  int32_t GradeStroke(float length) const;

  int32_t strokesNeeded_;
  float timeout_;
  float level1_;
  float level2_;
  float level3_;
  Vec2 strokeStart_;
  Vec2 lastPos_;
  Vec2 direction_;  // unit direction of the current stroke; zero until known
  int32_t strokeCount_ = 0;
  float idleTime_ = 0.0f;
  int32_t bestGrade_ = 0;
  bool active_ = false;
};

}  // namespace math
