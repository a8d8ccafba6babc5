#pragma once

#include "core/frame_timer.h"

// A clock that stands where the test sets it.
class FakeClock : public Clock {
 public:
  explicit FakeClock(double start = 100.0) : now(start) {}
  double GetTime() override { return now; }
  void Recalibrate() override { ++recalibrations; }

  double now;
  int recalibrations = 0;
};
