// The blur: its target from the image-cache pool, the box pass over the captured pixels through
// the image caches' blur routine, drawing the picture back, and keeping it across a device reset.
#include "vfx/effects/vfx_blur.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "tests/support/fake_pixel_cache.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/recording_graphics.h"
#include "vfx/box_filter.h"
#include "vfx/run_state.h"

namespace {

using vfx::VFXBlur;

constexpr uint32_t kBlurWhite = 0xFFFFFFFFu;

// A CPU pixel cache that behaves as a render target on a device: a capture leaves a valid
// picture, a device reset (Release) loses it, Backup and Restore keep it in memory. A target
// that cannot be recreated refuses every Create after its first.
class BlurTarget : public FakePixelCache {
 public:
  BlurTarget(uint32_t width, uint32_t height) : FakePixelCache(width, height) {}

  bool Create(uint32_t width, uint32_t height, uint32_t depth) override {
    return recreatable && FakePixelCache::Create(width, height, depth);
  }
  bool BeginRender() override { return ImageCache::BeginRender(); }
  void EndRender() override {
    ImageCache::EndRender();
    contentValid_ = true;
  }
  void Release() override {
    std::fill(pixels.begin(), pixels.end(), 0u);
    contentValid_ = false;
  }
  bool Backup() override {
    backup = pixels;
    return true;
  }
  bool Restore() override {
    if (backup.empty()) return false;
    pixels = backup;
    contentValid_ = true;
    return true;
  }
  void Bind(int stage) override { Graphics::Instance()->SetTexture(stage, &image); }

  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * GetWidth() + static_cast<size_t>(x)]; }

  bool recreatable = true;
  std::vector<uint32_t> backup;
  FakeImage image{"blur target", 0, 0};
};

class BlurTest : public ::testing::Test {
 protected:
  BlurTest() {
    vfx::InstallBlurRoutine();
    auto pool = std::make_unique<FakeImageCachePool>(&calls_);
    pool_ = pool.get();
    pool_->lent = &target_;
    graphics_.SetImageCachePool(std::move(pool));
  }
  ~BlurTest() override {
    graphics_.SetImageCachePool(nullptr);
    vfx::ResetVfxState();
  }

  // Captures a transparent black picture with the pixels set white, as a drawing would.
  bool CaptureWhite(VFXBlur* blur, const std::vector<std::pair<int, int>>& whitePixels) {
    if (!blur->BeginCapture(0u)) return false;
    for (const auto& [x, y] : whitePixels) target_.At(x, y) = kBlurWhite;
    return blur->EndCapture();
  }

  RecordingGraphics graphics_;
  std::vector<std::string> calls_;
  BlurTarget target_{8, 8};
  FakeImageCachePool* pool_ = nullptr;
};

// --- the pass ------------------------------------------------------------------------------------

TEST_F(BlurTest, AThreeByThreeBlurSpreadsOneWhitePixelOverANinthOfItsValue) {
  VFXBlur blur;
  blur.Init(8, 8, 32, 1.0f, 3);
  ASSERT_EQ(blur.GetTarget(), &target_);
  ASSERT_TRUE(CaptureWhite(&blur, {{3, 3}}));
  EXPECT_FALSE(blur.IsStale());
  EXPECT_EQ(target_.calls, 1);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      const bool inBlock = x >= 2 && x <= 4 && y >= 2 && y <= 4;
      // 255 ÷ 9 = 28 in every channel, alpha included.
      EXPECT_EQ(target_.At(x, y), inBlock ? 0x1C1C1C1Cu : 0u) << x << "," << y;
    }
  }
}

TEST_F(BlurTest, TheBorderDarkensAndOnlyTheCapturedRectangleIsFiltered) {
  // 6 × 6 pixels captured in the 8 × 8 texture: columns and rows 6 and 7 are left alone but
  // still count as neighbours; outside the texture nothing counts and the divisor stays 9.
  VFXBlur blur;
  blur.Init(12, 12, 32, 0.5f, 3);
  ASSERT_EQ(blur.GetCapturedWidth(), 6);
  ASSERT_EQ(blur.GetTextureWidth(), 8);
  std::vector<std::pair<int, int>> all;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) all.emplace_back(x, y);
  }
  ASSERT_TRUE(CaptureWhite(&blur, all));
  struct Case {
    int x, y;
    uint32_t channel;
  };
  const Case cases[] = {
      {0, 0, 255 * 4 / 9},  // a corner: four of nine
      {3, 0, 255 * 6 / 9},  // an edge: six of nine
      {3, 3, 255},          // inside
      {5, 5, 255},          // the captured corner, its neighbours inside the texture
      {7, 7, 255},          // outside the captured rectangle: not filtered
  };
  for (const Case& c : cases) {
    EXPECT_EQ(target_.At(c.x, c.y), c.channel * 0x01010101u) << c.x << "," << c.y;
  }
}

TEST_F(BlurTest, KernelsBelowTwoRunNoPass) {
  for (int kernel : {0, 1}) {
    SCOPED_TRACE(kernel);
    VFXBlur blur;
    blur.Init(8, 8, 32, 1.0f, kernel);
    target_.calls = 0;
    ASSERT_TRUE(CaptureWhite(&blur, {{3, 3}}));
    EXPECT_EQ(target_.calls, 0);
    EXPECT_EQ(target_.At(3, 3), kBlurWhite);
    EXPECT_EQ(target_.At(2, 2), 0u);
  }
}

TEST_F(BlurTest, TheRoutineAnswersZeroForMissingArgumentsAndFiltersTheRegionGiven) {
  const int kernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  int weights = 1;
  struct Case {
    const char* what;
    ImageCache* cache;
    void* parameters;
    int a, b, c;
  };
  const Case refused[] = {{"no cache", nullptr, &weights, 3, 8, 8},
                          {"no parameters", &target_, nullptr, 3, 8, 8},
                          {"no kernel size", &target_, &weights, 0, 8, 8},
                          {"no width", &target_, &weights, 3, 0, 8}};
  for (const Case& c : refused) {
    EXPECT_EQ(vfx::BlurImageCache(c.cache, c.parameters, c.a, c.b, c.c, nullptr), 0) << c.what;
  }
  EXPECT_EQ(target_.calls, 0);

  target_.At(0, 0) = kBlurWhite;
  target_.At(6, 6) = kBlurWhite;
  vfx::BoxFilterRect region;
  region.left = region.top = 5;
  EXPECT_EQ(vfx::BlurImageCache(&target_, const_cast<int*>(kernel), 3, 8, 8, &region), 1);
  EXPECT_EQ(target_.At(0, 0), kBlurWhite);  // outside the region
  EXPECT_EQ(target_.At(5, 5), 0x1C1C1C1Cu);
  EXPECT_EQ(target_.At(6, 6), 0x1C1C1C1Cu);
}

TEST_F(BlurTest, ACacheReachesTheRoutineOnlyOnceItIsInstalled) {
  const int kernel[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
  target_.At(3, 3) = kBlurWhite;
  SetImageCacheBlurRoutine(nullptr);
  EXPECT_EQ(target_.Blur(const_cast<int*>(kernel), 3, 8, 8), 0);
  EXPECT_EQ(target_.At(3, 3), kBlurWhite);
  vfx::InstallBlurRoutine();
  EXPECT_EQ(GetImageCacheBlurRoutine(), &vfx::BlurImageCache);
  EXPECT_EQ(target_.Blur(const_cast<int*>(kernel), 3, 8, 8), 1);
  EXPECT_EQ(target_.At(3, 3), 0x1C1C1C1Cu);
  // The run's reset leaves it in place.
  vfx::ResetVfxState();
  EXPECT_EQ(GetImageCacheBlurRoutine(), &vfx::BlurImageCache);
}

// --- the target ----------------------------------------------------------------------------------

TEST_F(BlurTest, InitSizesTheTargetAndKeepsTheFirstOne) {
  BlurTarget second(512, 256);
  pool_->lendFirst = {&target_, &second};
  target_.Create(512, 256, 32);
  VFXBlur blur;
  blur.Init(1366, 768, 32, 0.25f, 5);
  EXPECT_EQ(pool_->lastAcquire.substr(0, pool_->lastAcquire.find(' ')), "512x256x32");
  EXPECT_NE(pool_->lastAcquire.find("vfx::VFXBlur::Init"), std::string::npos);
  EXPECT_EQ(blur.GetCapturedWidth(), 341);
  EXPECT_EQ(blur.GetCapturedHeight(), 192);
  // The screen over the power-of-two sides of the full size.
  EXPECT_FLOAT_EQ(blur.GetUVExtent().x, 1366.0f / 2048.0f);
  EXPECT_FLOAT_EQ(blur.GetUVExtent().y, 768.0f / 1024.0f);
  blur.Init(64, 64, 32, 1.0f, 3);
  EXPECT_EQ(blur.GetTarget(), &target_);
  EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Acquire"), 1);
  EXPECT_EQ(blur.GetKernelSize(), 5);
}

TEST_F(BlurTest, ASmallerTargetIsMadeAtTheWantedSizeOrGivenBack) {
  struct Case {
    bool recreatable;
    bool kept;
  };
  for (const Case& c : {Case{true, true}, Case{false, false}}) {
    SCOPED_TRACE(c.recreatable);
    BlurTarget small(4, 4);
    small.recreatable = c.recreatable;
    pool_->lent = &small;
    calls_.clear();
    VFXBlur blur;
    blur.Init(16, 8, 32, 1.0f, 3);
    EXPECT_EQ(blur.GetTarget() != nullptr, c.kept);
    EXPECT_EQ(std::count(calls_.begin(), calls_.end(), "Release"), c.kept ? 0 : 1);
    if (c.kept) {
      EXPECT_EQ(small.GetWidth(), 16u);
      EXPECT_EQ(small.GetHeight(), 8u);
    } else {
      EXPECT_FALSE(blur.BeginCapture(0u));
      EXPECT_TRUE(blur.IsStale());
    }
  }
}

TEST_F(BlurTest, WithoutPoolOrRendererNothingIsCapturedOrDrawn) {
  graphics_.SetImageCachePool(nullptr);
  VFXBlur blur;
  blur.Init(8, 8, 32, 1.0f, 3);
  EXPECT_EQ(blur.GetTarget(), nullptr);
  EXPECT_FALSE(blur.BeginCapture(0u));
  EXPECT_FALSE(blur.EndCapture());
  blur.Render(Vec2(0.0f, 0.0f), 1.0f);
  blur.SaveContent();
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(blur.IsStale());
}

// --- drawing and device resets ---------------------------------------------------------------------

TEST_F(BlurTest, RenderDrawsThePictureWithLinearFilteringAndRestoresTheStates) {
  VFXBlur blur;
  blur.Init(8, 8, 32, 1.0f, 3);
  blur.SetPosition(Vec2(0.25f, 0.5f));
  blur.SetSize(Vec2(0.5f, 0.25f));
  blur.SetColour(0x80FFFFFFu);
  ASSERT_TRUE(blur.BeginCapture(0u));
  blur.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty()) << "drawn during its capture";
  ASSERT_TRUE(blur.EndCapture());

  graphics_.SetLinearFiltering(false);
  graphics_.Clear();
  blur.Render(Vec2(0.25f, 0.0f), 2.0f);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws().front();
  EXPECT_EQ(draw.texture, "blur target");
  EXPECT_TRUE(draw.linearFiltering);
  EXPECT_EQ(draw.vertices.front().colour, 0x80FFFFFFu);
  // (position − origin) × scale, size × scale: x 0 to 1, y 1 to 1.5 of the screen.
  ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, false), -0.5f, 767.5f, 1365.5f, 1151.5f, 0.01f);
  const QuadBox uv = QuadBoundsOf(draw.vertices, 0, true);
  EXPECT_FLOAT_EQ(uv.right, blur.GetUVExtent().x);
  EXPECT_FLOAT_EQ(uv.bottom, blur.GetUVExtent().y);
  EXPECT_FALSE(graphics_.IsLinearFiltering());
}

TEST_F(BlurTest, APictureLostWithTheDeviceMarksTheBlurStaleUntilRestored) {
  VFXBlur blur;
  blur.Init(8, 8, 32, 1.0f, 3);
  ASSERT_TRUE(CaptureWhite(&blur, {{3, 3}}));
  blur.SaveContent();
  target_.Release();  // the device reset
  graphics_.Clear();
  blur.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  EXPECT_TRUE(blur.IsStale());

  blur.RestoreContent();
  EXPECT_FALSE(blur.IsStale());
  EXPECT_EQ(target_.At(3, 3), 0x1C1C1C1Cu);
  blur.Render(Vec2(0.0f, 0.0f), 1.0f);
  EXPECT_EQ(graphics_.Draws().size(), 1u);

  // Nothing is kept while the device is unusable.
  graphics_.deviceUsable = false;
  target_.backup.clear();
  blur.SaveContent();
  EXPECT_TRUE(target_.backup.empty());
}

}  // namespace
