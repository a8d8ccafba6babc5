/*
 * Checks DX9ImageCache, an off-screen render target handed out by the renderer's pool, on the
 * device that Dx9Fixture provides. Most tests acquire a cache, draw a red square over green
 * between BeginRender and EndRender, and read the result through ProcessPixels, a saved file or
 * the screen. Others interrupt that path with a lost device, a released texture or a refused
 * creation. The draw offsets and the blur routine are global, so the tests that change them put
 * them back.
 */
#include <string>
#include <vector>

#include "graphics/alpha_mask_cache.h"
#include "graphics/dx9/dx9_image_cache.h"
#include "graphics/image.h"
#include "graphics/surface.h"
#include "graphics/screen.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Alpha, red, green and blue from the highest byte down, the same layout in which ProcessPixels
// and ReadFrame give their pixels.
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class Dx9ImageCacheTest : public Dx9Fixture {
 protected:
  // Without the two reserved 1024 × 1024 caches every request makes a cache of its own size.
  void DropReservedCaches() { graphics_->FlushImageCaches(); }

  // A null from the pool stays null through the cast, which the test of refused creation relies
  // on.
  DX9ImageCache* AcquireCache(int width, int height, int depth = 32) {
    return static_cast<DX9ImageCache*>(AcquireImageCache(width, height, depth, "test", "Test", 1));
  }

  // Renders a red square at the top left of the cache over green.
  void RenderIntoCache(ImageCache* cache) {
    // From here to EndRender drawing goes to the cache. The square covers columns and rows 0 to
    // 15, which is what the pixel checks below count on.
    ASSERT_TRUE(cache->BeginRender());
    cache->Clear(kGreen);
    // With no texture bound the quad takes its plain vertex colour.
    graphics_->SetTexture(0, nullptr);
    DrawQuad(0, 0, 16, 16, kRed);
    cache->EndRender();
  }
};

// Holds a copy of the pixels, so they can be examined after the callback has returned.
struct Seen {
  std::vector<uint32_t> pixels;
  uint32_t width = 0;
  uint32_t height = 0;
};

void Record(uint32_t* pixels, uint32_t width, uint32_t height, void* userData) {
  auto* seen = static_cast<Seen*>(userData);
  // The copy is taken before the last pixel is changed below, so `seen` holds what was rendered
  // and not the callback's own edit. Rows follow each other without padding.
  seen->pixels.assign(pixels, pixels + width * height);
  seen->width = width;
  seen->height = height;
  pixels[width * height - 1] = kBlue;  // written back into the cache
}

TEST_F(Dx9ImageCacheTest, DeviceCreationReservesTwoLargeCaches) {
  ImageCachePool* pool = graphics_->GetImageCachePool();
  ASSERT_NE(pool, nullptr);
  // Creating the device has already filled the pool, and with nothing acquired yet both caches are
  // in the free list.
  ASSERT_EQ(pool->GetFree().size(), 2u);
  for (ImageCache* cache : pool->GetFree()) {
    EXPECT_EQ(cache->GetWidth(), 1024u);
    EXPECT_EQ(cache->GetDepth(), 32u);
    EXPECT_NE(static_cast<DX9ImageCache*>(cache)->GetTexture(), nullptr);
  }
}

TEST_F(Dx9ImageCacheTest, RenderedPixelsReachTheCallbackAndTheScreen) {
  DropReservedCaches();
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  ASSERT_NE(cache, nullptr);
  // Offsets other than zero show two things: the pass sets them aside, since the square still
  // lands at (0, 0), and EndRender puts them back.
  g_screen.drawOffsetX = 3;
  g_screen.drawOffsetY = 5;
  RenderIntoCache(cache);
  EXPECT_EQ(g_screen.drawOffsetX, 3);
  EXPECT_EQ(g_screen.drawOffsetY, 5);
  EXPECT_FALSE(g_screen.renderingToCache);
  EXPECT_TRUE(cache->IsContentValid());
  g_screen.drawOffsetX = g_screen.drawOffsetY = 0;

  Seen seen;
  ASSERT_TRUE(cache->ProcessPixels(&Record, &seen));
  ASSERT_EQ(seen.width, static_cast<uint32_t>(kFixtureSize));
  EXPECT_EQ(seen.pixels[0], kRed);
  EXPECT_EQ(seen.pixels[15 * kFixtureSize + 15], kRed);
  // At a width of 64 this is index 16 * 64 + 16 = 1040, the first pixel diagonally outside the
  // square; the check above it, at index 975, is the last one inside.
  EXPECT_EQ(seen.pixels[16 * kFixtureSize + 16], kGreen);
  EXPECT_EQ(seen.pixels[kFixtureSize - 1], kGreen);  // top right: the picture is upright

  // The cache drawn as a texture shows what was rendered, with the callback's change.
  BeginFrame(0xFF000000u);
  cache->Bind(0);
  // A white quad of the cache's own size shows each texel unchanged on one pixel.
  DrawQuad(0, 0, kFixtureSize, kFixtureSize, 0xFFFFFFFFu);
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();
  EXPECT_EQ(At(frame, 2, 2), kRed);
  EXPECT_EQ(At(frame, 40, 40), kGreen);
  // The blue that Record wrote into the last pixel, which proves that the edit went back into the
  // texture.
  EXPECT_EQ(At(frame, kFixtureSize - 1, kFixtureSize - 1), kBlue);
  ReleaseImageCache(cache);
}

// A window larger than the game's screen shows the screen scaled up (a 1366 x 768 game in a
// 1920 x 1080 window): a pass into a cache during the frame leaves the rest of the frame drawing
// on the whole back buffer, not on the screen's size of it.
TEST_F(Dx9ImageCacheTest, APassDuringAScaledFrameLeavesTheWholeBackBufferToDrawOn) {
  DropReservedCaches();
  // The screen is 32 x 32 and the back buffer 64 x 64, hence the scale of 2. A pass that restored
  // its viewport from the screen size would leave three quarters of the frame blue.
  graphics_->SetScreenSize(kFixtureSize / 2, kFixtureSize / 2);
  graphics_->SetScale(2.0f);
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  ASSERT_NE(cache, nullptr);
  // The frame is opened first, so the cache pass runs nested inside it and has to hand the back
  // buffer over again.
  BeginFrame(kBlue);
  RenderIntoCache(cache);
  graphics_->SetTexture(0, nullptr);
  // The whole screen.
  DrawQuad(0, 0, kFixtureSize, kFixtureSize, kGreen);
  graphics_->EndScene();
  const std::vector<uint32_t> frame = ReadFrame();
  EXPECT_EQ(At(frame, 2, 2), kGreen);
  EXPECT_EQ(At(frame, kFixtureSize - 2, 2), kGreen) << "the frame is cut after the pass";
  EXPECT_EQ(At(frame, 2, kFixtureSize - 2), kGreen) << "the frame is cut after the pass";
  EXPECT_EQ(At(frame, kFixtureSize - 2, kFixtureSize - 2), kGreen) << "the frame is cut after the pass";
  ReleaseImageCache(cache);
}

TEST_F(Dx9ImageCacheTest, ReuseClearsTheCacheNotTheFrame) {
  DropReservedCaches();
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  RenderIntoCache(cache);
  ReleaseImageCache(cache);
  // The cache is acquired in the middle of a frame, because reuse wipes its old contents and that
  // clear must not land on the blue back buffer.
  BeginFrame(kBlue);
  DX9ImageCache* again = AcquireCache(kFixtureSize, kFixtureSize);
  // Same size and depth as the cache just released, so the pool hands back the very same object.
  EXPECT_EQ(again, cache);
  EXPECT_NE(again->GetTag().find("Reused"), std::string::npos);
  graphics_->EndScene();
  EXPECT_EQ(At(ReadFrame(), 10, 10), kBlue);
  Seen seen;
  ASSERT_TRUE(again->ProcessPixels(&Record, &seen));
  // Transparent black where the red square was.
  EXPECT_EQ(seen.pixels[0], 0u);
}

TEST_F(Dx9ImageCacheTest, BackupSurvivesTheLossOfTheDeviceObjects) {
  DropReservedCaches();
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  EXPECT_FALSE(cache->Backup());  // nothing rendered yet
  RenderIntoCache(cache);
  ASSERT_TRUE(cache->Backup());
  // Two copies of 64 x 64 pixels at 4 bytes each, the texture and its backup: 32768 bytes.
  EXPECT_EQ(cache->GetMemorySize(), 2 * kFixtureSize * kFixtureSize * 4);

  // Alpha masks depend on the device too, so the same release has to mark them for rebuilding.
  AlphaMask* mask = AlphaMaskCache::Instance().Acquire(4, 4);
  graphics_->ReleaseBeforeReset();
  EXPECT_TRUE(mask->NeedsRebuild());
  FreeAlphaMask(&mask);
  // The release reaches caches in use as well as idle ones. It takes the texture but leaves the
  // object, so the pointer held here stays valid.
  EXPECT_EQ(cache->GetTexture(), nullptr);
  EXPECT_FALSE(cache->IsContentValid());
  for (ImageCache* idle : graphics_->GetImageCachePool()->GetFree()) {
    EXPECT_EQ(static_cast<DX9ImageCache*>(idle)->GetTexture(), nullptr);
  }
  // Makes the texture again and fills it from the backup, without a new render pass.
  ASSERT_TRUE(cache->Restore());
  Seen seen;
  ASSERT_TRUE(cache->ProcessPixels(&Record, &seen));
  EXPECT_EQ(seen.pixels[0], kRed);
  EXPECT_EQ(seen.pixels[40 * kFixtureSize + 40], kGreen);
}

TEST_F(Dx9ImageCacheTest, ReleasedCacheComesBackAtItsNextPass) {
  DropReservedCaches();
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  // Gives up the texture and keeps the object; the next BeginRender creates the render target
  // again by itself.
  cache->Release();
  LogCapture log;
  RenderIntoCache(cache);
  EXPECT_TRUE(log.Contains("recreating render target 64x64"));
  EXPECT_NE(cache->GetTexture(), nullptr);
  EXPECT_EQ(cache->GetBeginCount(), 1);
  EXPECT_EQ(cache->GetEndCount(), 1);
}

TEST_F(Dx9ImageCacheTest, NoPassWhileTheDeviceIsLost) {
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  D3DInjectFault(D3DCall::kBeginScene, D3DERR_DEVICELOST, 1);
  // The failed scene marks the renderer as lost. BeginRender then has to refuse, and must not
  // count a pass that never began.
  EXPECT_FALSE(graphics_->BeginScene());
  EXPECT_FALSE(cache->BeginRender());
  EXPECT_EQ(cache->GetBeginCount(), 0);
}

TEST_F(Dx9ImageCacheTest, DepthsAndFailures) {
  DropReservedCaches();
  DX9ImageCache* sixteen = AcquireCache(32, 32, 16);
  ASSERT_NE(sixteen, nullptr);
  RenderIntoCache(sixteen);
  // A 16-bit cache can be backed up, though its pixels cannot be handed to a callback.
  EXPECT_TRUE(sixteen->Backup());
  Seen seen;
  EXPECT_FALSE(sixteen->ProcessPixels(&Record, &seen));  // 32-bit caches only

  // The driver refuses the render target's GL texture, before and after the flush: each
  // creation reports the device's code once.
  LogCapture log;
  // Two failures are needed: the first sends AcquireImageCache to flush the pool, the second
  // defeats the retry after it. With one, the retry would succeed.
  D3DInjectFault(D3DCall::kCreateGlObject, D3DERR_OUTOFVIDEOMEMORY, 2);
  EXPECT_EQ(AcquireCache(128, 128), nullptr);
  EXPECT_EQ(log.Count("unable to create render target number"), 2);
  EXPECT_EQ(log.Count("with error : D3DERR_OUTOFVIDEOMEMORY"), 2);
  EXPECT_TRUE(log.Contains("Unable to create cache even after flushing old memory buffers..."));
}

TEST_F(Dx9ImageCacheTest, SavesWhatWasRendered) {
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  RenderIntoCache(cache);
  EXPECT_TRUE(cache->SaveToFile("cache.png", "png"));
  Image* saved = graphics_->LoadTexture("cache.png");
  ASSERT_NE(saved, nullptr);
  std::unique_ptr<uint32_t[]> pixels = saved->GetResource()->ReadPixels();
  EXPECT_EQ(pixels[0], kRed);
  // Index 50 is column 50 of the top row whatever the width of the saved picture, well to the
  // right of the 16 pixel square.
  EXPECT_EQ(pixels[50], kGreen);
  delete saved;
  // With the texture gone there is nothing to save. The call must fail with a message, not
  // recreate an empty target as BeginRender does.
  cache->Release();
  LogCapture log;
  EXPECT_FALSE(cache->SaveToFile("gone.png", "png"));
  EXPECT_TRUE(log.Contains("Invalid image cache texture, cannot save file gone.png"));
}

// What the blur routine was handed, for the slot's test.
struct BlurCall {
  ImageCache* cache = nullptr;
  void* parameters = nullptr;
  int a = 0, b = 0, c = 0;
  int calls = 0;
};
// Global because the blur routine is a plain function that receives no pointer to the test's own
// data.
BlurCall g_blurCall;

int RecordBlur(ImageCache* cache, void* parameters, int a, int b, int c, const void* /*region*/) {
  // The old count is read before the record is overwritten, so it carries on while the other
  // fields are replaced.
  g_blurCall = {cache, parameters, a, b, c, g_blurCall.calls + 1};
  // Differs from the 0 that Blur returns with no routine installed, so the test can tell that the
  // result was passed through.
  return 7;
}

TEST_F(Dx9ImageCacheTest, BlurReachesTheInstalledRoutineWithTheCache) {
  DX9ImageCache* cache = AcquireCache(kFixtureSize, kFixtureSize);
  ASSERT_NE(cache, nullptr);
  // Kept so that the slot can be put back below; it outlives this test.
  const ImageCacheBlurRoutine installed = GetImageCacheBlurRoutine();
  int kernel[4] = {1, 1, 1, 1};
  SetImageCacheBlurRoutine(nullptr);
  EXPECT_EQ(cache->Blur(kernel, 2, 3, 4), 0);
  g_blurCall = BlurCall();
  SetImageCacheBlurRoutine(&RecordBlur);
  EXPECT_EQ(cache->Blur(kernel, 2, 3, 4), 7);
  SetImageCacheBlurRoutine(installed);
  EXPECT_EQ(g_blurCall.calls, 1);
  EXPECT_EQ(g_blurCall.cache, cache);
  // Compares addresses: the parameters must arrive as the same pointer, untouched on the way.
  EXPECT_EQ(g_blurCall.parameters, kernel);
  EXPECT_EQ(g_blurCall.a, 2);
  EXPECT_EQ(g_blurCall.b, 3);
  EXPECT_EQ(g_blurCall.c, 4);
}

}  // namespace
