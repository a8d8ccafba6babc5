// The click zone: its alignments and fills against the visible part of the room, its lazy
// layout and the settings' change event, and that it is never drawn and hit by its rectangle.
#include "hom/items/kinds/hom_item_click_zone.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/vec.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_glow_behavior.h"
#include "hom/items/hom_item_factory.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/fake_view_app.h"
#include "tests/support/recording_graphics.h"
#include "ui/run_state.h"

namespace {

using hom::HOMItemClickZone;
using ZoneAlignment = HOMItemClickZone::Alignment;

// A screen of 1024 × 512 pixels, so that whole pixels are exact in normalised units.
Vec2 ZonePx(float x, float y) { return Vec2(x / 1024.0f, y / 512.0f); }

void ExpectZoneNear(const Vec2& actual, const Vec2& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-6f);
  EXPECT_NEAR(actual.y, expected.y, 1e-6f);
}

// The room's layers span x 0.25 to 0.75 and y 0.125 to 0.875; the window shows x 0.375 to 1 and
// y 0 to 0.75 of the game area. The visible room is x 0.375 to 0.75 and y 0.125 to 0.75. Zones
// are laid out at (64, 32), 128 × 64 pixels: (0.0625, 0.0625), 0.125 square.
class HOMItemClickZoneTest : public ::testing::Test {
 protected:
  HOMItemClickZoneTest() {
    ui::ResetUIState();
    table_ = data_.Read<hom::ItemData>(R"({
      { Name = "zone", IsActive = 1, IsVisible = 1 },
      { Name = "strip", IsActive = 1, IsVisible = 1, Properties = "FillW" },
      { Name = "column", IsActive = 1, IsVisible = 1, Properties = "FillH" },
      { Name = "wide", IsActive = 1, IsVisible = 1, ClickTolerance = 0.5 } })");
    hom::HOMItem::UseItemTable(table_.get());
    room_.SetPixelSize(1024, 512);
    room_.layerMin = Vec2(0.25f, 0.125f);
    room_.layerMax = Vec2(0.75f, 0.875f);
    app_.Window().viewMin = Vec2(0.375f, 0.0f);
    app_.Window().viewMax = Vec2(1.0f, 0.75f);
  }
  ~HOMItemClickZoneTest() override {
    hom::HOMItem::UseItemTable(nullptr);
    ui::ResetUIState();
  }

  std::unique_ptr<HOMItemClickZone> Make(const std::string& name, const std::string& image,
                                         const std::string& params = std::string()) {
    auto zone = std::make_unique<HOMItemClickZone>(&room_);
    zone->Init(name, image, 64, 32, 128, 64, 1, params);
    return zone;
  }

  hom::HOMSysOpt options_;
  RecordingGraphics graphics_{1024, 512};
  RecordingItemStore store_;
  DataFolder data_;
  std::unique_ptr<hom::ItemData> table_;
  ViewportApp app_;
  BoundedRoom room_;
};

TEST_F(HOMItemClickZoneTest, EachAlignmentPlacesTheZoneInTheVisibleRoomAtItsNextUpdate) {
  const Vec2 laidOut(0.0625f, 0.0625f);
  const struct {
    const char* keyword;
    ZoneAlignment alignment;
    Vec2 position;
  } cases[] = {
      {"topleft", ZoneAlignment::kTopLeft, Vec2(0.375f, 0.125f)},
      {"TOPRIGHT", ZoneAlignment::kTopRight, Vec2(0.625f, 0.125f)},
      {"top", ZoneAlignment::kTop, Vec2(0.5f, 0.125f)},
      {"Left", ZoneAlignment::kLeft, Vec2(0.375f, 0.375f)},
      {"center", ZoneAlignment::kCenter, Vec2(0.5f, 0.375f)},
      {"right", ZoneAlignment::kRight, Vec2(0.625f, 0.375f)},
      {"bottomleft", ZoneAlignment::kBottomLeft, Vec2(0.375f, 0.625f)},
      {"bottomright", ZoneAlignment::kBottomRight, Vec2(0.625f, 0.625f)},
      {"bottom", ZoneAlignment::kBottom, Vec2(0.5f, 0.625f)},
      {"none", ZoneAlignment::kNone, laidOut},
      {"middle", ZoneAlignment::kNone, laidOut},
      {"", ZoneAlignment::kNone, laidOut},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keyword);
    auto zone = Make("zone", c.keyword);
    EXPECT_EQ(zone->GetAlignment(), c.alignment);
    EXPECT_EQ(HOMItemClickZone::AlignmentOf(c.keyword), c.alignment);
    ExpectZoneNear(zone->GetPosition(hom::Placement::kAbsolute), laidOut);
    EXPECT_TRUE(zone->IsLayoutPending());
    zone->Update(0.0f);
    EXPECT_FALSE(zone->IsLayoutPending());
    ExpectZoneNear(zone->GetPosition(hom::Placement::kAbsolute), c.position);
    ExpectZoneNear(zone->GetSize(), Vec2(0.125f, 0.125f));
  }
  // The params text names the alignment before the image.
  auto zone = Make("zone", "topleft", "bottomright");
  EXPECT_EQ(zone->GetAlignment(), ZoneAlignment::kBottomRight);
}

TEST_F(HOMItemClickZoneTest, FilledZonesCoverTheVisibleRoomAndFollowTheWindow) {
  auto strip = Make("strip", "bottom");
  auto column = Make("column", "right");
  EXPECT_TRUE(strip->FillsWidth());
  EXPECT_FALSE(strip->FillsHeight());
  EXPECT_TRUE(column->FillsHeight());
  strip->Update(0.0f);
  column->Update(0.0f);
  ExpectZoneNear(strip->GetPosition(hom::Placement::kAbsolute), Vec2(0.375f, 0.625f));
  ExpectZoneNear(strip->GetSize(), Vec2(0.375f, 0.125f));
  ExpectZoneNear(column->GetPosition(hom::Placement::kAbsolute), Vec2(0.625f, 0.125f));
  ExpectZoneNear(column->GetSize(), Vec2(0.125f, 0.625f));
  // A new window size: the visible room becomes x 0.25 to 0.5 and y 0.25 to 0.875, at once.
  app_.ChangeViewport(Vec2(0.0f, 0.25f), Vec2(0.5f, 1.0f));
  ExpectZoneNear(strip->GetPosition(hom::Placement::kAbsolute), Vec2(0.25f, 0.75f));
  ExpectZoneNear(strip->GetSize(), Vec2(0.25f, 0.125f));
  ExpectZoneNear(column->GetPosition(hom::Placement::kAbsolute), Vec2(0.375f, 0.25f));
  ExpectZoneNear(column->GetSize(), Vec2(0.125f, 0.625f));
}

TEST_F(HOMItemClickZoneTest, LayoutWaitsForTheRoomToLoadAndRunsAgainWhenInvalidated) {
  room_.SetLoading(true);
  auto strip = Make("strip", "bottom");
  strip->Update(0.0f);
  app_.ChangeViewport(Vec2(0.0f, 0.25f), Vec2(0.5f, 1.0f));
  EXPECT_TRUE(strip->IsLayoutPending());
  ExpectZoneNear(strip->GetPosition(hom::Placement::kAbsolute), Vec2(0.0625f, 0.0625f));
  ExpectZoneNear(strip->GetSize(), Vec2(0.125f, 0.125f));
  room_.SetLoading(false);
  strip->Update(0.0f);
  ExpectZoneNear(strip->GetPosition(hom::Placement::kAbsolute), Vec2(0.25f, 0.75f));
  ExpectZoneNear(strip->GetSize(), Vec2(0.25f, 0.125f));
  // Moved away, it stays until its layout is asked for again.
  strip->SetPosition(Vec2(0.0f, 0.0f), hom::Placement::kAbsolute);
  strip->Update(0.0f);
  ExpectZoneNear(strip->GetPosition(hom::Placement::kAbsolute), Vec2(0.0f, 0.0f));
  strip->InvalidateLayout();
  strip->Update(0.0f);
  ExpectZoneNear(strip->GetPosition(hom::Placement::kAbsolute), Vec2(0.25f, 0.75f));
}

TEST_F(HOMItemClickZoneTest, AZoneIsNeverDrawnEvenGlowingAndIsHitByItsRectangle) {
  RecordingGlowFactory glows;
  glows.colour = static_cast<int>(0xFF00FF00u);
  auto zone = Make("wide", "none");
  zone->SetGlowing(true, hom::GlowListing::kListed, hom::GlowActions::kKeep, std::string());
  zone->Update(0.0f);
  ASSERT_NE(zone->GetCurrentGlow(), nullptr);
  EXPECT_TRUE(zone->GetCurrentGlow()->IsRunning());
  graphics_.Clear();
  zone->Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  // 64 to 192 pixels wide, widened by half its width: 32 to 224.
  EXPECT_TRUE(zone->HitTest(ZonePx(220.0f, 64.0f)));
  EXPECT_FALSE(zone->HitTest(ZonePx(230.0f, 64.0f)));
  zone->SetVisible(false);
  EXPECT_FALSE(zone->HitTest(ZonePx(100.0f, 64.0f)));
}

TEST_F(HOMItemClickZoneTest, TheItemFactoryMakesZonesAndTheSettingsForgetThemWhenTheyGo) {
  hom::HOMItemFactory factory;
  hom::RegisterClickZoneItemKind(factory);
  num::NotifyEvent<GameSettings>& event = app_.GetSettings()->GetSettingsEvent();
  const size_t before = event.ListenerCount();
  hom::ItemDescriptor descriptor;
  std::unique_ptr<hom::HOMItem> item = factory.CreateItem("exit[clickzone:bottom]", &room_, &descriptor);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetTypeName(), "clickzone");
  EXPECT_EQ(event.ListenerCount(), before + 1);
  item->Init(descriptor.name, "", 64, 32, 128, 64, 1, descriptor.params);
  EXPECT_EQ(static_cast<HOMItemClickZone*>(item.get())->GetAlignment(), ZoneAlignment::kBottom);
  item.reset();
  EXPECT_EQ(event.ListenerCount(), before);
}

// Settings that went with their application are not touched by a zone that outlives them.
TEST(HOMItemClickZoneLifeTest, AZoneOutlivingTheApplicationLeavesItsSettingsAlone) {
  BoundedRoom room;
  auto app = std::make_unique<ViewportApp>();
  auto zone = std::make_unique<HOMItemClickZone>(&room);
  EXPECT_EQ(app->GetSettings()->GetSettingsEvent().ListenerCount(), 1u);
  app.reset();
  zone.reset();
  // Without an application a zone listens to nothing and lays nothing out.
  HOMItemClickZone alone(&room);
  alone.SetImage("bottom");
  alone.Update(0.0f);
  EXPECT_FALSE(alone.IsLayoutPending());
}

}  // namespace
