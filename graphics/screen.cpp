#include "graphics/screen.h"

#include "graphics/vertex.h"

ScreenGlobals g_screen;

void UpdateScreenGlobals(uint32_t width, uint32_t height) {
  g_screen.width = width;
  g_screen.height = height;
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  g_screen.heightOverWidth = h / w;
  g_screen.widthOverHeight = w / h;
  g_screen.inverseWidth = 1.0f / w;
  g_screen.inverseHeight = 1.0f / h;
}

ScreenVertex* GetScratchVertices() {
  static ScreenVertex vertices[kScratchVertexCount];
  return vertices;
}

uint16_t* GetScratchIndices() {
  static uint16_t indices[kScratchIndexCount];
  return indices;
}
