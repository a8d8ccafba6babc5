/*
 * Reads a whole picture file into memory, has stb_image decode it and repacks the pixels as ARGB.
 * Size limits are applied before each costly step, and the result is built in a local icon that is
 * moved out only at the end.
 */
#include "platform/win32/win32_icon.h"

#include <stb_image.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <utility>
#include <vector>

bool Win32LoadIconFile(const std::string& path, Win32Icon* icon) {
  // Opened at its end, so that tellg gives the file's size.
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return false;
  const std::streamoff size = file.tellg();
  if (size <= 0 || static_cast<uint64_t>(size) > kMaxIconFileBytes) return false;
  file.seekg(0);
  std::vector<stbi_uc> bytes(static_cast<size_t>(size));
  if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return false;
  const int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, components = 0;
  // The sides are checked before any pixel is decoded.
  if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &components)) return false;
  if (width < 1 || height < 1 || width > kMaxIconSide || height > kMaxIconSide) return false;
  std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(bytes.data(), length, &width, &height, &components, 4), stbi_image_free);
  if (!rgba) return false;
  Win32Icon read;
  read.width = width;
  read.height = height;
  read.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (size_t i = 0; i < read.pixels.size(); ++i) {
    const stbi_uc* p = rgba.get() + i * 4;
    // Bytes 11 22 33 FF (hex; red, green, blue, alpha) become 0xFF112233. The casts keep the shift
    // by 24 unsigned.
    read.pixels[i] = static_cast<uint32_t>(p[3]) << 24 | static_cast<uint32_t>(p[0]) << 16 |
                     static_cast<uint32_t>(p[1]) << 8 | p[2];
  }
  *icon = std::move(read);
  return true;
}
