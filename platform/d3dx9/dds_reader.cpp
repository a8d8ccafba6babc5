#include "platform/d3dx9/dds_reader.h"

#include <cstring>

#include "platform/d3d9/d3d9_format.h"

namespace {

constexpr size_t kHeaderBytes = 128;  // the magic and the 124-byte header
constexpr uint32_t kMipMapCountFlag = 0x20000;
constexpr uint32_t kFourCcFlag = 0x4;
constexpr uint32_t kRgbFlag = 0x40;
constexpr uint32_t kAlphaPixelsFlag = 0x1;
constexpr uint32_t kCubeMapCaps = 0x200;
constexpr uint32_t kAllFacesCaps = 0xFC00;
constexpr uint32_t kMaxLevels = 32;

uint32_t Word(const uint8_t* bytes, size_t offset) {
  return uint32_t{bytes[offset]} | (uint32_t{bytes[offset + 1]} << 8) |
         (uint32_t{bytes[offset + 2]} << 16) | (uint32_t{bytes[offset + 3]} << 24);
}

D3DFORMAT FormatOf(const uint8_t* bytes) {
  const uint32_t flags = Word(bytes, 80);
  if (flags & kFourCcFlag) {
    const uint32_t fourCc = Word(bytes, 84);
    if (fourCc == D3DFMT_DXT1 || fourCc == D3DFMT_DXT3 || fourCc == D3DFMT_DXT5) {
      return static_cast<D3DFORMAT>(fourCc);
    }
    return D3DFMT_UNKNOWN;
  }
  const bool rgb32 = (flags & kRgbFlag) && Word(bytes, 88) == 32 && Word(bytes, 92) == 0xFF0000u &&
                     Word(bytes, 96) == 0xFF00u && Word(bytes, 100) == 0xFFu;
  if (!rgb32) return D3DFMT_UNKNOWN;
  const bool alpha = (flags & kAlphaPixelsFlag) && Word(bytes, 104) == 0xFF000000u;
  return alpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8;
}

}  // namespace

bool IsDdsFile(const void* data, size_t size) {
  return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool ReadDds(const void* data, size_t size, uint32_t maxSide, DdsImage* image) {
  if (!IsDdsFile(data, size) || size < kHeaderBytes || !image) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (Word(bytes, 4) != 124 || Word(bytes, 76) != 32) return false;
  DdsImage read;
  read.height = Word(bytes, 12);
  read.width = Word(bytes, 16);
  read.format = FormatOf(bytes);
  if (read.format == D3DFMT_UNKNOWN || read.width == 0 || read.height == 0 ||
      read.width > maxSide || read.height > maxSide) {
    return false;
  }
  const uint32_t caps2 = Word(bytes, 112);
  read.cubeMap = (caps2 & kCubeMapCaps) != 0;
  if (read.cubeMap && ((caps2 & kAllFacesCaps) != kAllFacesCaps || read.width != read.height)) return false;
  read.faces = read.cubeMap ? 6 : 1;
  const uint32_t stated = (Word(bytes, 8) & kMipMapCountFlag) ? Word(bytes, 28) : 1;
  read.mipLevels = stated == 0 ? 1 : stated;
  if (read.mipLevels > kMaxLevels) return false;
  size_t offset = kHeaderBytes;
  for (uint32_t face = 0; face < read.faces; ++face) {
    uint32_t width = read.width, height = read.height;
    for (uint32_t level = 0; level < read.mipLevels; ++level) {
      const uint32_t pitch = D3DRowPitch(read.format, width);
      const uint64_t levelBytes = uint64_t{pitch} * D3DStorageRows(read.format, height);
      if (levelBytes > size - offset) return false;
      read.levels.push_back(DdsImage::Level{width, height, pitch, bytes + offset});
      offset += static_cast<size_t>(levelBytes);
      width = width > 1 ? width / 2 : 1;
      height = height > 1 ? height / 2 : 1;
    }
  }
  *image = std::move(read);
  return true;
}
