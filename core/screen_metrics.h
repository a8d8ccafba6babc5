#pragma once

#include <cstdint>

namespace math {

// The back buffer's size as the renderer last published it, for the helpers of core that work in
// pixels or correct for the aspect ratio. All zero until the first publication.
struct ScreenMetrics {
  uint32_t width = 0;
  uint32_t height = 0;
  float aspect = 0.0f;  // width / height; 0 while the height is 0
};

// Called by the renderer whenever it sets the screen size.
void PublishScreenSize(uint32_t width, uint32_t height);
const ScreenMetrics& GetScreenMetrics();

}  // namespace math
