// The click mask: shaped from its picture, hit only where the picture is solid (within the
// record's tolerance) and where the room shows it, and refused when its picture does not load.
#include "hom/items/kinds/hom_item_click_mask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/data/item_data.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"
#include "ui/ui_sprite.h"

namespace {

using hom::HOMItemClickMask;

// A screen of 1024 × 512 pixels, so that whole pixels are exact in normalised units.
Vec2 MaskPx(float x, float y) { return Vec2(x / 1024.0f, y / 512.0f); }

// A 4 × 4 picture whose left half is transparent. Its mask is read two cells right of and below
// the pixel under the point, so the drawn picture reads solid under its left half and nothing
// under its right half. Masks are made at (512, 256).
class HOMItemClickMaskTest : public ::testing::Test {
 protected:
  HOMItemClickMaskTest() {
    ui::ResetUIState();
    for (int y = 0; y < 4; ++y) {
      for (int x = 2; x < 4; ++x) half_.SetSolid(x, y);
    }
    graphics_.AddImage("frame/half.png", 4, 4, &half_);
    table_ = data_.Read<hom::ItemData>(R"({
      { Name = "tolerant", IsActive = 1, IsVisible = 1, ClickTolerance = 0.5 },
      { Name = "filled", IsActive = 1, IsVisible = 1, Properties = "FillW FillH" } })");
    hom::HOMItem::UseItemTable(table_.get());
    room_.SetPixelSize(1024, 512);
  }
  ~HOMItemClickMaskTest() override {
    hom::HOMItem::UseItemTable(nullptr);
    ui::ResetUIState();
  }

  std::unique_ptr<HOMItemClickMask> MakeMask(const std::string& name) {
    std::unique_ptr<HOMItemClickMask> mask = HOMItemClickMask::Make(room_);
    EXPECT_TRUE(mask->InitFromImage(name, "frame/half.png", MaskPx(512.0f, 256.0f), 3, "none"));
    mask->SetActive(true);
    mask->SetVisible(true);
    return mask;
  }

  FakeSurface half_{4, 4};
  RecordingGraphics graphics_{1024, 512};
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  BoundedRoom room_;
};

TEST_F(HOMItemClickMaskTest, TheMaskPictureShapesTheItemWithoutAlignmentOrFill) {
  auto mask = MakeMask("filled");
  EXPECT_EQ(mask->GetName(), "filled");
  EXPECT_EQ(mask->GetTypeName(), "clickmask");
  EXPECT_EQ(mask->GetLayer(), 3);
  EXPECT_EQ(mask->GetAlignment(), hom::HOMItemClickZone::Alignment::kNone);
  EXPECT_FALSE(mask->FillsWidth());
  EXPECT_FALSE(mask->FillsHeight());
  const Vec2 position = mask->GetPosition(hom::Placement::kAbsolute);
  EXPECT_NEAR(position.x, 0.5f, 1e-6f);
  EXPECT_NEAR(position.y, 0.5f, 1e-6f);
  EXPECT_NEAR(mask->GetSize().x, 4.0f / 1024.0f, 1e-6f);
  EXPECT_NEAR(mask->GetSize().y, 4.0f / 512.0f, 1e-6f);
  auto* picture = static_cast<ui::UISprite*>(mask->GetEffectObject());
  ASSERT_NE(picture, nullptr);
  EXPECT_NE(picture->GetMask(), nullptr);
  // Laid out with nothing to align, it stays where it was put.
  mask->Update(0.0f);
  EXPECT_NEAR(mask->GetPosition(hom::Placement::kAbsolute).x, 0.5f, 1e-6f);
}

TEST_F(HOMItemClickMaskTest, OnlyTheSolidPartIsHitWidenedByTheRecordsTolerance) {
  const struct {
    const char* what;
    const char* name;
    Vec2 scroll;  // pixels
    Vec2 pixel;   // on the screen
    bool hit;
  } cases[] = {
      {"solid half", "exact", Vec2(), Vec2(512.5f, 257.5f), true},
      {"transparent half", "exact", Vec2(), Vec2(514.5f, 257.5f), false},
      {"beside the picture", "exact", Vec2(), Vec2(520.0f, 257.5f), false},
      {"transparent half within the tolerance", "tolerant", Vec2(), Vec2(514.5f, 257.5f), true},
      {"scrolled: where the room shows it", "exact", Vec2(256.0f, 0.0f), Vec2(256.5f, 257.5f), true},
      {"scrolled: where it lay unscrolled", "exact", Vec2(256.0f, 0.0f), Vec2(512.5f, 257.5f), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    room_.SetPosition(MaskPx(c.scroll.x, c.scroll.y));
    auto mask = MakeMask(c.name);
    EXPECT_EQ(mask->HitTest(MaskPx(c.pixel.x, c.pixel.y)), c.hit);
  }
}

TEST_F(HOMItemClickMaskTest, AHiddenOrInactiveMaskIsNotHit) {
  auto mask = MakeMask("exact");
  const Vec2 solid = MaskPx(512.5f, 257.5f);
  ASSERT_TRUE(mask->HitTest(solid));
  mask->SetActive(false);
  EXPECT_FALSE(mask->HitTest(solid));
  mask->SetActive(true);
  mask->SetVisible(false);
  EXPECT_FALSE(mask->HitTest(solid));
}

TEST_F(HOMItemClickMaskTest, APictureThatDoesNotLoadIsRefused) {
  std::unique_ptr<HOMItemClickMask> mask = HOMItemClickMask::Make(room_);
  EXPECT_FALSE(mask->InitFromImage("exit", "frame/nowhere.png", MaskPx(512.0f, 256.0f), 3, "none"));
  EXPECT_FALSE(mask->InitFromImage("exit", "", MaskPx(512.0f, 256.0f), 3, "none"));
  EXPECT_FALSE(mask->HitTest(MaskPx(512.5f, 257.5f)));
}

TEST_F(HOMItemClickMaskTest, TheSlotMakesMasksOnlyWhileAMakerIsInPlace) {
  EXPECT_EQ(HOMItemClickMask::Create(room_), nullptr);
  HOMItemClickMask::SetMaker(&HOMItemClickMask::Make);
  std::unique_ptr<HOMItemClickMask> made = HOMItemClickMask::Create(room_);
  HOMItemClickMask::SetMaker(nullptr);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->GetTypeName(), "clickmask");
  EXPECT_EQ(made->GetRoom(), &room_);
}

}  // namespace
