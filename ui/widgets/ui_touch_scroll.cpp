/*
 * Scrolls a target's content by dragging, with momentum and thin bars that fade out. Pointer
 * events and Update share one state: a press starts a drag, a release or leaving the widget starts
 * coasting with the averaged velocity, and coasting ends by snapping to an item or by springing
 * back into range. Moves change the position at once, while KineticStep advances the other motion
 * in each update. GetMaxScroll also refreshes the content size and the scrollable flags, so it
 * must run before code that wraps or draws.
 */
#include "ui/widgets/ui_touch_scroll.h"

#include <algorithm>
#include <cmath>

#include "core/frame_timer.h"
#include "graphics/screen.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "ui/input/touch_scroll.h"

namespace ui {

namespace {

// A list whose range is no larger than this on both axes has nothing to scroll.
constexpr float kNoRange = 0.0001f;
// Thumb placement in pixels: the ends keep 6 pixels inside the widget; the thumb runs from 8 to
// 2 pixels inside the widget's bottom (right) edge.
constexpr float kThumbMargin = 6.0f;
constexpr float kThumbOuter = 8.0f;
constexpr float kThumbInner = 2.0f;

// An axis with nothing to scroll reports 0 instead of dividing by zero.
float Fraction(float position, float range) { return range == 0.0f ? 0.0f : position / range; }

// The thumb of the bar along one axis: the view's share of the content placed at the position's
// share, against the widget's far edge on the other axis.
ScrollThumb Thumb(float Vec2::*along, float Vec2::*across, Vec2 topLeft, Vec2 size, Vec2 position,
                  Vec2 extent) {
  const Vec2 pixel(g_screen.inverseWidth, g_screen.inverseHeight);
  const float lo = topLeft.*along + kThumbMargin * pixel.*along;
  const float hi = topLeft.*along + size.*along - kThumbMargin * pixel.*along;
  // A view of 0.5 on content of 2.0, scrolled to 0.5 with its edge at 0.1, begins at 0.1 + 0.5 ×
  // 0.5 / 2 = 0.225 and ends 0.125 later at 0.35. The caller must make sure that the extent is not
  // zero.
  const float begin = topLeft.*along + size.*along * position.*along / extent.*along;
  const float end = begin + size.*along * size.*along / extent.*along;
  const float far = topLeft.*across + size.*across;
  ScrollThumb thumb;
  // A widget under 12 pixels long has hi below lo, and std::clamp requires ordered bounds; the max
  // then puts both ends at lo. When the content is pulled past an end, one edge stays at the limit
  // and the thumb shortens.
  thumb.min.*along = std::clamp(begin, lo, std::max(lo, hi));
  thumb.max.*along = std::clamp(end, lo, std::max(lo, hi));
  thumb.min.*across = far - kThumbOuter * pixel.*across;
  thumb.max.*across = far - kThumbInner * pixel.*across;
  return thumb;
}

}  // namespace

UITouchScroll::UITouchScroll(UIWidget* parent, const std::string& name)
    : UITouchScroll(parent, name, FrameTimer::Instance()) {}

UITouchScroll::UITouchScroll(UIWidget* parent, const std::string& name, const FrameTimer& timer)
    : UIWidget(parent, name), timer_(timer) {
  SetKind(kKindTouchScroll);
}

bool UITouchScroll::Load(const luaplus::LuaObject& table) {
  const bool loaded = UIWidget::Load(table);
  // Unlike a fallback to the present value, a missing key turns snapping off.
  stopAtNearestItem_ = script::GetBool(table, "StopAtNearestItem", false);
  return loaded;
}

bool UITouchScroll::SaveExtra(WriteLua& writer) const {
  writer.WriteInt("StopAtNearestItem", stopAtNearestItem_ ? 1 : 0);
  return true;
}

std::unique_ptr<UIWidget> UITouchScroll::Clone() const {
  // Passes on this widget's timer, because the constructor without one would take the global
  // instance.
  auto copy = std::make_unique<UITouchScroll>(GetParent(), NextCloneName(), timer_);
  CopyTo(*copy);
  CopyScrollTo(*copy);
  return copy;
}

// The motion goes along with the position: a copy made in mid-coast carries on with the same
// velocity, and one made in mid-drag has the samples to average at its release.
void UITouchScroll::CopyScrollTo(UITouchScroll& target) const {
  target.minimum_ = minimum_;
  target.extent_ = extent_;
  target.position_ = position_;
  target.updatedWhileDragging_ = updatedWhileDragging_;
  target.velocity_ = velocity_;
  target.state_ = state_;
  target.samples_ = samples_;
}

// --- Range -----------------------------------------------------------------------------------

Vec2 UITouchScroll::GetMaxScroll() {
  // Without a target the stored extent itself serves as the far end.
  if (!target_) return extent_;
  const Vec2 range = target_->GetScrollExtent();
  // Returning the minimum makes both ends equal, which KineticStep and DrawBars take as nothing to
  // scroll. The stored extent and flags are left as they were.
  if (range.x <= kNoRange && range.y <= kNoRange) return minimum_;
  extent_ = target_->GetContentSize();
  const Vec2 view = target_->GetViewSize();
  scrollableX_ = extent_.x != view.x;
  scrollableY_ = extent_.y != view.y;
  // Content of 2.0 in a view of 0.5 scrolls up to 1.5. Content smaller than the view gives 0, not
  // a negative end.
  return Vec2(std::max(0.0f, extent_.x - view.x), std::max(0.0f, extent_.y - view.y));
}

// At position 0.75 in a range of 1.5 the result is 0.5. It can leave 0 to 1 while the content is
// pulled past an end.
Vec2 UITouchScroll::GetScrollFraction() {
  if (position_.x == 0.0f && position_.y == 0.0f) return Vec2();
  const Vec2 range = GetMaxScroll() - minimum_;
  return Vec2(Fraction(position_.x, range.x), Fraction(position_.y, range.y));
}

void UITouchScroll::SetScrollFraction(Vec2 fraction) {
  position_ = fraction * (GetMaxScroll() - minimum_);
  // Ends a drag, coast or bounce in progress, which would otherwise move the position away from
  // the one just set.
  state_ = kIdle;
}

void UITouchScroll::ResetVelocity() {
  state_ = kIdle;
  velocity_.SetZero();
  samples_.Clear();
}

bool UITouchScroll::WrapsX() const { return scrollableX_ && target_ && target_->IsCyclic(); }

bool UITouchScroll::WrapsY() const { return scrollableY_ && target_ && target_->IsCyclic(); }

// --- Update ----------------------------------------------------------------------------------

bool UITouchScroll::Update(float dt) {
  if (!IsEnabledInTree()) {
    // Disabling stops all motion where it is, and a held drag does not resume when the widget is
    // enabled again.
    ResetVelocity();
    return false;
  }
  const bool updated = UIWidget::Update(dt);
  // Runs before KineticStep, which refills the fade while there is motion, so the fade counts down
  // only from rest.
  barFade_.Update(dt);
  KineticStep(dt);
  return updated;
}

void UITouchScroll::KineticStep(float dt) {
  const Vec2 min = GetMinScroll();
  const Vec2 max = GetMaxScroll();
  if (min.x == max.x && min.y == max.y) return;
  // Sampled in each update and not only on moves: a finger held still adds ever smaller
  // velocities, so a release after a pause coasts slowly.
  samples_.Push(velocity_);
  updatedWhileDragging_ = false;
  switch (state_) {
    case kDragging:
      velocity_ *= math::kDragVelocityDecay;
      // OnMouseMove ignores moves until this is set, so a drag begins to move the content after
      // the first update that follows the press.
      updatedWhileDragging_ = true;
      break;
    case kBouncingBack:
      if (math::SpringBack(&position_, min, max, dt)) state_ = kIdle;
      break;
    case kCoasting:
      CoastStep(dt, min, max);
      break;
    case kIdle:
      break;
  }
  if (state_ != kIdle) barFade_.remaining = barFade_.duration;
}

void UITouchScroll::CoastStep(float dt, const Vec2& min, const Vec2& max) {
  // The wrap flags are current because KineticStep has just called GetMaxScroll.
  math::Coast(&position_, &velocity_, min, max, dt, {WrapsX(), WrapsY()});
  if (stopAtNearestItem_ && target_) {
    const float speed = target_->GetScrollSpeed();
    if (std::fabs(velocity_.x) < speed && std::fabs(velocity_.y) < speed) {
      // Set before the call, so a state that the target sets on this widget while snapping is not
      // overwritten.
      state_ = kIdle;
      target_->SnapToNearestItem(velocity_);
      return;
    }
  }
  // Coming to rest goes through the bounce state even inside the range; SpringBack decides when
  // that ends.
  if (math::HasComeToRest(velocity_)) state_ = kBouncingBack;
}

// --- Pointer ---------------------------------------------------------------------------------

bool UITouchScroll::OnButtonDown(Vec2 position, int button) {
  // The base result is dropped, and this handler, like those for moves and releases, returns
  // false, so scrolling never claims the pointer.
  UIWidget::OnButtonDown(position, button);
  if (!IsActive() || !IsVisible() || !HitTest(position)) return false;
  state_ = kDragging;
  // Touching a coasting list stops it, and old samples must not count towards the next release.
  velocity_.SetZero();
  samples_.Clear();
  return false;
}

bool UITouchScroll::OnMouseMove(Vec2 from, Vec2 to) {
  if (!IsActive() || !IsVisible()) return false;
  if (!HitTest(to)) {
    // Leaving the widget counts as a release, since moves outside it no longer drag.
    if (state_ == kDragging) StartCoasting();
    return false;
  }
  if (state_ != kDragging || !updatedWhileDragging_) return false;
  // From minus to, so the content follows the finger: moving up from y 0.6 to 0.5 adds 0.1 to the
  // position.
  Vec2 delta = from - to;
  const float dt = timer_.GetDeltaTime();
  // A frame time of zero gives no velocity instead of an infinite one. It is taken before the
  // halving below, so resistance does not slow the coast.
  velocity_ = dt == 0.0f ? Vec2() : delta / dt;
  samples_.Push(velocity_);
  const Vec2 min = GetMinScroll();
  const Vec2 max = GetMaxScroll();
  // The content resists being dragged beyond its ends.
  if ((scrollableX_ && !math::IsWithin(position_.x, min.x, max.x)) ||
      (scrollableY_ && !math::IsWithin(position_.y, min.y, max.y))) {
    delta *= 0.5f;
  }
  position_ += delta;
  // Needs the end that GetMaxScroll returned above. On a cyclic target the position goes round
  // instead of passing an end.
  if (WrapsX()) position_.x = math::WrapCyclic(position_.x, max.x);
  if (WrapsY()) position_.y = math::WrapCyclic(position_.y, max.y);
  return false;
}

bool UITouchScroll::OnButtonUp(Vec2 position, int button) {
  UIWidget::OnButtonUp(position, button);
  // There is no hit test, so a release anywhere that reaches this widget ends the drag.
  if (state_ == kDragging) StartCoasting();
  return false;
}

void UITouchScroll::StartCoasting() {
  // An average, so that one uneven last move does not set the coasting speed alone.
  velocity_ = samples_.Average();
  state_ = kCoasting;
}

// --- Drawing ---------------------------------------------------------------------------------

bool UITouchScroll::Render(bool /*force*/) {
  // The base drawing is not called: the widget shows nothing but its bars, and nothing at all once
  // they have faded.
  if (!IsVisible() || barFade_.IsDone()) return false;
  return DrawBars();
}

bool UITouchScroll::DrawBars() {
  const Vec2 min = GetMinScroll();
  // Also refreshes extent_, which the bars below divide by.
  const Vec2 max = GetMaxScroll();
  const Vec2 topLeft = GetAbsolutePos();
  const Vec2 size = GetSize();
  ScrollThumb thumbs[2];
  int count = 0;
  // A content size of 0 gives the thumb no place: no bar on that axis.
  if (max.x > min.x && extent_.x > 0.0f) {
    // The first member is the axis the bar runs along and the second the one it is pushed to the
    // edge of, so this bar lies at the bottom and the next at the right.
    thumbs[count++] = Thumb(&Vec2::x, &Vec2::y, topLeft, size, position_, extent_);
  }
  if (max.y > min.y && extent_.y > 0.0f) {
    thumbs[count++] = Thumb(&Vec2::y, &Vec2::x, topLeft, size, position_, extent_);
  }
  DrawScrollThumbs(thumbs, count, ScrollBarAlpha(barFade_.GetProgress()));
  return count > 0;
}

}  // namespace ui
