/*
 * Builds image and cursor files in memory as byte strings. The DDS and cursor builders append
 * little-endian fields to a growing string and pad it with zeros up to the next fixed offset,
 * while EncodeImage hands its pixels to stb_image_write. The cursor builders nest: a DIB becomes
 * the bytes of a record, MakeCursorFile puts records behind a directory, and MakeAniFile wraps
 * whole cursor files as chunks of a RIFF form.
 */
#include "tests/support/image_fixtures.h"

#include <stb_image_write.h>

namespace {

// Shifts the bytes out lowest first, so the result is little-endian whatever the host's byte
// order: 124 becomes 7C 00 00 00.
void PutWord(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// stb_image_write may call this several times for one image, so each piece is appended to the
// string passed as context.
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
  // Seven words after the four-byte magic end at byte 32; zeros fill the rest up to 76, where the
  // pixel format starts.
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
  // Tests only the prefix; the whole name then serves as the four-character code, with bit count
  // and masks zero. Any other name except ARGB is built as XRGB.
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
  // Stays empty when the type matches none of the four names.
  std::string out;
  const int w = static_cast<int>(width), h = static_cast<int>(height);
  if (type == "png") stbi_write_png_to_func(Append, &out, w, h, 4, rgba.data(), w * 4);
  if (type == "tga") stbi_write_tga_to_func(Append, &out, w, h, 4, rgba.data());
  if (type == "bmp") stbi_write_bmp_to_func(Append, &out, w, h, 4, rgba.data());
  if (type == "jpg") stbi_write_jpg_to_func(Append, &out, w, h, 4, rgba.data(), 100);
  return out;
}

namespace {

void PutShort(std::string* out, uint16_t value) {
  out->push_back(static_cast<char>(value & 0xFF));
  out->push_back(static_cast<char>(value >> 8));
}

std::string DibHeader(uint32_t width, uint32_t height, uint16_t bits) {
  std::string out;
  PutWord(&out, 40);
  PutWord(&out, width);
  // A cursor's DIB counts colour rows and mask rows together, so a height of 32 is written as 64,
  // even when the mask is left out.
  PutWord(&out, height * 2);
  PutShort(&out, 1);
  PutShort(&out, bits);
  out.resize(40, '\0');
  return out;
}

// Rows of one bit per pixel, bottom row first, padded to four bytes.
std::string BitRows(uint32_t width, uint32_t height, const std::vector<uint8_t>& bits) {
  // Rounds up to whole 32-bit units: width 32 gives 4 bytes, width 33 gives 8.
  const uint32_t stride = (width + 31) / 32 * 4;
  std::string out;
  for (uint32_t row = height; row-- > 0;) {
    std::string line(stride, '\0');
    for (uint32_t x = 0; x < width; ++x) {
      // The leftmost pixel is the highest bit: x = 9 sets 0x40 in byte 1.
      if (bits[row * width + x]) line[x / 8] = static_cast<char>(line[x / 8] | (0x80 >> (x % 8)));
    }
    out += line;
  }
  return out;
}

std::string Chunk(const std::string& tag, const std::string& body) {
  std::string out = tag;
  // The size leaves out the eight-byte chunk head and the pad: a 5-byte body records 5 but takes
  // 14 bytes, which keeps the next chunk on an even offset.
  PutWord(&out, static_cast<uint32_t>(body.size()));
  out += body;
  if (body.size() % 2) out.push_back('\0');
  return out;
}

std::string Words(const std::vector<uint32_t>& values) {
  std::string out;
  for (uint32_t value : values) PutWord(&out, value);
  return out;
}

}  // namespace

std::string MakeCursorDib(uint32_t width, uint32_t height, const std::vector<uint32_t>& argb,
                          bool withMask) {
  std::string out = DibHeader(width, height, 32);
  for (uint32_t row = height; row-- > 0;) {
    // Low byte first turns 0xAARRGGBB into B, G, R, A, the order of a 32-bit DIB; rows of whole
    // words need no padding.
    for (uint32_t x = 0; x < width; ++x) PutWord(&out, argb[row * width + x]);
  }
  if (withMask) out += BitRows(width, height, std::vector<uint8_t>(width * height, 0));
  return out;
}

std::string MakeMonochromeDib(uint32_t width, uint32_t height, const std::vector<uint8_t>& colour,
                              const std::vector<uint8_t>& mask) {
  std::string out = DibHeader(width, height, 1);
  PutWord(&out, 0x00000000u);
  PutWord(&out, 0x00FFFFFFu);
  return out + BitRows(width, height, colour) + BitRows(width, height, mask);
}

std::string MakeCursorFile(const std::vector<CursorImageRecord>& images, uint16_t type) {
  std::string out;
  PutShort(&out, 0);
  PutShort(&out, type);
  PutShort(&out, static_cast<uint16_t>(images.size()));
  // Image data starts behind the 6-byte head and the 16-byte entries: with two images the first
  // lies at 38 and, if it has 100 bytes, the second at 138.
  uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const CursorImageRecord& image : images) {
    // One byte holds the side, so 256 is written as 0, which the format reads as 256.
    out.push_back(static_cast<char>(image.width & 0xFF));
    out.push_back(static_cast<char>(image.height & 0xFF));
    out.push_back('\0');
    out.push_back('\0');
    PutShort(&out, image.hotX);
    PutShort(&out, image.hotY);
    PutWord(&out, static_cast<uint32_t>(image.bytes.size()));
    PutWord(&out, offset);
    offset += static_cast<uint32_t>(image.bytes.size());
  }
  for (const CursorImageRecord& image : images) out += image.bytes;
  return out;
}

std::string MakeSolidCursorFile(uint32_t side, uint32_t argb, uint16_t hotX, uint16_t hotY) {
  CursorImageRecord image{side, side, hotX, hotY, MakeCursorDib(side, side, std::vector<uint32_t>(side * side, argb))};
  return MakeCursorFile({image});
}

std::string MakeAniFile(const std::vector<std::string>& frames, uint32_t defaultJiffies,
                        const std::vector<uint32_t>& rates, const std::vector<uint32_t>& sequence) {
  std::string header;
  PutWord(&header, 36);
  PutWord(&header, static_cast<uint32_t>(frames.size()));
  PutWord(&header, static_cast<uint32_t>(sequence.empty() ? frames.size() : sequence.size()));
  header.resize(28, '\0');
  PutWord(&header, defaultJiffies);
  PutWord(&header, sequence.empty() ? 1u : 3u);
  // The list type opens the LIST body and is counted in its size, as ACON is in the RIFF form.
  std::string frameList = "fram";
  for (const std::string& frame : frames) frameList += Chunk("icon", frame);
  std::string form = "ACON" + Chunk("anih", header);
  if (!rates.empty()) form += Chunk("rate", Words(rates));
  if (!sequence.empty()) form += Chunk("seq ", Words(sequence));
  form += Chunk("LIST", frameList);
  return Chunk("RIFF", form);
}
