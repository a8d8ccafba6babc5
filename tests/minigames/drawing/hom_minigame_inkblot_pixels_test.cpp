// The ink-blot game on the real renderer: after a stroke across the picture the to picture shows
// under the stroke's blots and the from picture away from them, with a render target and with the
// alpha grid that serves when render targets are switched off.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics/dx9/dx9_image_cache.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "minigames/drawing/hom_inkblot_splash_item.h"
#include "minigames/drawing/hom_minigame_inkblot.h"
#include "tests/graphics/dx9_fixture.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/log_capture.h"
#include "ui/input/mouse_manager.h"
#include "vfx/effects/vfx_splashtrans.h"

namespace {

constexpr int kScreen = 256;
constexpr uint32_t kFromBlue = 0xFF0000FFu;
constexpr uint32_t kToRed = 0xFFFF0000u;

// Within a few steps of the colour in each channel: the grid blends its alphas between vertices.
bool Near(uint32_t pixel, uint32_t colour) {
  for (int shift = 0; shift <= 16; shift += 8) {
    const int a = static_cast<int>((pixel >> shift) & 0xFFu);
    const int b = static_cast<int>((colour >> shift) & 0xFFu);
    if (a - b > 12 || b - a > 12) return false;
  }
  return true;
}

Vec2 ScreenAt(float x, float y) { return Vec2(x / kScreen, y / kScreen); }

// A 256 × 256 screen with a blue from picture and a red to picture of 128 × 128 at (64, 64) and a
// white 32 × 32 blot that neither grows nor varies.
class InkblotPixelsTest : public Dx9Fixture {
 protected:
  InkblotPixelsTest() : Dx9Fixture(kScreen, kScreen) {}

  void SetUp() override {
    Dx9Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    graphics_->SetImageCachePool(std::make_unique<DX9CachePool>(-1.0f, 0, true, false));
    folder_.Write("rooms/from.png", EncodeImage("png", 128, 128, std::vector<uint32_t>(128 * 128, kFromBlue)));
    folder_.Write("rooms/to.png", EncodeImage("png", 128, 128, std::vector<uint32_t>(128 * 128, kToRed)));
    folder_.Write("blots/blot.png", EncodeImage("png", 32, 32, std::vector<uint32_t>(32 * 32, 0xFFFFFFFFu)));
    lists_ = WriteAndReadTable<hom::ItemListData>(
        folder_, "{ { Name = 'pair', Item = 'from_pic', CustomData = 'from' },"
                 " { Name = 'pair', Item = 'to_pic', CustomData = 'to' } }");
    hom::RoomTables::UseItemLists(lists_.get());
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetBasePath("rooms");
    for (const char* name : {"from", "to"}) {
      auto item = std::make_unique<hom::HOMItemSprite>(room_.get());
      item->Init(std::string(name) + "_pic", std::string(name) + ".png", 64, 64, 128, 128, 5, std::string());
      room_->AddItem(std::move(item));
    }
    record_.Name = "ink1";
    record_.Type = "inkblot";
    record_.ItemList = "pair";
    record_.CustomData = "blots/blot.png";
    record_.Parameters.Parse("MinScale[1], MaxScale[1], ScaleVariance[0], MinTime[0.01], MaxTime[0.01]", true);
    Mouse().ButtonUp(0, 0);
  }
  void TearDown() override {
    game_.reset();
    room_.reset();
    hom::RoomTables::UseItemLists(nullptr);
    Mouse().ButtonUp(0, 0);
    Mouse().MouseMove(0, Vec2(-1.0f, -1.0f));
    hom::HOMDragItem::ResetInstance();
    if (graphics_) graphics_->SetImageCachePool(nullptr);
    Dx9Fixture::TearDown();
  }

  static input::MouseManager& Mouse() { return input::MouseManager::Instance(); }

  // The game set up and started; a stroke drawn from (96, 128) 65 pixels to the right: a blot at
  // each end.
  void PlayStroke() {
    game_ = std::make_unique<hom::HOMMinigameInkblot>(room_.get());
    game_->SetPlayArea(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
    game_->Setup(&record_);
    game_->StartGame();
    ASSERT_NE(game_->GetSplashItem(), nullptr);
    Mouse().MouseMove(0, ScreenAt(96.0f, 128.0f));
    Mouse().ButtonDown(0, 0);
    game_->Tick(0.0f);
    Mouse().MouseMove(0, ScreenAt(161.0f, 128.0f));
    game_->Tick(0.2f);
    Mouse().ButtonUp(0, 0);
    game_->Tick(0.01f);
    ASSERT_EQ(game_->GetSplashItem()->GetSplash()->GetPrimitives().size(), 2u);
  }

  // The splash item drawn as its room draws it, once its blots have grown.
  std::vector<uint32_t> Frame() {
    hom::HOMInkblotSplashItem* splash = game_->GetSplashItem();
    BeginFrame(0xFF000000u);
    splash->Update(0.05f);
    splash->Render(Vec2(0.0f, 0.0f), 1.0f);
    graphics_->EndScene();
    return ReadFrame();
  }

  LogCapture log_;
  RecordingItemStore store_;
  std::unique_ptr<hom::ItemListData> lists_;
  std::unique_ptr<hom::HOMRoom> room_;
  hom::MinigameInfo record_;
  std::unique_ptr<hom::HOMMinigameInkblot> game_;
};

TEST_F(InkblotPixelsTest, WithARenderTargetTheToPictureShowsUnderTheBlotsAndTheFromPictureElsewhere) {
  if (!vfx::VFXSplash::RenderTargetsSupported()) GTEST_SKIP() << "the renderer has no render targets";
  PlayStroke();
  ASSERT_FALSE(dynamic_cast<vfx::VFXSplashNoRT*>(game_->GetSplashItem()->GetSplash()));
  const std::vector<uint32_t> frame = Frame();
  // Each blot's 32 pixels from its corner on the stroke.
  for (const auto& [x, y] : {std::pair{104, 136}, std::pair{120, 150}, std::pair{170, 140}}) {
    EXPECT_TRUE(Near(PixelAt(frame, x, y), kToRed)) << x << "," << y << ": " << std::hex << PixelAt(frame, x, y);
  }
  // Above the stroke, between the blots and below them.
  for (const auto& [x, y] : {std::pair{100, 80}, std::pair{140, 140}, std::pair{110, 180}, std::pair{70, 70}}) {
    EXPECT_TRUE(Near(PixelAt(frame, x, y), kFromBlue)) << x << "," << y << ": " << std::hex << PixelAt(frame, x, y);
  }
  EXPECT_EQ(PixelAt(frame, 30, 30), 0xFF000000u) << "nothing outside the pictures";
}

TEST_F(InkblotPixelsTest, WithoutRenderTargetsTheGridShowsTheToPictureAlongTheStroke) {
  graphics_->SetRenderTargetsDisabled(true);
  PlayStroke();
  ASSERT_TRUE(dynamic_cast<vfx::VFXSplashNoRT*>(game_->GetSplashItem()->GetSplash()));
  const std::vector<uint32_t> frame = Frame();
  // The grid's vertices lie 32 pixels apart from the picture's corner; those at the blots'
  // corners open fully.
  for (const auto& [x, y] : {std::pair{96, 128}, std::pair{160, 128}}) {
    EXPECT_TRUE(Near(PixelAt(frame, x, y), kToRed)) << x << "," << y << ": " << std::hex << PixelAt(frame, x, y);
  }
  for (const auto& [x, y] : {std::pair{100, 70}, std::pair{66, 186}, std::pair{186, 66}}) {
    EXPECT_TRUE(Near(PixelAt(frame, x, y), kFromBlue)) << x << "," << y << ": " << std::hex << PixelAt(frame, x, y);
  }
  EXPECT_EQ(PixelAt(frame, 30, 30), 0xFF000000u);
}

}  // namespace
