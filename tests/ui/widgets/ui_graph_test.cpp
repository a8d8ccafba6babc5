#include "ui/widgets/ui_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_bounds.h"
#include "tests/support/widget_fixture.h"
#include "ui/ui_manager.h"
#include "ui/widgets/ui_poly_line.h"

namespace {

using ui::UIGraph;
using ui::UIPolyLine;
using ui::UIWidget;

// 1000 × 500 screen. The graph sits at (0.1, 0.1), 0.6 × 0.4, so with no offsets its plot area is
// x 0.1 to 0.7 and, lowered by ZeroHeight z, y 0.1 to 0.5 − z with the baseline at 0.5.
class UIGraphTest : public WidgetTest {
 protected:
  UIGraphTest() {
    for (const char* image : {"ui/fill.png", "ui/point.png", "ui/column.png", "ui/level.png", "ui/mark.png",
                              "ui/segment.png"}) {
      graphics_.AddImage(image, 8, 8);
    }
  }

  // A graph at (0.1, 0.1) of 0.6 × 0.4 with the extra keys.
  void LoadGraph(UIGraph& graph, const std::string& keys) {
    ASSERT_TRUE(LoadInto(graph, "{ Name = 'graph', Pos = { 0.1, 0.1 }, Size = { 0.6, 0.4 }, " + keys + " }"));
  }

  // The draws of one texture, in order.
  std::vector<RecordingGraphics::Draw> DrawsOf(const std::string& texture) const {
    std::vector<RecordingGraphics::Draw> draws;
    for (const RecordingGraphics::Draw& draw : graphics_.Draws()) {
      if (draw.texture == texture) draws.push_back(draw);
    }
    return draws;
  }

  // The centre of a draw's six vertices, back in screen units (half a pixel forward).
  static Vec2 Centre(const RecordingGraphics::Draw& draw) {
    const QuadBox box = QuadBoundsOf(draw.vertices, 0, false);
    return Vec2(((box.left + box.right) * 0.5f + 0.5f) / 1000.0f, ((box.top + box.bottom) * 0.5f + 0.5f) / 500.0f);
  }
  static float Bottom(const RecordingGraphics::Draw& draw) {
    return (QuadBoundsOf(draw.vertices, 0, false).bottom + 0.5f) / 500.0f;
  }
};

// With every node equal the span is 1: the risen curve lies at the minimum's height, ZeroHeight
// above the baseline, and a level line one above the minimum lies on the plot's top.
TEST_F(UIGraphTest, EqualNodesSpanOneAndRiseToZeroHeightAboveTheBaseline) {
  UIGraph graph;
  LoadGraph(graph, "Nodes = { 5, 5, 5 }, ZeroHeight = 0.05");
  ASSERT_TRUE(graph.IsAreaUsable());
  EXPECT_FLOAT_EQ(graph.GetBaseline(), 0.5f);
  for (float height : graph.GetPointHeights()) EXPECT_FLOAT_EQ(height, 0.5f);  // lying flat
  graph.AddLevelLine(6.0f, Vec4(1, 1, 1, 1), false);
  graph.SetProgress(1.0f);
  EXPECT_EQ(graph.GetRange(), Vec2(5.0f, 5.0f));
  for (float height : graph.GetPointHeights()) EXPECT_FLOAT_EQ(height, 0.45f);
  EXPECT_FLOAT_EQ(graph.GetLevelLines()[0].height, 0.1f);
}

// Fill and columns reach down to the baseline, below the curve's minimum by ZeroHeight; the fill
// weights each edge by its height.
TEST_F(UIGraphTest, FillAndColumnsReachTheBaseline) {
  UIGraph graph;
  LoadGraph(graph, "Nodes = { 0, 10 }, ZeroHeight = 0.1, GraphFillImage = 'ui/fill.png', "
                   "GraphColumnImage = 'ui/column.png'");
  graph.SetProgress(1.0f);
  EXPECT_FLOAT_EQ(graph.GetPointHeights()[0], 0.4f);
  EXPECT_FLOAT_EQ(graph.GetPointHeights()[1], 0.1f);
  graph.Render(false);
  const std::vector<RecordingGraphics::Draw> columns = DrawsOf("ui/column.png");
  ASSERT_EQ(columns.size(), 2u);
  for (const RecordingGraphics::Draw& column : columns) EXPECT_NEAR(Bottom(column), 0.5f, 1e-5f);
  const std::vector<RecordingGraphics::Draw> fill = DrawsOf("ui/fill.png");
  ASSERT_EQ(fill.size(), 1u);
  EXPECT_NEAR(Bottom(fill[0]), 0.5f, 1e-5f);
  // Left edge 0.1 high, right edge 0.4, over a plot 0.3 high: D, A, B, B, C, D.
  const float left = 0.1f / 0.3f, right = 0.4f / 0.3f;
  const float rhw[6] = {left, left, right, right, right, left};
  for (int i = 0; i < 6; ++i) EXPECT_NEAR(fill[0].vertices[i].rhw, rhw[i], 1e-5f) << i;
}

// Columns stand at the first and the last node and at every multiple of "GraphColumnEvery";
// below 1 there is no multiple to take (the value would divide by zero): the two ends only, and
// the panel's fault is logged.
TEST_F(UIGraphTest, ColumnsStandAtEveryNthNodeAndBothEnds) {
  struct Case {
    int every;
    std::vector<int> nodes;
    bool logged;
  };
  const Case cases[] = {{3, {0, 3, 6}, false},    {1, {0, 1, 2, 3, 4, 5, 6}, false}, {1000, {0, 6}, false},
                        {4, {0, 4, 6}, false},    {0, {0, 6}, true},                 {-2, {0, 6}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.every);
    graphics_.Clear();
    LogCapture log;
    UIGraph graph;
    LoadGraph(graph, "Nodes = { 1, 2, 3, 4, 5, 6, 7 }, GraphColumnImage = 'ui/column.png', "
                     "GraphColumnEvery = " + std::to_string(c.every));
    EXPECT_EQ(log.Contains(MSG_BADDATA, "GraphColumnEvery"), c.logged);
    graph.SetProgress(1.0f);
    graph.Render(false);
    const std::vector<RecordingGraphics::Draw> columns = DrawsOf("ui/column.png");
    ASSERT_EQ(columns.size(), c.nodes.size());
    for (size_t i = 0; i < columns.size(); ++i) {
      EXPECT_NEAR(Centre(columns[i]).x, 0.1f + 0.1f * static_cast<float>(c.nodes[i]), 1e-5f);
    }
  }
}

// A rise accelerates from HeightSpeed by HeightAxeleration each second, ends at progress 1 and
// fires "graph_risen" once; a drop does the same down to 0 with "graph_dropped".
TEST_F(UIGraphTest, RiseAndDropEndWithTheirEvents) {
  UIGraph graph;
  LoadGraph(graph, "Nodes = { 0, 10 }, HeightSpeed = 1, HeightAxeleration = 4");
  std::vector<int> events;
  for (int event : {UIWidget::kEventGraphRisen, UIWidget::kEventGraphDropped}) {
    graph.SetEventCallback(event, [&](int fired, UIWidget*) { events.push_back(fired); });
  }
  EXPECT_EQ(graph.GetAnimationState(), UIGraph::kDropped);
  graph.Update(0.25f);
  EXPECT_EQ(graph.GetProgress(), 0.0f);  // nothing starts it on its own

  graph.SetAnimationState(UIGraph::kRising);
  graph.Update(0.25f);  // speed 2, progress 0.5
  EXPECT_EQ(graph.GetProgress(), 0.5f);
  EXPECT_FLOAT_EQ(graph.GetPointHeights()[1], 0.5f * 0.5f + 0.5f * 0.1f);
  EXPECT_TRUE(events.empty());
  graph.Update(0.25f);  // speed 3, progress 1.25: held at 1
  EXPECT_EQ(graph.GetProgress(), 1.0f);
  EXPECT_EQ(graph.GetAnimationState(), UIGraph::kRisen);
  EXPECT_FLOAT_EQ(graph.GetPointHeights()[1], 0.1f);
  graph.Update(0.25f);
  EXPECT_EQ(events, std::vector<int>{UIWidget::kEventGraphRisen});

  graph.SetAnimationState(UIGraph::kDropping);
  graph.Update(0.25f);  // speed 4: progress 0 at once
  EXPECT_EQ(graph.GetProgress(), 0.0f);
  EXPECT_EQ(graph.GetAnimationState(), UIGraph::kDropped);
  EXPECT_FLOAT_EQ(graph.GetPointHeights()[1], 0.5f);
  EXPECT_EQ(events, (std::vector<int>{UIWidget::kEventGraphRisen, UIWidget::kEventGraphDropped}));
}

// Freshly loaded, the curve lies on its baseline: the point chain shows, and columns, level
// lines and marks wait for some progress. Point images sample each segment once per pixel of its
// longer extent, plus two, and leave the curve's last point out.
TEST_F(UIGraphTest, PointsSampleEverySegmentAndTheRestNeedsProgress) {
  UIGraph graph;
  // 10.5 pixels across and 20.25 down.
  LoadInto(graph, "{ Name = 'g', Pos = { 0.1, 0.1 }, Size = { 0.0105, 0.0405 }, Nodes = { 0, 10 }, "
                   "GraphPointImage = 'ui/point.png', GraphColumnImage = 'ui/column.png', "
                   "GraphLevelImage = 'ui/level.png', GraphMarkImage = 'ui/mark.png' }");
  graph.AddLevelLine(5.0f, Vec4(1, 1, 1, 1), false);
  graph.AddMark(1, Vec4(1, 1, 1, 1), false);
  graph.Render(false);
  EXPECT_TRUE(DrawsOf("ui/column.png").empty());
  EXPECT_TRUE(DrawsOf("ui/level.png").empty());
  EXPECT_TRUE(DrawsOf("ui/mark.png").empty());
  // Flat: 10 whole pixels across, none down.
  std::vector<RecordingGraphics::Draw> points = DrawsOf("ui/point.png");
  ASSERT_EQ(points.size(), 12u);
  for (const RecordingGraphics::Draw& point : points) EXPECT_NEAR(Centre(point).y, 0.1405f - 0.001f, 1e-5f);

  graphics_.Clear();
  graph.SetProgress(1.0f);
  graph.Render(false);
  points = DrawsOf("ui/point.png");
  ASSERT_EQ(points.size(), 22u);  // 20 whole pixels down
  // Centred half a pixel up and left of the curve; the default half size is 4 pixels.
  EXPECT_NEAR(Centre(points[0]).x, 0.1f - 0.0005f, 1e-5f);
  EXPECT_NEAR(Centre(points[0]).y, 0.1405f - 0.001f, 1e-5f);
  EXPECT_NEAR(points[0].vertices[2].x - points[0].vertices[1].x, 8.0f, 1e-3f);
  const float f = 21.0f / 22.0f;
  EXPECT_NEAR(Centre(points[21]).x, 0.1f + 0.0105f * f - 0.0005f, 1e-5f);
  EXPECT_NEAR(Centre(points[21]).y, 0.1405f - 0.0405f * f - 0.001f, 1e-5f);
  EXPECT_EQ(DrawsOf("ui/level.png").size(), 1u);
  EXPECT_EQ(DrawsOf("ui/mark.png").size(), 1u);
}

// Level lines and marks take their colour with the alpha scaled by the progress; marks on nodes
// that do not exist are skipped.
TEST_F(UIGraphTest, LevelLinesAndMarksFadeWithTheProgress) {
  UIGraph graph;
  LoadGraph(graph, "Nodes = { 0, 10, 5 }, GraphLevelImage = 'ui/level.png', GraphMarkImage = 'ui/mark.png', "
                   "GraphLevelYShift = 0.02, GraphLevelHeight = 0.01, GraphMarkSize = { 0.04, 0.02 }");
  graph.AddLevelLine(5.0f, Vec4(1.0f, 0.0f, 0.0f, 1.0f), true);
  graph.AddMark(2, Vec4(0.0f, 0.0f, 1.0f, 0.5f), false);
  graph.AddMark(3, Vec4(1, 1, 1, 1), false);
  graph.AddMark(-1, Vec4(1, 1, 1, 1), false);
  graph.SetProgress(0.5f);
  graph.Render(false);
  const std::vector<RecordingGraphics::Draw> levels = DrawsOf("ui/level.png");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0].vertices[0].colour, MakeColorARGB(1.0f, 0.0f, 0.0f, 0.5f));
  EXPECT_TRUE(levels[0].additive);
  // Value 5 of 0..10 lies half way down the plot (0.1 to 0.5), then shifted down.
  EXPECT_NEAR(Centre(levels[0]).y, 0.3f + 0.02f + 0.005f, 1e-5f);
  const std::vector<RecordingGraphics::Draw> marks = DrawsOf("ui/mark.png");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].vertices[0].colour, MakeColorARGB(0.0f, 0.0f, 1.0f, 0.25f));
  EXPECT_FALSE(marks[0].additive);
  EXPECT_NEAR(Centre(marks[0]).x, 0.7f, 1e-5f);
  EXPECT_NEAR(Centre(marks[0]).y, graph.GetPointHeights()[2], 1e-5f);
  EXPECT_NEAR(marks[0].vertices[2].x - marks[0].vertices[1].x, 40.0f, 1e-3f);
}

TEST_F(UIGraphTest, AHiddenOrDraggedGraphDrawsNoCurveUnlessForced) {
  UIGraph graph;
  LoadGraph(graph, "Nodes = { 0, 10 }, GraphFillImage = 'ui/fill.png'");
  graph.SetVisible(false);
  graph.Render(false);
  EXPECT_TRUE(graphics_.Draws().empty());
  graph.Render(true);
  EXPECT_EQ(DrawsOf("ui/fill.png").size(), 1u);
  graphics_.Clear();
  graph.SetVisible(true);
  ui::UIManager::Instance().SetDraggedWidget(&graph);
  graph.Render(false);
  EXPECT_TRUE(graphics_.Draws().empty());
  ui::UIManager::Instance().SetDraggedWidget(nullptr);
}

// Fewer than two nodes keep the two zeros; what is saved loads back to the same graph.
TEST_F(UIGraphTest, SavedKeysLoadBackAndShortNodeListsAreIgnored) {
  UIGraph shortGraph;
  LoadGraph(shortGraph, "Nodes = { 7 }");
  EXPECT_EQ(shortGraph.GetNodes(), (std::vector<float>{0.0f, 0.0f}));

  UIGraph graph;
  LoadGraph(graph, "Nodes = { 1, 2.5, 4 }, ZeroHeight = 0.05, TLOffset = { 0.01, 0.02 }, "
                   "GraphFillImage = 'ui/fill.png', GraphFillColor = { 1, 0, 0, 1 }, GraphFillAdditive = 1, "
                   "GraphColumnImage = 'ui/column.png', GraphColumnEvery = 2, GraphColumnWidth = 0.004, "
                   "HeightSpeed = 3, HeightAxeleration = 0.5, Tip = 'tip_graph'");
  const std::string saved = SaveText(graph);
  const std::vector<std::string> order = {
      "Tip", "GraphFillImage", "GraphFillColor", "GraphFillAdditive", "GraphPointImage", "GraphPointColor",
      "GraphPointAdditive", "GraphPointSize", "GraphColumnImage", "GraphColumnAdditive", "GraphColumnWidth",
      "GraphColumnEvery", "GraphColumnColor", "TLOffset", "BROffset", "ZeroHeight", "Nodes", "HeightSpeed",
      "HeightAxeleration"};
  size_t at = saved.find("Type = ");
  ASSERT_NE(at, std::string::npos);
  for (const std::string& key : order) {
    const size_t found = saved.find(key + " = ", at);
    ASSERT_NE(found, std::string::npos) << key;
    at = found;
  }
  EXPECT_NE(saved.find("Nodes = \n"), std::string::npos);

  UIGraph reloaded;
  ASSERT_TRUE(LoadInto(reloaded, saved.substr(saved.find('{'))));
  EXPECT_EQ(reloaded.GetNodes(), graph.GetNodes());
  EXPECT_EQ(reloaded.GetColumnEvery(), 2);
  EXPECT_EQ(reloaded.GetFillSprite().GetColour(TrSprite::kCornerC), 0xFFFF0000u);
  EXPECT_TRUE(reloaded.GetFillSprite().IsAdditive());
  EXPECT_EQ(reloaded.GetAreaPosition(), graph.GetAreaPosition());
  EXPECT_EQ(reloaded.GetAreaSize(), graph.GetAreaSize());
  EXPECT_EQ(reloaded.GetTip(), "tip_graph");
  EXPECT_EQ(SaveText(reloaded), saved);
}

// --- Poly-line -----------------------------------------------------------------------------------

class UIPolyLineTest : public UIGraphTest {};

// Only horizontal and vertical segments are drawn, each a rectangle LineWidth thick reaching half
// a line width past both ends; a diagonal one and one of two equal points are skipped.
TEST_F(UIPolyLineTest, OnlyAxisAlignedSegmentsAreDrawn) {
  UIPolyLine line;
  ASSERT_TRUE(LoadInto(line, "{ Name = 'line', Pos = { 0.2, 0.2 }, Size = { 0.5, 0.5 }, "
                              "SegmentImage = 'ui/segment.png', LineWidth = { 0.004, 0.008 }, "
                              "Points = { { 0, 0 }, { 0.1, 0 }, { 0.2, 0.1 }, { 0.2, 0.1 }, { 0.2, 0.05 } } }"));
  line.Render(false);
  const std::vector<RecordingGraphics::Draw> segments = DrawsOf("ui/segment.png");
  ASSERT_EQ(segments.size(), 2u);
  // Horizontal from (0.2, 0.2) to (0.3, 0.2); vertical from (0.4, 0.3) up to (0.4, 0.25).
  const float expected[2][4] = {{0.198f, 0.196f, 0.302f, 0.204f}, {0.398f, 0.246f, 0.402f, 0.304f}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // A is the second vertex, C the fifth.
    EXPECT_NEAR((segments[i].vertices[1].x + 0.5f) / 1000.0f, expected[i][0], 1e-5f);
    EXPECT_NEAR((segments[i].vertices[1].y + 0.5f) / 500.0f, expected[i][1], 1e-5f);
    EXPECT_NEAR((segments[i].vertices[4].x + 0.5f) / 1000.0f, expected[i][2], 1e-5f);
    EXPECT_NEAR((segments[i].vertices[4].y + 0.5f) / 500.0f, expected[i][3], 1e-5f);
    EXPECT_EQ(segments[i].vertices[1].u, 0.0f);
    EXPECT_EQ(segments[i].vertices[4].u, 1.0f);
  }
}

TEST_F(UIPolyLineTest, TheSegmentColourTakesTheAlphaFactor) {
  UIPolyLine line;
  ASSERT_TRUE(LoadInto(line, "{ Name = 'line', SegmentImage = 'ui/segment.png', SegmentColor = { 0, 1, 0, 0.8 }, "
                              "SegmentAdditive = 1, Points = { { 0, 0 }, { 0, 0.1 } } }"));
  line.SetAlphaFactor(0.5f);
  line.Render(false);
  const std::vector<RecordingGraphics::Draw> segments = DrawsOf("ui/segment.png");
  ASSERT_EQ(segments.size(), 1u);
  EXPECT_EQ(segments[0].vertices[0].colour, MakeColorARGB(0.0f, 1.0f, 0.0f, 0.4f));
  EXPECT_TRUE(segments[0].additive);
}

// "Points" needs two entries; an entry that is not a pair of numbers is (0, 0).
TEST_F(UIPolyLineTest, PointListsAreReadWithTheirDefaults) {
  UIPolyLine line;
  ASSERT_TRUE(LoadInto(line, "{ Name = 'a', Points = { { 0.1, 0.2 } } }"));
  EXPECT_TRUE(line.GetPoints().empty());
  ASSERT_TRUE(LoadInto(line, "{ Name = 'a', Points = { { 0.1, 0.2 }, 'x', { 0.3, 0.4 } } }"));
  EXPECT_EQ(line.GetPoints(), (std::vector<Vec2>{Vec2(0.1f, 0.2f), Vec2(), Vec2(0.3f, 0.4f)}));
  EXPECT_EQ(line.GetLineWidth(), Vec2(0.001f, 0.002f));  // one pixel

  const std::string saved = SaveText(line);
  EXPECT_NE(saved.find("LineWidth = "), std::string::npos);
  EXPECT_NE(saved.find("SegmentImage = \"\""), std::string::npos);
  EXPECT_NE(saved.find("SegmentColor = "), std::string::npos);
}

// --- The factory ---------------------------------------------------------------------------------

class GraphKindsTest : public UIGraphTest {};

TEST_F(GraphKindsTest, TheFactoryBuildsBothKindsByName) {
  ui::UIManager& manager = ui::UIManager::Instance();
  std::unique_ptr<UIWidget> graph = manager.CreateWidget(nullptr, "graph");
  EXPECT_NE(dynamic_cast<UIGraph*>(graph.get()), nullptr);
  EXPECT_STREQ(graph->GetTypeName(), "graph");
  std::unique_ptr<UIWidget> line = manager.CreateWidget(nullptr, "PolyLine");
  EXPECT_NE(dynamic_cast<UIPolyLine*>(line.get()), nullptr);
  EXPECT_STREQ(line->GetTypeName(), "polyline");
}

// A panel file with a graph and a poly-line builds both kinds, loaded with their own keys, and
// draws them with the panel.
TEST_F(GraphKindsTest, APanelFileLoadsAGraphAndAPolyLine) {
  dir_.Write("ui/chart.ui",
             "Panel = { Name = 'chart', Size = { 1, 1 }, Children = {\n"
             "  { Name = 'curve', Type = 'Graph', Pos = { 0.1, 0.1 }, Size = { 0.6, 0.4 }, Nodes = { 2, 4, 8 },\n"
             "    GraphFillImage = 'ui/fill.png', GraphColumnEvery = 2 },\n"
             "  { Name = 'frame', Type = 'polyline', SegmentImage = 'ui/segment.png',\n"
             "    Points = { { 0.1, 0.5 }, { 0.7, 0.5 } } } } }");
  UIWidget* panel = ui::UIManager::Instance().LoadPanel("ui/chart.ui");
  ASSERT_NE(panel, nullptr);
  auto* graph = dynamic_cast<UIGraph*>(panel->FindChild("curve"));
  ASSERT_NE(graph, nullptr);
  EXPECT_EQ(graph->GetNodes(), (std::vector<float>{2.0f, 4.0f, 8.0f}));
  EXPECT_EQ(graph->GetColumnEvery(), 2);
  EXPECT_TRUE(graph->IsAreaUsable());
  auto* line = dynamic_cast<UIPolyLine*>(panel->FindChild("frame"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetPoints().size(), 2u);
  ui::UIManager::Instance().Render();
  EXPECT_EQ(DrawsOf("ui/fill.png").size(), 2u);
  EXPECT_EQ(DrawsOf("ui/segment.png").size(), 1u);
}

}  // namespace
