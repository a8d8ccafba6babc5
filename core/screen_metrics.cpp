#include "core/screen_metrics.h"

namespace math {

namespace {
ScreenMetrics g_screen;
}  // namespace

void PublishScreenSize(uint32_t width, uint32_t height) {
  g_screen.width = width;
  g_screen.height = height;
  g_screen.aspect = height == 0 ? 0.0f : static_cast<float>(width) / static_cast<float>(height);
}

const ScreenMetrics& GetScreenMetrics() { return g_screen; }

}  // namespace math
