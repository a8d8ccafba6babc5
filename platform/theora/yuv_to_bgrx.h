#pragma once

#include <theora/codec.h>

#include <cstdint>

namespace theora {

// Converts the picture region (x, y, width × height) of decoded Y'CbCr planes (BT.601 video
// range) to 4-byte blue, green, red, unused pixels, `pitch` bytes per output row.
void YuvToBgrx(const th_ycbcr_buffer planes, th_pixel_fmt format, int x, int y, int width,
               int height, uint8_t* out, int pitch);

}  // namespace theora
