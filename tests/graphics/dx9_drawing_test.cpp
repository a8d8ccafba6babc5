/*
 * Checks the Direct3D 9 renderer: cached states and value tables, buffer choice, draw limits,
 * image loading and refusal, reloading, exact texel placement, blending and screenshots. Tests
 * write image files into the fixture's folder, load them through the renderer, draw into a kSize ×
 * kSize frame and compare the pixels read back with known colours. Others ask the device for its
 * states or look for log lines. Fields of g_screen are shared by the whole program, so a test that
 * changes one sets it back after drawing.
 */
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/vfs.h"
#include "graphics/dx9/dx9_buffers.h"
#include "graphics/dx9/dx9_graphics.h"
#include "graphics/dx9/dx9_surface.h"
#include "graphics/image.h"
#include "graphics/quad_builder.h"
#include "graphics/resman.h"
#include "graphics/screen.h"
#include "platform/d3d9/d3d9_device.h"
#include "platform/win32/win32_window.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/image_fixtures.h"

namespace {

constexpr int kSize = kFixtureSize;

class Dx9DrawingTest : public Dx9Fixture {
 protected:
  // Asks the device itself and not the renderer's cache, so a test sees what really arrived.
  uint32_t RenderState(D3DRENDERSTATETYPE state) {
    uint32_t value = 0;
    device_->GetRenderState(state, &value);
    return value;
  }

  uint32_t StageState(uint32_t stage, D3DTEXTURESTAGESTATETYPE type) {
    uint32_t value = 0;
    device_->GetTextureStageState(stage, type, &value);
    return value;
  }

  // The returned image belongs to the caller, which is why the tests wrap it in a unique_ptr.
  Image* Load(const std::string& name, const std::string& bytes) {
    folder_.Write(name, bytes);
    return graphics_->LoadTexture(name);
  }
};

// Packs each word lowest byte first, the byte order of DDS files: 0x80FF0000 becomes 00 00 FF 80.
std::string Words(std::initializer_list<uint32_t> words) {
  std::string out;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
  }
  return out;
}

TEST_F(Dx9DrawingTest, CachedRenderStateSendsNothingUntilTheDefaults) {
  graphics_->SetDefaultRenderStates();
  graphics_->SetRenderState(kRenderSourceBlend, kBlendOne);
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_ONE);
  device_->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);  // behind the cache's back
  // The cache still holds kBlendOne, so the call is skipped and the device keeps D3DBLEND_ZERO.
  graphics_->SetRenderState(kRenderSourceBlend, kBlendOne);
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_ZERO);
  graphics_->SetDefaultRenderStates();
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_SRCALPHA);
  EXPECT_EQ(RenderState(D3DRS_ALPHAREF), 2u);
  EXPECT_EQ(RenderState(D3DRS_ALPHAFUNC), D3DCMP_GREATER);
  EXPECT_EQ(RenderState(D3DRS_CULLMODE), D3DCULL_NONE);
  // Shows that the defaults also went into the cache: had it still held kBlendOne, this call would
  // have been skipped as well.
  graphics_->SetRenderState(kRenderSourceBlend, kBlendOne);
  EXPECT_EQ(RenderState(D3DRS_SRCBLEND), D3DBLEND_ONE);
  uint32_t fvf = 0;
  device_->GetFVF(&fvf);
  EXPECT_EQ(fvf, kScreenVertexFormat);
}

TEST_F(Dx9DrawingTest, BlendCullAndStageTables) {
  // Indexed by the renderer's blend value, 0 to 13. Values 0, 1, 2, 7 and 13 all give
  // D3DBLEND_SRCALPHA.
  const uint32_t blends[] = {D3DBLEND_SRCALPHA, D3DBLEND_SRCALPHA, D3DBLEND_SRCALPHA, D3DBLEND_ONE,
                             D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, D3DBLEND_INVSRCCOLOR, D3DBLEND_SRCALPHA,
                             D3DBLEND_INVSRCALPHA, D3DBLEND_DESTCOLOR, D3DBLEND_INVDESTCOLOR,
                             D3DBLEND_DESTALPHA, D3DBLEND_INVDESTALPHA, D3DBLEND_SRCALPHA};
  for (int value = 0; value < 14; ++value) {
    graphics_->SetRenderState(kRenderDestBlend, value);
    EXPECT_EQ(RenderState(D3DRS_DESTBLEND), blends[value]) << value;
  }
  // The value 7 lies beyond the three modes before it and gets the same result as 1.
  const std::pair<int, uint32_t> culls[] = {{0, D3DCULL_CW}, {1, D3DCULL_CCW}, {2, D3DCULL_NONE}, {7, D3DCULL_CCW}};
  for (const auto& cull : culls) {
    graphics_->SetRenderState(kRenderCulling, cull.first);
    EXPECT_EQ(RenderState(D3DRS_CULLMODE), cull.second) << cull.first;
  }
  // Direct3D 9 has four colour write bits, so only the low half of 0x35 may arrive.
  graphics_->SetRenderState(kRenderColourWrite, 0x35);
  EXPECT_EQ(RenderState(D3DRS_COLORWRITEENABLE), 0x5u);
  const uint32_t mapped[] = {4, 7, 4, 2, 3, 1, 0, 1, 2, 3, 2, 0, 4};
  for (int value = 0; value < 13; ++value) {
    // Type 4 sets the colour operation of the stage. For example, value 0 must arrive as 4,
    // D3DTOP_MODULATE, and value 5 as 1, D3DTOP_DISABLE.
    graphics_->SetTextureStageOp(0, 4, value);
    EXPECT_EQ(StageState(0, D3DTSS_COLOROP), mapped[value]) << value;
  }
  graphics_->SetTextureStageOp(1, 2, 8);
  EXPECT_EQ(StageState(1, D3DTSS_ALPHAARG1), D3DTA_TEXTURE);
  // Type 6 is the mip filter, which Direct3D 9 keeps as a sampler state, so it is read back with
  // GetSamplerState.
  graphics_->SetTextureStageOp(0, 6, 5);
  uint32_t mip = 0;
  device_->GetSamplerState(0, D3DSAMP_MIPFILTER, &mip);
  EXPECT_EQ(mip, 1u);
  // Stage 2 is never cached: both calls reach the device, which has two stages.
  LogCapture log;
  graphics_->SetTextureStageOp(2, 4, 0);
  graphics_->SetTextureStageOp(2, 4, 0);
  EXPECT_EQ(log.Count("Unable to set texture stage because D3DERR_INVALIDCALL"), 2);
}

TEST_F(Dx9DrawingTest, BufferClassesAndTurns) {
  // A buffer has to be larger than the number passed: 31 gets the 32-vertex size, while 32 already
  // moves up to 128. Nothing is larger than 65536, so that request gets null.
  EXPECT_EQ(graphics_->GetVertexBuffer(31)->GetCount(), 32u);
  EXPECT_EQ(graphics_->GetVertexBuffer(32)->GetCount(), 128u);
  EXPECT_EQ(graphics_->GetVertexBuffer(65535)->GetCount(), 65536u);
  EXPECT_EQ(graphics_->GetVertexBuffer(65536), nullptr);
  EXPECT_EQ(graphics_->GetIndexBuffer(2000)->GetCount(), 65536u);
  graphics_->ReleaseBuffers();
  std::vector<DX9VertexBuffer*> taken;
  // Thirty buffers of one size are handed out in turn. The 31st call comes back to the first, and
  // neighbouring calls get different buffers.
  for (int i = 0; i < 31; ++i) taken.push_back(graphics_->GetVertexBuffer(6));
  EXPECT_EQ(taken[30], taken[0]);
  for (int i = 1; i < 30; ++i) EXPECT_NE(taken[i], taken[i - 1]);
  graphics_->ReleaseBeforeReset();
  EXPECT_EQ(graphics_->GetVertexBufferSetCount(), 0u);
  BeginFrame(0xFF000000u);
  DrawQuad(0, 0, 8, 8, 0xFFFFFFFFu);
  // After the release the first draw makes all four vertex buffer sets again, but no index buffer
  // set.
  EXPECT_EQ(graphics_->GetVertexBufferSetCount(), 4u);
  EXPECT_EQ(graphics_->GetIndexBufferSetCount(), 0u);
  graphics_->EndScene();
}

TEST_F(Dx9DrawingTest, OversizedDrawsAreReportedOncePerCount) {
  BeginFrame(0xFF000000u);
  // 70000 is more than the largest buffer holds, for vertices and for indices.
  std::vector<ScreenVertex> many(70000, ScreenVertex{0, 0, 0, 1, 0xFFFFFFFFu, 0, 0});
  std::vector<uint16_t> indices(70000, 0);
  LogCapture log;
  graphics_->DrawVertices(many.data(), 70000, kPrimitiveTriangles);
  // The repeated count adds no log line; 69999 in the next call is a new count and gets its own.
  graphics_->DrawVertices(many.data(), 70000, kPrimitiveTriangles);
  graphics_->DrawVertices(many.data(), 69999, kPrimitiveTriangles);
  // Three vertices fit, so only the number of indices is reported.
  graphics_->DrawIndexedVertices(many.data(), 3, indices.data(), 70000, kPrimitiveTriangles);
  graphics_->EndScene();
  EXPECT_EQ(log.Count("Unable to draw 70000 vertices"), 1);
  EXPECT_EQ(log.Count("Unable to draw 69999 vertices"), 1);
  EXPECT_EQ(log.Count("Unable to draw 70000 indices"), 1);
}

// The scale applies to a copy: drawing one array twice puts it in the same place both times.
TEST_F(Dx9DrawingTest, ScaleLeavesTheCallersVerticesAlone) {
  graphics_->SetScale(2.0f);
  ScreenVertex quad[6];
  MakeQuad({0, 0}, {4.0f / kSize, 4.0f / kSize}, {0, 0}, {1, 1}, 0xFFFF0000u, quad);
  // Kept to show that the array is unchanged. Scaled in place, the quad would be 8 pixels wide in
  // the first draw and 16 in the second, and pixel (8, 8) would turn red.
  const float right = quad[2].x;
  BeginFrame(0xFF000000u);
  graphics_->DrawVertices(quad, 6, kPrimitiveTriangles);
  graphics_->DrawVertices(quad, 6, kPrimitiveTriangles);
  std::vector<uint32_t> frame = ReadFrame();
  graphics_->EndScene();
  EXPECT_EQ(quad[2].x, right);
  // The mask drops the alpha byte, so only the colour is compared.
  EXPECT_EQ(frame[6 * kSize + 6] & 0xFFFFFF, 0xFF0000u);  // inside the doubled quad
  EXPECT_EQ(frame[8 * kSize + 8] & 0xFFFFFF, 0u);
  g_screen.renderingToCache = true;
  BeginFrame(0xFF000000u);
  // At its own size the quad ends at 4 pixels, so pixel (5, 5) stays black.
  graphics_->DrawVertices(quad, 6, kPrimitiveTriangles);
  frame = ReadFrame();
  graphics_->EndScene();
  g_screen.renderingToCache = false;
  EXPECT_EQ(frame[5 * kSize + 5] & 0xFFFFFF, 0u);  // no scaling up into a cache
}

TEST_F(Dx9DrawingTest, EveryFileFormatDecodes) {
  const std::vector<uint32_t> pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
  for (const char* type : {"png", "tga", "bmp", "jpg"}) {
    SCOPED_TRACE(type);
    // Blocks of 2 × 2 of each colour, so that JPEG keeps them close.
    std::vector<uint32_t> big;
    for (int y = 0; y < 8; ++y) {
      // Picks the colour by quadrant: (y / 4) * 2 + x / 4 is 0 at the top left, 1 at the top
      // right, 2 and 3 below, each 4 × 4 pixels.
      for (int x = 0; x < 8; ++x) big.push_back(pixels[(y / 4) * 2 + x / 4]);
    }
    std::unique_ptr<Image> image(Load(std::string("img/a.") + type, EncodeImage(type, 8, 8, big)));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 8u);
    std::unique_ptr<uint32_t[]> read = image->GetResource()->ReadPixels();
    ASSERT_NE(read, nullptr);
    // The four corner pixels, one from each quadrant. Each colour channel can be off by 12 because
    // JPEG is lossy.
    for (int i : {0, 7, 56, 63}) {
      const uint32_t want = big[i], got = read[i];
      for (int shift : {0, 8, 16}) {
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 12)
            << i;
      }
    }
  }
  // In the compressed blocks, 0x001FF800 holds two 5-6-5 colours, red 0xF800 in the low half and
  // blue 0x001F in the high half, and the zero word after it picks the first for all 16 pixels.
  // DXT5 puts an alpha block in front, whose first alpha is 0xFF. XRGB has no alpha, so it must
  // read back as opaque.
  const struct {
    const char* format;
    std::string level;
    uint32_t first;
  } dds[] = {{"ARGB", Words({0x80FF0000u, 1, 2, 3}), 0x80FF0000u},
             {"XRGB", Words({0x0000FF00u, 1, 2, 3}), 0xFF00FF00u},
             {"DXT1", Words({0x001FF800u, 0}), 0xFFFF0000u},
             {"DXT5", Words({0xFF, 0, 0x001FF800u, 0}), 0xFFFF0000u}};
  for (const auto& file : dds) {
    SCOPED_TRACE(file.format);
    // The DXT formats store blocks of 4 × 4 pixels, so their test picture is one whole block; the
    // others use 2 × 2.
    const bool compressed = file.format[0] == 'D';
    std::unique_ptr<Image> image(Load(std::string("img/") + file.format + ".dds",
                                      MakeDds(file.format, compressed ? 4 : 2, compressed ? 4 : 2, 1, file.level)));
    ASSERT_NE(image, nullptr);
    std::unique_ptr<uint32_t[]> read = image->GetResource()->ReadPixels();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read[0], file.first);
  }
  std::unique_ptr<Image> dxt3(Load("img/t.dds", MakeDds("DXT3", 4, 4, 1, Words({0, 0, 0x001FF800u, 0}))));
  ASSERT_NE(dxt3, nullptr);
  EXPECT_EQ(static_cast<DX9Surface*>(dxt3->GetResource())->GetFormat(), D3DFMT_DXT3);
}

TEST_F(Dx9DrawingTest, MipmappedFilesAreCountedAndTheDdsTwinWins) {
  folder_.Write("img/m.png", EncodeImage("png", 1, 1, {0xFF000000u}));
  // Four words for the 2 × 2 level and one for the 1 × 1 level. The picture is blue where the PNG
  // is black, which tells the two files apart.
  folder_.Write("img/m.dds", MakeDds("ARGB", 2, 2, 2, Words({0xFF0000FFu, 0, 0, 0, 0})));
  LogCapture log;
  // The name is asked for in capitals and with the PNG ending, yet the lower-case DDS file must be
  // the one loaded.
  std::unique_ptr<Image> image(graphics_->LoadTexture("IMG/M.PNG"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->GetName(), "img/m.dds");
  // The count covers the whole process, including files loaded by earlier tests, so the expected
  // text is built from its current value.
  const std::string line = "MIPMAP!: img/m.dds has 2 mipmaps. Total of (" +
                           std::to_string(DX9Surface::GetMipmappedFileCount()) + " files)";
  EXPECT_TRUE(log.Contains(line)) << line;
  EXPECT_EQ(image->GetResource()->ReadPixels()[0], 0xFF0000FFu);
  log.Clear();
  EXPECT_EQ(graphics_->LoadTexture("img/m.jpeg"), nullptr);
  EXPECT_TRUE(log.Contains("Unable to find the file-type of image file img/m.jpeg"));
}

// The uncompressed DDS an image tool writes by default: 24-bit RGB, here 64 × 64 with three
// levels.
TEST_F(Dx9DrawingTest, TwentyFourBitDdsWithLevelsLoadsAndDraws) {
  std::string levels;
  std::vector<uint32_t> drawn;  // the top level as 0xAARRGGBB
  for (uint32_t y = 0; y < 64; ++y) {
    for (uint32_t x = 0; x < 64; ++x) {
      // Red follows the column and green the row, so each of the 64 × 64 texels has its own colour
      // and a swapped axis or a shifted row shows up. The largest value, 63 × 4 = 252, fits a
      // byte.
      const uint8_t blue = 0x80, green = static_cast<uint8_t>(y * 4), red = static_cast<uint8_t>(x * 4);
      // A 24-bit DDS texel is stored blue first, the low byte of 0xRRGGBB.
      levels += {static_cast<char>(blue), static_cast<char>(green), static_cast<char>(red)};
      drawn.push_back(0xFF000000u | uint32_t{red} << 16 | uint32_t{green} << 8 | blue);
    }
  }
  // The 32 × 32 and 16 × 16 levels get a uniform grey, so drawing from a smaller level would not
  // match.
  levels += std::string((32 * 32 + 16 * 16) * 3, '\x11');
  folder_.Write("img/rgb.dds", MakeDds(DdsPixelFormat{0x40, 24, 0xFF0000, 0xFF00, 0xFF, 0}, 64, 64, 3, levels));
  LogCapture log;
  std::unique_ptr<Image> image(graphics_->LoadTexture("img/rgb.dds"));
  ASSERT_NE(image, nullptr);
  auto* surface = static_cast<DX9Surface*>(image->GetResource());
  EXPECT_EQ(surface->GetState(), res::kStateReady);
  EXPECT_EQ(surface->GetFormat(), D3DFMT_R8G8B8);
  const std::string line = "MIPMAP!: img/rgb.dds has 3 mipmaps. Total of (" +
                           std::to_string(DX9Surface::GetMipmappedFileCount()) + " files)";
  EXPECT_TRUE(log.Contains(line)) << line;
  BeginFrame(0xFF000000u);
  graphics_->SetLinearFiltering(false);
  graphics_->SetTexture(0, image.get());
  g_screen.pixelSnap = 1;
  // The quad covers the whole frame, one texel to a pixel, so frame and texture share the same
  // index.
  DrawQuad(0, 0, kSize, kSize, 0xFFFFFFFFu);
  g_screen.pixelSnap = 0;
  const std::vector<uint32_t> frame = ReadFrame();
  graphics_->EndScene();
  for (size_t i = 0; i < drawn.size(); ++i) ASSERT_EQ(frame[i], drawn[i]) << "pixel " << i;

  // A layout the reader does not know is named in the log with its bit count and masks.
  log.Clear();
  EXPECT_EQ(Load("img/x4.dds", MakeDds(DdsPixelFormat{0x40, 16, 0xF00, 0xF0, 0xF, 0}, 2, 2, 1,
                                       std::string(8, '\0'))),
            nullptr);
  EXPECT_EQ(log.Count("DDS pixel layout not supported: flags 0x40, 16 bits, masks R 0xF00 G 0xF0 B "
                      "0xF A 0x0  [MSG_ERROR]"),
            1);
}

TEST_F(Dx9DrawingTest, PowerOfTwoCheckShowsTheErrorPicture) {
  folder_.Write("framework/error.png", EncodeImage("png", 2, 2, std::vector<uint32_t>(4, 0xFFFF00FFu)));
  const std::string odd = EncodeImage("png", 300, 200, std::vector<uint32_t>(300 * 200, 0xFF102030u));
  LogCapture log;
  std::unique_ptr<Image> image(Load("img/odd.png", odd));
  ASSERT_NE(image, nullptr);
  EXPECT_TRUE(log.Contains("Texture img/odd.png is 300x200. Only pow2 textures will run correctly on some hardware."));
  Surface* surface = image->GetResource();
  EXPECT_EQ(surface->GetWidth(), 300u);
  EXPECT_EQ(surface->GetHeight(), 200u);
  std::unique_ptr<uint32_t[]> read = surface->ReadPixels();
  // The refused picture's own colour is gone: its surface keeps the size of 300 × 200 but shows
  // the error picture's magenta.
  EXPECT_EQ(read[0], 0xFFFF00FFu);
  EXPECT_EQ(read[2], 0u);  // the error picture is 2 × 2, drawn at the rejected size
  // With this setting at 0 the size check is off and the picture loads as it is. A second file
  // name is used because image still holds the first.
  host_->config["EnableBaby"] = 0;
  log.Clear();
  std::unique_ptr<Image> allowed(Load("img/odd2.png", odd));
  ASSERT_NE(allowed, nullptr);
  EXPECT_FALSE(log.Contains("Only pow2"));
  // Index 299 is the last pixel of the first row, far outside the 2 × 2 error picture.
  EXPECT_EQ(allowed->GetResource()->ReadPixels()[299], 0xFF102030u);
}

TEST_F(Dx9DrawingTest, BadImageBytesFailWithALogLine) {
  const std::string png = EncodeImage("png", 4, 4, std::vector<uint32_t>(16, 0xFFFFFFFFu));
  // Writes a new width and height into the PNG header. After the 8-byte signature and the chunk's
  // length and type, the width stands at byte 16 and the height at byte 20, highest byte first.
  auto patched = [&](uint32_t width, uint32_t height) {
    std::string bytes = png;
    for (int i = 0; i < 4; ++i) {
      bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
      bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return bytes;
  };
  // The short DDS file holds 63 of the 64 bytes that 4 × 4 ARGB pixels need. 65536 × 65536 is 2 to
  // the power of 32, which wraps to 0 in 32 bits, so a size computed that way would seem to fit.
  const std::pair<const char*, std::string> cases[] = {
      {"bad/garbage.png", "this is not an image at all"},
      {"bad/truncated.png", png.substr(0, png.size() / 2)},
      {"bad/empty.png", patched(0, 0)},
      {"bad/huge.png", patched(65536, 65536)},
      {"bad/short.dds", MakeDds("ARGB", 4, 4, 1, std::string(63, '\0'))},
      {"bad/huge.dds", MakeDds("ARGB", 65536, 65536, 1, std::string(64, '\0'))},
  };
  for (const auto& bad : cases) {
    SCOPED_TRACE(bad.first);
    LogCapture log;
    EXPECT_EQ(Load(bad.first, bad.second), nullptr);
    EXPECT_TRUE(log.Contains("DX9Surface::InitTexture() pTexture not initialized : D3DXERR_INVALIDDATA"));
    EXPECT_TRUE(log.Contains(std::string("Error loading resource ") + bad.first));
    // A failed load must leave nothing registered under its name, or a later load could find it.
    EXPECT_EQ(manager_.Find(bad.first), nullptr);
  }
  EXPECT_EQ(graphics_->NewSurface("junk", 4), nullptr);
}

// The headers of an uncompressed 24-bit BMP of 2048 × 2048 pixels, without the pixels.
TEST_F(Dx9DrawingTest, AnImageFileTooShortForItsPixelsIsRefusedBeforeDecoding) {
  std::string bmp = "BM";
  auto put = [&](uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp.push_back(static_cast<char>(value >> (8 * i)));
  };
  // These follow the letters BM: file size, reserved, offset of the pixels, size of the info
  // header, width and height, each four bytes, lowest first.
  for (uint32_t field : {54u, 0u, 54u, 40u, 2048u, 2048u}) put(field, 4);
  put(1, 2);
  put(24, 2);
  // One plane and 24 bits per pixel come before this; the six zero fields then bring the header to
  // 2 + 24 + 4 + 24 = 54 bytes. The pixels would take another 2048 × 2048 × 3 bytes.
  for (int i = 0; i < 6; ++i) put(0, 4);
  LogCapture log;
  EXPECT_EQ(Load("bad/headers.bmp", bmp), nullptr);
  EXPECT_EQ(log.Count(MSG_ERROR, "Texture bad/headers.bmp refused: the 54-byte BMP file cannot "
                                 "hold the 2048 x 2048 pixels its header states"),
            1);
}

TEST_F(Dx9DrawingTest, ReleasedSurfaceReloadsOnItsNextBind) {
  std::unique_ptr<Image> image(Load("img/r.png", EncodeImage("png", 2, 2, std::vector<uint32_t>(4, 0xFF00FF00u))));
  ASSERT_NE(image, nullptr);
  Surface* surface = image->GetResource();
  EXPECT_EQ(surface->GetState(), res::kStateReady);
  EXPECT_EQ(surface->GetFile().size, 0u);  // bytes freed once the texture exists
  // The texture goes, but the Image and its Surface stay, so pointers to them remain usable.
  graphics_->ReleaseBeforeReset();
  EXPECT_EQ(surface->GetState(), res::kStateReleased);
  // Binding is enough to bring the texture back. The file's bytes were freed after the first load,
  // so they have to be fetched again.
  graphics_->SetTexture(0, image.get());
  EXPECT_EQ(surface->GetState(), res::kStateReady);
  EXPECT_EQ(Bound(0), static_cast<DX9Surface*>(surface)->GetTexture());
}

TEST_F(Dx9DrawingTest, TextureDrawnOneToOneIsTexelExact) {
  std::vector<uint32_t> texels;
  // Gives each texel its own colour, so two swapped texels cannot go unnoticed. At i = 15 the
  // channels are 240, 135 and 45, all within a byte.
  for (uint32_t i = 0; i < 16; ++i) texels.push_back(0xFF000000u | (i * 16) << 16 | (255 - i * 8) << 8 | (i * 3));
  std::unique_ptr<Image> image(Load("img/t.png", EncodeImage("png", 4, 4, texels)));
  ASSERT_NE(image, nullptr);
  BeginFrame(0xFF000000u);
  graphics_->SetLinearFiltering(false);
  graphics_->SetTexture(0, image.get());
  g_screen.pixelSnap = 1;
  DrawQuad(10, 20, 4, 4, 0xFFFFFFFFu);
  g_screen.pixelSnap = 0;
  const std::vector<uint32_t> frame = ReadFrame();
  graphics_->EndScene();
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) EXPECT_EQ(frame[(20 + y) * kSize + 10 + x], texels[y * 4 + x]) << x << "," << y;
  }
  // The pixel just above the quad's first row keeps the clear colour.
  EXPECT_EQ(frame[19 * kSize + 10], 0xFF000000u);
}

TEST_F(Dx9DrawingTest, AlphaTestBlendingAndTheSecondTexture) {
  std::unique_ptr<Image> faint(Load("img/f.png", EncodeImage("png", 2, 1, {0x02FFFFFFu, 0x03FFFFFFu})));
  // First texture: opaque red on the left, transparent on the right; second: opaque blue.
  std::unique_ptr<Image> first(Load("img/a.png", EncodeImage("png", 2, 1, {0xFFFF0000u, 0x00FF0000u})));
  std::unique_ptr<Image> second(Load("img/b.png", EncodeImage("png", 2, 1, {0xFF0000FFu, 0xFF0000FFu})));
  ASSERT_TRUE(faint && first && second);
  BeginFrame(0xFF000000u);
  graphics_->SetLinearFiltering(false);
  g_screen.pixelSnap = 1;
  graphics_->SetTexture(0, faint.get());
  DrawQuad(0, 0, 2, 1, 0xFFFFFFFFu);
  graphics_->SetTexture(0, nullptr);
  graphics_->SetAdditive(true);
  // Wipes the faint quad drawn just before, so the next one is added to plain black.
  graphics_->Clear(0xFF000000u, 1, 0, D3DCLEAR_TARGET, false, false);
  DrawQuad(0, 0, 2, 1, 0xFFFFFFFFu);
  // Read in the middle of the scene, because the next clear removes this result.
  std::vector<uint32_t> frame = ReadFrame();
  EXPECT_EQ(frame[0], 0xFFFFFFFFu);
  graphics_->Clear(0xFF102030u, 1, 0, D3DCLEAR_TARGET, false, false);
  // Added channel by channel without overflow: 10 + 20, 20 + 30 and 30 + 40 in hexadecimal give
  // 0x305070.
  DrawQuad(0, 0, 2, 1, 0xFF203040u);
  graphics_->SetAdditive(false);
  graphics_->SetTexture(0, faint.get());
  DrawQuad(0, 4, 2, 1, 0xFFFFFFFFu);
  graphics_->SetTexture(0, first.get());
  graphics_->SetTexture(1, second.get());
  // Direct3D 9 has its pixel centres on whole coordinates, so corners from -0.5 to 1.5 and from
  // 7.5 to 8.5 cover exactly the pixels (0, 8) and (1, 8).
  const ScreenVertex2 two[4] = {{-0.5f, 7.5f, 0, 1, 0xFFFFFFFFu, 0, 0, 0, 0},
                                {1.5f, 7.5f, 0, 1, 0xFFFFFFFFu, 1, 0, 1, 0},
                                {1.5f, 8.5f, 0, 1, 0xFFFFFFFFu, 1, 1, 1, 1},
                                {-0.5f, 8.5f, 0, 1, 0xFFFFFFFFu, 0, 1, 0, 1}};
  const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
  graphics_->DrawIndexed2Tex(two, 4, indices, 6, kPrimitiveTriangles);
  frame = ReadFrame();
  graphics_->EndScene();
  g_screen.pixelSnap = 0;
  EXPECT_EQ(frame[0], 0xFF305070u);                 // additive: background plus colour
  EXPECT_EQ(frame[4 * kSize + 0], 0xFF102030u);     // alpha 2 is not above the reference
  // White at alpha 3 of 255 moves the background by only two or three steps a channel, so the test
  // asks for a difference and not for an exact colour.
  EXPECT_NE(frame[4 * kSize + 1], 0xFF102030u);     // alpha 3 is drawn
  EXPECT_EQ(frame[8 * kSize + 0], 0xFFFF0000u);     // first texture where its alpha is 1
  EXPECT_EQ(frame[8 * kSize + 1], 0xFF0000FFu);     // second texture where it is 0
  // The two-texture draw leaves no image on stage 0 and the second stage switched off, so a later
  // draw with one texture is not mixed with the second.
  EXPECT_EQ(graphics_->GetBoundImage(0), nullptr);
  EXPECT_EQ(StageState(1, D3DTSS_COLOROP), D3DTOP_DISABLE);
}

// Receives the in-memory screenshot: half the frame each way, 32 × 32 pixels of four bytes.
void KeepRequest(ScreenshotRequest* request) {
  static std::vector<uint8_t> copy;
  copy.assign(request->pixels.get(), request->pixels.get() + request->pixelBytes);
  EXPECT_EQ(request->width, kSize / 2);
  EXPECT_EQ(request->height, kSize / 2);
  EXPECT_EQ(request->format, 4);
  EXPECT_EQ(request->pixelBytes, static_cast<uint32_t>(kSize / 2 * kSize / 2 * 4));
  // The left half of the frame is red: the half-size copy's first pixel too (B, G, R, A).
  EXPECT_EQ(copy[2], 255);
  EXPECT_EQ(copy[0], 0);
  // Column 15 covers frame columns 30 and 31, both red; column 16 covers 32 and 33, black.
  EXPECT_EQ(copy[15 * 4 + 2], 255);
  EXPECT_EQ(copy[16 * 4 + 2], 0);
}

TEST_F(Dx9DrawingTest, ScreenshotsAsFilesAndInMemory) {
  // 0 writes a PNG file, 8 a JPEG file, and 2 | 4 hands a half-size copy to the callback and
  // writes no file.
  for (int flags : {0, 8, 2 | 4}) {
    SCOPED_TRACE(flags);
    // The stated name is only a base: it is written in lower case, and its ending is replaced by
    // that of the format saved.
    graphics_->RequestScreenshot("Shots/Frame.bmp", flags, flags & 2 ? &KeepRequest : nullptr, 0);
    folder_.Write("shots/.keep", "");
    BeginFrame(0xFF000000u);
    g_screen.pixelSnap = 1;
    DrawQuad(0, 0, kSize / 2, kSize, 0xFFFF0000u);
    g_screen.pixelSnap = 0;
    LogCapture log;
    // The request waits until the scene ends, is carried out here and is then cleared.
    graphics_->EndScene();
    EXPECT_EQ(graphics_->GetScreenshotRequest(), nullptr);
    const std::string path = flags & 8 ? "shots/frame.jpg" : "shots/frame.png";
    vfs::FileData file;
    const bool written = vfs::ReadDiskFile(path, file, 0);
    EXPECT_EQ(written, !(flags & 2));
    if (!written) continue;
    EXPECT_TRUE(log.Contains("Saving screenshot at " + path));
    int w = 0, h = 0, n = 0;
    // Asks for three channels, so rgb[0] is the red of the first pixel and index (kSize - 1) * 3
    // the red of the last pixel in that row, on the black half.
    stbi_uc* rgb = stbi_load_from_memory(file.data, static_cast<int>(file.size), &w, &h, &n, 3);
    ASSERT_NE(rgb, nullptr);
    EXPECT_EQ(w, kSize);
    EXPECT_NEAR(rgb[0], 255, 8);
    EXPECT_NEAR(rgb[(kSize - 1) * 3], 0, 8);
    stbi_image_free(rgb);
    // The last pass expects no frame.png, which would fail if the first pass left its file behind.
    std::remove((folder_.Path() + "/" + path).c_str());
  }
}

}  // namespace
