#pragma once

#include <cstdint>

struct ScreenVertex;
struct Vec2;

// The process-wide screen state every 2D builder reads: the logical screen size in pixels, its
// ratios, pixel snapping and the draw offset of the logical screen inside the back buffer.
struct ScreenGlobals {
  uint32_t width = 0;
  uint32_t height = 0;
  float heightOverWidth = 0.0f;
  float widthOverHeight = 0.0f;
  float inverseWidth = 0.0f;
  float inverseHeight = 0.0f;
  uint8_t pixelSnap = 0;
  int32_t drawOffsetX = 0;
  int32_t drawOffsetY = 0;
  // Set while an image cache is the render target.
  bool renderingToCache = false;
};

extern ScreenGlobals g_screen;

// Stores the size and recomputes the four ratios.
void UpdateScreenGlobals(uint32_t width, uint32_t height);
// A size in pixels of the current screen, in normalised screen units.
Vec2 ScreenPixels(float x, float y);

// Scratch arrays shared by one-off draws; callers flush before exceeding the counts.
constexpr int kScratchVertexCount = 20000;
constexpr int kScratchIndexCount = 120000;
ScreenVertex* GetScratchVertices();
uint16_t* GetScratchIndices();
