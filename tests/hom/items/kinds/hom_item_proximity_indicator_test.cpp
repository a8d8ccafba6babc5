// The proximity indicator: its picture by the pointer's distance to the nearest target's edge,
// the fade and scale rules, Disable and Enable, and its records that are missing or broken.
#include "hom/items/kinds/hom_item_proximity_indicator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::HOMItemProximityIndicator;

// All four records share MaxDistance 0.3, so one set of distances can be used with each. The
// separators in "three" are mixed on purpose of the reading: comma and space, comma alone, and a
// bar. Its "ghost" names an item the room never gets, and the middle picture of "broken" is not
// among those the fixture adds to the graphics.
constexpr const char* kIndicators = R"({
  { Name = "three", SpriteSet = "pics/p0.png, pics/p1.png|pics/p2.png", ItemSet = "chest, ghost", MaxDistance = 0.3 },
  { Name = "two", SpriteSet = "pics/p0.png,pics/p1.png", ItemSet = "chest", MaxDistance = 0.3, FadeIn = true,
    ScaleIn = "min[0.5],max[1.5]" },
  { Name = "one", SpriteSet = "pics/p0.png", ItemSet = "chest", MaxDistance = 0.3, FadeIn = true },
  { Name = "broken", SpriteSet = "pics/p0.png,pics/gone.png,pics/p2.png", ItemSet = "chest", MaxDistance = 0.3 },
})";

// A chest centred at (0.53, 0.54) whose half diagonal is 0.05, in a room of 1366 × 768 pixels;
// the pictures p0, p1 and p2 exist, and the indicator's image "ind.png.png" shows the picture "ind.png" (the name before its last dot).
class HOMItemProximityIndicatorTest : public ::testing::Test {
 protected:
  HOMItemProximityIndicatorTest() {
    for (const char* picture : {"pics/p0.png", "pics/p1.png", "pics/p2.png", "ind.png"}) {
      graphics_.AddImage(picture, 64, 64);
    }
    // Both tables must be installed before an item's Init, which looks its record up by name. The
    // item table is empty, so no item has a record of its own there.
    table_ = data_.Read<hom::MinigameIndicatorData>(kIndicators);
    items_ = data_.Read<hom::ItemData>("{}");
    hom::HOMItem::UseItemTable(items_.get());
    HOMItemProximityIndicator::UseIndicatorTable(table_.get());
    room_.SetPixelSize(1366, 768);
    auto chest = std::make_unique<FakeItem>(&room_);
    chest->SetName("chest");
    // The centre is 0.5 + 0.06 / 2 = 0.53 by 0.5 + 0.08 / 2 = 0.54; the half diagonal is the root
    // of 0.03² + 0.04², which is 0.05. PointAt repeats these numbers, so change them together.
    chest->SetHomeRect(Vec2(0.5f, 0.5f), Vec2(0.06f, 0.08f));
    chest_ = chest.get();
    room_.AddItem(std::move(chest));
  }
  // The tables, the mouse and the registry are shared by the whole process. This body runs before
  // the members are destroyed, so the table pointers are cleared while the tables still exist.
  ~HOMItemProximityIndicatorTest() override {
    input::MouseManager::Instance().MouseMove(0, Vec2());
    HOMItemProximityIndicator::UseIndicatorTable(nullptr);
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
  }

  // The room takes ownership, so the reference is good only as long as room_ holds the item.
  // Calling it twice in a test leaves both indicators in the room under the same name.
  HOMItemProximityIndicator& Add(const std::string& record) {
    auto item = std::make_unique<HOMItemProximityIndicator>(&room_);
    item->Init("indicator", "ind.png.png", 100, 100, 64, 64, 1, record);
    HOMItemProximityIndicator& added = *item;
    room_.AddItem(std::move(item));
    return added;
  }
  // The pointer that far to the right of the chest's edge, then one update.
  static void PointAt(HOMItemProximityIndicator& indicator, float fromEdge) {
    // The height is the chest's centre, so the distance is purely horizontal: 0.1 from the edge
    // puts the pointer at x = 0.68, 0.15 from the centre.
    input::MouseManager::Instance().MouseMove(0, Vec2(0.53f + 0.05f + fromEdge, 0.54f));
    indicator.Update(0.0f);
  }

  hom::HOMSysOpt options_;
  RecordingGraphics graphics_;
  DataFolder data_;
  LogCapture log_;
  std::unique_ptr<hom::MinigameIndicatorData> table_;
  std::unique_ptr<hom::ItemData> items_;
  // Declared after the graphics and the tables, so it is destroyed before them, and its items with
  // it.
  hom::HOMRoom room_;
  FakeItem* chest_ = nullptr;
};

TEST_F(HOMItemProximityIndicatorTest, ThreePicturesStepWithTheDistanceToTheNearestTargetsEdge) {
  HOMItemProximityIndicator& indicator = Add("three");
  // At 0.5, past MaxDistance, the last picture shows and is its own successor. The final row comes
  // back close to the chest, so the pictures must step back as well as forward.
  const struct {
    float fromEdge;
    const char* current;
    const char* next;
  } cases[] = {{0.1f, "pics/p0.png", "pics/p1.png"},
               {0.2f, "pics/p1.png", "pics/p2.png"},
               {0.5f, "pics/p2.png", "pics/p2.png"},
               {0.02f, "pics/p0.png", "pics/p1.png"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fromEdge);
    PointAt(indicator, c.fromEdge);
    EXPECT_EQ(indicator.GetCurrentPicture().GetFileName(), c.current);
    EXPECT_EQ(indicator.GetNextPicture().GetFileName(), c.next);
  }
  // "ghost" is not in the room: only the chest is a target.
  EXPECT_EQ(indicator.GetTargets(), std::vector<hom::HOMItem*>{chest_});

  // The last row left p0 showing with p1 next. At 0.2 an enabled indicator would turn to p1, so p0
  // staying and the empty next picture show that the rule is off.
  indicator.Disable();
  PointAt(indicator, 0.2f);
  EXPECT_EQ(indicator.GetCurrentPicture().GetFileName(), "pics/p0.png");
  EXPECT_FALSE(indicator.GetNextPicture().HasImage());
  indicator.Enable();
  PointAt(indicator, 0.2f);
  EXPECT_EQ(indicator.GetCurrentPicture().GetFileName(), "pics/p1.png");
}

TEST_F(HOMItemProximityIndicatorTest, WithOneOrTwoPicturesTheItemFadesAndScalesButKeepsItsPicture) {
  // Within MaxDistance the alpha is 1 - distance / 0.3 and the scale 0.5 + that same fraction ×
  // (1.5 - 0.5): at 0.225 the fraction is 0.25, giving a scale of 0.75. Past it the two part ways:
  // the alpha returns to 1, while the scale stays at its minimum.
  const struct {
    float fromEdge;
    float alpha;
    float scale;  // of the record "two", with its ScaleIn
  } cases[] = {{0.0f, 1.0f, 1.5f}, {0.15f, 0.5f, 1.0f}, {0.225f, 0.25f, 0.75f}, {0.4f, 1.0f, 0.5f}};
  for (const char* record : {"one", "two"}) {
    HOMItemProximityIndicator& indicator = Add(record);
    const std::string own = indicator.GetCurrentPicture().GetFileName();
    // Without a loaded picture, the name comparisons below could pass on an empty name.
    ASSERT_TRUE(indicator.GetCurrentPicture().HasImage());
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(record) + " " + std::to_string(c.fromEdge));
      PointAt(indicator, c.fromEdge);
      EXPECT_NEAR(indicator.GetAlpha(), c.alpha, 1e-4f);
      EXPECT_NEAR(indicator.GetScale(), std::string(record) == "two" ? c.scale : 1.0f, 1e-4f);
      EXPECT_EQ(indicator.GetCurrentPicture().GetFileName(), own);
    }
  }
}

TEST_F(HOMItemProximityIndicatorTest, SetTargetsKeepsTheItemsGiven) {
  HOMItemProximityIndicator& indicator = Add("three");
  const std::string own = indicator.GetCurrentPicture().GetFileName();
  // The record's targets are found on the first update; SetTargets replaces them afterwards.
  PointAt(indicator, 0.5f);
  // The update at 0.5 put a record picture in place of the item's own; restoring it lets the later
  // check tell an idle rule from one that still sets pictures.
  indicator.SetImage(own);
  // Null entries are dropped. With none left the call returns false, yet the old targets are gone
  // too; one usable item among nulls is enough for true.
  EXPECT_FALSE(indicator.SetTargets({nullptr}));
  EXPECT_TRUE(indicator.GetTargets().empty());
  // Without targets the rule does nothing.
  PointAt(indicator, 0.1f);
  EXPECT_EQ(indicator.GetCurrentPicture().GetFileName(), own);
  EXPECT_TRUE(indicator.SetTargets({nullptr, chest_}));
  PointAt(indicator, 0.1f);
  EXPECT_EQ(indicator.GetCurrentPicture().GetFileName(), "pics/p0.png");
}

TEST_F(HOMItemProximityIndicatorTest, WithoutARecordItLogsAndStillDrawsItsPicture) {
  HOMItemProximityIndicator& indicator = Add("nothere");
  bool logged = false;
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.text.find("Cannot find data for proximity indicator indicator") != std::string::npos) {
      logged = line.level == MSG_BADDATA;
    }
  }
  EXPECT_TRUE(logged);
  PointAt(indicator, 0.0f);
  // Only the draws of the call below may count, since the last one is what gets compared.
  graphics_.Clear();
  indicator.Draw(indicator.GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  ASSERT_FALSE(graphics_.Draws().empty());
  EXPECT_EQ(graphics_.Draws().back().texture, "ind.png");
}

TEST_F(HOMItemProximityIndicatorTest, APictureThatDoesNotLoadDrawsNothingForIt) {
  HOMItemProximityIndicator& indicator = Add("broken");
  PointAt(indicator, 0.2f);
  EXPECT_FALSE(indicator.GetCurrentPicture().HasImage());
  graphics_.Clear();
  // Full alpha rules out fading as the reason that the missing picture is not drawn.
  indicator.SetAlpha(1.0f);
  indicator.Draw(indicator.GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  for (const RecordingGraphics::Draw& draw : graphics_.Draws()) EXPECT_NE(draw.texture, "pics/gone.png");
}

}  // namespace
