#include "platform/d3d9/d3d9_format.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The byte-order, luminance and luminance-alpha formats: what a B, G, R, A pixel is stored as,
// and what the stored pixel decodes back to.
TEST(D3DFormatTest, ByteOrderAndLuminanceFormatsEncodeAndDecode) {
  const struct {
    D3DFORMAT format;
    std::vector<uint8_t> bgra;
    std::vector<uint8_t> stored;
    std::vector<uint8_t> decoded;
  } cases[] = {
      {D3DFMT_A8B8G8R8, {0x10, 0x20, 0x30, 0x40}, {0x30, 0x20, 0x10, 0x40}, {0x10, 0x20, 0x30, 0x40}},
      {D3DFMT_X8B8G8R8, {0x10, 0x20, 0x30, 0x40}, {0x30, 0x20, 0x10, 0xFF}, {0x10, 0x20, 0x30, 0xFF}},
      {D3DFMT_L8, {0x80, 0x80, 0x80, 0x40}, {0x80}, {0x80, 0x80, 0x80, 0xFF}},  // greys keep their value
      {D3DFMT_L8, {0xFF, 0xFF, 0xFF, 0xFF}, {0xFF}, {0xFF, 0xFF, 0xFF, 0xFF}},
      {D3DFMT_L8, {0, 0xFF, 0, 0xFF}, {182}, {182, 182, 182, 0xFF}},  // green's weight is 0.7152
      {D3DFMT_A8L8, {0x80, 0x80, 0x80, 0x40}, {0x80, 0x40}, {0x80, 0x80, 0x80, 0x40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_TRUE(D3DIsPixelFormat(c.format));
    EXPECT_EQ(D3DRowPitch(c.format, 3), 3 * c.stored.size());
    const uint32_t pitch = static_cast<uint32_t>(c.stored.size());
    std::vector<uint8_t> stored(pitch);
    ASSERT_TRUE(D3DEncodePixels(c.format, c.bgra.data(), 1, 1, stored.data(), pitch));
    EXPECT_EQ(stored, c.stored);
    std::vector<uint8_t> decoded(4);
    ASSERT_TRUE(D3DDecodePixels(c.format, stored.data(), pitch, 1, 1, decoded.data()));
    EXPECT_EQ(decoded, c.decoded);
  }
}

}  // namespace
