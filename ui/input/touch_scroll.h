#pragma once

#include "core/kinetic_scroll.h"
#include "core/math_counter.h"
#include "core/vec.h"

class FrameTimer;

namespace input {
class MouseManager;
}

// One scroll-bar thumb: a rectangle in screen units.
struct ScrollThumb {
  Vec2 min;
  Vec2 max;
};

// The alpha of scroll bars whose fade counter has this progress: 0.5 up to half way, then
// 1 − progress, reaching 0 at the end.
float ScrollBarAlpha(float progress);

// Draws each thumb as a light grey rectangle (0.8, 0.8, 0.8, alpha) with, one pixel inside it, a
// black one (0, 0, 0, alpha): two quads a thumb in the renderer's scratch vertices, drawn in one
// untextured triangle-list call. Nothing without a renderer or thumbs.
void DrawScrollThumbs(const ScrollThumb* thumbs, int count, float alpha);

// A kinetic drag-and-zoom view controller for touch-style input. The owner forwards the pointer
// events; a drag moves the view's offset with the finger, a release lets it coast on with the
// average velocity of the last four updates, an overshoot springs back into the bounds, and the
// zoom follows a pinch impulse (ZoomAt) or glides to a target around the screen centre (ZoomTo).
// Two thin scroll bars show while anything moves and fade out during the last 0.25 s of the
// half second after it stopped.
//
// States: 0 glide to the glide target; 1 dragging; 2 springing back into bounds; 3 coasting;
// 4 idle; 5 zoom impulse; 6 zoom to the target zoom. A press starts 1, a release in 1 starts 3,
// 3 turns to 2 when the velocity has died out, 2 to 4 once in bounds, 5 and 6 to 2 when done,
// 0 to 4 on arrival; Reset returns to 4 and SetState sets any state.
//
// Offsets, points and velocities are in screen units (per second); the highest offset is
// extent − 1 / zoom per axis (at least 0). Main thread only.
class TouchScroll {
 public:
  enum State {
    kGlide = 0,
    kDragging = 1,
    kSpringBack = 2,
    kCoasting = 3,
    kIdle = 4,
    kZoomImpulse = 5,
    kZoomToTarget = 6,
  };
  static constexpr float kBarFadeSeconds = 0.5f;

  // Reads the pointers' buttons from the process-wide mouse manager and the frame's delta time
  // from the process-wide frame timer.
  TouchScroll();
  // Reads them from these, which must outlive the controller.
  TouchScroll(const input::MouseManager& mouse, const FrameTimer& timer);
  virtual ~TouchScroll() = default;
  TouchScroll(const TouchScroll&) = delete;
  TouchScroll& operator=(const TouchScroll&) = delete;

  // Zoom 1, offset (0, 0), interactive, idle, no velocity, no reset requested.
  virtual void Reset();
  // Once per frame; nothing while frozen or disabled.
  virtual void Update(float dt);
  // The scroll bars in the bar area; nothing while disabled.
  virtual void Draw();
  // A zoom impulse keeping the point (screen units) where it is; ignored unless CanZoom and the
  // velocity (zoom per second) is a number, and at zoom 0.
  virtual void ZoomAt(const Vec2& point, float zoomVelocity);
  // Starts a drag, unless disabled, a panel is at the point, a zoom animation runs or two
  // fingers touch.
  virtual void OnPress(int pointer, const Vec2& point);
  virtual void OnReleaseAt(int pointer, const Vec2& point);
  // A pointer move during a drag, from the old point to the new one.
  virtual void OnDrag(const Vec2& from, const Vec2& to);
  // A drag ends: the view coasts on with the average velocity. Both releases do nothing while
  // disabled.
  virtual void OnRelease(int pointer);
  virtual void SetFrozen(bool on) { frozen_ = on; }
  virtual bool IsFrozen() const { return frozen_; }
  virtual bool CanScroll() const { return true; }
  virtual bool CanZoom() const { return true; }
  // False keeps the offset within its bounds after every update.
  virtual bool AllowsOverscroll() const { return true; }
  virtual bool ShowsScrollBars() const { return true; }
  // Whether the controller works at all: Update, Draw, OnPress and the releases consult it. True.
  virtual bool IsEnabled() const { return true; }

  // A request that the owner of the controller resets it when it next can (a derived
  // controller's update does); Reset clears it.
  void RequestReset(bool on) { resetRequested_ = on; }
  bool IsResetRequested() const { return resetRequested_; }

  // The lowest offset and the far edge of the content.
  void SetBounds(const Vec2& minOffset, const Vec2& extent);
  void SetZoomLimits(float minZoom, float maxZoom);
  // Without force, the scrolling states (0 to 3) are refused while CanScroll is false and the
  // zoom impulse while CanZoom is false. True when the state was set.
  bool SetState(State state, bool force);
  // Nothing at zoom 0. The target is clamped to the zoom limits; instant sets it at once,
  // otherwise the zoom glides there around the screen centre, non-interactive, and clampAfterZoom
  // keeps the offset within the bounds on the way.
  void ZoomTo(float zoom, bool instant, bool clampAfterZoom);
  Vec2 GetMinOffset() const { return minOffset_; }
  // extent − 1 / zoom per axis, at least 0; (0, 0) at zoom 0.
  Vec2 GetMaxOffset() const;
  // The mean of the last four updates' velocities.
  Vec2 AverageVelocity() const { return velocityRing_.Average(); }
  void ResetVelocity();

  const Vec2& GetOffset() const { return offset_; }
  void SetOffset(const Vec2& offset) { offset_ = offset; }
  float GetZoom() const { return zoom_; }
  const Vec2& GetVelocity() const { return velocity_; }
  State GetState() const { return state_; }
  bool IsInteractive() const { return interactive_; }
  const Vec2& GetPressPosition() const { return pressPos_; }
  // Where state 0 glides to.
  void SetGlideTarget(const Vec2& target) { glideTarget_ = target; }
  // The screen rectangle the scroll bars are drawn in; (0, 0) to (1, 1) at first.
  void SetBarArea(const Vec2& min, const Vec2& max);

 private:
  // Both forms of the release end the drag the same way.
  void EndDrag();
  // A zoom animation keeps this screen point over the content point now under it.
  void AnchorZoomAt(const Vec2& screenPoint);
  // The offset that keeps the anchor in place at the current zoom.
  void FollowZoomAnchor();
  float ClampZoom(float zoom) const;
  void StepGlide(float dt, const Vec2& min, const Vec2& max);
  void StepZoomImpulse(float dt);
  void StepZoomToTarget(float dt);
  // The thumb of the bar along one axis, against the bar area's far side on the other.
  ScrollThumb Thumb(float Vec2::*along, float Vec2::*across) const;

  const input::MouseManager& mouse_;
  const FrameTimer& timer_;
  Vec2 minOffset_;
  Vec2 extent_;
  Vec2 offset_;
  float zoom_ = 1.0f;
  float minZoom_ = 0.0f;
  float maxZoom_ = 0.0f;
  bool interactive_ = true;
  // Set by each update while dragging: a drag event is applied only after one.
  bool dragStep_ = false;
  bool frozen_ = false;
  bool resetRequested_ = false;
  Vec2 anchorScreen_;
  Vec2 anchorContent_;
  Vec2 glideTarget_;
  float targetZoom_ = 1.0f;
  bool clampAfterZoom_ = false;
  Vec2 velocity_;
  float zoomVelocity_ = 0.0f;
  State state_ = kIdle;
  // Held at its full duration while anything moves.
  math::Counter barFade_{kBarFadeSeconds};
  Vec2 barMin_{0.0f, 0.0f};
  Vec2 barMax_{1.0f, 1.0f};
  math::VelocityRing velocityRing_;
  Vec2 pressPos_;
};
