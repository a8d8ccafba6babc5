#include "tests/support/image_fixtures.h"

#include <stb_image_write.h>

namespace {

void PutWord(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void Append(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}

// The header, with the pixel format's flags, four-character code, bit count and four masks,
// then the levels' bytes.
std::string BuildDds(uint32_t width, uint32_t height, uint32_t mipLevels, bool cubeMap,
                     uint32_t pixelFlags, const std::string& fourCc, const uint32_t (&bitsAndMasks)[5],
                     const std::string& levelBytes) {
  std::string out = "DDS ";
  PutWord(&out, 124);
  PutWord(&out, 0x1007 | (mipLevels > 1 ? 0x20000u : 0u));
  PutWord(&out, height);
  PutWord(&out, width);
  PutWord(&out, 0);
  PutWord(&out, 0);
  PutWord(&out, mipLevels);
  out.resize(76, '\0');
  PutWord(&out, 32);
  PutWord(&out, pixelFlags);
  out += fourCc.empty() ? std::string(4, '\0') : fourCc;
  for (uint32_t word : bitsAndMasks) PutWord(&out, word);
  PutWord(&out, 0x1000);
  PutWord(&out, cubeMap ? 0xFE00u : 0);
  out.resize(128, '\0');
  return out + levelBytes;
}

}  // namespace

std::string MakeDds(const std::string& format, uint32_t width, uint32_t height, uint32_t mipLevels,
                    const std::string& levelBytes, bool cubeMap) {
  if (format.rfind("DXT", 0) == 0) {
    return BuildDds(width, height, mipLevels, cubeMap, 0x4, format, {}, levelBytes);
  }
  const bool alpha = format == "ARGB";
  return BuildDds(width, height, mipLevels, cubeMap, alpha ? 0x41 : 0x40, "",
                  {32, 0xFF0000u, 0xFF00u, 0xFFu, alpha ? 0xFF000000u : 0}, levelBytes);
}

std::string MakeDds(const DdsPixelFormat& format, uint32_t width, uint32_t height,
                    uint32_t mipLevels, const std::string& levelBytes) {
  return BuildDds(width, height, mipLevels, false, format.flags, "",
                  {format.bitCount, format.redMask, format.greenMask, format.blueMask, format.alphaMask},
                  levelBytes);
}

std::string EncodeImage(const std::string& type, uint32_t width, uint32_t height,
                        const std::vector<uint32_t>& argb) {
  std::vector<uint8_t> rgba;
  for (uint32_t pixel : argb) {
    rgba.push_back(static_cast<uint8_t>(pixel >> 16));
    rgba.push_back(static_cast<uint8_t>(pixel >> 8));
    rgba.push_back(static_cast<uint8_t>(pixel));
    rgba.push_back(static_cast<uint8_t>(pixel >> 24));
  }
  std::string out;
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (type == "png") stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
  if (type == "tga") stbi_write_tga_to_func(Append, &out, w, h, 4, rgba.data());
  if (type == "bmp") stbi_write_bmp_to_func(Append, &out, w, h, 4, rgba.data());
  if (type == "jpg") stbi_write_jpg_to_func(Append, &out, w, h, 4, rgba.data(), 100);
  return out;
}
