#pragma once

#include "ui/input/touch_scroll.h"

namespace hom {

// Touch scrolling of the room: the engine's kinetic scroller, held still while the player carries
// an item or an item handle is pressed or dragged, and working only while the view is not zoomed
// in. The game state feeds it while the options use touch scrolling.
//
// Life cycle: the system options' CreateTouchScroll makes it on the first Instance; the system
// options' shutdown lets it go (ResetInstance), so that the next run makes its own. Main thread
// only.
class HOMTouchScroll : public TouchScroll {
 public:
  static constexpr float kZoomLimit = 1.00001f;
  // A drag counts once the squared distance from its start exceeds this many pixel heights.
  static constexpr float kDragThresholdPixels = 25.0f;

  // Bounds (0, 0)–(1, 1), zoom limits 1 and 2, offset (0, 0), not blocked; reads the
  // process-wide mouse manager and frame timer.
  HOMTouchScroll();
  // Reads these, which must outlive the scroller.
  HOMTouchScroll(const input::MouseManager& mouse, const FrameTimer& timer);

  // Made by the system options on the first call; null without options or when they make none.
  static HOMTouchScroll* Instance();
  static void ResetInstance();

  // Nothing while an item is carried or while a handle is busy; a requested reset first, then
  // the scroller's frame while the application has a window.
  void Update(float dt) override;
  // While blocked, a drag under way ends into coasting instead of moving the view.
  void OnDrag(const Vec2& from, const Vec2& to) override;
  // Only while the zoom is at most kZoomLimit.
  bool IsEnabled() const override;

  // Idle at once.
  void Stop() { SetState(kIdle, true); }
  // While dragging: whether the pointer has gone further from the drag start than the threshold.
  bool IsDragBeyondThreshold() const;
  bool IsBlocked() const { return blocked_; }
  // While disabled (a mini-game that turns touch scrolling off) it takes no drags.
  bool IsDisabled() const { return disabled_; }
  void SetDisabled(bool disabled) { disabled_ = disabled; }

 private:
  const input::MouseManager& mouse_;
  bool blocked_ = false;
  bool disabled_ = false;
};

}  // namespace hom
