#pragma once

#include <cstdint>
#include <vector>

#include "core/vec.h"

struct ScreenshotRequest;

// Comparing the program's screenshots point by point, for effects that move from frame to frame.

// The largest difference of the red, green and blue channels of two 0xRRGGBB pixels.
int ChannelDistance(uint32_t a, uint32_t b);

// How many of the points (fractions of the screen) differ between the two shots by more than
// the threshold in some channel.
int ChangedPoints(const ScreenshotRequest& first, const ScreenshotRequest& second, const std::vector<Vec2>& points,
                  int threshold);

// The points of a grid over a rectangle of the 1366 x 768 screen, step pixels apart, in fractions
// of the screen.
std::vector<Vec2> GridPoints(int left, int top, int right, int bottom, int step);
