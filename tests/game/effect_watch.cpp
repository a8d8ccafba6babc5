/*
 * Runs the game for stretches of game time and measures how much of the picture changed between
 * two screenshots. GridPoints supplies places to sample, and ChangedPoints counts those whose
 * pixels differ enough.
 */
#include "tests/game/effect_watch.h"

#include <algorithm>
#include <cstdlib>

#include "app/shell/game_app.h"
#include "core/frame_timer.h"
#include "tests/game/room_player.h"
#include "tools/sample_content/artwork.h"

bool TickUntilWithin(GameApp& app, float seconds, const std::function<bool()>& done) {
  const float start = FrameTimer::Instance().GetTotalTime();
  // The condition is tested before the clock, so one that holds already passes without a frame,
  // and one met by the tick that crosses the bound still counts.
  while (!done()) {
    if (FrameTimer::Instance().GetTotalTime() - start > seconds || !app.Tick()) return false;
  }
  return true;
}

bool TickFor(GameApp& app, float seconds) {
  const float start = FrameTimer::Instance().GetTotalTime();
  while (FrameTimer::Instance().GetTotalTime() - start < seconds) {
    if (!app.Tick()) return false;
  }
  return true;
}

int ChannelDistance(uint32_t a, uint32_t b) {
  int largest = 0;
  // For 0x102030 and 0x10282F the blue, green and red differences are 1, 8 and 0, so the answer is
  // 8.
  for (int shift = 0; shift <= 16; shift += 8) {
    const int first = static_cast<int>((a >> shift) & 0xFFu), second = static_cast<int>((b >> shift) & 0xFFu);
    largest = std::max(largest, std::abs(first - second));
  }
  return largest;
}

int ChangedPoints(const ScreenshotRequest& first, const ScreenshotRequest& second, const std::vector<Vec2>& points,
                  int threshold) {
  return static_cast<int>(std::count_if(points.begin(), points.end(), [&](const Vec2& point) {
    // A difference equal to the threshold does not count.
    return ChannelDistance(PixelAt(first, point), PixelAt(second, point)) > threshold;
  }));
}

std::vector<Vec2> GridPoints(int left, int top, int right, int bottom, int step) {
  std::vector<Vec2> points;
  // Both edges are included when the step lands on them: 0 to 10 by 4 gives 0, 4 and 8. The step
  // must be positive or the loops never end. The added half aims at the pixel's middle.
  for (int y = top; y <= bottom; y += step) {
    for (int x = left; x <= right; x += step) {
      points.emplace_back((static_cast<float>(x) + 0.5f) / sample::kScreenWidth,
                          (static_cast<float>(y) + 0.5f) / sample::kScreenHeight);
    }
  }
  return points;
}
