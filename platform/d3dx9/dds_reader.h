#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d9/d3d9_types.h"

// DDS files in the common uncompressed layouts (A8R8G8B8, X8R8G8B8, A8B8G8R8, X8B8G8R8, R8G8B8,
// R5G6B5, A1R5G5B5, X1R5G5B5, A4R4G4B4, A8, L8, A8L8) and in DXT1, DXT3 and DXT5, with mip
// levels, 2D or cube maps (all six faces).
struct DdsImage {
  uint32_t width = 0;
  uint32_t height = 0;
  uint32_t mipLevels = 1;
  uint32_t faces = 1;
  bool cubeMap = false;
  D3DFORMAT format = D3DFMT_UNKNOWN;
  // Face by face, each from the largest level down: the level's stored bytes in the file.
  struct Level {
    uint32_t width;
    uint32_t height;
    uint32_t pitch;
    const uint8_t* bits;
  };
  std::vector<Level> levels;
};

bool IsDdsFile(const void* data, size_t size);

// Parses the header and finds every level in the bytes, which must outlive the image. False for
// a format not listed above (reported through D3DReportError with the header's bit count and
// masks), sizes of 0 or above maxSide, or a file shorter than its levels.
bool ReadDds(const void* data, size_t size, uint32_t maxSide, DdsImage* image);
