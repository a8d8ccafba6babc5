#pragma once

#include <cstdint>

#include "platform/d3d9/d3d9_types.h"

// Pixel formats of the layer's textures and surfaces: their storage, and conversions to and from
// 32-bit B, G, R, A bytes (the A8R8G8B8 layout), in which GL receives every texture.

// A format a texture or surface may be created in.
bool D3DIsPixelFormat(D3DFORMAT format);
bool D3DIsCompressed(D3DFORMAT format);
// Bytes of one stored row (of 4 × 4 blocks for the compressed formats), without padding.
uint32_t D3DRowPitch(D3DFORMAT format, uint32_t width);
// Stored rows: the height, or the rows of blocks for the compressed formats.
uint32_t D3DStorageRows(D3DFORMAT format, uint32_t height);

// width × height pixels stored in the format (rows `pitch` bytes apart) into B, G, R, A bytes
// with rows width × 4 apart. Formats without alpha give 255. False for an unknown format.
bool D3DDecodePixels(D3DFORMAT format, const uint8_t* source, uint32_t pitch, uint32_t width,
                     uint32_t height, uint8_t* bgra);
// The reverse for the uncompressed formats; false for a compressed or unknown one.
bool D3DEncodePixels(D3DFORMAT format, const uint8_t* bgra, uint32_t width, uint32_t height,
                     uint8_t* destination, uint32_t pitch);
