#pragma once

#include "core/vec.h"

namespace background {

// The mark of a scene waypoint on screen: a red 2D debug box 3 pixels to each side of the
// position and, for a number of 0 or more, its "WP_<number>" label there. The pixel size is taken
// from the screen at the first use and kept until the run's reset. Main thread only.
void DrawWaypointSymbol(Vec2 position, int number);

// The run's reset: the next symbol measures the screen again.
void ForgetWaypointSymbolSize();

}  // namespace background
