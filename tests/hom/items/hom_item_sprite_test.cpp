// An item's image in a sprite, and a sprite drawn for an item.
#include "hom/items/hom_item_sprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "hom/hom_sys_opt.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"
#include "ui/ui_sprite.h"

namespace {

// Items placed on an 800 × 600 screen whose renderer hands out a 200 × 100 picture.
class HOMItemSpriteTest : public ::testing::Test {
 protected:
  HOMItemSpriteTest() {
    // Cleared here and again in the destructor, so UI state left by an earlier test does not reach
    // this one and its own does not outlive it.
    ui::ResetUIState();
    graphics_.AddImage("rooms/wide.png", 200, 100);
    room_.SetPixelSize(800, 600);
  }
  ~HOMItemSpriteTest() override { ui::ResetUIState(); }

  hom::HOMSysOpt options_;
  LogCapture log_;
  RecordingGraphics graphics_{800, 600};
  RecordingItemStore store_;
  hom::HOMRoom room_;
};

TEST_F(HOMItemSpriteTest, AFileImageIsShownAtItsNativeSizeCutToTheItem) {
  FakeItem item(&room_);
  item.Init("square", "rooms/wide.png", 0, 0, 100, 100, 1, "");
  ui::UISprite sprite;
  ASSERT_TRUE(hom::LoadItemSprite(sprite, item));
  EXPECT_FLOAT_EQ(sprite.GetUV1().x, 0.0f);
  EXPECT_FLOAT_EQ(sprite.GetUV1().y, 0.0f);
  // The picture is 200 pixels wide and the item 100, so 100 / 200 = 0.5 of the width is used; both
  // are 100 high, which gives 1.
  EXPECT_FLOAT_EQ(sprite.GetUV2().x, 0.5f);
  EXPECT_FLOAT_EQ(sprite.GetUV2().y, 1.0f);
  EXPECT_FLOAT_EQ(sprite.GetSize().x, item.GetSize().x);

  FakeItem missing(&room_);
  missing.Init("gone", "rooms/none.png", 0, 0, 100, 100, 1, "");
  ui::UISprite empty;
  // No image was added under this name, and the loader reports that by returning false.
  EXPECT_FALSE(hom::LoadItemSprite(empty, missing));
}

TEST_F(HOMItemSpriteTest, AHalfScaleSpriteStaysCentredOnTheItemAndIsLeftAsItWas) {
  FakeItem item(&room_);
  item.Init("square", "rooms/wide.png", 200, 150, 200, 150, 1, "");
  ui::UISprite sprite;
  ASSERT_TRUE(hom::LoadItemSprite(sprite, item));
  const Vec2 sizeBefore = sprite.GetSize();
  // Forgets earlier draws, so that index 0 below is the draw made by DrawItemSprite.
  graphics_.Clear();
  // The item covers (0.25, 0.25) to (0.5, 0.5): its centre is the pixel (300, 225).
  hom::DrawItemSprite(item, sprite, Vec2(0.25f, 0.25f), Vec2(0.25f, 0.25f), 0.0f, 0.5f, 0xFF808080u,
                      hom::ItemSpriteBlend::kAdditive, Vec2(), 1.0f, hom::ItemSpritePivot::kSpriteCentre);
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const auto& vertices = graphics_.Draws()[0].vertices;
  // The starting values lie far outside the screen, so the first vertex replaces all four.
  float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
  for (const ScreenVertex& v : vertices) {
    left = std::min(left, v.x);
    right = std::max(right, v.x);
    top = std::min(top, v.y);
    bottom = std::max(bottom, v.y);
  }
  // Half of 200 × 150 is 100 × 75, which round (300, 225) spans x 250 to 350. Scaled from its
  // top-left corner instead, the sprite would be centred at x 250.
  EXPECT_NEAR((left + right) * 0.5f, 300.0f, 1.0f);
  EXPECT_NEAR((top + bottom) * 0.5f, 225.0f, 1.0f);
  EXPECT_NEAR(right - left, 100.0f, 1.0f);
  EXPECT_TRUE(graphics_.Draws()[0].additive);
  // Scale, blend and colour hold for one call; the sprite keeps its own values, as the same sprite
  // is drawn again below with others.
  EXPECT_FLOAT_EQ(sprite.GetSize().x, sizeBefore.x);
  EXPECT_FALSE(sprite.IsAdditive());
  EXPECT_EQ(sprite.GetColour(), 0xFFFFFFFFu);

  // Nothing for a scale or zoom not above 0.
  graphics_.Clear();
  hom::DrawItemSprite(item, sprite, Vec2(0.25f, 0.25f), Vec2(0.25f, 0.25f), 0.0f, 0.0f, 0xFFFFFFFFu,
                      hom::ItemSpriteBlend::kNormal, Vec2(), 1.0f, hom::ItemSpritePivot::kSpriteCentre);
  // The call before has scale 0 with zoom 1, this one scale 1 with zoom 0, so the two limits are
  // tested apart.
  hom::DrawItemSprite(item, sprite, Vec2(0.25f, 0.25f), Vec2(0.25f, 0.25f), 0.0f, 1.0f, 0xFFFFFFFFu,
                      hom::ItemSpriteBlend::kNormal, Vec2(), 0.0f, hom::ItemSpritePivot::kSpriteCentre);
  EXPECT_TRUE(graphics_.Draws().empty());
}

}  // namespace
