#pragma once

#include <memory>
#include <string>

#include "core/kinetic_scroll.h"
#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_widget.h"

class FrameTimer;

namespace ui {

// What a touch scroll asks of the list it drags. The scroll list implements it and attaches
// itself (UITouchScroll::SetTargetList) to the touch scroll its "TouchScroll" key names.
class TouchScrollTarget {
 public:
  virtual ~TouchScrollTarget() = default;

  // The scroll range and the size of the whole content, in screen units.
  virtual Vec2 GetScrollExtent() const = 0;
  virtual Vec2 GetContentSize() const = 0;
  // The list's own size.
  virtual Vec2 GetViewSize() const = 0;
  // The list wraps around ("Cyclic").
  virtual bool IsCyclic() const = 0;
  // "ScrollSpeed", screen units per second: a coast slower than this may stop at an item.
  virtual float GetScrollSpeed() const = 0;
  // Scrolls on to the item after the first one shown, in the direction of the velocity.
  virtual void SnapToNearestItem(Vec2 velocity) = 0;
};

// What a list asks of the touch-scroll overlay its "TouchScroll" key names. UITouchScroll
// implements it.
class UIScrollListTouch {
 public:
  virtual ~UIScrollListTouch() = default;
  // The list whose scroll range the overlay drags; null when that list goes away.
  virtual void SetTargetList(TouchScrollTarget* list) = 0;
  // The overlay's position as fractions (0–1 per axis) of the list's scroll range.
  virtual Vec2 GetScrollFraction() = 0;
  // Moves to the fractions (the list scrolled by other means) and becomes idle.
  virtual void SetScrollFraction(Vec2 fraction) = 0;
  // Becomes idle with no velocity (an item was dragged out of the list).
  virtual void ResetVelocity() = 0;
};

// An overlay widget ("touchscroll") that turns pointer drags into a kinetic two-dimensional
// scroll position over its target list: a drag moves the position with the pointer, a release
// lets it coast on with the mean velocity of the last four samples, slow down and spring back
// into [minimum, maximum]; with StopAtNearestItem the list snaps to an item once the coast is
// slower than the list's scroll speed. The list reads the position back as a fraction every
// frame. It draws nothing but two thin scroll bars that fade out when the motion stops.
//
// Scroll states: dragging 1, bouncing back 2, coasting 3, idle 4. Idle → dragging on a press on
// the widget; dragging → coasting on release or when the pointer leaves the widget; coasting →
// idle with a snap, or → bouncing back when the velocity has died out; bouncing back → idle once
// in range. Any state → idle while the widget or an ancestor is hidden or inactive, and through
// SetScrollFraction or ResetVelocity. Every handler answers false (the input is not taken), so
// the list under the overlay still gets it.
//
// Positions are in screen units from the start of the content. Main thread only.
class UITouchScroll : public UIWidget, public UIScrollListTouch {
 public:
  enum ScrollState { kDragging = 1, kBouncingBack = 2, kCoasting = 3, kIdle = 4 };
  static constexpr float kBarFadeSeconds = 0.5f;

  // Reads the frame's delta time (for drag velocities) from the process-wide frame timer.
  explicit UITouchScroll(UIWidget* parent = nullptr, const std::string& name = "");
  // Reads it from this timer, which must outlive the widget.
  UITouchScroll(UIWidget* parent, const std::string& name, const FrameTimer& timer);

  // The base keys, then "StopAtNearestItem".
  bool Load(const luaplus::LuaObject& table) override;
  // Hidden or inactive (itself or an ancestor): idle with no velocity. Otherwise the base update,
  // the bar fade and the kinetic step.
  bool Update(float dt) override;
  // The scroll bars only; whether any was drawn.
  bool Render(bool force) override;
  bool OnMouseMove(Vec2 from, Vec2 to) override;
  bool OnButtonDown(Vec2 position, int button) override;
  bool OnButtonUp(Vec2 position, int button) override;
  // Same kind, position and motion; StopAtNearestItem off and no target list.
  std::unique_ptr<UIWidget> Clone() const override;
  // "StopAtNearestItem" (the base's "Tip" is not written).
  bool SaveExtra(WriteLua& writer) const override;

  // --- For the scroll list ------------------------------------------------------------------

  // Not owned; null detaches. The list must detach itself before it is destroyed.
  void SetTargetList(TouchScrollTarget* list) override { target_ = list; }
  TouchScrollTarget* GetTargetList() const { return target_; }
  // The position over the range per axis; 0 on an axis without range, (0, 0) at (0, 0).
  Vec2 GetScrollFraction() override;
  // position = fraction × range per axis; the scroll becomes idle.
  void SetScrollFraction(Vec2 fraction) override;
  // Idle, with the velocity and its samples cleared.
  void ResetVelocity() override;
  Vec2 GetMinScroll() const { return minimum_; }
  // Without a list the stored extent; with a list whose range is at most 0.0001 on both axes the
  // minimum; otherwise the content beyond the list's size (at least 0), refreshing the extent and
  // which axes scroll.
  virtual Vec2 GetMaxScroll();

  // --- State --------------------------------------------------------------------------------

  bool GetStopAtNearestItem() const { return stopAtNearestItem_; }
  void SetStopAtNearestItem(bool on) { stopAtNearestItem_ = on; }
  ScrollState GetScrollState() const { return state_; }
  Vec2 GetPosition() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  Vec2 GetVelocity() const { return velocity_; }
  Vec2 GetExtent() const { return extent_; }
  const math::Counter& GetBarFade() const { return barFade_; }

 protected:
  // The touch-scroll fields a clone takes over.
  void CopyScrollTo(UITouchScroll& target) const;
  const FrameTimer& GetTimer() const { return timer_; }

 private:
  void KineticStep(float dt);
  void CoastStep(float dt, const Vec2& min, const Vec2& max);
  // The drag ends: the position coasts on with the mean of the samples.
  void StartCoasting();
  // The list wraps: each scrollable axis is wrapped into [0, maximum].
  bool WrapsX() const;
  bool WrapsY() const;
  // Whether any bar was drawn.
  bool DrawBars();

  const FrameTimer& timer_;
  TouchScrollTarget* target_ = nullptr;
  math::Counter barFade_{kBarFadeSeconds};
  Vec2 minimum_;
  Vec2 extent_;
  Vec2 position_;
  bool stopAtNearestItem_ = false;
  bool scrollableX_ = false;
  bool scrollableY_ = false;
  // Set by each kinetic step taken while dragging: a pointer move is applied only after one.
  bool updatedWhileDragging_ = false;
  Vec2 velocity_;
  ScrollState state_ = kIdle;
  math::VelocityRing samples_;
};

}  // namespace ui
