#include "core/scrolling.h"

#include <algorithm>

#include "core/scrolling_host.h"

namespace math {

namespace {

// In the full-screen 4:3 mode the screen shows the middle three quarters of the wide layout.
constexpr float kHiddenLayoutEdge = 0.12500001f;
constexpr float kVisibleLayoutScale = 1.3333334f;

// The step of one axis: growing from 0 at the inner edge of the band to edge × speed × dt at
// the screen border; open bands, so a mouse exactly on the inner edge does not scroll.
float EdgeStep(float mouse, float edge, float speed, float dt) {
  if (mouse < edge) return -(edge - mouse) * speed * dt;
  if (mouse > 1.0f - edge) return (mouse - 1.0f + edge) * speed * dt;
  return 0.0f;
}

void ClampAxis(float* value, float min, float max, float zoom) {
  const float upper = max * zoom - 1.0f / zoom;
  if (upper < *value) *value = upper;
  if (*value < min) *value = min;
}

}  // namespace

void Scrolling::Update(float dt) {
  if (!CanScroll()) return;
  const bool movedBefore = moved_;
  if (!ScrollTo(dt)) EdgeScroll(dt);
  if (moved_) {
    Vec2 min;
    Vec2 max;
    GetLimits(&min, &max);
    ClampPosition(&position_, min, max, zoom_);
  } else if (movedBefore) {
    OnScrollStopped();
  }
}

bool Scrolling::ScrollTo(float dt) {
  moved_ = false;
  if (counter_.IsDone()) return false;
  counter_.Update(dt);
  if (counter_.IsDone()) {
    ScrollToFinish();
  } else {
    position_ = start_ + (target_ - start_) * counter_.GetProgress();
  }
  moved_ = true;
  return true;
}

bool Scrolling::EdgeScroll(float dt) {
  moved_ = false;
  ScrollingHost* host = ScrollingHost::Current();
  if (!CanMouseScroll() || !host) return false;
  const float edge = GetEdgeSize();
  const float speed = GetScrollSpeed();
  const Vec2 mouse = host->GetMousePosition();
  float mouseX = mouse.x;
  if (MapsMouseTo4x3() && host->IsFullScreen4x3()) {
    mouseX = std::clamp((mouse.x - kHiddenLayoutEdge) * kVisibleLayoutScale, 0.0f, 1.0f);
  }
  const Vec2 step(EdgeStep(mouseX, edge, speed, dt), EdgeStep(mouse.y, edge, speed, dt));
  moved_ = step.x * step.x + step.y * step.y > 0.0f;
  if (moved_) position_ += step * zoom_;
  return moved_;
}

void Scrolling::ScrollToFinish() {
  position_ = target_;
  counter_.remaining = -1.0f;
}

void Scrolling::BeginScrollTo(const Vec2& target, float seconds) {
  start_ = position_;
  target_ = target;
  counter_.duration = seconds;
  counter_.remaining = seconds;
}

void Scrolling::ClampPosition(Vec2* position, const Vec2& min, const Vec2& max, float zoom) {
  if (!(zoom > 0.0f)) return;
  ClampAxis(&position->x, min.x, max.x, zoom);
  ClampAxis(&position->y, min.y, max.y, zoom);
}

}  // namespace math
