/*
 * Plays small Theora clips through DX9Theora on a real device and compares texture contents,
 * screen pixels and play positions. The fixture works in the shared video folder, so clips load by
 * bare name. StepUntil drives a stream until a condition holds, and ReadTexels then locks its
 * texture to see what was uploaded. Further tests cover 16-bit textures, a refused texture, a
 * recreated device and the renderer's two ways of making a stream.
 */
#include "graphics/dx9/dx9_theora.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/d3d9/d3d9_texture.h"
#include "platform/theora/video_clip.h"
#include "platform/theora/video_manager.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/graphics/theora_stream_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using theora_stream_test::StepUntil;

// A renderer on a real device, playing in the shared video folder.
class DX9TheoraTest : public Dx9Fixture {
 protected:
  void TearDown() override {
    // The manager goes before the base fixture is torn down. Streams local to a test body have
    // been destroyed by then, and deleting a null pointer does nothing if no manager exists.
    delete theora::VideoManager::GetCurrent();
    Dx9Fixture::TearDown();
  }

  // Shows the clip's first frame.
  static void ShowFirstFrame(DX9Theora& stream) {
    // Steps of zero seconds give the decoder its turns without moving the clock, so the frame
    // shown is the one at the current position.
    ASSERT_TRUE(StepUntil(stream, 0.0f, [&] { return stream.HasFrame(); }));
  }

  // The texture's texels, row by row, as 32-bit values (16-bit ones widened).
  static std::vector<uint32_t> ReadTexels(DX9Theora& stream) {
    std::vector<uint32_t> texels;
    D3DLOCKED_RECT locked;
    EXPECT_TRUE(SUCCEEDED(stream.GetTexture()->LockRect(0, &locked, nullptr, D3DLOCK_READONLY)));
    for (int y = 0; y < stream.GetTextureHeight(); ++y) {
      // Pitch is in bytes and may be larger than the visible row, so the row is found from a byte
      // pointer before it is read as texels.
      const uint8_t* row = static_cast<const uint8_t*>(locked.pBits) + y * locked.Pitch;
      for (int x = 0; x < stream.GetTextureWidth(); ++x) {
        texels.push_back(stream.IsSixteenBit() ? reinterpret_cast<const uint16_t*>(row)[x]
                                               : reinterpret_cast<const uint32_t*>(row)[x]);
      }
    }
    // The texture has to be unlocked before it can be drawn or updated again.
    stream.GetTexture()->UnlockRect(0);
    return texels;
  }

  // As a member it takes effect before SetUp and lasts through TearDown.
  ScopedWorkingFolder inVideos_{theora_stream_test::VideoFolderPath()};
};

TEST(TheoraTextureHeightTest, SmallestPowerOfTwoFromTwo) {
  // Zero and one are raised to the minimum of 2, an exact power such as 512 stays, and one more,
  // 513, doubles to 1024.
  const int cases[][2] = {{0, 2}, {1, 2}, {2, 2}, {3, 4}, {48, 64}, {368, 512}, {512, 512}, {513, 1024}};
  for (const auto& c : cases) EXPECT_EQ(TheoraTextureHeight(c[0]), c[1]) << c[0];
}

TEST_F(DX9TheoraTest, TheTextureIsStrideWideAndAPowerOfTwoHigh) {
  LogCapture log;
  auto stream = std::unique_ptr<Image>(graphics_->NewTheoraStream("wide"));
  auto* video = dynamic_cast<DX9Theora*>(stream.get());
  ASSERT_NE(video, nullptr);
  ASSERT_TRUE(video->HasClip());
  // The texture takes the decoder's stride as its width, 1024 for a picture 640 wide.
  EXPECT_EQ(video->GetStride(), 1024);
  EXPECT_EQ(video->GetTextureWidth(), 1024);
  EXPECT_EQ(video->GetTextureHeight(), 512);
  // The share of the texture that the picture fills: 640 / 1024 = 0.625 across and 368 / 512 =
  // 0.71875 down.
  EXPECT_FLOAT_EQ(video->GetScale().x, 0.625f);
  EXPECT_FLOAT_EQ(video->GetScale().y, 0.71875f);
  EXPECT_FALSE(video->IsSixteenBit());
  EXPECT_TRUE(log.Contains("Creating texture for theora surface 640x368, video/wide.ogv"));
  EXPECT_FALSE(video->HasFrame());
  ShowFirstFrame(*video);
  // The frame fills its corner; the rest of the texture stays black.
  const std::vector<uint32_t> texels = ReadTexels(*video);
  int litInside = 0;
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 1024; ++x) {
      const uint32_t rgb = texels[y * 1024 + x] & 0xFFFFFF;
      if (x >= 640 || y >= 368) {
        ASSERT_EQ(rgb, 0u) << x << "," << y;
      } else {
        litInside += rgb != 0;
      }
    }
  }
  // Black texels may occur in the picture itself, so more than half of its 235520 being lit is
  // enough to show that a frame arrived.
  EXPECT_GT(litInside, 640 * 368 / 2);
  EXPECT_EQ(theora_stream_test::MarkerNumber(texels.data(), 1024), 0);
}

TEST_F(DX9TheoraTest, TheFrameDrawsOnScreen) {
  DX9Theora stream;
  ASSERT_TRUE(stream.Load("short"));  // 64 × 48 in a 64 × 64 texture
  ShowFirstFrame(stream);
  const std::vector<uint32_t> texels = ReadTexels(stream);
  BeginFrame(0xFF0000FF);
  graphics_->SetTexture(0, &stream);
  // The texture coordinates end at the stream's scale, here 1 across and 48 / 64 = 0.75 down, so
  // each texel falls on one pixel and the unused rows are not drawn.
  DrawQuad(0, 0, 64, 48, 0xFFFFFFFF, {0, 0}, stream.GetScale());
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();
  for (int y = 0; y < 64; y += 5) {
    for (int x = 0; x < 64; x += 5) {
      // Alpha is forced to opaque for the comparison. Rows from 48 on keep the blue of the clear.
      const uint32_t expected = y < 48 ? (texels[y * 64 + x] | 0xFF000000u) : 0xFF0000FFu;
      ASSERT_EQ(At(frame, x, y), expected) << x << "," << y;
    }
  }
}

TEST_F(DX9TheoraTest, SixteenBitColourAndShortMemoryMakeR5G6B5Textures) {
  DX9Theora full;
  ASSERT_TRUE(full.Load("short"));
  ShowFirstFrame(full);
  // Affects textures made from now on; `full` was loaded before and keeps its 32 bits.
  graphics_->SetSixteenBitColour(true);
  DX9Theora reduced;
  ASSERT_TRUE(reduced.Load("short"));
  EXPECT_TRUE(reduced.IsSixteenBit());
  ShowFirstFrame(reduced);
  const std::vector<uint32_t> texels32 = ReadTexels(full);
  const std::vector<uint32_t> texels16 = ReadTexels(reduced);
  ASSERT_EQ(texels32.size(), texels16.size());
  for (size_t i = 0; i < texels32.size(); ++i) {
    const uint32_t p = texels32[i];
    // The low bits are cut off, not rounded. 0xFF8040 gives 0xF800 for red, 0x0400 for green and
    // 0x0008 for blue, together 0xFC08.
    ASSERT_EQ(texels16[i], ((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F)) << i;
  }

  graphics_->SetSixteenBitColour(false);
  std::vector<std::string> calls;
  graphics_->SetImageCachePool(std::make_unique<FakeImageCachePool>(&calls));
  // The limit is 64 * 64 * 6 = 24576 bytes. One byte less makes the stream flush the free caches
  // first and, as the reported figure stays low, fall back to 16 bits; exactly 24576 is enough for
  // 32.
  graphics_->reportedTextureMemory = 64 * 64 * 6 - 1;  // below 6 bytes a texel of the new texture
  DX9Theora squeezed;
  ASSERT_TRUE(squeezed.Load("short"));
  EXPECT_TRUE(squeezed.IsSixteenBit());
  EXPECT_EQ(calls, std::vector<std::string>{"FlushFree"});
  graphics_->reportedTextureMemory = 64 * 64 * 6;
  DX9Theora enough;
  ASSERT_TRUE(enough.Load("short"));
  EXPECT_FALSE(enough.IsSixteenBit());
  // Drops the fake pool while `calls`, to which it points, still exists.
  graphics_->SetImageCachePool(nullptr);
}

TEST_F(DX9TheoraTest, WithoutATextureTheClipPlaysOn) {
  LogCapture log;
  D3DInjectFault(D3DCall::kCreateTexture, D3DERR_OUTOFVIDEOMEMORY, 1);
  DX9Theora stream;
  ASSERT_TRUE(stream.Load("short"));
  EXPECT_TRUE(log.Contains("Unable to create theora texture : D3DERR_OUTOFVIDEOMEMORY"));
  EXPECT_EQ(stream.GetTexture(), nullptr);
  // Binding succeeds without a texture, so a caller that draws the stream needs no special case.
  EXPECT_TRUE(stream.Bind(0));
  // The clock must still run: steps of a tenth of a second take it to 0.2 although no frame can
  // ever be shown.
  ASSERT_TRUE(StepUntil(stream, 0.1f, [&] { return stream.GetTime() >= 0.2f; }));
  EXPECT_FALSE(stream.HasFrame());
}

TEST_F(DX9TheoraTest, AfterADeviceResetStreamsResumeWhereTheyWere) {
  // One stream is moved to 12.5 seconds and one left at the start, so a position that is lost and
  // one that is mixed up between streams would both show.
  DX9Theora late, fresh;
  ASSERT_TRUE(late.Load("long"));
  ASSERT_TRUE(fresh.Load("long"));
  late.Seek(12.5f);
  ASSERT_TRUE(StepUntil(late, 0.0f, [&] { return late.HasFrame(); }));
  EXPECT_FLOAT_EQ(late.GetTime(), 12.5f);
  EXPECT_FLOAT_EQ(fresh.GetTime(), 0.0f);

  D3DInjectFault(D3DCall::kPresent, D3DERR_DEVICENOTRESET, 1);
  ASSERT_FALSE(graphics_->Present());
  // Three failed resets send the fourth attempt to recreation, which closes the clips and opens
  // them again.
  D3DInjectFault(D3DCall::kReset, D3DERR_INVALIDCALL, 3);
  for (int attempt = 0; attempt < 3; ++attempt) graphics_->ResetDevice(kFixtureSize, kFixtureSize, false);
  EXPECT_TRUE(graphics_->ResetDevice(kFixtureSize, kFixtureSize, false));  // a new device

  ASSERT_TRUE(late.HasClip());
  // Asks the reopened clip itself, since the stream's own time could be right while the clip had
  // started over.
  EXPECT_FLOAT_EQ(late.GetClip()->GetTimePosition(), 12.5f);
  EXPECT_NE(late.GetTexture(), nullptr);
  ASSERT_TRUE(fresh.HasClip());
  EXPECT_FLOAT_EQ(fresh.GetClip()->GetTimePosition(), 0.0f);
  ASSERT_TRUE(StepUntil(late, 0.0f, [&] { return late.HasFrame(); }));
  // The clip's markers run at two a second, so 12.5 seconds must show number 25. This checks the
  // decoded picture and not just the reported time.
  EXPECT_EQ(theora_stream_test::MarkerNumber(ReadTexels(late).data(), 64), 25);
}

TEST_F(DX9TheoraTest, LoadTextureMakesStreamsOfVideoFiles) {
  std::unique_ptr<Image> video(graphics_->LoadTexture("video/short.ogv"));
  EXPECT_NE(dynamic_cast<DX9Theora*>(video.get()), nullptr);
  // LoadTexture gives null for a file that is absent and for one that is not Ogg, while
  // NewTheoraStream below returns a stream without a clip.
  EXPECT_EQ(graphics_->LoadTexture("video/missing.ogv"), nullptr);
  EXPECT_EQ(graphics_->LoadTexture("video/not_ogg.ogv"), nullptr);
  // The factory hands the stream over even when it cannot play.
  std::unique_ptr<Image> silent(graphics_->NewTheoraStream("missing"));
  ASSERT_NE(silent, nullptr);
  EXPECT_FALSE(static_cast<DX9Theora*>(silent.get())->HasClip());
  EXPECT_EQ(silent->GetName(), "missing");
}

}  // namespace
