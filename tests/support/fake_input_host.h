#pragma once

#include "ui/input/input_host.h"

// A window handler as the input managers see it, installed for as long as the object lives:
// a window (null unless the test opens one) whose client area of clientWidth x clientHeight
// pixels maps straight onto 0..1.
class FakeInputHost : public input::InputHost {
 public:
  FakeInputHost() { Install(this); }
  ~FakeInputHost() override { Install(nullptr); }

  bool IsSleepingInBackground() override { return sleeping; }
  bool IsWindowActive() override { return active; }
  const Win32Window* GetWindow() override { return window; }
  Vec2 ClientToNormalised(int x, int y) override {
    return Vec2(static_cast<float>(x) / clientWidth, static_cast<float>(y) / clientHeight);
  }

  bool sleeping = false;
  bool active = true;
  const Win32Window* window = nullptr;
  int clientWidth = 800;
  int clientHeight = 600;
};
