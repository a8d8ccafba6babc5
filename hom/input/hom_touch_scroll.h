#pragma once

namespace hom {

// Touch scrolling of the room: mouse input goes to it first while the game uses touch scrolling.
// The system options' CreateTouchScroll makes it once. Main thread only.
class HOMTouchScroll {
 public:
  HOMTouchScroll() = default;
  virtual ~HOMTouchScroll() = default;
  HOMTouchScroll(const HOMTouchScroll&) = delete;
  HOMTouchScroll& operator=(const HOMTouchScroll&) = delete;
};

}  // namespace hom
