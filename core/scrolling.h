#pragma once

#include "core/math_counter.h"
#include "core/vec.h"

namespace math {

// The view-scrolling base of anything that shows a scene larger than the screen. It keeps a
// scroll position and moves it by the mouse resting in a border band of the screen (edge
// scrolling) or by a timed linear glide from a start point to a target (scroll-to); after every
// move the position is clamped into the limits the subclass supplies. Every decision is a
// virtual query, so a subclass changes permissions, speeds and limits without touching the
// steps. The mouse and the display mode come from the installed ScrollingHost. Main thread only.
//
// Life cycle: idle (the counter's remaining time below 0: each update may edge-scroll) → gliding
// (BeginScrollTo, or the owner setting start, target and the counter: each update advances the
// glide and blocks edge scrolling) → idle again when the counter runs out, with the position
// exactly on the target, or at once through ScrollToFinish.
class Scrolling {
 public:
  static constexpr float kDefaultEdgeSize = 0.1f;
  static constexpr float kDefaultScrollSpeed = 1.5f;

  Scrolling() = default;
  virtual ~Scrolling() = default;

  // False stops Update altogether (the moved flag keeps its value).
  virtual bool CanScroll() const { return true; }
  // Not consulted here: subclasses answer it for their owners.
  virtual bool CanScrollNow() const { return true; }
  // False turns edge scrolling off.
  virtual bool CanMouseScroll() const { return true; }
  // Permits the remapping of the mouse in the full-screen 4:3 mode.
  virtual bool MapsMouseTo4x3() const { return true; }
  // Width of the border band as a fraction of the screen.
  virtual float GetEdgeSize() const { return kDefaultEdgeSize; }
  // Screen units per second per unit of depth into the band.
  virtual float GetScrollSpeed() const { return kDefaultScrollSpeed; }
  // The far edges of the scrolled area; min and max arrive as (0, 0).
  virtual void GetLimits(Vec2* min, Vec2* max) const = 0;

  // Once per frame: the glide, or else edge scrolling; then the clamp after a move, or
  // OnScrollStopped on the first still frame after one.
  virtual void Update(float dt);
  // Moves by the mouse in the border band; true (and the moved flag) when the position changed.
  virtual bool EdgeScroll(float dt);
  // Advances a running glide; false when none runs.
  virtual bool ScrollTo(float dt);
  // Called once on the first still frame after a movement.
  virtual void OnScrollStopped() {}

  // Ends a running glide at once on its target.
  void ScrollToFinish();
  // Starts a glide from the current position to the target lasting the given seconds.
  void BeginScrollTo(const Vec2& target, float seconds);
  bool IsGliding() const { return !counter_.IsDone(); }

  // Keeps a position with `zoom` so that one screen of the area [min, max] is shown: each axis
  // at most max × zoom − 1 / zoom, then at least min (the lower limit wins when the range is
  // empty). A zoom of 0 or less, or not a number, leaves the position alone.
  static void ClampPosition(Vec2* position, const Vec2& min, const Vec2& max, float zoom);

  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  float GetZoom() const { return zoom_; }
  void SetZoom(float zoom) { zoom_ = zoom; }
  // Set by the last edge-scroll or glide step that changed the position.
  bool HasMoved() const { return moved_; }

 protected:
  Vec2 position_;
  // Multiplies every edge-scroll step and enters the clamp.
  float zoom_ = 1.0f;
  // The glide's clock: idle while its remaining time is below 0.
  Counter counter_{1.0f, -1.0f};
  Vec2 start_;
  Vec2 target_;
  bool moved_ = false;
};

}  // namespace math
