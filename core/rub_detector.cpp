#include "core/rub_detector.h"

namespace math {

namespace {

Vec2 Normalized(Vec2 v) {
  v.Normalize();
  return v;
}

}  // namespace

RubDetector::RubDetector(int32_t strokesNeeded, float timeout, float level1, float level2,
                         float level3) {
  Init(strokesNeeded, timeout, level1, level2, level3);
}

void RubDetector::Init(int32_t strokesNeeded, float timeout, float level1, float level2,
                       float level3) {
  strokesNeeded_ = strokesNeeded;
  timeout_ = timeout;
  level1_ = level1;
  level2_ = level2;
  level3_ = level3;
  ClearProgress();
  active_ = false;
}

void RubDetector::ClearProgress() {
  strokeCount_ = 0;
  idleTime_ = 0.0f;
  bestGrade_ = 0;
}

void RubDetector::Reset() {
  ClearProgress();
  active_ = false;
}

void RubDetector::Reset(const Vec2& point) {
  ClearProgress();
  strokeStart_ = lastPos_ = point;
  direction_.SetZero();
  active_ = true;
}

void RubDetector::Update(float dt) {
  if (!active_) return;
  idleTime_ += dt;
  if (idleTime_ > timeout_) Reset(lastPos_);
}

int32_t RubDetector::GradeStroke(float length) const {
  if (length >= level3_) return 3;
  if (length >= level2_) return 2;
  if (length >= level1_) return 1;
  return 0;
}

int32_t RubDetector::AddPoint(const Vec2& point, bool* reversed) {
  if (reversed) *reversed = false;
  if (!active_) {
    Reset(point);
    return 0;
  }
  const Vec2 d = point - lastPos_;
  lastPos_ = point;
  if (d.x == 0.0f && d.y == 0.0f) return 0;
  if (direction_.x == 0.0f && direction_.y == 0.0f) {
    direction_ = Normalized(d);
    idleTime_ = 0.0f;
    return 0;
  }
  const Vec2 heading = Normalized(d);
  // Movement without a reversal keeps the stroke's first direction and its idle time.
  if (Vec2::Dot(heading, direction_) >= 0.0f) return 0;

  const float length = (point - strokeStart_).Length();
  strokeStart_ = point;
  direction_ = heading;
  idleTime_ = 0.0f;
  if (reversed) *reversed = true;
  const int32_t grade = GradeStroke(length);
  if (grade > 0) {
    if (grade > bestGrade_) bestGrade_ = grade;
    ++strokeCount_;
  }
  return strokeCount_ >= strokesNeeded_ ? bestGrade_ : 0;
}

}  // namespace math
