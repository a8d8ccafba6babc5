#pragma once

#include "core/scrolling_host.h"

// The mouse and display mode as edge scrolling sees them, set by the test and installed for as
// long as the object lives.
class FakeScrollingHost : public math::ScrollingHost {
 public:
  FakeScrollingHost() { Install(this); }
  ~FakeScrollingHost() override { Install(nullptr); }

  Vec2 GetMousePosition() override { return mouse; }
  bool IsFullScreen4x3() override { return fullScreen4x3; }

  Vec2 mouse{0.5f, 0.5f};
  bool fullScreen4x3 = false;
};
