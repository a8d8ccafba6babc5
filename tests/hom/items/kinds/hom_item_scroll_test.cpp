// The scroll item and its layer: the tile grid kept within a tile of the area, the clipped tiles,
// the timed actions and the end actions, starting, stopping and rewinding, and the records and
// pictures that leave no layer.
#include "hom/items/kinds/hom_item_scroll.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "hom/actions/hom_action_factory.h"
#include "hom/data/room_presentation_data.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/items/hom_light_loading.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/probe_actions.h"
#include "tests/support/widget_fixture.h"

namespace {

using hom::HOMItemScroll;
using hom::HOMScrollLayer;

constexpr const char* kScrollRecords = R"({
  { Name = "clouds", Image = "clouds.png", Speed = { 0.1, 0 } },
  { Name = "river", Image = "clouds.png", Speed = { -0.07, 0.03 } },
  { Name = "timed", Image = "clouds.png", Speed = { 0.01, 0 }, Duration = 2, EndActions = "PROBE[end]",
    Actions = { { Time = 1, Actions = "PROBE[half]" } } },
  { Name = "endless", Image = "clouds.png", EndActions = "PROBE[end]" },
  { Name = "flat", Image = "flat.png", Speed = { 0.1, 0.1 } },
  { Name = "unpictured", Image = "none.png" },
})";

// What the room's actions made, in order, by their bracket text.
std::vector<std::string>& ScrollActionsRun() {
  static std::vector<std::string> run;
  return run;
}

std::unique_ptr<hom::HOMAction> CreateScrollProbe(hom::HOMItem* target, const hom::ActionInfo* record,
                                                  hom::HOMRoom* room) {
  ScrollActionsRun().push_back(record ? record->value1 : std::string());
  auto probe = std::make_unique<ProbeAction>(target, record, room);
  probe->finishOnExecute = true;
  return probe;
}

// The room "Hall" on the widget fixture's 1000 × 500 screen with the scroll table; "clouds.png"
// is 500 × 100 pixels (a tile of 0.5 × 0.2), "flat.png" a picture of no width.
class ScrollItemTest : public WidgetTest {
 protected:
  ScrollItemTest() {
    ScrollActionsRun().clear();
    room_.SetName("Hall");
    graphics_.AddImage("clouds.png", 500, 100);
    graphics_.AddImage("flat.png", 0, 64);
    table_ = WriteAndReadTable<hom::ScrollData>(dir_, kScrollRecords);
    HOMScrollLayer::UseScrollTable(table_.get());
    hom::HOMActionFactory::Instance().Register("PROBE", &CreateScrollProbe, hom::HOMActionFactory::Replace::kReplace);
  }
  ~ScrollItemTest() override {
    HOMScrollLayer::UseScrollTable(nullptr);
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMItemRegistry::Instance().Reset();
  }

  // A scroll item over (0.1, 0.1)–(0.9, 0.46).
  HOMItemScroll* Place(const std::string& record) {
    auto item = std::make_unique<HOMItemScroll>(&room_);
    item->Init("sky", "", 100, 50, 800, 180, 5, record);
    HOMItemScroll* raw = item.get();
    room_.AddItem(std::move(item));
    return raw;
  }
  static void Run(HOMItemScroll* item, float seconds, float dt = 0.05f) {
    for (float t = 0.0f; t < seconds - 1e-4f; t += dt) item->Update(dt);
  }

  std::unique_ptr<hom::ScrollData> table_;
  hom::HOMRoom room_;
};

TEST_F(ScrollItemTest, TheGridStaysWithinATileOfTheAreaHoweverLongItRuns) {
  for (const char* record : {"clouds", "river"}) {
    SCOPED_TRACE(record);
    HOMItemScroll* item = Place(record);
    HOMScrollLayer* layer = item->GetLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetAreaPosition(), Vec2(0.1f, 0.1f));
    EXPECT_EQ(layer->GetOffset(), Vec2(0.1f, 0.1f));
    Run(item, 1.0f);
    EXPECT_EQ(layer->GetOffset(), Vec2(0.1f, 0.1f));  // stopped until started
    item->StartScroll();
    for (int frame = 0; frame < 4000; ++frame) {
      item->Update(0.05f);
      const Vec2 offset = layer->GetOffset();
      ASSERT_LE(offset.x, 0.1f + 1e-5f) << frame;
      ASSERT_GE(offset.x, 0.1f - 0.5f - 1e-5f) << frame;
      ASSERT_LE(offset.y, 0.1f + 1e-5f) << frame;
      ASSERT_GE(offset.y, 0.1f - 0.2f - 1e-5f) << frame;
    }
    // The area moved: the tiles keep their place relative to it.
    const Vec2 before = layer->GetOffset();
    layer->SetArea(Vec2(0.2f, 0.1f));
    EXPECT_NEAR(layer->GetOffset().x, before.x + 0.1f, 1e-6f);
  }
}

TEST_F(ScrollItemTest, TilesCoverTheAreaClippedToIt) {
  HOMItemScroll* item = Place("clouds");
  item->Draw(item->GetPosition(hom::Placement::kAbsolute), Vec2(), 1.0f);
  // Two columns and two rows of 0.5 × 0.2 tiles over 0.8 × 0.36; the right column and the
  // bottom row cut at the area's edges.
  ASSERT_EQ(graphics_.Draws().size(), 4u);
  float right = 0.0f, bottom = 0.0f, left = 1e9f;
  for (const auto& draw : graphics_.Draws()) {
    for (const auto& vertex : draw.vertices) {
      right = std::max(right, vertex.x);
      bottom = std::max(bottom, vertex.y);
      left = std::min(left, vertex.x);
    }
  }
  EXPECT_NEAR(left, 100.0f, 0.5f);
  EXPECT_NEAR(right, 900.0f, 0.5f);
  EXPECT_NEAR(bottom, 230.0f, 0.5f);
  EXPECT_FALSE(item->HitTest(item->GetCenter(hom::Placement::kAbsolute)));
  EXPECT_EQ(item->GetEffectObject(), item->GetLayer());
}

TEST_F(ScrollItemTest, TimedActionsRunOnceAndTheEndActionsWhenTheDurationRunsOut) {
  HOMItemScroll* item = Place("timed");
  item->StartScroll();
  Run(item, 0.95f);
  EXPECT_TRUE(ScrollActionsRun().empty());
  Run(item, 0.1f);
  EXPECT_EQ(ScrollActionsRun(), std::vector<std::string>{"half"});
  Run(item, 0.9f);
  EXPECT_EQ(ScrollActionsRun().size(), 1u);
  // The frame after the Duration ran out ends it.
  Run(item, 0.15f);
  EXPECT_EQ(ScrollActionsRun(), (std::vector<std::string>{"half", "end"}));
  EXPECT_FALSE(item->GetLayer()->IsRunning());
  Run(item, 3.0f);
  EXPECT_EQ(ScrollActionsRun().size(), 2u);
  // Rewound and started again, both run again.
  item->ResetScroll();
  item->StartScroll();
  Run(item, 2.2f);
  EXPECT_EQ(ScrollActionsRun(), (std::vector<std::string>{"half", "end", "half", "end"}));
}

TEST_F(ScrollItemTest, WithoutADurationItScrollsUntilStopped) {
  HOMItemScroll* item = Place("endless");
  item->StartScroll();
  Run(item, 30.0f);
  EXPECT_TRUE(item->GetLayer()->IsRunning());
  EXPECT_TRUE(ScrollActionsRun().empty());
  item->StopScroll();
  EXPECT_FALSE(item->GetLayer()->IsRunning());
  EXPECT_EQ(ScrollActionsRun(), std::vector<std::string>{"end"});
}

TEST_F(ScrollItemTest, RecordsOrPicturesThatDoNotServeLeaveNoLayer) {
  for (const char* record : {"flat", "unpictured", "missing", ""}) {
    SCOPED_TRACE(record);
    HOMItemScroll* item = Place(record);
    EXPECT_EQ(item->GetLayer(), nullptr);
    item->StartScroll();
    Run(item, 1.0f);
    item->Draw(Vec2(), Vec2(), 1.0f);
    EXPECT_FALSE(item->HitTest(Vec2(0.5f, 0.3f)));
  }
  EXPECT_TRUE(graphics_.Draws().empty());
  // A layer whose tile has no size neither loops over it nor draws it.
  HOMScrollLayer layer(&room_);
  EXPECT_FALSE(layer.Load("flat"));
  layer.Start();
  layer.Update(10.0f);
  layer.Render(Vec2(), 1.0f);
  EXPECT_TRUE(graphics_.Draws().empty());
  // While rooms are built light, no layer loads; SetImage loads one later.
  hom::LightLoading::Scope light;
  HOMItemScroll* item = Place("clouds");
  EXPECT_EQ(item->GetLayer(), nullptr);
  item->SetImage("clouds");
  EXPECT_NE(item->GetLayer(), nullptr);
  item->SetImage("unpictured");
  EXPECT_EQ(item->GetLayer(), nullptr);
}

TEST_F(ScrollItemTest, TheKindIsRegisteredAndAnswersToScroll) {
  hom::HOMItemFactory factory;
  hom::RegisterScrollItemKind(factory);
  EXPECT_TRUE(factory.HasKind("SCROLL"));
  HOMItemScroll item(&room_);
  EXPECT_EQ(item.GetTypeName(), "scroll");
  EXPECT_TRUE(item.IsKindOf("Scroll"));
  EXPECT_FALSE(item.IsKindOf("sprite"));
}

}  // namespace
