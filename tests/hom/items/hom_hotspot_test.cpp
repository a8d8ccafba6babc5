// Hotspot shapes: the circles measured in screen pixels, the mask pictures tested where the item
// was drawn, the whole room, and the specs that give no shape.
#include "hom/items/hom_hotspot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "core/vec.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_sprite_kind.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"

namespace {

using hom::HOMHotspot;
using hom::HOMHotspotCircle;
using hom::HOMHotspotFactory;
using hom::HOMHotspotMask;

// A screen of 1024 × 512 pixels, so that whole pixels are exact in normalised units.
Vec2 HotspotPx(float x, float y) { return Vec2(x / 1024.0f, y / 512.0f); }

// Items in a room that neither scrolls nor zooms unless a test says so, and a 4 × 4 picture whose
// left half is transparent. The picture's mask is read two cells right of and below the pixel
// under the point, so the drawn picture reads solid under its left half and nothing under its
// right half.
class HOMHotspotTest : public ::testing::Test {
 protected:
  HOMHotspotTest() {
    ui::ResetUIState();
    for (int y = 0; y < 4; ++y) {
      for (int x = 2; x < 4; ++x) half_.SetSolid(x, y);
    }
    graphics_.AddImage("rooms/half.png", 4, 4, &half_);
    graphics_.AddImage("rooms/clear.png", 256, 128, &clear_);
    room_.SetPixelSize(1024, 512);
    room_.SetBasePath("rooms");
    table_ = data_.Read<hom::ItemData>(R"({
      { Name = "plain", IsActive = 1, IsVisible = 1 },
      { Name = "round", IsActive = 1, IsVisible = 1, Hotspot = "CIRCLE_H", ClickTolerance = 0.5 },
      { Name = "stretched", IsActive = 1, IsVisible = 1, Hotspot = "mask_scale[rooms/half.png]" },
      { Name = "centred", IsActive = 1, IsVisible = 1, Hotspot = "mask[rooms/half.png]" },
      { Name = "broken", IsActive = 1, IsVisible = 1, Hotspot = "mask[rooms/nowhere.png]" },
      { Name = "odd", IsActive = 1, IsVisible = 1, Hotspot = "square" } })");
    hom::HOMItem::UseItemTable(table_.get());
  }
  ~HOMHotspotTest() override {
    hom::HOMItem::UseItemTable(nullptr);
    ui::ResetUIState();
  }

  std::unique_ptr<FakeItem> Make(const std::string& name, int x, int y, int width, int height) {
    auto item = std::make_unique<FakeItem>(&room_);
    item->Init(name, "", x, y, width, height, 1, "");
    return item;
  }

  FakeSurface half_{4, 4};
  FakeSurface clear_{256, 128};
  hom::HOMSysOpt options_;
  LogCapture log_;
  RecordingGraphics graphics_{1024, 512};
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  BoundedRoom room_;
};

TEST_F(HOMHotspotTest, ACircleTakesItsMeasureOfTheItemInPixelsAndMissesOnItsEdge) {
  const struct {
    const char* description;
    int width, height;
    float tolerance;
    float radius;  // pixels
    bool alongY;
  } cases[] = {
      {"circle_h", 200, 100, 0.0f, 100.0f, false},
      {"circle_h", 200, 100, 0.5f, 150.0f, false},
      {"CIRCLE_H", 200, 100, 0.0f, 100.0f, false},
      {"circle", 300, 400, 0.0f, 250.0f, false},
      {"circle_l", 300, 400, 0.0f, 200.0f, false},
      {"circle_l", 400, 300, 0.0f, 200.0f, true},
      {"circle_s", 300, 400, 0.0f, 150.0f, false},
      {"circle_s", 400, 300, 0.0f, 150.0f, true},
      {"circle_v", 400, 300, 0.0f, 150.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.description) + " " + std::to_string(c.width) + "x" + std::to_string(c.height));
    auto item = Make("plain", 256, 64, c.width, c.height);
    std::unique_ptr<HOMHotspot> shape = HOMHotspotFactory::Instance().Create(c.description, item.get());
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->DecidesAlone());
    const Vec2 centre = item->GetCenter(hom::Placement::kAbsolute);
    const Vec2 step = c.alongY ? HotspotPx(0.0f, 1.0f) : HotspotPx(1.0f, 0.0f);
    EXPECT_TRUE(shape->Test(centre + step * (c.radius - 1.0f), c.tolerance));
    EXPECT_FALSE(shape->Test(centre + step * c.radius, c.tolerance));
    EXPECT_FALSE(shape->Test(centre - step * c.radius, c.tolerance));
  }
  // The keyword in capitals is the same shape.
  auto item = Make("plain", 0, 0, 10, 10);
  auto upper = HOMHotspotFactory::Instance().Create("CIRCLE_H", item.get());
  const auto* circle = dynamic_cast<HOMHotspotCircle*>(upper.get());
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->GetMeasure(), HOMHotspotCircle::Measure::kWidth);
}

// The item's own test is a rectangle widened by its tolerance; its record's circle replaces it.
TEST_F(HOMHotspotTest, TheRecordsCircleDecidesTheItemsHitsWithTheRecordsTolerance) {
  auto item = Make("round", 256, 64, 200, 100);
  ASSERT_NE(item->GetHotspot(), nullptr);
  const Vec2 centre(356.0f, 114.0f);
  // Radius 150: inside the circle but outside the widened rectangle (75 pixels high each way)...
  EXPECT_TRUE(item->HitTest(HotspotPx(centre.x + 100.0f, centre.y + 100.0f)));
  // ...and inside that rectangle but outside the circle.
  EXPECT_FALSE(item->HitTest(HotspotPx(centre.x + 140.0f, centre.y + 60.0f)));
}

TEST_F(HOMHotspotTest, AMaskIsTestedWhereTheItemWasDrawn) {
  // Both items lie at (256, 128), 256 × 128 pixels. "mask" keeps the picture's 4 × 4 pixels about
  // the item's centre (384, 192); "mask_scale" stretches it over the item.
  const struct {
    const char* what;
    const char* name;
    Vec2 scroll;  // pixels
    float zoom;
    Vec2 pixel;  // on the screen
    bool hit;
  } cases[] = {
      {"native: solid half", "centred", Vec2(), 1.0f, Vec2(382.5f, 190.5f), true},
      {"native: transparent half", "centred", Vec2(), 1.0f, Vec2(384.5f, 190.5f), false},
      {"native: the item beside the picture", "centred", Vec2(), 1.0f, Vec2(300.0f, 150.0f), false},
      {"stretched: solid half", "stretched", Vec2(), 1.0f, Vec2(320.0f, 160.0f), true},
      {"stretched: transparent half", "stretched", Vec2(), 1.0f, Vec2(448.0f, 160.0f), false},
      {"scrolled: drawn 256 pixels left", "stretched", Vec2(256.0f, 0.0f), 1.0f, Vec2(64.0f, 160.0f), true},
      {"scrolled: where it lay unscrolled", "stretched", Vec2(256.0f, 0.0f), 1.0f, Vec2(320.0f, 160.0f), false},
      {"zoomed: drawn twice as large", "stretched", Vec2(), 2.0f, Vec2(640.0f, 320.0f), true},
      {"zoomed: its transparent half", "stretched", Vec2(), 2.0f, Vec2(896.0f, 320.0f), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto item = Make(c.name, 256, 128, 256, 128);
    ASSERT_NE(item->GetHotspot(), nullptr);
    EXPECT_TRUE(item->GetHotspot()->DecidesAlone());
    const Vec2 scroll = HotspotPx(c.scroll.x, c.scroll.y);
    room_.SetPosition(scroll);
    room_.SetZoom(c.zoom);
    item->Render(scroll, c.zoom);
    EXPECT_EQ(item->HitTest(HotspotPx(c.pixel.x, c.pixel.y)), c.hit);
  }
}

TEST_F(HOMHotspotTest, AMaskDecidesAloneOnlyWhileItsPictureHasAMask) {
  auto item = Make("stretched", 256, 128, 256, 128);
  auto* mask = dynamic_cast<HOMHotspotMask*>(item->GetHotspot());
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->GetFit(), HOMHotspotMask::Fit::kScaleToItem);
  EXPECT_TRUE(mask->DecidesAlone());
  mask->GetPicture().Release();
  EXPECT_FALSE(mask->DecidesAlone());
  EXPECT_FALSE(item->HitTest(HotspotPx(320.0f, 160.0f)));
}

// The sprite's own picture is transparent everywhere: only the hotspot, deciding alone, hits it.
TEST_F(HOMHotspotTest, ASpriteTakesTheMasksAnswerWithoutItsOwnPictureTest) {
  hom::HOMItemSprite sprite(&room_);
  sprite.Init("stretched", "clear.png", 256, 128, 0, 0, 1, "");
  ASSERT_TRUE(sprite.GetPicture().HasImage());
  EXPECT_TRUE(sprite.HitTest(HotspotPx(320.0f, 160.0f)));
  EXPECT_FALSE(sprite.HitTest(HotspotPx(448.0f, 160.0f)));
  hom::HOMItemSprite unshaped(&room_);
  unshaped.Init("plain", "clear.png", 256, 128, 0, 0, 1, "");
  EXPECT_FALSE(unshaped.HitTest(HotspotPx(320.0f, 160.0f)));
}

TEST_F(HOMHotspotTest, TheRoomShapeHitsItsScrollBoundsEdgesIncluded) {
  room_.scrollMin = Vec2(-0.25f, 0.0f);
  room_.scrollMax = Vec2(1.5f, 1.0f);
  auto item = Make("plain", 0, 0, 10, 10);
  auto shape = HOMHotspotFactory::Instance().Create("room", item.get());
  ASSERT_NE(shape, nullptr);
  for (const Vec2& inside : {Vec2(-0.25f, 0.0f), Vec2(1.5f, 1.0f), Vec2(1.5f, 0.5f), Vec2(0.5f, 0.5f)}) {
    EXPECT_TRUE(shape->Test(inside, 0.0f)) << inside.x << ", " << inside.y;
  }
  for (const Vec2& outside : {Vec2(1.5f + 1.0f / 1024.0f, 0.5f), Vec2(0.5f, -1.0f / 512.0f), Vec2(-0.5f, 0.5f)}) {
    EXPECT_FALSE(shape->Test(outside, 0.0f)) << outside.x << ", " << outside.y;
  }
  // An item outside any room is hit nowhere.
  FakeItem homeless(nullptr);
  auto lost = HOMHotspotFactory::Instance().Create("room", &homeless);
  ASSERT_NE(lost, nullptr);
  EXPECT_FALSE(lost->Test(Vec2(0.5f, 0.5f), 0.0f));
}

TEST_F(HOMHotspotTest, NoShapeForAnEmptySpecAMissingOwnerAnUnknownKeywordOrAMissingPicture) {
  auto item = Make("plain", 0, 0, 10, 10);
  HOMHotspotFactory& factory = HOMHotspotFactory::Instance();
  EXPECT_EQ(factory.Create("", item.get()), nullptr);
  EXPECT_EQ(factory.Create("circle", nullptr), nullptr);
  EXPECT_EQ(factory.Create("square", item.get()), nullptr);
  EXPECT_EQ(factory.Create("mask", item.get()), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Failed to create hotspot mask image '' !!"));
  EXPECT_NE(factory.Create("circle[ignored]", item.get()), nullptr);
  // Records naming such shapes leave their items with the rectangle.
  log_.Clear();
  for (const char* name : {"broken", "odd"}) {
    SCOPED_TRACE(name);
    auto shapeless = Make(name, 256, 128, 256, 128);
    EXPECT_EQ(shapeless->GetHotspot(), nullptr);
    EXPECT_TRUE(shapeless->HitTest(HotspotPx(448.0f, 160.0f)));
    EXPECT_FALSE(shapeless->HitTest(HotspotPx(600.0f, 160.0f)));
  }
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Failed to create hotspot mask image 'rooms/nowhere.png' !!"));
}

}  // namespace
