// Sprite items drawn by the real renderer: each picture lands on its pixels, a rotated one turned
// about its centre.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/rooms/hom_room.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/fake_items.h"
#include "tests/support/image_fixtures.h"
#include "ui/run_state.h"

namespace {

constexpr uint32_t kBackground = 0xFF000000u;
constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kBlue = 0xFF0000FFu;

class HOMItemSpriteRenderTest : public Dx9Fixture {
 protected:
  void SetUp() override {
    // The UI's reset also forgets the resource manager's loaders, which the renderer registers.
    ui::ResetUIState();
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    folder_.Write("rooms/red.png", EncodeImage("png", 16, 8, std::vector<uint32_t>(16 * 8, kRed)));
    folder_.Write("rooms/blue.png", EncodeImage("png", 16, 8, std::vector<uint32_t>(16 * 8, kBlue)));
    room_.SetPixelSize(kFixtureSize, kFixtureSize);
    room_.SetBasePath("rooms");
  }
  void TearDown() override {
    ui::ResetUIState();
    Dx9Fixture::TearDown();
  }

  hom::HOMSysOpt options_;
  RecordingItemStore store_;
  hom::HOMRoom room_;
};

TEST_F(HOMItemSpriteRenderTest, TwoItemsShowTheirPicturesAtTheirPixelsOneTurned) {
  // The red picture covers (4, 4) to (20, 12); the blue one is placed at (30, 30) to (46, 38) and
  // turned a quarter about its centre (38, 34), so that it covers (34, 26) to (42, 42).
  hom::HOMItemSprite red(&room_);
  red.Init("red", "red.png", 4, 4, 0, 0, 1, "");
  hom::HOMItemSprite blue(&room_);
  blue.Init("blue", "blue.png", 30, 30, 0, 0, 1, "");
  blue.SetRotation(90.0f, hom::RotationTarget::kItem);
  BeginFrame(kBackground);
  for (hom::HOMItemSprite* item : {&red, &blue}) {
    item->PrepareDraw(Vec2(), 1.0f);
    item->Render(Vec2(), 1.0f);
  }
  const std::vector<uint32_t> frame = ReadFrame();
  graphics_->EndScene();

  const struct {
    int x, y;
    uint32_t colour;
  } pixels[] = {
      {5, 5, kRed},          {18, 10, kRed},        {22, 8, kBackground}, {10, 14, kBackground},
      {38, 28, kBlue},       {38, 40, kBlue},       {36, 34, kBlue},      {32, 34, kBackground},
      {44, 34, kBackground}, {38, 24, kBackground},
  };
  for (const auto& p : pixels) {
    EXPECT_EQ(At(frame, p.x, p.y) | 0xFF000000u, p.colour) << p.x << ", " << p.y;
  }
}

}  // namespace
