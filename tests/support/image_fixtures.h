#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Image files written by the tests themselves.

// A DDS file: format "ARGB", "XRGB", "DXT1", "DXT3" or "DXT5"; the levels' bytes follow the
// header as given (the caller supplies exactly what the format needs, or less to truncate).
std::string MakeDds(const std::string& format, uint32_t width, uint32_t height, uint32_t mipLevels,
                    const std::string& levelBytes, bool cubeMap = false);

// The pixel-format words of a DDS header for an uncompressed layout.
struct DdsPixelFormat {
  uint32_t flags;  // 0x1 alpha pixels, 0x2 alpha only, 0x40 RGB, 0x20000 luminance
  uint32_t bitCount;
  uint32_t redMask;
  uint32_t greenMask;
  uint32_t blueMask;
  uint32_t alphaMask;
};
std::string MakeDds(const DdsPixelFormat& format, uint32_t width, uint32_t height,
                    uint32_t mipLevels, const std::string& levelBytes);

// width × height pixels given as 0xAARRGGBB, encoded by stb_image_write: "png", "jpg", "tga", "bmp".
std::string EncodeImage(const std::string& type, uint32_t width, uint32_t height,
                        const std::vector<uint32_t>& argb);
