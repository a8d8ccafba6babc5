// The spline brush: the rubber-band node, releases that append or pick up nodes, right clicks
// that delete, the node limit, dragging, and the spline handed to the editor when the brush
// ends.
#include "editor/spline_brush.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/win32_keyboard.h"
#include "tests/editor/editor_test_fixture.h"

namespace {

using editor::SplineBrush;

// An editor that keeps the node positions of every spline handed to it.
class SplineEditor : public ProbeEditor {
 public:
  using ProbeEditor::ProbeEditor;
  // Copies the positions out, so a test can compare them after the brush and its spline are gone.
  void AddSpline(const math::SplineCache2D& spline) override {
    std::vector<Vec2> nodes;
    for (int i = 0; i < spline.GetNodeCount(); ++i) nodes.push_back(spline.GetNode(i)->position);
    splines.push_back(nodes);
  }
  std::vector<std::vector<Vec2>> splines;
};

class SplineBrushTest : public EditorTest {
 protected:
  SplineBrushTest() : editor_(&object_, &journal_) {}

  // The editor owns the brush; the returned pointer holds only until that brush ends or is
  // replaced.
  SplineBrush* StartBrush() {
    auto brush = std::make_unique<SplineBrush>(&editor_);
    SplineBrush* started = brush.get();
    editor_.SetBrush(std::move(brush));
    return started;
  }
  // The pointer moved to the point and a frame drawn.
  void Frame(const Vec2& point) {
    editor_.OnMouseMove(point, point);
    editor_.Render(Vec2(), 1.0f);
  }
  void Release(const Vec2& point) {
    // The frame comes first so that the rubber-band node already stands at the point when the
    // button is released there.
    Frame(point);
    editor_.OnMouseUp(0, point);
  }
  // A raster of ten columns in steps of 0.05: Point(7) is (0.45, 0.1) and Point(15) is (0.35,
  // 0.15). Different indices keep the nodes clear of each other.
  static Vec2 Point(int i) { return Vec2(0.1f + 0.05f * (i % 10), 0.1f + 0.05f * (i / 10)); }

  SplineEditor editor_;
};

TEST_F(SplineBrushTest, NReleasesOnEmptySpaceHandOverNPlusOneNodesAndABrushEndedAtOnceNothing) {
  StartBrush();
  Frame(Point(0));
  editor_.OnKeyDown(VK_SPACE);
  EXPECT_TRUE(editor_.splines.empty()) << "the rubber-band node alone";

  StartBrush();
  // Each release fixes the moving node and appends a new one: three fixed nodes and the rubber
  // band make the four handed over.
  for (int i = 0; i < 3; ++i) Release(Point(i));
  Frame(Point(7));
  editor_.OnKeyDown(VK_SPACE);
  ASSERT_EQ(editor_.splines.size(), 1u);
  const std::vector<Vec2>& nodes = editor_.splines[0];
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_FLOAT_EQ(nodes[1].x, Point(1).x);
  EXPECT_FLOAT_EQ(nodes[3].x, Point(7).x) << "the last node at the pointer's last place";
}

TEST_F(SplineBrushTest, AReleaseOnAMiddleNodePicksItUpButOnTheFirstOrLastAppends) {
  SplineBrush* brush = StartBrush();
  for (int i = 0; i < 3; ++i) Release(Point(i));
  ASSERT_EQ(brush->GetSpline().GetNodeCount(), 4);
  Release(Point(0));
  EXPECT_EQ(brush->GetSelected(), -1);
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 5) << "near the first node";
  // The first node, the one just fixed and the moving one all sit at Point(0) now, and the release
  // still appends.
  Release(Point(0));
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 6) << "on the moving last node";

  // The moving last node has followed to Point(1) as well, yet the middle node there is the one
  // picked.
  Release(Point(1));
  EXPECT_EQ(brush->GetSelected(), 1);
  Frame(Point(15));
  EXPECT_FLOAT_EQ(brush->GetSpline().GetNode(1)->position.y, Point(15).y) << "the picked node follows";
  Release(Point(15));
  EXPECT_EQ(brush->GetSelected(), -1);
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 6) << "dropped, nothing appended";
}

TEST_F(SplineBrushTest, RightClickingTheLastNodeDeletesItAndTheNextFrameMovesTheNewLastNode) {
  SplineBrush* brush = StartBrush();
  for (int i = 0; i < 2; ++i) Release(Point(i));
  Frame(Point(5));
  editor_.OnMouseUp(1, Point(5));
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 2);
  EXPECT_TRUE(std::find(journal_.begin(), journal_.end(), "right click") == journal_.end()) << "the brush took it";
  Frame(Point(6));
  EXPECT_FLOAT_EQ(brush->GetSpline().GetNode(1)->position.x, Point(6).x);

  // No frame goes first: the last node would follow to Point(15) and be hit itself.
  editor_.OnMouseUp(1, Point(15));
  EXPECT_EQ(journal_.back(), "right click") << "no node there: the editor's";
}

TEST_F(SplineBrushTest, FiftyNodesTakeNoMoreAndDragNodeMovesTheLastForNodeZero) {
  SplineBrush* brush = StartBrush();
  // The first 49 releases fall on 49 different points and, with the rubber band, fill the 50
  // nodes; the other 11 must not append. The small offset keeps a repeated point from matching
  // exactly.
  for (int i = 0; i < 60; ++i) Release(Point(i % 49 + 1) + Vec2(0.0f, 0.0001f * i));
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 50);
  Frame(Vec2(0.9f, 0.9f));
  EXPECT_FLOAT_EQ(brush->GetSpline().GetNode(49)->position.x, 0.9f) << "the last node still follows";
  Release(Vec2(0.95f, 0.05f));
  EXPECT_EQ(brush->GetSpline().GetNodeCount(), 50) << "a release on empty space adds nothing";

  // Opens the setter to the test, which needs node 0 selected although no click can pick the first
  // node.
  struct Probe : SplineBrush {
    using SplineBrush::SetSelected;
    using SplineBrush::SplineBrush;
  };
  // This brush is never given to the editor, which only supplies the pointer, so the test calls
  // its render and release itself.
  Probe probe(&editor_);
  Frame(Point(0));
  probe.Render(Vec2(), 1.0f);
  editor_.OnMouseMove(Point(3), Point(3));
  probe.OnRelease();
  probe.SetSelected(0);
  editor_.OnMouseMove(Point(8), Point(8));
  // With node 0 selected the drag goes to the last node: node 1 moves to Point(8) and node 0 stays
  // at Point(0).
  probe.DragNode();
  EXPECT_FLOAT_EQ(probe.GetSpline().GetNode(0)->position.x, Point(0).x);
  EXPECT_FLOAT_EQ(probe.GetSpline().GetNode(1)->position.x, Point(8).x);
}

}  // namespace
