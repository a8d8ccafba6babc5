/*
 * Parses a DDS file in memory into a description whose levels point straight into the caller's
 * bytes. ReadDds checks the header, has FormatOf turn its pixel format into a D3DFORMAT, then
 * walks faces and levels to place each one inside the file. Unsupported formats are logged and end
 * the read. No pixels are copied, so the file data must outlive the DdsImage.
 */
#include "platform/d3dx9/dds_reader.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/d3d9/d3d9_format.h"
#include "platform/d3d9/d3d9_log.h"

namespace {

constexpr size_t kHeaderBytes = 128;  // the magic and the 124-byte header
constexpr uint32_t kMipMapCountFlag = 0x20000;
constexpr uint32_t kCubeMapCaps = 0x200;
constexpr uint32_t kAllFacesCaps = 0xFC00;
// Halving a 32-bit side reaches 1 within 32 levels, so a larger count cannot describe a real
// chain; the cap also bounds the loop in ReadDds.
constexpr uint32_t kMaxLevels = 32;

// Pixel-format flags.
constexpr uint32_t kAlphaPixelsFlag = 0x1;
constexpr uint32_t kAlphaOnlyFlag = 0x2;
constexpr uint32_t kFourCcFlag = 0x4;
constexpr uint32_t kRgbFlag = 0x40;
constexpr uint32_t kLuminanceFlag = 0x20000;

enum class Kind { Rgb, Luminance, Alpha };

// An uncompressed layout as the header states it. Masks a kind does not use are 0.
struct Layout {
  Kind kind;
  uint32_t bitCount;
  uint32_t red, green, blue, alpha;
  // Every field has to match exactly, so FormatOf must zero the masks a kind does not use before
  // comparing.
  bool operator==(const Layout& o) const {
    return kind == o.kind && bitCount == o.bitCount && red == o.red && green == o.green &&
           blue == o.blue && alpha == o.alpha;
  }
};

// Every uncompressed layout the pixel layer decodes, by the masks writers give them.
const struct {
  Layout layout;
  D3DFORMAT format;
} kLayouts[] = {
    {{Kind::Rgb, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000}, D3DFMT_A8R8G8B8},
    {{Kind::Rgb, 32, 0xFF0000, 0xFF00, 0xFF, 0}, D3DFMT_X8R8G8B8},
    {{Kind::Rgb, 32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000}, D3DFMT_A8B8G8R8},
    {{Kind::Rgb, 32, 0xFF, 0xFF00, 0xFF0000, 0}, D3DFMT_X8B8G8R8},
    {{Kind::Rgb, 24, 0xFF0000, 0xFF00, 0xFF, 0}, D3DFMT_R8G8B8},
    {{Kind::Rgb, 16, 0xF800, 0x7E0, 0x1F, 0}, D3DFMT_R5G6B5},
    {{Kind::Rgb, 16, 0x7C00, 0x3E0, 0x1F, 0x8000}, D3DFMT_A1R5G5B5},
    {{Kind::Rgb, 16, 0x7C00, 0x3E0, 0x1F, 0}, D3DFMT_X1R5G5B5},
    {{Kind::Rgb, 16, 0xF00, 0xF0, 0xF, 0xF000}, D3DFMT_A4R4G4B4},
    {{Kind::Alpha, 8, 0, 0, 0, 0xFF}, D3DFMT_A8},
    {{Kind::Luminance, 8, 0xFF, 0, 0, 0}, D3DFMT_L8},
    {{Kind::Luminance, 16, 0xFF, 0, 0, 0xFF00}, D3DFMT_A8L8},
};

// Assembles a little-endian word byte by byte, so offset needs no alignment. It does no bounds
// check; ReadDds makes sure of the 128 header bytes first.
uint32_t Word(const uint8_t* bytes, size_t offset) {
  return uint32_t{bytes[offset]} | (uint32_t{bytes[offset + 1]} << 8) |
         (uint32_t{bytes[offset + 2]} << 16) | (uint32_t{bytes[offset + 3]} << 24);
}

std::string Hex(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%X", value);
  return text;
}

D3DFORMAT CompressedFormat(uint32_t fourCc) {
  // The D3DFMT_DXT values are the four-character codes themselves, which is why the cast is
  // enough.
  if (fourCc == D3DFMT_DXT1 || fourCc == D3DFMT_DXT3 || fourCc == D3DFMT_DXT5) {
    return static_cast<D3DFORMAT>(fourCc);
  }
  std::string letters;
  for (int i = 0; i < 4; ++i) {
    // The first letter sits in the lowest byte: 0x30315844 reads as "DX10". Unprintable bytes show
    // as '?' to keep the log readable.
    const char c = static_cast<char>(fourCc >> (8 * i));
    letters += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  }
  D3DReportError("DDS compression \"" + letters + "\" (" + Hex(fourCc) + ") is not supported");
  return D3DFMT_UNKNOWN;
}

// The header's pixel format, from its flags at offset 80 on.
D3DFORMAT FormatOf(const uint8_t* bytes) {
  const uint32_t flags = Word(bytes, 80);
  // A four-character code takes precedence; the bit count and masks are then not read.
  if (flags & kFourCcFlag) return CompressedFormat(Word(bytes, 84));
  const Kind kind = (flags & kRgbFlag)         ? Kind::Rgb
                    : (flags & kLuminanceFlag) ? Kind::Luminance
                                               : Kind::Alpha;
  // The alpha mask counts only when a flag says the pixels have alpha: writers of opaque
  // layouts often leave the mask of the layout's alpha variant in place.
  const bool hasAlpha = (flags & (kAlphaPixelsFlag | kAlphaOnlyFlag)) != 0;
  // With flags 0x40, 32 bits, the usual red, green and blue masks and a leftover alpha mask of
  // 0xFF000000, alpha becomes 0 and the table yields D3DFMT_X8R8G8B8.
  const Layout stated{kind,
                      Word(bytes, 88),
                      kind == Kind::Alpha ? 0 : Word(bytes, 92),
                      kind == Kind::Rgb ? Word(bytes, 96) : 0,
                      kind == Kind::Rgb ? Word(bytes, 100) : 0,
                      hasAlpha ? Word(bytes, 104) : 0};
  for (const auto& known : kLayouts) {
    if (known.layout == stated) return known.format;
  }
  D3DReportError("DDS pixel layout not supported: flags " + Hex(flags) + ", " +
                  std::to_string(Word(bytes, 88)) + " bits, masks R " + Hex(Word(bytes, 92)) +
                  " G " + Hex(Word(bytes, 96)) + " B " + Hex(Word(bytes, 100)) + " A " +
                  Hex(Word(bytes, 104)));
  return D3DFMT_UNKNOWN;
}

}  // namespace

bool IsDdsFile(const void* data, size_t size) {
  return data && size >= 4 && std::memcmp(data, "DDS ", 4) == 0;
}

bool ReadDds(const void* data, size_t size, uint32_t maxSide, DdsImage* image) {
  if (!IsDdsFile(data, size) || size < kHeaderBytes || !image) return false;
  const auto* bytes = static_cast<const uint8_t*>(data);
  // The header and the pixel-format block inside it each state their own size, 124 and 32;
  // anything else is rejected before other fields are used.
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
  // A cube map must be square and have all six face bits set, because callers index levels as face
  // * mipLevels + level.
  if (read.cubeMap && ((caps2 & kAllFacesCaps) != kAllFacesCaps || read.width != read.height)) return false;
  read.faces = read.cubeMap ? 6 : 1;
  // The count is trusted only when its flag is set; without the flag, or with a count of 0, the
  // file has one level.
  const uint32_t stated = (Word(bytes, 8) & kMipMapCountFlag) ? Word(bytes, 28) : 1;
  read.mipLevels = stated == 0 ? 1 : stated;
  if (read.mipLevels > kMaxLevels) return false;
  size_t offset = kHeaderBytes;
  for (uint32_t face = 0; face < read.faces; ++face) {
    uint32_t width = read.width, height = read.height;
    for (uint32_t level = 0; level < read.mipLevels; ++level) {
      const uint32_t pitch = D3DRowPitch(read.format, width);
      const uint64_t levelBytes = uint64_t{pitch} * D3DStorageRows(read.format, height);
      // The product is 64-bit so that it cannot wrap, and the subtraction cannot go below zero
      // because offset starts within the file and grows only by levels that passed this test.
      if (levelBytes > size - offset) return false;
      read.levels.push_back(DdsImage::Level{width, height, pitch, bytes + offset});
      offset += static_cast<size_t>(levelBytes);
      // Each side halves on its own and stops at 1: 8 x 2 is followed by 4 x 1, 2 x 1 and 1 x 1.
      width = width > 1 ? width / 2 : 1;
      height = height > 1 ? height / 2 : 1;
    }
  }
  *image = std::move(read);
  return true;
}
