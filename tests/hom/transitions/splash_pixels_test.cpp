// The splash the ink-blot transition runs, on the real renderer: the foreground shows inside the
// shapes painted into the target's alpha, and everywhere once the cover is down to 0.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "graphics/dx9/dx9_image_cache.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/image_fixtures.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

constexpr uint32_t kSplashBlue = 0xFF0000FFu;
constexpr uint32_t kSplashRed = 0xFFFF0000u;

// A 64 × 64 screen with a blue background picture, a red foreground picture and a 16 × 16 white
// square for the shape, whose top-left corner lies at (24, 24).
class SplashPixelsTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped()) return;
    graphics_->SetImageCachePool(std::make_unique<DX9CachePool>(-1.0f, 0, true, false));
    folder_.Write("back.png", EncodeImage("png", 8, 8, std::vector<uint32_t>(64, kSplashBlue)));
    folder_.Write("front.png", EncodeImage("png", 8, 8, std::vector<uint32_t>(64, kSplashRed)));
    folder_.Write("square.png", EncodeImage("png", 16, 16, std::vector<uint32_t>(256, 0xFFFFFFFFu)));
    for (auto* sprite : {&background_, &foreground_}) {
      ASSERT_TRUE(sprite->Load(sprite == &background_ ? "back.png" : "front.png", Vec2(0.0f, 0.0f),
                               Vec2(1.0f, 1.0f), false));
      sprite->SetPosition(Vec2(0.0f, 0.0f));
      sprite->SetSize(Vec2(1.0f, 1.0f));
    }
  }
  void TearDown() override {
    background_.Release();
    foreground_.Release();
    if (graphics_) graphics_->SetImageCachePool(nullptr);
    Dx9Fixture::TearDown();
  }

  std::vector<uint32_t> Frame(float cover) {
    vfx::VFXSplash splash(kFixtureSize, kFixtureSize);
    splash.SetSprites(&background_, &foreground_);
    splash.SetCover(cover);
    vfx::VFXSplashPrimitive* shape = splash.AddPrimitive("sprite");
    EXPECT_TRUE(shape->Load("square.png"));
    shape->SetPosition(Vec2(24.0f / kFixtureSize, 24.0f / kFixtureSize));
    EXPECT_TRUE(splash.IsReady());
    BeginFrame(0xFF000000u);
    splash.Update(0.0f);
    splash.Render(Vec2(0.0f, 0.0f), 1.0f);
    graphics_->EndScene();
    return ReadFrame();
  }

  ui::UISprite background_;
  ui::UISprite foreground_;
};

TEST_F(SplashPixelsTest, TheForegroundShowsInsideTheShapesOrEverywhereWithoutCover) {
  const std::vector<uint32_t> covered = Frame(1.0f);
  EXPECT_EQ(At(covered, 32, 32), kSplashRed);
  EXPECT_EQ(At(covered, 25, 38), kSplashRed);
  EXPECT_EQ(At(covered, 20, 32), kSplashBlue);
  EXPECT_EQ(At(covered, 5, 60), kSplashBlue);

  const std::vector<uint32_t> open = Frame(0.0f);
  for (const auto& [x, y] : {std::pair{32, 32}, std::pair{20, 32}, std::pair{5, 60}, std::pair{63, 0}}) {
    EXPECT_EQ(At(open, x, y), kSplashRed) << x << "," << y;
  }
}

}  // namespace
