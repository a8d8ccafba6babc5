#include "ui/input/touch_scroll.h"

#include <algorithm>
#include <cmath>

#include "core/frame_timer.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "ui/input/mouse_manager.h"
#include "ui/over_ui_host.h"

namespace {

constexpr float kGlideRate = 4.0f;
constexpr float kZoomGlideRate = 3.0f;
constexpr float kZoomImpulseDecay = 0.4f;
constexpr float kArrivalDistance = 0.0001f;
// Thumb placement in pixels: the ends keep 6 pixels from the area's start and 8 from its end;
// the thumb runs from 8 to 2 pixels inside the area's far side.
constexpr float kThumbStartMargin = 6.0f;
constexpr float kThumbEndMargin = 8.0f;
constexpr float kThumbOuter = 8.0f;
constexpr float kThumbInner = 2.0f;

// Lower bound first, so that an empty range ends on its upper bound.
float ClampBetween(float value, float min, float max) { return std::min(std::max(value, min), max); }

Vec2 ClampBetween(const Vec2& value, const Vec2& min, const Vec2& max) {
  return Vec2(ClampBetween(value.x, min.x, max.x), ClampBetween(value.y, min.y, max.y));
}

bool LeftDown(const input::MouseManager& mouse, int pointer) {
  const input::PointerState* state = mouse.GetPointer(pointer);
  return state && state->buttons[0].down;
}

}  // namespace

float ScrollBarAlpha(float progress) { return progress <= 0.5f ? 0.5f : 1.0f - progress; }

void DrawScrollThumbs(const ScrollThumb* thumbs, int count, float alpha) {
  Graphics* graphics = Graphics::Instance();
  constexpr int kVerticesPerThumb = 12;
  count = std::min(count, kScratchVertexCount / kVerticesPerThumb);
  if (!graphics || count <= 0) return;
  const uint32_t outline = MakeColorARGB(0.8f, 0.8f, 0.8f, alpha);
  const uint32_t fill = MakeColorARGB(0.0f, 0.0f, 0.0f, alpha);
  const Vec2 pixel(g_screen.inverseWidth, g_screen.inverseHeight);
  const Vec2 noUV;
  ScreenVertex* vertices = GetScratchVertices();
  int used = 0;
  for (int i = 0; i < count; ++i) {
    const Vec2 size = thumbs[i].max - thumbs[i].min;
    used += MakeQuad(thumbs[i].min, size, noUV, noUV, outline, vertices + used);
    used += MakeQuad(thumbs[i].min + pixel, size - pixel * 2.0f, noUV, noUV, fill, vertices + used);
  }
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(vertices, used, kPrimitiveTriangles);
}

TouchScroll::TouchScroll() : TouchScroll(input::MouseManager::Instance(), FrameTimer::Instance()) {}

TouchScroll::TouchScroll(const input::MouseManager& mouse, const FrameTimer& timer)
    : mouse_(mouse), timer_(timer) {}

void TouchScroll::Reset() {
  zoom_ = 1.0f;
  offset_.SetZero();
  interactive_ = true;
  dragStep_ = false;
  state_ = kIdle;
  resetRequested_ = false;
  ResetVelocity();
}

void TouchScroll::SetBounds(const Vec2& minOffset, const Vec2& extent) {
  minOffset_ = minOffset;
  extent_ = extent;
}

void TouchScroll::SetZoomLimits(float minZoom, float maxZoom) {
  minZoom_ = minZoom;
  maxZoom_ = maxZoom;
}

void TouchScroll::SetBarArea(const Vec2& min, const Vec2& max) {
  barMin_ = min;
  barMax_ = max;
}

bool TouchScroll::SetState(State state, bool force) {
  if (!force) {
    if (state <= kCoasting && !CanScroll()) return false;
    if (state == kZoomImpulse && !CanZoom()) return false;
  }
  state_ = state;
  return true;
}

Vec2 TouchScroll::GetMaxOffset() const {
  if (zoom_ == 0.0f) return Vec2();
  const float view = 1.0f / zoom_;
  return Vec2(std::max(0.0f, extent_.x - view), std::max(0.0f, extent_.y - view));
}

void TouchScroll::ResetVelocity() {
  velocityRing_.Clear();
  velocity_.SetZero();
}

float TouchScroll::ClampZoom(float zoom) const { return ClampBetween(zoom, minZoom_, maxZoom_); }

void TouchScroll::AnchorZoomAt(const Vec2& screenPoint) {
  anchorScreen_ = screenPoint;
  anchorContent_ = offset_ + screenPoint / zoom_;
}

void TouchScroll::FollowZoomAnchor() {
  offset_ = zoom_ == 0.0f ? anchorContent_ : anchorContent_ - anchorScreen_ / zoom_;
}

void TouchScroll::ZoomTo(float zoom, bool instant, bool clampAfterZoom) {
  if (zoom_ == 0.0f) return;
  targetZoom_ = ClampZoom(zoom);
  clampAfterZoom_ = clampAfterZoom;
  if (instant) {
    zoom_ = targetZoom_;
    return;
  }
  AnchorZoomAt(Vec2(0.5f, 0.5f));
  state_ = kZoomToTarget;
  interactive_ = false;
}

void TouchScroll::ZoomAt(const Vec2& point, float zoomVelocity) {
  // At zoom 0 there is no content point under the screen point to keep.
  if (!CanZoom() || std::isnan(zoomVelocity) || zoom_ == 0.0f) return;
  AnchorZoomAt(point);
  zoomVelocity_ = zoomVelocity;
  state_ = kZoomImpulse;
  interactive_ = false;
}

void TouchScroll::OnPress(int /*pointer*/, const Vec2& point) {
  if (!IsEnabled()) return;
  ui::OverUIHost* panels = ui::OverUIHost::Current();
  if (panels && panels->IsOverUI(point)) return;
  if (!interactive_ || (LeftDown(mouse_, 0) && LeftDown(mouse_, 1))) return;
  SetState(kDragging, false);
  ResetVelocity();
  pressPos_ = point;
}

void TouchScroll::OnDrag(const Vec2& from, const Vec2& to) {
  // At zoom 0 the content has no size to move by.
  if (state_ != kDragging || !dragStep_ || zoom_ == 0.0f) return;
  const Vec2 delta = (from - to) / zoom_;
  const float dt = timer_.GetDeltaTime();
  velocity_ = dt == 0.0f ? Vec2() : delta / dt;
  const bool within = math::IsWithin(offset_, GetMinOffset(), GetMaxOffset());
  offset_ += within ? delta : delta * 0.5f;  // the view resists being dragged out of bounds
}

void TouchScroll::OnReleaseAt(int /*pointer*/, const Vec2& /*point*/) { EndDrag(); }

void TouchScroll::OnRelease(int /*pointer*/) { EndDrag(); }

void TouchScroll::EndDrag() {
  if (!IsEnabled()) return;
  if (state_ != kDragging || !interactive_) return;
  velocity_ = AverageVelocity();
  SetState(kCoasting, false);
}

void TouchScroll::Update(float dt) {
  if (frozen_ || !IsEnabled()) return;
  const Vec2 min = GetMinOffset();
  const Vec2 max = GetMaxOffset();
  velocityRing_.Push(velocity_);
  dragStep_ = false;
  barFade_.Update(dt);
  switch (state_) {
    case kGlide:
      StepGlide(dt, min, max);
      return;
    case kDragging:
      velocity_ *= math::kDragVelocityDecay;
      dragStep_ = true;
      break;
    case kSpringBack:
      if (math::SpringBack(&offset_, min, max, dt)) state_ = kIdle;
      break;
    case kCoasting:
      math::Coast(&offset_, &velocity_, min, max, dt);
      if (math::HasComeToRest(velocity_) && CanScroll()) state_ = kSpringBack;
      break;
    case kZoomImpulse:
      StepZoomImpulse(dt);
      break;
    case kZoomToTarget:
      StepZoomToTarget(dt);
      break;
    case kIdle:
      break;
  }
  if (state_ != kIdle) barFade_.remaining = barFade_.duration;
  if (!AllowsOverscroll()) offset_ = ClampBetween(offset_, min, max);
}

void TouchScroll::StepGlide(float dt, const Vec2& min, const Vec2& max) {
  const Vec2 d = glideTarget_ - offset_;
  if (std::fabs(d.x) < kArrivalDistance && std::fabs(d.y) < kArrivalDistance) {
    offset_ = glideTarget_;
    state_ = kIdle;
  } else {
    offset_ += d * (kGlideRate * dt);
  }
  offset_ = ClampBetween(offset_, min, max);
  interactive_ = true;
}

void TouchScroll::StepZoomImpulse(float dt) {
  zoom_ = ClampZoom(zoom_ + dt * zoomVelocity_);
  FollowZoomAnchor();
  zoomVelocity_ *= kZoomImpulseDecay;
  // In magnitude: an impulse that zooms out has a negative velocity.
  if (std::fabs(zoomVelocity_) < kArrivalDistance) {
    state_ = kSpringBack;
    interactive_ = true;
  }
}

void TouchScroll::StepZoomToTarget(float dt) {
  if (std::fabs(targetZoom_ - zoom_) < kArrivalDistance) {
    zoom_ = targetZoom_;
    state_ = kSpringBack;
    interactive_ = true;
  } else {
    zoom_ += dt * (targetZoom_ - zoom_) * kZoomGlideRate;
  }
  zoom_ = ClampZoom(zoom_);
  FollowZoomAnchor();
  if (clampAfterZoom_) offset_ = ClampBetween(offset_, GetMinOffset(), GetMaxOffset());
}

void TouchScroll::Draw() {
  if (!IsEnabled() || !CanScroll() || !ShowsScrollBars() || barFade_.IsDone()) return;
  const Vec2 min = GetMinOffset();
  const Vec2 max = GetMaxOffset();
  ScrollThumb thumbs[2];
  int count = 0;
  if (max.x > min.x) thumbs[count++] = Thumb(&Vec2::x, &Vec2::y);
  if (max.y > min.y) thumbs[count++] = Thumb(&Vec2::y, &Vec2::x);
  DrawScrollThumbs(thumbs, count, ScrollBarAlpha(barFade_.GetProgress()));
}

ScrollThumb TouchScroll::Thumb(float Vec2::*along, float Vec2::*across) const {
  const Vec2 pixel(g_screen.inverseWidth, g_screen.inverseHeight);
  const float areaMin = barMin_.*along;
  const float areaMax = barMax_.*along;
  const float size = areaMax - areaMin;
  const float content = extent_.*along - minOffset_.*along;
  // The view's share of the content, placed at the offset's share, kept inside the margins.
  const float lo = areaMin + kThumbStartMargin * pixel.*along;
  const float hi = areaMax - kThumbEndMargin * pixel.*along;
  const float begin = areaMin + size * offset_.*along / content;
  ScrollThumb thumb;
  thumb.min.*along = ClampBetween(begin, lo, hi);
  thumb.max.*along = ClampBetween(begin + size / (content * zoom_), lo, hi);
  thumb.min.*across = barMax_.*across - kThumbOuter * pixel.*across;
  thumb.max.*across = barMax_.*across - kThumbInner * pixel.*across;
  return thumb;
}
