// The links, paths and volumes of a layout, their splines and the layout's debug drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/spline2d.h"
#include "graphics/dd_man.h"
#include "hom/minigame/hom_layout.h"
#include "hom/rooms/hom_room.h"
#include "tests/support/fake_dev_tools.h"
#include "tests/support/fake_items.h"
#include "tests/support/recording_font.h"
#include "tests/support/recording_graphics.h"
#include "ui/fonts/font_manager.h"
#include "ui/input/mouse_manager.h"
#include "ui/run_state.h"

namespace {

using hom::HOMLayout;
using hom::HOMLayoutLink;
using hom::HOMLayoutWaypoint;

// One pixel of a 1366-wide screen in the layout's 0 to 1 coordinates. The tests use it for
// vertical offsets too, so the six-pixel reach is 6/1366, about 0.0044, on both axes.
constexpr float kPixel = 1.0f / 1366.0f;

// A layout of its own, without a room: waypoints a (0.2, 0.2), b (0.6, 0.2), c (0.6, 0.6).
class HOMLayoutGeometryTest : public ::testing::Test {
 protected:
  HOMLayoutGeometryTest() {
    // The types 0, 1 and 9 matter to the drawing test: the first two have box colours of their
    // own, while 9 is past the end of the colour table.
    a_ = layout_.CreateWaypoint(Vec2(0.2f, 0.2f), 0, 0.0f, -1, -1);
    b_ = layout_.CreateWaypoint(Vec2(0.6f, 0.2f), 1, 0.0f, -1, -1);
    c_ = layout_.CreateWaypoint(Vec2(0.6f, 0.6f), 9, 0.0f, -1, -1);
  }
  // Takes at least one point, since the path is created from points[0]. The kind is set before the
  // spline is built because the rebuild reads it; changing a flag on the path later needs another
  // RebuildPathSpline.
  hom::HOMLayoutPath* Path(std::vector<HOMLayoutWaypoint*> points, bool linear) {
    hom::HOMLayoutPath* path = layout_.CreatePath(points[0]);
    for (size_t i = 1; i < points.size(); ++i) layout_.AddWaypointToPath(path, points[i]);
    path->linear = linear;
    layout_.RebuildPathSpline(path);
    return path;
  }

  HOMLayout layout_{nullptr, hom::OwnsRoom::kNo};
  HOMLayoutWaypoint* a_;
  HOMLayoutWaypoint* b_;
  HOMLayoutWaypoint* c_;
};

TEST_F(HOMLayoutGeometryTest, OneWayLinksAreWalkedFromTheirStartOnly) {
  HOMLayoutLink* oneWay = layout_.AddLink(a_, b_, true);
  HOMLayoutLink* twoWay = layout_.AddLink(b_, c_, false);
  EXPECT_FALSE(oneWay->tagged);
  std::vector<HOMLayoutLink*> found;
  // Both queries and comparisons share one vector, so it is cleared between calls to keep an
  // earlier answer out of the next one.
  EXPECT_EQ(layout_.CollectLinks(a_, found), 1);
  EXPECT_EQ(found, std::vector<HOMLayoutLink*>{oneWay});
  found.clear();
  // b is the far end of the one-way link and the near end of the other.
  EXPECT_EQ(layout_.CollectLinks(b_, found), 1);
  EXPECT_EQ(found, std::vector<HOMLayoutLink*>{twoWay});
  found.clear();
  EXPECT_EQ(layout_.CollectLinks(c_, found), 1);
  found.clear();
  // Without a waypoint every link is collected, whatever its direction.
  EXPECT_EQ(layout_.CollectLinks(nullptr, found), 2);

  // The two-way link was added as b to c and is found from c as well; the one-way link from a to b
  // is not found from b.
  EXPECT_EQ(layout_.FindLink(c_, b_), twoWay);
  EXPECT_EQ(layout_.FindLink(b_, a_), nullptr);
  EXPECT_EQ(layout_.FindLink(a_, b_), oneWay);
  // A link from a waypoint to itself and a link to a UID that no waypoint has are both refused.
  EXPECT_FALSE(layout_.AddLinkByUID(a_->uid, a_->uid, false));
  EXPECT_FALSE(layout_.AddLinkByUID(a_->uid, 99, false));
  EXPECT_TRUE(layout_.AddLinkByUID(c_->uid, a_->uid, true));
  EXPECT_EQ(layout_.GetLinks().back()->from, c_);

  // Links go whichever end touches b: a to b and b to c are both removed, and only c to a is left.
  layout_.RemoveWaypointLinks(b_);
  ASSERT_EQ(layout_.GetLinks().size(), 1u);
  EXPECT_EQ(layout_.GetLinks()[0]->to, a_);
}

TEST_F(HOMLayoutGeometryTest, LinksAndPathsNearAPointUseSixPixelsByDefault) {
  HOMLayoutLink* top = layout_.AddLink(a_, b_, false);
  // The link runs level at y = 0.2 and the point is straight below its middle, so the offset is
  // the whole distance: 5 pixels (0.0037) is within reach, 7 pixels (0.0051) is not. A distance of
  // 0 selects the default reach.
  EXPECT_EQ(layout_.FindLinkNear(Vec2(0.4f, 0.2f + 5 * kPixel), 0.0f), top);
  EXPECT_EQ(layout_.FindLinkNear(Vec2(0.4f, 0.2f + 7 * kPixel), 0.0f), nullptr);
  EXPECT_EQ(layout_.FindLinkNear(Vec2(0.4f, 0.25f), 0.06f), top);

  hom::HOMLayoutPath* path = Path({a_, b_}, true);
  EXPECT_EQ(layout_.FindPathNear(Vec2(0.4f, 0.2f + 5 * kPixel), 0.0f), path);
  // Far from every spline: with no distance given there is no fall-back ...
  const Vec2 nearC = c_->pos + Vec2(0.01f, 0.01f);
  // The point is only about 0.014 from c, but that is beyond six pixels, and no path goes through
  // c yet.
  EXPECT_EQ(layout_.FindPathNear(nearC, 0.0f), nullptr);
  // ... with 0.05 the first path through the nearest waypoint, when it lies within 0.05.
  hom::HOMLayoutPath* down = Path({b_, c_}, true);
  // This path goes through c as well, so c now has two candidates and the one created first has to
  // win.
  hom::HOMLayoutPath* across = Path({c_, a_}, true);
  (void)across;
  // An offset of 0.04 on both axes is 0.057 from c, just too far; 0.03 on both is 0.042 and within
  // the 0.05.
  EXPECT_EQ(layout_.FindPathNear(c_->pos + Vec2(0.04f, 0.04f), 0.05f), nullptr);
  EXPECT_EQ(layout_.FindPathNear(c_->pos + Vec2(0.03f, 0.03f), 0.05f), down);
  EXPECT_EQ(layout_.FindPathNear(Vec2(0.9f, 0.9f), 0.05f), nullptr);
  // Only the path's own points compete: b is 0.71 away and a 0.76, while c, at 0.32, is nearer but
  // not on this path.
  EXPECT_EQ(path->FindNearestWaypoint(Vec2(0.5f, 0.9f)), b_);
}

TEST_F(HOMLayoutGeometryTest, SplinesFollowThePathsKindThroughTheStoredPositions) {
  hom::HOMLayoutPath* straight = Path({a_, b_, c_}, true);
  hom::HOMLayoutPath* curved = Path({c_, a_}, false);
  curved->closed = true;
  // Path() built the spline before closed was set, so it is rebuilt for the flag to reach the
  // spline.
  layout_.RebuildPathSpline(curved);
  ASSERT_NE(straight->spline, nullptr);
  EXPECT_EQ(straight->spline->kind, 2);
  EXPECT_EQ(curved->spline->kind, 0);
  EXPECT_TRUE(curved->spline->closed);
  EXPECT_FLOAT_EQ(straight->spline->sampleSpacing, 0.001f);
  ASSERT_EQ(straight->spline->GetNodeCount(), 3);
  EXPECT_EQ(straight->spline->GetNode(2)->position, c_->pos);
  // The projection queries answer from the spline: half way along a – b – c is b.
  EXPECT_NEAR(straight->GetPoint(0.5f).x, 0.6f, 1e-4f);
  EXPECT_NEAR(straight->GetPoint(0.5f).y, 0.2f, 1e-4f);
  float parameter = -1.0f;
  // The nearest point is (0.4, 0.2), 0.2 along a total length of 0.8, hence 0.25. The point lies
  // 0.01 off the line, within the 0.05 allowed.
  ASSERT_TRUE(straight->FindClosest(Vec2(0.4f, 0.21f), 0.05f, &parameter));
  EXPECT_NEAR(parameter, 0.25f, 0.01f);
  // The first leg of 0.4 and half of the second make 0.6 of 0.8, hence 0.75.
  EXPECT_NEAR(straight->FindClosestBetween(Vec2(0.6f, 0.4f), 0.0f, 1.0f), 0.75f, 0.01f);
  // This point lies beside both legs but 0.3 away from each, and gets no projection.
  EXPECT_FALSE(straight->Project(Vec2(0.3f, 0.5f), &parameter));

  // A path that falls below two points loses its spline; with deleteShort it goes entirely.
  layout_.RemoveWaypointFromPaths(a_, curved, hom::ShortPaths::kKeep);
  layout_.RebuildPathSpline(curved);
  EXPECT_EQ(curved->spline, nullptr);
  hom::HOMLayoutPath* pair = Path({b_, c_}, true);
  // A null path means all paths. The pair is left with b alone and is deleted, so from here on its
  // pointer serves only for the search below; the straight path still has a and b and survives.
  layout_.RemoveWaypointFromPaths(c_, nullptr, hom::ShortPaths::kDelete);
  std::vector<hom::HOMLayoutPath*> paths;
  layout_.CollectPaths(nullptr, paths);
  EXPECT_EQ(std::find(paths.begin(), paths.end(), pair), paths.end());
  EXPECT_EQ(straight->points.size(), 2u);
  // The path still holds a, and a waypoint is not added to the same path twice.
  EXPECT_FALSE(layout_.AddWaypointToPath(straight, a_));
}

TEST_F(HOMLayoutGeometryTest, VolumesHoldTheirEdgesAndKnowWhenAPointIsNearOne) {
  // The corners are given in the wrong order on purpose: the volume sorts them into min and max.
  hom::HOMLayoutVolume* volume = layout_.AddVolume(Vec2(0.6f, 0.8f), Vec2(0.2f, 0.4f), 3);
  EXPECT_EQ(volume->min, Vec2(0.2f, 0.4f));
  EXPECT_EQ(volume->max, Vec2(0.6f, 0.8f));
  const struct {
    Vec2 point;
    bool inside;
    bool nearEdge;
  } cases[] = {
      {Vec2(0.2f, 0.5f), true, true},
      {Vec2(0.6f, 0.8f), true, true},
      {Vec2(0.4f, 0.6f), true, false},
      {Vec2(0.2f + 5 * kPixel, 0.6f), true, true},
      {Vec2(0.2f + 7 * kPixel, 0.6f), true, false},
      {Vec2(0.4f, 0.4f - 5 * kPixel), false, true},
      {Vec2(0.1f, 0.6f), false, false},
  };
  // Points exactly on an edge count as inside. Nearness works from both sides of an edge, so a
  // point 5 pixels outside is near without being contained.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
    EXPECT_EQ(volume->Contains(c.point), c.inside);
    EXPECT_EQ(layout_.IsPointInVolume(c.point, 3), c.inside);
    // The type must match: the only volume here has type 3, so a query for type 2 finds nothing
    // even at a point inside it.
    EXPECT_EQ(layout_.IsPointInVolume(c.point, 2), false);
    EXPECT_EQ(volume->IsNearEdge(c.point), c.nearEdge);
  }
  // A rectangle that shares the volume's corner is still inside; one reaching x = 0.7, past the
  // edge at 0.6, is not, though overlapping needs only a common part.
  EXPECT_TRUE(volume->TestRect(Vec2(0.3f, 0.5f), Vec2(0.6f, 0.8f), hom::RectTest::kInside));
  EXPECT_FALSE(volume->TestRect(Vec2(0.3f, 0.5f), Vec2(0.7f, 0.8f), hom::RectTest::kInside));
  EXPECT_TRUE(volume->TestRect(Vec2(0.5f, 0.7f), Vec2(0.9f, 0.9f), hom::RectTest::kOverlap));
  EXPECT_FALSE(volume->TestRect(Vec2(0.7f, 0.7f), Vec2(0.9f, 0.9f), hom::RectTest::kOverlap));
  hom::HOMLayoutVolume* inner = layout_.AddVolume(Vec2(0.3f, 0.5f), Vec2(0.5f, 0.7f), 3);
  std::vector<hom::HOMLayoutVolume*> at;
  // Type -1 matches any type. The point is 0.1 or more from every edge of both volumes, so both
  // are returned.
  EXPECT_EQ(layout_.CollectVolumesAt(Vec2(0.4f, 0.6f), -1, at, hom::VolumeEdges::kPrefer), 2);
  at.clear();
  // Now the point is on the inner volume's left edge and well inside the outer one. With kPrefer
  // the volume whose edge is near displaces the one that merely contains the point.
  EXPECT_EQ(layout_.CollectVolumesAt(Vec2(0.3f, 0.6f), -1, at, hom::VolumeEdges::kPrefer), 1);
  EXPECT_EQ(at, std::vector<hom::HOMLayoutVolume*>{inner});
}

TEST_F(HOMLayoutGeometryTest, ClampingMovesTheLeastDistanceIntoAVolumeOfTheType) {
  hom::HOMRoom room;
  room.SetPixelSize(1366, 768);
  RecordingItemStore store;
  FakeItem item(&room);
  // 0.1 × 0.1 pixels rounded: the item is 137 × 77 pixels.
  item.Init("box", "box.png", 0, 0, 137, 77, 1, "");
  // The size is read back instead of written as 0.1, because 137/1366 and 77/768 are both nearer
  // 0.1003 and the offsets below are compared to within a millionth.
  const Vec2 size = item.GetSize();
  layout_.AddVolume(Vec2(0.3f, 0.1f), Vec2(0.8f, 0.9f), 1);
  layout_.AddVolume(Vec2(0.0f, 0.0f), Vec2(0.15f, 0.15f), 2);

  item.SetPosition(Vec2(0.4f, 0.4f), hom::Placement::kAbsolute);
  Vec2 offset(9.0f, 9.0f);
  // False means that nothing had to move: the item, from 0.4 to about 0.5 on both axes, is already
  // wholly inside the type 1 volume.
  EXPECT_FALSE(layout_.ClampItemToVolumes(&item, 1, hom::ClampMode::kMove, &offset));
  EXPECT_EQ(item.GetPosition(hom::Placement::kAbsolute), Vec2(0.4f, 0.4f));

  // 0.1 left of the volume and inside it vertically.
  item.SetPosition(Vec2(0.2f, 0.4f), hom::Placement::kAbsolute);
  // kQueryOnly reports the move without making it, which is why the position is checked again
  // afterwards. The offset pointer may be null in either mode.
  EXPECT_TRUE(layout_.ClampItemToVolumes(&item, 1, hom::ClampMode::kQueryOnly, &offset));
  EXPECT_NEAR(offset.x, 0.1f, 1e-6f);
  EXPECT_EQ(offset.y, 0.0f);
  EXPECT_EQ(item.GetPosition(hom::Placement::kAbsolute), Vec2(0.2f, 0.4f));
  EXPECT_TRUE(layout_.ClampItemToVolumes(&item, 1, hom::ClampMode::kQueryOnly, nullptr));
  EXPECT_TRUE(layout_.ClampItemToVolumes(&item, 1, hom::ClampMode::kMove, nullptr));
  EXPECT_NEAR(item.GetPosition(hom::Placement::kAbsolute).x, 0.3f, 1e-6f);

  // Any type: the smaller move wins, into the corner volume.
  item.SetPosition(Vec2(0.1f, 0.05f), hom::Placement::kAbsolute);
  // The corner volume needs a move of about (-0.0503, -0.0003), the large one (0.2, 0.05). The
  // item's far edges are what stick out of the corner volume, so its size enters the offset.
  EXPECT_TRUE(layout_.ClampItemToVolumes(&item, -1, hom::ClampMode::kQueryOnly, &offset));
  EXPECT_NEAR(offset.x, 0.15f - (0.1f + size.x), 1e-6f);
  EXPECT_NEAR(offset.y, 0.15f - (0.05f + size.y), 1e-6f);
  EXPECT_FALSE(layout_.ClampItemToVolumes(nullptr, 1, hom::ClampMode::kMove, &offset));

  Vec2 point(0.9f, 0.95f);
  // Each axis is clamped on its own, to the corner (0.8, 0.9). A second call returns false, since
  // a point on the edge is already inside.
  EXPECT_TRUE(layout_.ClampPointToVolumes(&point, 1, hom::ClampMode::kMove, &offset));
  EXPECT_NEAR(point.x, 0.8f, 1e-6f);
  EXPECT_NEAR(point.y, 0.9f, 1e-6f);
  EXPECT_FALSE(layout_.ClampPointToVolumes(&point, 1, hom::ClampMode::kMove, &offset));
  HOMLayout empty(nullptr, hom::OwnsRoom::kNo);
  // With no volumes there is nowhere to move the point to, so the answer is false here as well.
  EXPECT_FALSE(empty.ClampPointToVolumes(&point, -1, hom::ClampMode::kMove, nullptr));
}

// The debug drawing, recorded by the debug-draw queue and a recording font.
class HOMLayoutDrawingTest : public HOMLayoutGeometryTest {
 protected:
  HOMLayoutDrawingTest() {
    ui::ResetUIState();
    FontManager::Instance().SetDefaultFont(&font_);
    dd::DDMan::Instance().Clear();
  }
  // The font manager holds a pointer to font_, a member of this fixture, so it is cleared here
  // before the members are destroyed. The other resets keep the process-wide queue, tools and
  // mouse position from reaching the next test.
  ~HOMLayoutDrawingTest() override {
    FontManager::Instance().SetDefaultFont(nullptr);
    dd::DDMan::Instance().Clear();
    hom::HOMDevTools::Reset();
    input::MouseManager::Instance().MouseMove(0, Vec2());
    ui::ResetUIState();
  }
  std::vector<uint32_t> LineColours() const {
    std::vector<uint32_t> colours;
    for (const dd::Line2D& line : dd::DDMan::Instance().GetLines()) colours.push_back(line.colour);
    return colours;
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const RecordingFont::Text& text : RecordingFont::TextsOf(graphics_.Draws())) texts.push_back(text.text);
    return texts;
  }

  RecordingGraphics graphics_{1366, 768};
  RecordingFont font_{"debug", 16};
  std::vector<std::string> journal_;
};

TEST_F(HOMLayoutDrawingTest, TheLayoutDrawsVolumesLinksPathsAndWaypointsInTheirColours) {
  layout_.AddLink(a_, b_, false);
  layout_.AddLink(b_, c_, true)->tagged = true;
  Path({a_, c_}, false);
  layout_.AddVolume(Vec2(0.1f, 0.1f), Vec2(0.3f, 0.3f), 4);
  a_->alignment = 1;
  // Only b gets a radius, so a single circle is expected; the other waypoints have 0 and draw
  // none.
  b_->radius = 0.03f;
  layout_.RenderDebug(Vec2(), 1.0f);
  const dd::DDMan& dd = dd::DDMan::Instance();
  // The volume's outline, then a box per waypoint.
  ASSERT_EQ(dd.GetBoxes().size(), 4u);
  EXPECT_EQ(dd.GetBoxes()[0].colour, 0xFF00FFFFu);
  EXPECT_EQ(dd.GetBoxes()[1].colour, 0xFF00FF00u);
  EXPECT_EQ(dd.GetBoxes()[2].colour, 0xFFFF0000u);
  // Type 9 lies beyond the table.
  EXPECT_EQ(dd.GetBoxes()[3].colour, 0xFFFFFFFFu);
  // The links (the tagged one three times), then a heading line per waypoint.
  EXPECT_EQ(LineColours(), (std::vector<uint32_t>{0x80FFFF00u, 0x8080FF00u, 0x8080FF00u, 0x8080FF00u, 0xFF00FF00u,
                                                  0xFFFF0000u, 0xFFFFFFFFu}));
  const auto& lines = dd.GetLines();
  EXPECT_NEAR(lines[2].from.x - lines[1].from.x, 2.0f / 1366.0f, 1e-6f);
  EXPECT_NEAR(lines[3].from.y - lines[1].from.y, 2.0f / 768.0f, 1e-6f);
  ASSERT_EQ(dd.GetSplines().size(), 1u);
  EXPECT_EQ(dd.GetSplines()[0].colour, 0xFFFFFFFFu);
  ASSERT_EQ(dd.GetCircles().size(), 1u);
  EXPECT_EQ(dd.GetCircles()[0].colour, 0x64FF0000u);
  // The recording font keeps each line of a caption as a text of its own.
  EXPECT_EQ(Texts(), (std::vector<std::string>{"4", "UID: 1", "  A:bottomcenter", "  T:1 L:-1 CT:-1", "UID: 2",
                                               "  A:middle", "  T:2 L:-1 CT:-1", "UID: 3", "  A:middle",
                                               "  T:10 L:-1 CT:-1"}));
  // The caption shows the type plus one, so type 0 reads T:1 and type 9 reads T:10, while the two
  // -1 values appear unchanged.
  EXPECT_EQ(HOMLayout::DescribeWaypoint(*a_), "UID: 1\n  A:bottomcenter\n  T:1 L:-1 CT:-1");
  // Only alignment 1 stands on its bottom centre; anything else, unknown values too, is centred.
  for (const auto& [alignment, name] : std::vector<std::pair<int, std::string>>{
           {1, "bottomcenter"}, {0, "middle"}, {2, "middle"}, {-1, "middle"}}) {
    EXPECT_EQ(HOMLayout::GetAlignmentName(alignment), name) << alignment;
  }
}

TEST_F(HOMLayoutDrawingTest, WithTheEditorOpenTheLinkAtTheMouseIsOpaqueAndCrossingLinksRed) {
  hom::HOMDevTools::Install(std::make_unique<FakeDevTools>(journal_));
  // The point d completes a square with a, b and c, so that a – c and b – d are its diagonals and
  // cross at (0.4, 0.4).
  HOMLayoutWaypoint* d = layout_.CreateWaypoint(Vec2(0.2f, 0.6f), 0, 0.0f, -1, -1);
  layout_.AddLink(a_, c_, false);         // crosses b – d
  layout_.AddLink(b_, d, true);           // crosses a – c
  layout_.AddLink(a_, b_, false);         // touches both only at its ends
  layout_.AddLink(c_, d, true);           // the mouse rests on it
  input::MouseManager::Instance().MouseMove(0, Vec2(0.4f, 0.6f));
  layout_.RenderDebug(Vec2(), 1.0f);
  std::vector<uint32_t> closed = LineColours();
  // The links are drawn first, one line each as none is tagged; the heading lines of the four
  // waypoints follow and are cut off.
  closed.resize(4);
  EXPECT_EQ(closed, (std::vector<uint32_t>{0x80FFFF00u, 0x8080FF00u, 0x80FFFF00u, 0x8080FF00u}));
  // The queue keeps adding up, so without this the first four lines would still be those of the
  // earlier drawing.
  dd::DDMan::Instance().Clear();
  layout_.OpenEditor();
  ASSERT_NE(layout_.GetEditor(), nullptr);
  layout_.RenderDebug(Vec2(), 1.0f);
  std::vector<uint32_t> open = LineColours();
  open.resize(4);
  // Crossing turns a two-way link bright red and a one-way link dark red. Sharing an end is no
  // crossing, so a – b keeps its colour, and c – d changes only its alpha, from 80 to FF, under
  // the mouse.
  EXPECT_EQ(open, (std::vector<uint32_t>{0x80FF0000u, 0x80800000u, 0x80FFFF00u, 0xFF80FF00u}));
  // The editor is closed while the fake tools are still installed; the fixture's destructor resets
  // them afterwards.
  layout_.CloseEditor();
}

}  // namespace
