#pragma once

#include "core/vec.h"

namespace ui {

// What the UI manager asks of the application, which is built on the UI layer: the part of the
// game area the panels are aligned in (the window handler's viewport) and whether loaded panels
// pass through the version replacer. The application installs it at start-up; while none is
// installed the panels align to the whole screen and are not version-replaced. Main thread only.
class UIHost {
 public:
  virtual ~UIHost() = default;

  // The visible part of the game area, normalised 0..1.
  virtual void GetViewport(Vec2* min, Vec2* max) = 0;
  virtual bool UsesVersionReplacer() = 0;

  // The installed host, or null.
  static UIHost* Current() { return current_; }
  // The host is not owned; null uninstalls.
  static void Install(UIHost* host) { current_ = host; }

 private:
  inline static UIHost* current_ = nullptr;
};

}  // namespace ui
