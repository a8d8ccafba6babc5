/*
 * Converts a rectangle of planar video to packed 32-bit pixels with table lookups instead of
 * multiplications. YuvToBgrx works out how far the chroma planes are subsampled, then walks each
 * row, adding a luma term to three chroma terms. Pixel shifts those sums down and clamps them
 * through a table shared by all calls.
 */
#include "platform/theora/yuv_to_bgrx.h"

namespace theora {
namespace {

// Fixed-point BT.601 coefficients scaled by 256, looked up per byte value, and a table that
// clamps a scaled sum (shifted down by 8) to a byte.
struct Tables {
  static constexpr int kClampOffset = 320;  // sums lie in -277..534 after the shift

  int luma[256];
  int redV[256];
  int greenU[256];
  int greenV[256];
  int blueU[256];
  uint32_t clamp[1024];

  Tables() {
    for (int i = 0; i < 256; ++i) {
      // The 128 is half of 256, so the later shift rounds to nearest; adding it to luma alone
      // covers all three channels. Luma 235 with neutral chroma gives 65390 >> 8 = 255.
      luma[i] = 298 * (i - 16) + 128;
      redV[i] = 409 * (i - 128);
      greenU[i] = -100 * (i - 128);
      greenV[i] = -208 * (i - 128);
      blueU[i] = 516 * (i - 128);
    }
    for (int i = 0; i < 1024; ++i) {
      const int v = i - kClampOffset;
      clamp[i] = static_cast<uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
  }
};

const Tables& GetTables() {
  // Built once, on the first call.
  static const Tables tables;
  return tables;
}

inline uint32_t Pixel(const Tables& t, int luma, int red, int green, int blue) {
  // Moving the base lets a negative sum index the table directly: -277 lands on entry 43 and 534
  // on entry 854.
  const uint32_t* clamp = t.clamp + Tables::kClampOffset;
  return 0xFF000000u | clamp[(luma + red) >> 8] << 16 | clamp[(luma + green) >> 8] << 8 |
         clamp[(luma + blue) >> 8];
}

}  // namespace

void YuvToBgrx(const th_ycbcr_buffer planes, th_pixel_fmt format, int x, int y, int width,
               int height, uint32_t* out, int stride) {
  const Tables& t = GetTables();
  const int shiftX = format == TH_PF_444 ? 0 : 1;
  const int shiftY = format == TH_PF_420 ? 1 : 0;
  for (int row = 0; row < height; ++row) {
    const int sourceRow = y + row;
    const uint8_t* luma = planes[0].data + sourceRow * planes[0].stride;
    const uint8_t* cb = planes[1].data + (sourceRow >> shiftY) * planes[1].stride;
    const uint8_t* cr = planes[2].data + (sourceRow >> shiftY) * planes[2].stride;
    uint32_t* pixel = out + static_cast<size_t>(row) * stride;
    int column = x;
    const int end = x + width;
    // Pixels sharing one chroma sample are converted together.
    if (shiftX == 1) {
      // An odd start is the right half of a chroma pair, so it is converted alone and the pair
      // loop begins on an even column.
      if (column & 1) {
        const int u = cb[column >> 1], v = cr[column >> 1];
        *pixel++ = Pixel(t, t.luma[luma[column]], t.redV[v], t.greenU[u] + t.greenV[v], t.blueU[u]);
        ++column;
      }
      for (; column + 1 < end; column += 2) {
        const int u = cb[column >> 1], v = cr[column >> 1];
        const int red = t.redV[v], green = t.greenU[u] + t.greenV[v], blue = t.blueU[u];
        pixel[0] = Pixel(t, t.luma[luma[column]], red, green, blue);
        pixel[1] = Pixel(t, t.luma[luma[column + 1]], red, green, blue);
        pixel += 2;
      }
    }
    // Handles the whole row for 4:4:4, and otherwise the single pixel left when the end is odd.
    for (; column < end; ++column) {
      const int u = cb[column >> shiftX], v = cr[column >> shiftX];
      *pixel++ = Pixel(t, t.luma[luma[column]], t.redV[v], t.greenU[u] + t.greenV[v], t.blueU[u]);
    }
  }
}

}  // namespace theora
