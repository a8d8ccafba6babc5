// The graph item: its grid-set file, and the grid set played, drawn and hit only while the item
// is active and visible.
#include "hom/items/kinds/hom_item_graph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item_factory.h"
#include "hom/items/hom_item_registry.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/data_folder.h"
#include "tests/support/fake_items.h"
#include "tests/support/log_capture.h"
#include "tests/support/recording_graphics.h"
#include "vfx/run_state.h"

namespace {

using hom::HOMItemGraph;

// A sign of one line from (0.2, 0.5) to (0.6, 0.5), its point passing in 2 s, sparks following
// it from "spark.p2d" (resting particles on "spark.png" living 5 s).
constexpr const char* kSignFile = R"(SFXGrid = {
  { ParticleSystem = "spark.p2d", Progress = 2, Lines = { { From = { 0.2, 0.5 }, To = { 0.6, 0.5 } } } },
})";
constexpr const char* kSparkSystem =
    "Part2D = { { Image = 'spark.png', MaxC = 100, Lifespan = { 5, 5 }, MaxSpeed = { 0, 0 }, GenRate = 0.1 } }";

// Loads real files from a temporary folder through the item and records the drawing, so the tests
// see the grid set as the item drives it.
class GraphItemTest : public ::testing::Test {
 protected:
  GraphItemTest() {
    vfx::ResetVfxState();
    // A fixed seed makes the sparks the same in every run.
    Random::Instance().Seed(41);
    graphics_.AddImage("spark.png", 16, 16);
    data_.Write("graphs/sign.lua", kSignFile);
    data_.Write("spark.p2d", kSparkSystem);
    // The record's name must match the one AddGraph gives to Init: it makes the item active and
    // visible without further calls.
    table_ = data_.Read<hom::ItemData>(R"({ { Name = "sign", IsActive = 1, IsVisible = 1 } })");
    hom::HOMItem::UseItemTable(table_.get());
    room_ = std::make_unique<hom::HOMRoom>();
    room_->SetPixelSize(1366, 768);
  }
  // The room goes first, so its items are destroyed while the item table and the registry are
  // still in place.
  ~GraphItemTest() override {
    room_.reset();
    hom::HOMItem::UseItemTable(nullptr);
    hom::HOMItemRegistry::Instance().Reset();
    vfx::ResetVfxState();
  }

  // The image names a file that is never written. A loaded grid therefore proves that the params
  // were used, and empty params lead to the failing image name.
  HOMItemGraph* AddGraph(const std::string& params) {
    auto item = std::make_unique<HOMItemGraph>(room_.get());
    item->Init("sign", "graphs/other.lua", 0, 0, 1366, 768, 5, params);
    HOMItemGraph* raw = item.get();
    room_->AddItem(std::move(item));
    return raw;
  }
  // Counts the draws of this one call; the recorder is cleared first because it keeps adding up.
  size_t Drawn(HOMItemGraph& graph) {
    graphics_.Clear();
    graph.Draw(Vec2(), Vec2(), 1.0f);
    return graphics_.Draws().size();
  }

  hom::HOMSysOpt options_;
  RecordingGraphics graphics_{1366, 768};
  RecordingItemStore store_;
  DataFolder data_;
  LogCapture log_;
  std::unique_ptr<hom::ItemData> table_;
  std::unique_ptr<hom::HOMRoom> room_;
};

TEST_F(GraphItemTest, TheGridSetPlaysDrawsAndIsHitOnlyWhileTheItemIsActiveAndVisible) {
  HOMItemGraph* graph = AddGraph("graphs/sign.lua");
  ASSERT_EQ(graph->GetGridSet().GetGridCount(), 1);
  EXPECT_EQ(graph->GetEffectObject(), &graph->GetGridSet());
  EXPECT_EQ(graph->GetTypeName(), "graphfx");
  // A reference, so the later checks read the counter as it stands then. It belongs to the grid
  // and is not read after ClearGraph.
  const math::Counter& pass = graph->GetGridSet().GetGrid(0)->GetMovement();
  // Five pixels below the line on the 768 pixel high screen. This point is hit and the one 15
  // pixels below is not, so the reach of the line lies between the two.
  const Vec2 onTheLine(0.4f, 0.5f + 5.0f / 768.0f);

  graph->Update(0.5f);
  // The pass takes 2 s: 2 - 0.5 = 1.5.
  EXPECT_FLOAT_EQ(pass.remaining, 1.5f);
  EXPECT_GT(Drawn(*graph), 0u) << "the sparks";
  EXPECT_TRUE(graph->HitTest(onTheLine));
  EXPECT_FALSE(graph->HitTest(Vec2(0.4f, 0.5f + 15.0f / 768.0f)));

  const struct {
    const char* what;
    bool active;
    bool visible;
  } stopped[] = {{"inactive", false, true}, {"hidden", true, false}};
  for (const auto& c : stopped) {
    // Each case sets both flags, so just one of them is off at a time. The counter must stay at
    // 1.5 although the sparks already exist.
    graph->SetActive(c.active);
    graph->SetVisible(c.visible);
    graph->Update(0.5f);
    EXPECT_FLOAT_EQ(pass.remaining, 1.5f) << c.what;
    EXPECT_EQ(Drawn(*graph), 0u) << c.what;
    EXPECT_FALSE(graph->HitTest(onTheLine)) << c.what;
  }
  graph->SetActive(true);
  graph->SetVisible(true);
  graph->Update(0.5f);
  // The pass goes on from where it stopped, 1.5 - 0.5 = 1.0; the two updates while stopped are not
  // caught up.
  EXPECT_FLOAT_EQ(pass.remaining, 1.0f);

  // Removes the grids but leaves the item active and visible, so the miss below comes from the
  // empty grid set.
  graph->ClearGraph();
  EXPECT_EQ(graph->GetGridSet().GetGridCount(), 0);
  EXPECT_FALSE(graph->HitTest(onTheLine));
}

TEST_F(GraphItemTest, TheFileIsNamedByTheParamsElseTheImageAndSkippedForPreview) {
  EXPECT_EQ(AddGraph("graphs/sign.lua")->GetGridSet().GetGridCount(), 1);

  // With empty params the image is tried. A missing file is logged as an error and leaves a usable
  // item with no grids.
  HOMItemGraph* byImage = AddGraph("");
  EXPECT_EQ(byImage->GetGridSet().GetGridCount(), 0);
  EXPECT_TRUE(log_.HasMessage(MSG_ERROR, "vfx_partgrid", "\t Error loading Grid graphs/other.lua"));
  // Setting the image loads the file at once, without another Init.
  byImage->SetImage("graphs/sign.lua");
  EXPECT_EQ(byImage->GetGridSet().GetGridCount(), 1);
  EXPECT_EQ(byImage->GetImage(), "graphs/sign.lua");

  // The switch is shared by all items and is read during Init, so it is on just around this one
  // AddGraph.
  hom::HOMItem::SetPreviewLoad(true);
  HOMItemGraph* preview = AddGraph("graphs/sign.lua");
  hom::HOMItem::SetPreviewLoad(false);
  EXPECT_EQ(preview->GetGridSet().GetGridCount(), 0);

  hom::HOMItemFactory factory;
  hom::RegisterGraphItemKind(factory);
  EXPECT_TRUE(factory.HasKind("graph"));
}

}  // namespace
