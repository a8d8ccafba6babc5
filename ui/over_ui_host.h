#pragma once

#include "core/vec.h"

namespace ui {

// What the touch scrollers ask of the UI manager: whether a panel takes the pointer at a point.
// The UI manager installs itself at start-up; while none is installed there are no panels.
// Main thread only.
class OverUIHost {
 public:
  virtual ~OverUIHost() = default;

  // True when a modal panel is open or a visible panel is hit at the point (screen units 0..1).
  virtual bool IsOverUI(const Vec2& point) = 0;

  // The installed host, or null.
  static OverUIHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(OverUIHost* host) { current_ = host; }

 private:
  inline static OverUIHost* current_ = nullptr;
};

}  // namespace ui
