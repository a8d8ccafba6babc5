// The water surface: its entry and the fallback to "old_style", the grid it makes and the one it
// refuses, disturbances against the items above and below its layer, random ripples inside the
// room's scroll bounds, the faint picture without render targets, and the water item rippling a
// real surface.
#include "hom/effects/hom_water_surface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/random.h"
#include "graphics/graphics.h"
#include "hom/data/item_data.h"
#include "hom/effects/hom_room_fx.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_water_fx.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_bounded_room.h"
#include "tests/support/fake_items.h"
#include "tests/support/graphics_fakes.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "tests/support/water_table.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::CheckItems;
using hom::HOMWaterSurface;

// An item over a rectangle of the screen on a layer; it keeps every point it was asked about.
class WaterProbeItem : public FakeItem {
 public:
  WaterProbeItem(hom::HOMRoom* room, const Vec2& low, const Vec2& high) : FakeItem(room), low_(low), high_(high) {}
  // The edges count as inside. Recording each question shows a test that a disturbance was checked
  // against the items, and at which point.
  bool HitTest(const Vec2& point) override {
    asked.push_back(point);
    return point.x >= low_.x && point.y >= low_.y && point.x <= high_.x && point.y <= high_.y;
  }
  std::vector<Vec2> asked;

 private:
  Vec2 low_, high_;
};

// The room effect "water" holding a real surface of the test's table.
class SurfaceWaterFX : public hom::HOMWaterFX {
 public:
  // The table is kept by reference, so it must outlive the effect.
  SurfaceWaterFX(hom::HOMRoom* room, const hom::WaterData& table) : HOMWaterFX(room), table_(table) {}
  // The effect's parameters serve as the name of the table entry, so the surface is made at the
  // start and not in the constructor, which receives just the room and the table.
  void OnStart() override { surface = std::make_unique<HOMWaterSurface>(GetRoom(), GetParams(), table_); }
  void Update(float /*seconds*/) override {}
  void Render(const Vec2& /*origin*/, float /*scale*/) override {}
  // Null until OnStart has run; the effect keeps ownership.
  hom::HOMWaterObject* GetWater() override { return surface.get(); }

  std::unique_ptr<HOMWaterSurface> surface;

 private:
  const hom::WaterData& table_;
};

// A 1366 × 768 screen whose renderer lends one render target, the water table of the fixture
// file and a room whose scroll bounds and items the tests set.
class HOMWaterSurfaceTest : public ::testing::Test {
 protected:
  HOMWaterSurfaceTest() {
    auto pool = std::make_unique<FakeImageCachePool>(&poolCalls_);
    target_.Create(2048, 1024, 16);
    // The pool lends out a member of the fixture through a raw pointer, so target_ has to exist
    // for as long as the pool is in use.
    pool->lent = &target_;
    graphics_.SetImageCachePool(std::move(pool));
    graphics_.AddImage("pond.png", 64, 64);
    table_ = data_.Read<hom::WaterData>(kWaterTableText);
    HOMItem::UseItemTable(&items_);
  }
  ~HOMWaterSurfaceTest() override {
    // The room is emptied first, while the item table and the image pool its contents may use are
    // still installed.
    room_.Unload();
    HOMItem::UseItemTable(nullptr);
    graphics_.SetImageCachePool(nullptr);
  }
  using HOMItem = hom::HOMItem;

  WaterProbeItem* AddProbe(const Vec2& low, const Vec2& high, int layer) {
    auto item = std::make_unique<WaterProbeItem>(&room_, low, high);
    // The item count makes the names unique: "probe0", then "probe1".
    item->Init("probe" + std::to_string(room_.GetItems().size()), "", 0, 0, 10, 10, layer, "");
    // Taken before the move, after which the room owns the item and the unique_ptr is empty.
    WaterProbeItem* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  // The grid's height at the point's cell (cells of 1.1 / 60).
  static int HeightAt(const HOMWaterSurface& surface, const Vec2& point) {
    const float cell = 1.1f / 60.0f;
    // Adding a half rounds to the nearest grid point: 0.55 / (1.1 / 60) is 30, and a float result
    // just below that would otherwise be cut to 29. Both axes use 60 cells, so this fits the
    // 60-column grid of "old_style" but not "pond" with its 40 columns.
    return surface.GetGrid()->GetHeight(static_cast<int>(point.x / cell + 0.5f), static_cast<int>(point.y / cell + 0.5f));
  }

  std::vector<std::string> poolCalls_;
  std::vector<std::string> targetCalls_;
  // Keeps the address of targetCalls_, which is therefore declared before it.
  RecordingImageCache target_{&targetCalls_};
  RecordingGraphics graphics_{1366, 768};
  LogCapture log_;
  DataFolder data_;
  // Surfaces point to entries inside this table, as the GetInfo comparisons show, so it must stay
  // in place while one exists.
  std::unique_ptr<hom::WaterData> table_;
  hom::ItemData items_;
  RecordingItemStore store_;
  BoundedRoom room_;
};

TEST_F(HOMWaterSurfaceTest, TheEntryGivesTheGridItsSizeAndColourAndNamesWithoutOneUseOldStyle) {
  HOMWaterSurface pond(&room_, "pond", *table_);
  ASSERT_EQ(pond.GetInfo(), table_->Find("pond"));
  ASSERT_TRUE(pond.IsReady());
  // The height in the file is not a number: the default.
  EXPECT_EQ(pond.GetGrid()->GetColumns(), 40);
  EXPECT_EQ(pond.GetGrid()->GetRows(), 60);
  float interval = 0.0f;
  ASSERT_TRUE(pond.GetDisturbInterval(&interval));
  EXPECT_FLOAT_EQ(interval, 0.5f);
  ASSERT_TRUE(pond.BeginCapture());
  pond.EndCapture();
  pond.Render(Vec2(), 1.0f);
  ASSERT_EQ(graphics_.Draws().size(), 2u);  // the captured background, then the water
  // A flat surface in the entry's colour: 0.2, 0.4 and 1.0 of 255.
  for (const ScreenVertex& vertex : graphics_.Draws()[1].vertices) ASSERT_EQ(vertex.colour, 0xFF3366FFu);

  // "lake" has no entry of its own, so it takes the one of "old_style" with 60 columns.
  HOMWaterSurface lake(&room_, "lake", *table_);
  EXPECT_EQ(lake.GetInfo(), table_->Find("old_style"));
  EXPECT_TRUE(lake.IsReady());
  EXPECT_EQ(lake.GetGrid()->GetColumns(), 60);
}

TEST_F(HOMWaterSurfaceTest, WithoutEntryOrGridTheSurfaceIsNotReadyAndDoesNothing) {
  // This table has neither "lake" nor "old_style", so the fallback fails as well. The other case,
  // "tiny", does have an entry, but its 2 x 2 grid is refused.
  const auto bare = data_.Read<hom::WaterData>(R"({ {Name = "pond"} })");
  const struct {
    const char* name;
    const hom::WaterData* table;
    const char* error;
  } cases[] = {
      {"lake", bare.get(), nullptr},
      {"tiny", table_.get(), "Water grid 2 x 2 is out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log_.Clear();
    graphics_.Clear();
    HOMWaterSurface surface(&room_, c.name, *c.table);
    EXPECT_FALSE(surface.IsReady());
    EXPECT_EQ(surface.GetGrid(), nullptr);
    EXPECT_FALSE(surface.BeginCapture());
    // Called although BeginCapture failed: each call in this run must cope with a surface that has
    // no grid.
    surface.EndCapture();
    surface.Disturb(true, Vec2(0.5f, 0.5f), CheckItems::kNo);
    surface.Update(1.0f);
    surface.Render(Vec2(), 1.0f);
    EXPECT_TRUE(graphics_.Draws().empty());
    // Where no error is named, the search is for the general "Water grid" text and must find
    // nothing.
    EXPECT_EQ(log_.Contains(MSG_ERROR, c.error ? c.error : "Water grid"), c.error != nullptr);
  }
}

TEST_F(HOMWaterSurfaceTest, ItemsBelowTheSurfaceLayerHoldBackCheckedDisturbances) {
  AddProbe(Vec2(0.0f, 0.0f), Vec2(0.4f, 1.0f), 3);   // below the water
  AddProbe(Vec2(0.6f, 0.0f), Vec2(1.0f, 1.0f), 8);   // above it
  HOMWaterSurface surface(&room_, "lake", *table_);
  // Layer 5 lies between the two probes on layers 3 and 8, so just the first of them can hold a
  // disturbance back.
  surface.SetLayer(5);
  // The first two rows share a point over the lower item: checked, nothing is stored; unchecked,
  // the ripple goes through. At x = 0.77 the item lies above the water and does not block, and x =
  // 0.55 is between both items. A pressed ripple of 100 is capped at 75; an unpressed one stores
  // 10.
  const struct {
    Vec2 point;
    bool pressed;
    CheckItems check;
    int stored;
  } cases[] = {
      {{0.22f, 0.55f}, true, CheckItems::kYes, 0},
      {{0.22f, 0.55f}, true, CheckItems::kNo, 75},  // 100, capped
      {{0.77f, 0.55f}, false, CheckItems::kYes, 10},
      {{0.55f, 0.55f}, true, CheckItems::kYes, 75},
      {{0.55f, 0.33f}, false, CheckItems::kNo, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.point.x) + " " + std::to_string(c.point.y));
    surface.Disturb(c.pressed, c.point, c.check);
    // No Update runs between the cases, so the heights stay as Disturb left them and do not spread
    // to the points of later rows.
    EXPECT_EQ(HeightAt(surface, c.point), c.stored);
  }
}

TEST_F(HOMWaterSurfaceTest, RandomRipplesComeEveryTwoToFiveSecondsInsideTheScrollBounds) {
  // A fixed seed makes the run repeatable.
  Random::Instance().Seed(7);
  room_.scrollMin = Vec2(0.2f, 0.3f);
  room_.scrollMax = Vec2(0.4f, 0.5f);
  // Lies far outside the scroll bounds, so it is not hit, but it records the point of each ripple
  // that is checked against the items.
  WaterProbeItem* probe = AddProbe(Vec2(5.0f, 5.0f), Vec2(6.0f, 6.0f), 0);
  HOMWaterSurface surface(&room_, "rain", *table_);
  ASSERT_TRUE(surface.IsReady());
  EXPECT_GE(surface.GetRippleCounter().duration, 2.0f);
  EXPECT_LE(surface.GetRippleCounter().duration, 5.0f);
  std::vector<float> times;
  const float dt = 0.05f;
  // 1200 frames of 0.05 s make 60 seconds.
  for (int frame = 1; frame <= 1200; ++frame) {
    const size_t before = probe->asked.size();
    surface.Update(dt);
    // A new question to the probe in this frame means a ripple, so the times are exact to one
    // frame.
    if (probe->asked.size() != before) times.push_back(static_cast<float>(frame) * dt);
  }
  // Gaps of 5 s give 12 ripples in 60 s, and gaps of 2 s give 30.
  ASSERT_GE(times.size(), 60u / 5u);
  ASSERT_LE(times.size(), 60u / 2u);
  for (size_t i = 1; i < times.size(); ++i) {
    // One frame of slack on either side, since a ripple is noticed at the end of a frame.
    EXPECT_GE(times[i] - times[i - 1], 2.0f - dt);
    EXPECT_LE(times[i] - times[i - 1], 5.0f + dt);
  }
  for (const Vec2& point : probe->asked) {
    EXPECT_TRUE(point.x >= 0.2f && point.x <= 0.4f && point.y >= 0.3f && point.y <= 0.5f) << point.x << " " << point.y;
  }
  // Entries without random ripples, and surfaces without a room, make none.
  const struct {
    hom::HOMRoom* room;
    const char* name;
  } stillCases[] = {{&room_, "dry"}, {nullptr, "rain"}};
  for (const auto& c : stillCases) {
    SCOPED_TRACE(c.name);
    HOMWaterSurface still(c.room, c.name, *table_);
    probe->asked.clear();
    // 200 frames make 10 seconds, twice the longest gap, so an active ripple timer would have run
    // out at least once.
    for (int frame = 0; frame < 200; ++frame) still.Update(dt);
    EXPECT_TRUE(probe->asked.empty());
  }
}

TEST_F(HOMWaterSurfaceTest, WithoutRenderTargetsTheSurfaceShowsItsPictureFaintly) {
  // Switched off before the surface is made, so that neither construction nor capture asks the
  // pool for a target; poolCalls_ stays empty below.
  graphics_.SetRenderTargetsDisabled(true);
  HOMWaterSurface surface(&room_, "pond", *table_);
  EXPECT_FALSE(surface.IsReady());
  EXPECT_FALSE(surface.BeginCapture());
  surface.Disturb(true, Vec2(0.5f, 0.5f), CheckItems::kNo);
  surface.Update(0.1f);
  surface.Render(Vec2(0.1f, 0.0f), 2.0f);
  EXPECT_TRUE(poolCalls_.empty());
  // One draw instead of two: without a capture there is no background to draw first.
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.texture, "pond.png");
  float left = 1e9f;
  // The alpha of 25.5 is cut to 25, which is 0x19.
  for (const ScreenVertex& vertex : draw.vertices) {
    // 0.1 of 255 in alpha, then 0.2, 0.4 and 1.0 of 255.
    EXPECT_EQ(vertex.colour, 0x193366FFu);
    left = std::min(left, vertex.x);
  }
  // The origin 0.1 times the scale 2 shifts the picture left by 0.2 of the screen width, about 273
  // pixels.
  EXPECT_NEAR(left, -0.2f * 1366.0f, 1.0f);
}

TEST_F(HOMWaterSurfaceTest, TheWaterItemRipplesARealSurfaceAtThePointerEveryWaveTime) {
  hom::HOMItemFactory factory;
  hom::RegisterWaterFXItemKind(factory);
  const hom::WaterData& table = *table_;
  // The lambda refers to the fixture's table, and this fixture's destructor does not reset the
  // effect factory, so the test must do so itself at its end.
  hom::HOMRoomFXFactory::Instance().Register(
      "water", [&table](hom::HOMRoom* room) { return std::make_unique<SurfaceWaterFX>(room, table); },
      hom::HOMRoomFXFactory::Present::kReplace);
  input::MouseManager& mouse = input::MouseManager::Instance();
  const Vec2 pointer(0.55f, 0.55f);
  mouse.MouseMove(0, pointer);
  hom::ItemDescriptor parts;
  std::unique_ptr<HOMItem> made = factory.CreateItem("pool[waterfx:pond]", &room_, &parts);
  // The raw pointer is taken before the room receives ownership below.
  auto* item = static_cast<hom::HOMItemWaterFX*>(made.get());
  item->Init(parts.name, "", 0, 0, 1366, 768, 4, parts.params);
  room_.AddItem(std::move(made));
  // The cast goes first to HOMWaterObject, the type under which the effect hands out its surface,
  // and from there down to the real class.
  auto* surface = static_cast<HOMWaterSurface*>(static_cast<hom::HOMWaterObject*>(item->GetEffectObject()));
  ASSERT_NE(surface, nullptr);
  // The layer given to the item's Init has been passed on to the surface.
  EXPECT_EQ(surface->GetLayer(), 4);
  ASSERT_TRUE(surface->IsReady());
  auto heightHere = [&] {
    // "pond" has 40 columns and 60 rows, so the cells are not square and HeightAt does not fit:
    // 0.55 falls on column 20 and row 30.
    const float cellX = 1.1f / 40.0f;
    const float cellY = 1.1f / 60.0f;
    return surface->GetGrid()->GetHeight(static_cast<int>(pointer.x / cellX + 0.5f), static_cast<int>(pointer.y / cellY + 0.5f));
  };
  mouse.ButtonDown(0, 0);
  item->Update(0.01f);
  EXPECT_EQ(heightHere(), 75);  // pressed: 80, capped
  mouse.Update(0.0f);
  mouse.ButtonUp(0, 0);
  mouse.Update(0.0f);
  // Brings the cell back to 0, so that a later height can come from a new ripple alone.
  surface->GetGrid()->Disturb(pointer, -1.0f);
  // The entry's wave time is 0.5 s: the timer runs out over it and the next update ripples.
  item->Update(0.3f);
  item->Update(0.25f);
  EXPECT_EQ(heightHere(), 0);
  // A step of zero is enough: 0.3 + 0.25 s had already passed the wave time of 0.5 s.
  item->Update(0.0f);
  EXPECT_EQ(heightHere(), 5);  // idle
  room_.StopEffectsNamed("water", hom::EffectEnd::kNow);
  // Removes the registration before the table it refers to goes away with the fixture.
  hom::HOMRoomFXFactory::Instance().Reset();
}

}  // namespace
