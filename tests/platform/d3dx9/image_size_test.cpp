#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d3dx9/d3dx9.h"
#include "tests/support/image_fixtures.h"

namespace {

void PutLe(std::string& bytes, uint32_t value, int count) {
  for (int i = 0; i < count; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

void SetBigEndian32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// The 54 bytes of the headers of an uncompressed 24-bit BMP, and no pixels.
std::string BmpHeaders(uint32_t width, uint32_t height) {
  std::string bytes = "BM";
  PutLe(bytes, 54, 4);  // file size
  PutLe(bytes, 0, 4);
  PutLe(bytes, 54, 4);  // pixel offset
  PutLe(bytes, 40, 4);  // info header size
  PutLe(bytes, width, 4);
  PutLe(bytes, height, 4);
  PutLe(bytes, 1, 2);   // planes
  PutLe(bytes, 24, 2);  // bits per pixel
  for (int i = 0; i < 6; ++i) PutLe(bytes, 0, 4);
  return bytes;
}

// A TGA header of 24-bit pixels, raw or run-length (image type 2 or 10).
std::string TgaHeader(uint32_t width, uint32_t height, bool runLength) {
  std::string bytes;
  bytes.push_back(0);  // no ID
  bytes.push_back(0);  // no colour map
  bytes.push_back(runLength ? 10 : 2);
  bytes.append(9, '\0');  // colour map and origin
  PutLe(bytes, width, 2);
  PutLe(bytes, height, 2);
  bytes.push_back(24);
  bytes.push_back(0x20);  // top row first
  return bytes;
}

// A 1 × 1 GIF: stb_image reads it, this layer does not.
std::string Gif1x1() {
  const uint8_t bytes[] = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0,  // screen
                           0, 0, 0, 255, 255, 255,                                 // colours
                           0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0,                         // image
                           2, 2, 0x44, 0x01, 0, 0x3B};                              // pixels
  return std::string(bytes, bytes + sizeof(bytes));
}

struct Case {
  const char* name;
  std::string bytes;
  const char* reason;  // null: accepted
};

// Each format's header is judged against the file's size before any pixel is decoded: a file
// too short for its stated pixels at the format's best compression is invalid data.
TEST(ImageSizeTest, FilesTooShortForTheirStatedPixelsAreRefused) {
  const std::vector<uint32_t> grey(64 * 64, 0xFF808080u);
  const std::string png = EncodeImage("png", 64, 64, grey);
  std::string bigPng = png;
  SetBigEndian32(bigPng, 16, 16384);  // the IHDR size; stb_image does not check its CRC
  SetBigEndian32(bigPng, 20, 16384);
  // A data chunk stating 2^30 bytes, then the file's end.
  std::string longChunk = png.substr(0, 33);
  PutLe(longChunk, 0, 4);
  SetBigEndian32(longChunk, 33, 1u << 30);
  longChunk += "IDAT" + png.substr(41, 40);
  const std::string jpeg = EncodeImage("jpg", 64, 64, grey);
  std::string bigJpeg = jpeg;
  for (size_t i = 0; i + 8 < bigJpeg.size(); ++i) {
    if (static_cast<uint8_t>(bigJpeg[i]) == 0xFF && static_cast<uint8_t>(bigJpeg[i + 1]) == 0xC0) {
      bigJpeg[i + 5] = bigJpeg[i + 7] = '\x40';  // 16384 high and wide
      bigJpeg[i + 6] = bigJpeg[i + 8] = '\0';
      break;
    }
  }
  const std::string rawTga = TgaHeader(4, 2, false) + std::string(4 * 2 * 3, '\x40');
  const Case cases[] = {
      {"BMP headers for 16384 x 16384", BmpHeaders(16384, 16384),
       "the 54-byte BMP file cannot hold the 16384 x 16384 pixels its header states (at least "
       "805306422 bytes)"},
      {"BMP one byte short", BmpHeaders(4, 2) + std::string(2 * 12 - 1, '\0'),
       "the 77-byte BMP file cannot hold the 4 x 2 pixels"},
      {"BMP whole", BmpHeaders(4, 2) + std::string(2 * 12, '\0'), nullptr},
      {"run-length TGA for 12804 x 8192", TgaHeader(12804, 8192, true) + "\xFF\x10\x20\x30",
       "the 22-byte TGA file cannot hold the 12804 x 8192 pixels its header states (at least "
       "3277842 bytes)"},
      {"run-length TGA whole", TgaHeader(256, 1, true) + "\xFF\x10\x20\x30\xFF\x10\x20\x30",
       nullptr},
      {"raw TGA one pixel short", rawTga.substr(0, rawTga.size() - 3), "TGA file cannot hold"},
      {"raw TGA whole", rawTga, nullptr},
      {"PNG stating 16384 x 16384", bigPng, "PNG file cannot hold the 16384 x 16384 pixels"},
      {"PNG of one colour", png, nullptr},
      {"PNG chunk longer than the file", longChunk,
       "the 81-byte PNG file has a chunk running past its end"},
      {"JPEG stating 16384 x 16384", bigJpeg, "JPEG file cannot hold the 16384 x 16384 pixels"},
      {"JPEG of one colour", jpeg, nullptr},
      {"GIF", Gif1x1(), "not a PNG, JPEG, TGA, BMP or DDS file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXIMAGE_INFO info{};
    const HRESULT result = D3DXGetImageInfoFromFileInMemory(
        c.bytes.data(), static_cast<uint32_t>(c.bytes.size()), &info);
    if (c.reason == nullptr) {
      EXPECT_EQ(result, D3D_OK);
      EXPECT_STREQ(D3DXGetLastImageError(), "");
    } else {
      EXPECT_EQ(result, D3DXERR_INVALIDDATA);
      EXPECT_NE(std::string(D3DXGetLastImageError()).find(c.reason), std::string::npos)
          << D3DXGetLastImageError();
    }
  }
}

}  // namespace
