#pragma once

#include <theora/codec.h>

#include <cstdint>

namespace theora {

// Converts the picture region (x, y, width × height) of decoded Y'CbCr planes (BT.601 video
// range) to little-endian 0xXXRRGGBB words (bytes blue, green, red, unused), `stride` words
// per output row.
void YuvToBgrx(const th_ycbcr_buffer planes, th_pixel_fmt format, int x, int y, int width,
               int height, uint32_t* out, int stride);

}  // namespace theora
