#pragma once

#include <vector>

namespace math {

// Snaps the value to the nearest of count equal steps between lo and hi (half-way goes up) and
// clamps it into [lo, hi]. Does nothing for fewer than two steps or an empty range.
void SnapToSteps(float& value, int count, float lo, float hi);

// How many whole steps the length holds: 0 for a step within 0.00001 of 0; a quotient within
// 0.00001 below a whole number counts as that number (so rounding error loses no step);
// otherwise the quotient truncated.
int WholeSteps(float length, float step);

// Splits one progress (normally 0..1) into phases at sorted breakpoints.
class Phases {
 public:
  // Keeps both values in the order given.
  Phases(float first, float second);

  // Adds a breakpoint unless one lies within the tolerance of it, and keeps the list sorted.
  void AddBreak(float t);
  // The first index i >= 1 whose breakpoint lies above t, or the last index.
  int FindPhase(float t) const;
  // How far t has come through its phase, clamped to [0, 1].
  float PhaseProgress(float t) const;

  const std::vector<float>& Breaks() const { return breaks_; }

 private:
  std::vector<float> breaks_;
};

}  // namespace math
