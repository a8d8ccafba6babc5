/*
 * Converts pixels between the stored Direct3D formats and packed B, G, R, A bytes, and computes
 * the row size and row count of a stored image. Decoding takes one of two paths: the DXT formats
 * go through DecodeBlocks, which rebuilds a palette for each 4 × 4 block, and the others go pixel
 * by pixel through DecodePixel. Encoding has only the per-pixel path. Nothing is kept between
 * calls and no buffer size is checked, so the caller must provide buffers that fit the width,
 * height and pitch it passes.
 */
#include "platform/d3d9/d3d9_format.h"

#include <cstring>

namespace {

// Zero means "not an uncompressed format", and the public functions branch on that. A format added
// here also needs a case in DecodePixel and EncodePixel, whose last default treats whatever is
// left as A4R4G4B4.
uint32_t BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8: return 4;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8L8: return 2;
    case D3DFMT_A8:
    case D3DFMT_L8: return 1;
    default: return 0;
  }
}

// Any format but DXT1 gets 16, so the answer means something only after D3DIsCompressed has said
// yes.
uint32_t BlockBytes(D3DFORMAT format) { return format == D3DFMT_DXT1 ? 8 : 16; }

// Fills the low bits with a copy of the top ones, so that 0 stays 0 and the largest value becomes
// 255: for 5 bits, 31 gives 248 | 7 = 255 and 16 gives 128 | 4 = 132. The second shift needs bits
// to be at least 4.
uint8_t Expand(uint32_t value, int bits) {
  return static_cast<uint8_t>((value << (8 - bits)) | (value >> (2 * bits - 8)));
}

// Put together byte by byte, low byte first, so neither the alignment of p nor the byte order of
// the machine matters.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

void Write16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The luminance formats keep the brightness of a colour by the Rec. 709 weights (as D3DX
// does), in 8.8 fixed point: 54 + 183 + 19 = 256, so greys keep their value.
uint8_t Luminance(uint32_t r, uint32_t g, uint32_t b) {
  // The 128 rounds to the nearest value; white gives (255 * 256 + 128) >> 8 = 255, so the result
  // fits a byte.
  return static_cast<uint8_t>((r * 54 + g * 183 + b * 19 + 128) >> 8);
}

// One pixel of an uncompressed format into B, G, R, A.
void DecodePixel(D3DFORMAT format, const uint8_t* p, uint8_t* out) {
  switch (format) {
    case D3DFMT_A8R8G8B8: std::memcpy(out, p, 4); return;
    case D3DFMT_X8R8G8B8: std::memcpy(out, p, 3); out[3] = 255; return;
    case D3DFMT_R8G8B8: std::memcpy(out, p, 3); out[3] = 255; return;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
      out[0] = p[2]; out[1] = p[1]; out[2] = p[0];
      // The X byte carries no meaning in the stored pixel, so it is replaced by opaque alpha and
      // not copied.
      out[3] = format == D3DFMT_A8B8G8R8 ? p[3] : 255;
      return;
    case D3DFMT_A8: out[0] = out[1] = out[2] = 0; out[3] = p[0]; return;
    case D3DFMT_L8: out[0] = out[1] = out[2] = p[0]; out[3] = 255; return;
    case D3DFMT_A8L8: out[0] = out[1] = out[2] = p[0]; out[3] = p[1]; return;
    default: break;
  }
  // The formats that get this far take two bytes. Reading them earlier would run past the end of
  // the last pixel of a one-byte format.
  const uint32_t v = Read16(p);
  switch (format) {
    case D3DFMT_R5G6B5:
      out[0] = Expand(v & 31, 5); out[1] = Expand((v >> 5) & 63, 6); out[2] = Expand(v >> 11, 5);
      out[3] = 255;
      return;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      out[0] = Expand(v & 31, 5); out[1] = Expand((v >> 5) & 31, 5); out[2] = Expand((v >> 10) & 31, 5);
      out[3] = format == D3DFMT_X1R5G5B5 || (v & 0x8000) ? 255 : 0;
      return;
    default:  // A4R4G4B4
      // Multiplying by 17 repeats the four bits in both halves of the byte: 15 becomes 255 and 8
      // becomes 136.
      out[0] = static_cast<uint8_t>((v & 15) * 17); out[1] = static_cast<uint8_t>(((v >> 4) & 15) * 17);
      out[2] = static_cast<uint8_t>(((v >> 8) & 15) * 17); out[3] = static_cast<uint8_t>((v >> 12) * 17);
      return;
  }
}

// Narrow channels keep their top bits without rounding. As Expand leaves the stored bits on top,
// decoding and encoding again gives the same value: 5-bit 16 becomes 132, and 132 >> 3 is 16.
void EncodePixel(D3DFORMAT format, const uint8_t* in, uint8_t* p) {
  const uint32_t b = in[0], g = in[1], r = in[2], a = in[3];
  switch (format) {
    case D3DFMT_A8R8G8B8: std::memcpy(p, in, 4); return;
    case D3DFMT_X8R8G8B8: std::memcpy(p, in, 3); p[3] = 255; return;
    case D3DFMT_R8G8B8: std::memcpy(p, in, 3); return;
    case D3DFMT_A8B8G8R8:
    case D3DFMT_X8B8G8R8:
      p[0] = static_cast<uint8_t>(r); p[1] = static_cast<uint8_t>(g); p[2] = static_cast<uint8_t>(b);
      p[3] = static_cast<uint8_t>(format == D3DFMT_A8B8G8R8 ? a : 255);
      return;
    case D3DFMT_A8: p[0] = static_cast<uint8_t>(a); return;
    case D3DFMT_L8: p[0] = Luminance(r, g, b); return;
    case D3DFMT_A8L8: p[0] = Luminance(r, g, b); p[1] = static_cast<uint8_t>(a); return;
    case D3DFMT_R5G6B5: Write16(p, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); return;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
      // One bit of alpha is left, so 128 and above count as opaque; the X format has its unused
      // bit set whatever the alpha.
      Write16(p, ((a >= 128 || format == D3DFMT_X1R5G5B5) ? 0x8000u : 0u) | ((r >> 3) << 10) |
                     ((g >> 3) << 5) | (b >> 3));
      return;
    default: Write16(p, ((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4)); return;
  }
}

// The four colours of a colour block; three plus transparent black when the block asks for it.
void BlockColours(const uint8_t* block, bool allowTransparent, uint8_t colours[4][4]) {
  const uint32_t c0 = Read16(block), c1 = Read16(block + 2);
  for (int i = 0; i < 2; ++i) {
    const uint32_t c = i == 0 ? c0 : c1;
    colours[i][0] = Expand(c & 31, 5);
    colours[i][1] = Expand((c >> 5) & 63, 6);
    colours[i][2] = Expand(c >> 11, 5);
    colours[i][3] = 255;
  }
  // The order of the two stored colours is itself the switch: a DXT1 block with c0 <= c1, equal
  // ones included, has three colours and a transparent fourth. DXT3 and DXT5 keep alpha elsewhere
  // and pass allowTransparent as false.
  const bool fourColours = !allowTransparent || c0 > c1;
  for (int k = 0; k < 3; ++k) {
    const int a = colours[0][k], b = colours[1][k];
    // With end values 255 and 0 the four-colour block gets 170 and 85 between them; the
    // three-colour block gets 127 and then black.
    colours[2][k] = static_cast<uint8_t>(fourColours ? (2 * a + b) / 3 : (a + b) / 2);
    colours[3][k] = static_cast<uint8_t>(fourColours ? (a + 2 * b) / 3 : 0);
  }
  colours[2][3] = 255;
  colours[3][3] = fourColours ? 255 : 0;
}

// The 16 alpha values of a DXT3 or DXT5 block, row by row.
void BlockAlphas(D3DFORMAT format, const uint8_t* block, uint8_t alphas[16]) {
  if (format == D3DFMT_DXT3) {
    // Two pixels share a byte, the low four bits first: pixel 0 is the low half of byte 0, pixel 1
    // its high half.
    for (int i = 0; i < 16; ++i) alphas[i] = static_cast<uint8_t>(((block[i / 2] >> (4 * (i & 1))) & 15) * 17);
    return;
  }
  const int a0 = block[0], a1 = block[1];
  int table[8] = {a0, a1};
  for (int i = 2; i < 8; ++i) {
    // Here too the order of the ends picks the table. With 200 and 60, entries 2 to 7 run from (6
    // * 200 + 60) / 7 = 180 down to 80. With 50 and 100, entries 2 to 5 are 60, 70, 80 and 90, and
    // entries 6 and 7 are fixed at 0 and 255.
    table[i] = a0 > a1 ? ((8 - i) * a0 + (i - 1) * a1) / 7
                       : (i < 6 ? ((6 - i) * a0 + (i - 1) * a1) / 5 : (i == 6 ? 0 : 255));
  }
  // The sixteen 3-bit indices fill six bytes and some straddle two of them (pixel 2 has bits 6 to
  // 8), so they are gathered into one integer first.
  uint64_t bits = 0;
  for (int i = 0; i < 6; ++i) bits |= static_cast<uint64_t>(block[2 + i]) << (8 * i);
  for (int i = 0; i < 16; ++i) alphas[i] = static_cast<uint8_t>(table[(bits >> (3 * i)) & 7]);
}

void DecodeBlocks(D3DFORMAT format, const uint8_t* source, uint32_t pitch, uint32_t width,
                  uint32_t height, uint8_t* bgra) {
  const uint32_t blockBytes = BlockBytes(format);
  for (uint32_t by = 0; by < (height + 3) / 4; ++by) {
    for (uint32_t bx = 0; bx < (width + 3) / 4; ++bx) {
      const uint8_t* block = source + by * pitch + bx * blockBytes;
      // DXT3 and DXT5 store eight bytes of alpha ahead of the eight bytes of colour.
      const uint8_t* colourBlock = format == D3DFMT_DXT1 ? block : block + 8;
      uint8_t colours[4][4];
      BlockColours(colourBlock, format == D3DFMT_DXT1, colours);
      uint8_t alphas[16];
      if (format != D3DFMT_DXT1) BlockAlphas(format, block, alphas);
      const uint32_t indices = static_cast<uint32_t>(Read16(colourBlock + 4)) |
                               (static_cast<uint32_t>(Read16(colourBlock + 6)) << 16);
      for (uint32_t i = 0; i < 16; ++i) {
        const uint32_t x = bx * 4 + (i & 3), y = by * 4 + i / 4;
        // Sizes that are not multiples of 4 still store whole blocks. At width 6 the second block
        // covers x = 4 to 7, and writing its last two columns would spill into the next output
        // row.
        if (x >= width || y >= height) continue;
        uint8_t* out = bgra + (static_cast<size_t>(y) * width + x) * 4;
        std::memcpy(out, colours[(indices >> (2 * i)) & 3], 4);
        if (format != D3DFMT_DXT1) out[3] = alphas[i];
      }
    }
  }
}

}  // namespace

bool D3DIsCompressed(D3DFORMAT format) {
  return format == D3DFMT_DXT1 || format == D3DFMT_DXT3 || format == D3DFMT_DXT5;
}

bool D3DIsPixelFormat(D3DFORMAT format) { return BytesPerPixel(format) > 0 || D3DIsCompressed(format); }

// Widths round up to whole blocks: 5 pixels of DXT1 take 2 blocks, 16 bytes. An unknown format
// gives 0.
uint32_t D3DRowPitch(D3DFORMAT format, uint32_t width) {
  if (D3DIsCompressed(format)) return (width + 3) / 4 * BlockBytes(format);
  return width * BytesPerPixel(format);
}

uint32_t D3DStorageRows(D3DFORMAT format, uint32_t height) {
  return D3DIsCompressed(format) ? (height + 3) / 4 : height;
}

bool D3DDecodePixels(D3DFORMAT format, const uint8_t* source, uint32_t pitch, uint32_t width,
                     uint32_t height, uint8_t* bgra) {
  if (D3DIsCompressed(format)) {
    DecodeBlocks(format, source, pitch, width, height, bgra);
    return true;
  }
  const uint32_t bytes = BytesPerPixel(format);
  if (bytes == 0) return false;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* row = source + static_cast<size_t>(y) * pitch;
    uint8_t* out = bgra + static_cast<size_t>(y) * width * 4;
    for (uint32_t x = 0; x < width; ++x) DecodePixel(format, row + x * bytes, out + x * 4);
  }
  return true;
}

bool D3DEncodePixels(D3DFORMAT format, const uint8_t* bgra, uint32_t width, uint32_t height,
                     uint8_t* destination, uint32_t pitch) {
  // Compressed formats have no bytes per pixel, so the same test refuses them along with unknown
  // ones, before anything is written.
  const uint32_t bytes = BytesPerPixel(format);
  if (bytes == 0) return false;
  for (uint32_t y = 0; y < height; ++y) {
    const uint8_t* in = bgra + static_cast<size_t>(y) * width * 4;
    uint8_t* row = destination + static_cast<size_t>(y) * pitch;
    for (uint32_t x = 0; x < width; ++x) EncodePixel(format, in + x * 4, row + x * bytes);
  }
  return true;
}
