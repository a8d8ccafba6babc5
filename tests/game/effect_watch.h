#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/vec.h"

class GameApp;
struct ScreenshotRequest;

// Watching effects in the running program: frames until they show something, bounded in game
// time, and the program's screenshots compared point by point as the effects move.

// A channel difference that is more than filtering and blending make.
constexpr int kEffectPixelChange = 12;

// Frames until the condition holds, for at most that many seconds of game time; false when it
// never does or the game stops.
bool TickUntilWithin(GameApp& app, float seconds, const std::function<bool()>& done);
// Frames until that many seconds of game time have passed (effects move by time, not by frame);
// false when the game stopped first.
bool TickFor(GameApp& app, float seconds);

// The largest difference of the red, green and blue channels of two 0xRRGGBB pixels.
int ChannelDistance(uint32_t a, uint32_t b);

// How many of the points (fractions of the screen) differ between the two shots by more than
// the threshold in some channel.
int ChangedPoints(const ScreenshotRequest& first, const ScreenshotRequest& second, const std::vector<Vec2>& points,
                  int threshold);

// The points of a grid over a rectangle of the 1366 x 768 screen, step pixels apart, in fractions
// of the screen.
std::vector<Vec2> GridPoints(int left, int top, int right, int bottom, int step);
