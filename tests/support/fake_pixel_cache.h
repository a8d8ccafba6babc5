#pragma once

#include <cstdint>
#include <vector>

#include "graphics/image_cache.h"

// A render target without a device whose pixels are a CPU array the test fills and reads.
// ProcessPixels runs the callback over a copy and writes it back, for 32-bit caches only, as the
// renderer's caches do; calls counts every ProcessPixels request.
class FakePixelCache : public ImageCache {
 public:
  FakePixelCache(uint32_t width, uint32_t height, uint32_t depth = 32);
  bool Create(uint32_t width, uint32_t height, uint32_t depth) override;
  void Clear(uint32_t colour) override;
  void Release() override {}
  bool Recreate() override { return true; }
  bool ProcessPixels(PixelCallback callback, void* userData) override;
  // Hands itself to the installed blur routine, as the renderer's caches do; 0 without one.
  int Blur(void* parameters, int a, int b, int c) override;
  void Bind(int) override {}

  std::vector<uint32_t> pixels;  // width × height, rows packed, top row first
  int calls = 0;
};
