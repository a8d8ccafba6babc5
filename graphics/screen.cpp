/*
 * Holds the screen size with its derived ratios in one global and lends out static scratch arrays.
 */
#include "graphics/screen.h"

#include "core/screen_metrics.h"
#include "core/vec.h"
#include "graphics/vertex.h"

ScreenGlobals g_screen;

void UpdateScreenGlobals(uint32_t width, uint32_t height) {
  g_screen.width = width;
  g_screen.height = height;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  // Both sizes must be above zero, as each is a divisor; 1024x768 gives 0.75 here.
  g_screen.heightOverWidth = h / w;
  g_screen.widthOverHeight = w / h;
  g_screen.inverseWidth = 1.0f / w;
  g_screen.inverseHeight = 1.0f / h;
  math::PublishScreenSize(width, height);
}

Vec2 ScreenPixels(float x, float y) { return Vec2(x * g_screen.inverseWidth, y * g_screen.inverseHeight); }

ScreenVertex* GetScratchVertices() {
  // One array for all callers: the next user overwrites it.
  static ScreenVertex vertices[kScratchVertexCount];
  return vertices;
}

uint16_t* GetScratchIndices() {
  static uint16_t indices[kScratchIndexCount];
  return indices;
}
