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

// One image of a cursor file, for the builders below.
struct CursorImageRecord {
  uint32_t width = 0;
  uint32_t height = 0;
  uint16_t hotX = 0;
  uint16_t hotY = 0;
  // The image bytes as stored: a DIB (MakeCursorDib, MakeMonochromeDib) or a PNG file.
  std::string bytes;
};

// A 32-bit DIB of width × height pixels given as 0xAARRGGBB, top row first, with an AND mask
// of all zeros (or none when withMask is false).
std::string MakeCursorDib(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb,
                          bool withMask = true);
// A 1-bit DIB with the palette black, white; colour and mask give one 0/1 per pixel, top row first.
std::string MakeMonochromeDib(uint32_t width, uint32_t height, const std::vector<uint8_t>& colour,
                              const std::vector<uint8_t>& mask);
// A cursor directory (type 2, or 1 for an icon) holding the images in order.
std::string MakeCursorFile(const std::vector<CursorImageRecord>& images, uint16_t type = 2);
// A .cur of one solid square image.
std::string MakeSolidCursorFile(uint32_t side, uint32_t argb, uint16_t hotX, uint16_t hotY);
// An animated cursor: the frames are whole cursor files; rates (jiffies per step) and sequence
// (frame per step) are written only when not empty, the sequence flag set with the sequence.
std::string MakeAniFile(const std::vector<std::string>& frames, uint32_t defaultJiffies,
                        const std::vector<uint32_t>& rates, const std::vector<uint32_t>& sequence);
