#pragma once

#include "core/scrolling_host.h"

// Edge scrolling's view of this application: pointer 0 of the mouse manager and the window's
// shape. Installed while the application exists.
class GameScrollingHost : public math::ScrollingHost {
 public:
  static GameScrollingHost& Instance();

  Vec2 GetMousePosition() override;
  // Full screen on a desktop that is not wide, with a wide layout: only the middle 4:3 shows.
  bool IsFullScreen4x3() override;
};
