#include "platform/theora/yuv_to_bgrx.h"

namespace theora {
namespace {

// Fixed-point BT.601 coefficients scaled by 256, looked up per byte value.
struct Tables {
  int luma[256];
  int redV[256];
  int greenU[256];
  int greenV[256];
  int blueU[256];

  Tables() {
    for (int i = 0; i < 256; ++i) {
      luma[i] = 298 * (i - 16) + 128;
      redV[i] = 409 * (i - 128);
      greenU[i] = -100 * (i - 128);
      greenV[i] = -208 * (i - 128);
      blueU[i] = 516 * (i - 128);
    }
  }
};

const Tables& GetTables() {
  static const Tables tables;
  return tables;
}

inline uint8_t Clamp(int scaled) {
  int v = scaled >> 8;
  return static_cast<uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

}  // namespace

void YuvToBgrx(const th_ycbcr_buffer planes, th_pixel_fmt format, int x, int y, int width,
               int height, uint8_t* out, int pitch) {
  const Tables& t = GetTables();
  const int shiftX = format == TH_PF_444 ? 0 : 1;
  const int shiftY = format == TH_PF_420 ? 1 : 0;
  for (int row = 0; row < height; ++row) {
    const int sourceRow = y + row;
    const uint8_t* luma = planes[0].data + sourceRow * planes[0].stride + x;
    const uint8_t* cb = planes[1].data + (sourceRow >> shiftY) * planes[1].stride;
    const uint8_t* cr = planes[2].data + (sourceRow >> shiftY) * planes[2].stride;
    uint8_t* pixel = out + row * pitch;
    for (int column = 0; column < width; ++column, pixel += 4) {
      const int chroma = (x + column) >> shiftX;
      const int u = cb[chroma];
      const int v = cr[chroma];
      const int l = t.luma[luma[column]];
      pixel[0] = Clamp(l + t.blueU[u]);
      pixel[1] = Clamp(l + t.greenU[u] + t.greenV[v]);
      pixel[2] = Clamp(l + t.redV[v]);
      pixel[3] = 0xFF;
    }
  }
}

}  // namespace theora
