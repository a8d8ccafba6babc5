// The layout editor's brushes on the editor tests' layout: placing and editing waypoints,
// linking them, building paths and drawing, moving, resizing and deleting volumes.
#include "editor/layout/hom_layout_brushes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/log.h"
#include "core/spline2d.h"
#include "tests/editor/layout/layout_editor_fixture.h"

namespace layout_brushes_test {

using hom::HOMLayoutLinkBrush;
using hom::HOMLayoutPathBrush;
using hom::HOMLayoutVolumeBrush;
using hom::HOMLayoutWaypointBrush;

// A point clear of the layout's waypoints, links, paths and volumes, for clicks that must hit
// nothing and for new objects that must not touch old ones.
const Vec2 kEmpty(0.8f, 0.3f);
// The fixture's 1000 × 500 screen.
constexpr float kPixelX = 1.0f / 1000.0f;
constexpr float kPixelY = 1.0f / 500.0f;

// ---- waypoint brush --------------------------------------------------------------------------

class WaypointBrushTest : public LayoutEditorTest {
 protected:
  // A held key as the host hands it on, a frame later than the last.
  void Hold(int key, SDL_Keymod modifiers = KMOD_NONE) {
    // The pause has to be longer than the tenth of a second that a held key needs between two
    // steps, or the second of two holds in a row could be swallowed.
    editor_->Update(0.2f);
    SDL_SetModState(modifiers);
    editor_->OnKeyRepeat(key);
    SDL_SetModState(KMOD_NONE);
  }
};

// The layout starts with five waypoints, so those made here have indices from 5 and uids from 6. A
// release fixes the waypoint being shown and makes the next one at the same point, which then
// follows the pointer.
TEST_F(WaypointBrushTest, ReleasesPlaceWaypointsOneAfterAnotherEachPreviewTakingTheLastSettings) {
  MoveTo(Vec2(0.2f, 0.3f));
  Key('3');
  auto* brush = Current<HOMLayoutWaypointBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetHelpText(),
            "Mouse wheel to rotate,\nUp/Down to change layers\nCtrl to change alignment\nShift+Up/Down to change "
            "Type\nR to toggle radius editing\nCtrl+Up/Down to change CustomType");
  // Two wheel steps make the 10 degrees checked below, five for each; an arrow step turns by a
  // single degree.
  editor_->OnMouseWheel(2, Vec2(0.2f, 0.3f));
  Hold(VK_UP);
  Hold(VK_UP);
  Hold(VK_DOWN, KMOD_LCTRL);
  Hold(VK_DOWN, KMOD_LCTRL);
  // In radius mode the pointer sets the radius and the waypoint stays where it was, at (0.2, 0.3).
  // That is why the release at (0.23, 0.34) still places it at the first point in the list below.
  Key('R');
  EXPECT_TRUE(brush->IsRadiusMode());
  MoveTo(Vec2(0.23f, 0.34f));
  // The screen is twice as wide as high, so the vertical part counts half: 0.04 becomes 0.02, its
  // square takes the factor 0.25, and the radius is about 0.036 in units of the width.
  const float radius = std::sqrt(0.03f * 0.03f + 0.04f * 0.04f * 0.25f);
  EXPECT_NEAR(brush->GetRadius(), radius, 1e-6f);
  Release(Vec2(0.23f, 0.34f));
  EXPECT_FALSE(brush->IsRadiusMode());
  Release(Vec2(0.4f, 0.3f));
  Release(Vec2(0.6f, 0.3f));
  ASSERT_EQ(WaypointCount(), 9u) << "three placed and the next preview";
  // The last point appears twice: once for the third waypoint placed and once for the preview made
  // on top of it, which no movement has shifted yet.
  const std::vector<Vec2> at = {Vec2(0.2f, 0.3f), Vec2(0.4f, 0.3f), Vec2(0.6f, 0.3f), Vec2(0.6f, 0.3f)};
  for (size_t i = 0; i < at.size(); ++i) {
    const hom::HOMLayoutWaypoint& waypoint = *layout_.GetWaypoints()[5 + i];
    EXPECT_EQ(waypoint.type, 2) << i;
    EXPECT_EQ(waypoint.pos, at[i]) << i;
    EXPECT_EQ(waypoint.rot, 10.0f) << i;
    EXPECT_EQ(waypoint.layer, -3) << i;
    EXPECT_EQ(waypoint.customType, 1) << i;
    EXPECT_NEAR(waypoint.radius, radius, 1e-6f) << i;
    EXPECT_EQ(waypoint.uid, 6 + static_cast<int>(i)) << i;
  }
  // R off: later previews get no radius, the placed ones keep theirs.
  Key('R');
  // The first R turns the mode on again and the second turns it off, which also clears the
  // remembered radius to -1. A waypoint made without one has radius 0, not -1.
  Key('R');
  EXPECT_EQ(brush->GetRadius(), -1.0f);
  Release(Vec2(0.7f, 0.3f));
  EXPECT_EQ(LastWaypoint()->radius, 0.0f);
  EXPECT_NEAR(layout_.GetWaypoints()[8]->radius, radius, 1e-6f);
  DropBrush();
  // Dropping the brush takes its unplaced preview along: five from the layout and four placed are
  // left.
  EXPECT_EQ(WaypointCount(), 9u);
}

TEST_F(WaypointBrushTest, ShiftLocksTheMoveToTheAxisOfTheFirstMovementUntilReleased) {
  MoveTo(Vec2(0.5f, 0.5f));
  Key('1');
  auto* brush = Current<HOMLayoutWaypointBrush>();
  hom::HOMLayoutWaypoint* waypoint = brush->GetWaypoint();
  SDL_SetModState(KMOD_LSHIFT);
  // 0.05 across against 0.02 down (0.04 in the same pixels): across.
  MoveTo(Vec2(0.55f, 0.52f));
  EXPECT_TRUE(brush->IsHorizontalLock());
  EXPECT_EQ(waypoint->pos, Vec2(0.55f, 0.5f));
  MoveTo(Vec2(0.6f, 0.8f));
  EXPECT_EQ(waypoint->pos, Vec2(0.6f, 0.5f)) << "the lock holds";
  SDL_SetModState(KMOD_NONE);
  // The lock is let go by a movement without Shift, so the same point is sent once more before the
  // waypoint jumps to it.
  MoveTo(Vec2(0.6f, 0.8f));
  EXPECT_FALSE(brush->IsHorizontalLock());
  EXPECT_EQ(waypoint->pos, Vec2(0.6f, 0.8f));
  SDL_SetModState(KMOD_LSHIFT);
  // 0.01 across against 0.03 down (0.06 in pixels): down.
  MoveTo(Vec2(0.61f, 0.83f));
  EXPECT_TRUE(brush->IsVerticalLock());
  // The new lock counts from (0.6, 0.8), where the free movement ended: x stays at 0.6 and y
  // follows.
  EXPECT_EQ(waypoint->pos, Vec2(0.6f, 0.83f));
  SDL_SetModState(KMOD_NONE);

  // The editor's grid snaps the waypoint to the nearest point.
  Key('G');
  MoveTo(Vec2(0.05f, 0.05f));
  // Snapping goes to the nearest grid point, not down to the one before: 0.05 moves up to 0.064.
  EXPECT_NEAR(waypoint->pos.x, 0.064f, 1e-6f);
  EXPECT_NEAR(waypoint->pos.y, 0.064f, 1e-6f);
}

TEST_F(WaypointBrushTest, ShiftTurnsToTheNext45DegreeStepAndRotationsStayWithin0To360) {
  // No brush is active yet. A release on an existing waypoint opens the waypoint brush on it, and
  // the brush takes over its settings instead of making a preview.
  Release(Waypoint(3)->pos);
  auto* brush = Current<HOMLayoutWaypointBrush>();
  ASSERT_NE(brush, nullptr);
  EXPECT_EQ(brush->GetRotation(), 350);
  EXPECT_EQ(brush->GetAlignment(), 1);
  SDL_SetModState(KMOD_LSHIFT);
  brush->MoveX(1);
  EXPECT_EQ(Waypoint(3)->rot, 360.0f) << "315 + 45, and 360 stays";
  brush->MoveX(1);
  // 360 + 45 = 405, which wraps to 45. A result of exactly 360 is kept, so code reading rotations
  // must expect both 0 and 360.
  EXPECT_EQ(Waypoint(3)->rot, 45.0f);
  brush->MoveX(-1);
  brush->MoveX(-1);
  EXPECT_EQ(Waypoint(3)->rot, 315.0f) << "-45 wrapped";
  SDL_SetModState(KMOD_NONE);
  brush->MoveX(50);
  // Without Shift a step is one degree: 315 + 50 = 365, which wraps to 5.
  EXPECT_EQ(Waypoint(3)->rot, 5.0f);
  // Ctrl toggles the alignment; Shift+Down the type; no bounds below.
  Key(VK_CONTROL);
  EXPECT_EQ(Waypoint(3)->alignment, 0);
  SDL_SetModState(KMOD_LSHIFT);
  brush->MoveY(1);
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(Waypoint(3)->type, 2);
  for (int i = 0; i < 6; ++i) brush->MoveY(-1);
  EXPECT_EQ(Waypoint(3)->layer, -2);
  // The edit ends with the release; the waypoint stays.
  Release(Vec2(0.5f, 0.2f));
  // Unlike placing, editing makes no next preview. The brush is finished by the release but is
  // removed in Update, so the null check needs this call.
  editor_->Update(0.02f);
  EXPECT_EQ(editor_->GetBrush(), nullptr);
  EXPECT_EQ(Waypoint(3)->pos, Vec2(0.5f, 0.2f));
}

TEST_F(WaypointBrushTest, ARightClickDeletesAWaypointOfTheBrushTypeButNothingInRadiusMode) {
  MoveTo(Waypoint(4)->pos);
  // The digit keys count from one and the types from zero, so '3' gives a brush of type 2, the
  // type of waypoint 5.
  Key('3');
  Key('R');
  RightClick(Waypoint(5)->pos);
  EXPECT_NE(Waypoint(5), nullptr) << "in radius mode nothing goes";
  Key('R');
  RightClick(Waypoint(1)->pos);
  EXPECT_NE(Waypoint(1), nullptr) << "type 0 is not the brush's";
  // Kept from before the click, so that the check afterwards can tell the brush's own waypoint
  // from the deleted one at the same place.
  hom::HOMLayoutWaypoint* own = Current<HOMLayoutWaypointBrush>()->GetWaypoint();
  RightClick(Waypoint(5)->pos);
  EXPECT_EQ(Waypoint(5), nullptr);
  EXPECT_TRUE(layout_.GetPaths().empty()) << "the path lost its second point";
  EXPECT_EQ(LastWaypoint(), own) << "the brush's own waypoint lay there too and stays";
}

TEST_F(WaypointBrushTest, AHeldArrowTurnsAtMostTenStepsASecond) {
  MoveTo(kEmpty);
  Key('1');
  auto* brush = Current<HOMLayoutWaypointBrush>();
  // A hundred frames of 0.01 s make one second with a repeat in each. At one degree a step the
  // limit gives about 10 degrees; the bounds leave one step either way for rounding in the summed
  // time.
  for (int frame = 0; frame < 100; ++frame) {
    editor_->Update(0.01f);
    editor_->OnKeyRepeat(VK_RIGHT);
  }
  EXPECT_GE(brush->GetRotation(), 9);
  EXPECT_LE(brush->GetRotation(), 11);
}

// ---- link brush ------------------------------------------------------------------------------

TEST_F(LayoutEditorTest, TheLinkBrushChainsLinksAndTogglesOneWayWithCtrlAndTheTagWithShift) {
  Key('L');
  auto* brush = Current<HOMLayoutLinkBrush>();
  ASSERT_NE(brush, nullptr);
  const hom::HOMLayoutWaypoint* a = Waypoint(1);
  const hom::HOMLayoutWaypoint* b = Waypoint(4);
  const hom::HOMLayoutWaypoint* c = Waypoint(5);
  // The first release picks the start and each further one links to the waypoint hit, which
  // becomes the next start. The layout has two links, so 1 to 4 and 4 to 5 make four; the second
  // release on 5 adds no link from it to itself.
  Release(a->pos);
  EXPECT_EQ(brush->GetFirst(), a);
  Release(kEmpty);
  EXPECT_EQ(brush->GetFirst(), a) << "a click on nothing keeps the first";
  Release(b->pos);
  Release(c->pos);
  Release(c->pos);
  ASSERT_EQ(layout_.GetLinks().size(), 4u);
  EXPECT_EQ(layout_.GetLinks()[2]->from, a);
  EXPECT_EQ(layout_.GetLinks()[2]->to, b);
  EXPECT_EQ(layout_.GetLinks()[3]->from, b);
  EXPECT_EQ(layout_.GetLinks()[3]->to, c);
  EXPECT_FALSE(layout_.GetLinks()[3]->oneWay);
  // 2→3 is one-way: 3 then 2 adds nothing either.
  Key(VK_CONTROL);
  // Ctrl as a key press ends the chain, so the next release picks a new start instead of linking
  // from 5.
  EXPECT_EQ(brush->GetFirst(), nullptr);
  Release(Waypoint(3)->pos);
  Release(Waypoint(2)->pos);
  EXPECT_EQ(layout_.GetLinks().size(), 4u);

  // With a modifier held the release acts on the link under the pointer instead of a waypoint.
  // Both changes land on link 0 and neither undoes the other.
  SDL_SetModState(KMOD_LCTRL);
  Release(Vec2(0.2f, 0.1f));
  SDL_SetModState(KMOD_LSHIFT);
  Release(Vec2(0.2f, 0.1f));
  SDL_SetModState(KMOD_NONE);
  EXPECT_TRUE(layout_.GetLinks()[0]->oneWay);
  EXPECT_TRUE(layout_.GetLinks()[0]->tagged);
  RightClick(Vec2(0.2f, 0.1f));
  EXPECT_EQ(layout_.GetLinks().size(), 3u);
  // A right click on nothing still counts as handled.
  EXPECT_TRUE(brush->OnRightClick(kEmpty));

  // Earlier drawing is cleared so that the count below belongs to this Render alone.
  dd::DDMan::Instance().Clear();
  brush->Render(Vec2(), 1.0f);
  ASSERT_EQ(dd::DDMan::Instance().GetCircles().size(), 1u);
  // The chain moved on to waypoint 2 although that release added no link, and the clicks on the
  // link left the start as it was.
  EXPECT_EQ(dd::DDMan::Instance().GetCircles()[0].centre, Waypoint(2)->pos);
  EXPECT_EQ(dd::DDMan::Instance().GetCircles()[0].colour, 0xA0FFFF00u);
}

TEST_F(LayoutEditorTest, TheLinkBrushWithoutLayoutLogsTheProgrammerAssertion) {
  // The brush can be made without a layout; the missing one is reported in the log at the first
  // release.
  editor_ = OpenEditor(nullptr);
  Key('L');
  Release(kEmpty);
  EXPECT_TRUE(log_.HasMessage(MSG_FATAL, "hom_layout_editor", "--- PROGRAMMER ASSERT!!! ---"));
}

// ---- path brush ------------------------------------------------------------------------------

TEST_F(LayoutEditorTest, APathBrushEndedAfterOnePointLeavesNoPathAndCtrlStartsOneOverAnother) {
  Key('S');
  Release(kEmpty);
  auto* brush = Current<HOMLayoutPathBrush>();
  ASSERT_NE(brush->GetPath(), nullptr);
  EXPECT_EQ(layout_.GetPaths().size(), 2u);
  dd::DDMan::Instance().Clear();
  MoveTo(Vec2(0.9f, 0.2f));
  brush->Render(Vec2(), 1.0f);
  // One point makes no curve yet, so the brush draws a straight line from it to the pointer.
  ASSERT_EQ(dd::DDMan::Instance().GetLines().size(), 1u);
  EXPECT_EQ(dd::DDMan::Instance().GetLines()[0].from, kEmpty);
  EXPECT_EQ(dd::DDMan::Instance().GetLines()[0].to, Vec2(0.9f, 0.2f));
  DropBrush();
  // A path needs two points to stay. The one with a single point goes with the brush, and the
  // layout's own path is left.
  EXPECT_EQ(layout_.GetPaths().size(), 1u);
  EXPECT_EQ(WaypointCount(), 6u) << "the point made stays a waypoint";

  // A plain click on the path takes it up; with Ctrl a new path starts there.
  Key('S');
  Release(Vec2(0.5f, 0.5f));
  EXPECT_EQ(Current<HOMLayoutPathBrush>()->GetPath(), layout_.GetPaths()[0].get());
  DropBrush();
  Key('S');
  SDL_SetModState(KMOD_LCTRL);
  Release(Vec2(0.5f, 0.5f));
  SDL_SetModState(KMOD_NONE);
  Release(Vec2(0.5f, 0.3f));
  ASSERT_EQ(layout_.GetPaths().size(), 2u);
  EXPECT_EQ(Current<HOMLayoutPathBrush>()->GetPath(), layout_.GetPaths()[1].get());
  EXPECT_EQ(layout_.GetPaths()[1]->points.size(), 2u);
  // The new path gets its own first point at the place clicked, and the path already there is not
  // extended.
  EXPECT_EQ(layout_.GetPaths()[1]->points[0]->pos, Vec2(0.5f, 0.5f));
}

TEST_F(LayoutEditorTest, PathBrushRightClicksDeleteAPointOfTheCurrentPathOrAnotherPathButNeverTheCurrent) {
  Key('S');
  Release(Vec2(0.5f, 0.5f));
  auto* brush = Current<HOMLayoutPathBrush>();
  hom::HOMLayoutPath* path = brush->GetPath();
  ASSERT_NE(path, nullptr);
  Release(Vec2(0.5f, 0.3f));
  // The click that took the path up added no point to its two; the release on free ground added
  // the third.
  ASSERT_EQ(path->points.size(), 3u);
  // The spline runs on to the pointer while it moves.
  MoveTo(Vec2(0.6f, 0.2f));
  // The fourth node stands for the pointer and exists in the spline alone, so the spline can have
  // one node more than the path has points.
  ASSERT_EQ(path->spline->GetNodeCount(), 4);
  EXPECT_EQ(path->spline->GetNode(3)->position, Vec2(0.6f, 0.2f));

  RightClick(Vec2(0.5f, 0.3f));
  EXPECT_EQ(path->points.size(), 2u);
  EXPECT_EQ(layout_.FindWaypointAt(Vec2(0.5f, 0.3f), -1), nullptr);
  // Deleting a path's point deletes its waypoint too: 5 + 1 - 1 = 5.
  EXPECT_EQ(WaypointCount(), 5u);

  // A right click on the current path itself removes nothing.
  RightClick(Vec2(0.5f, 0.5f));
  EXPECT_EQ(layout_.GetPaths().size(), 1u);
  DropBrush();
  // Another path under the click goes.
  Key('S');
  SDL_SetModState(KMOD_LCTRL);
  Release(Vec2(0.2f, 0.2f));
  SDL_SetModState(KMOD_NONE);
  Release(Vec2(0.6f, 0.2f));
  ASSERT_EQ(layout_.GetPaths().size(), 2u);
  hom::HOMLayoutPath* current = Current<HOMLayoutPathBrush>()->GetPath();
  RightClick(Vec2(0.5f, 0.5f));
  ASSERT_EQ(layout_.GetPaths().size(), 1u);
  // The remaining path moved from index 1 to 0, so it is recognised by its pointer, taken before
  // the click.
  EXPECT_EQ(layout_.GetPaths()[0].get(), current);

  // L and C switch the current path's modes and rebuild it.
  Key('L');
  EXPECT_TRUE(current->linear);
  EXPECT_EQ(current->spline->kind, math::SPLINE_LINEAR);
  Key('C');
  EXPECT_TRUE(current->closed);
  EXPECT_TRUE(current->spline->closed);
  EXPECT_NE(Current<HOMLayoutPathBrush>(), nullptr) << "L is the path brush's while it is current";
  // Arrows set the type and layer of new points.
  Key(VK_LEFT);
  Key(VK_RIGHT);
  Key(VK_RIGHT);
  Key(VK_DOWN);
  // The settings apply to points made from now on, so another release is needed before they can be
  // read from a waypoint.
  Release(Vec2(0.9f, 0.2f));
  EXPECT_EQ(LastWaypoint()->type, 2);
  EXPECT_EQ(LastWaypoint()->layer, 0);
}

// ---- volume brush ----------------------------------------------------------------------------

class VolumeBrushTest : public LayoutEditorTest {
 protected:
  // The index is checked by at(), so a volume that was not made fails the test with an exception
  // instead of reading past the end.
  hom::HOMLayoutVolume& Volume(size_t index) const { return *layout_.GetVolumes().at(index); }
  size_t VolumeCount() const { return layout_.GetVolumes().size(); }
  // Ctrl is held for this one release and let go again, since the modifier state is global and
  // would change the meaning of the steps that follow.
  void CtrlRelease(const Vec2& at) {
    SDL_SetModState(KMOD_LCTRL);
    Release(at);
    SDL_SetModState(KMOD_NONE);
  }
};

TEST_F(VolumeBrushTest, ADragNarrowerThanAPixelIsNotDrawnButStillAddedOnTheSecondClick) {
  Key('V');
  auto* brush = Current<HOMLayoutVolumeBrush>();
  Key(VK_RIGHT);
  Release(Vec2(0.8f, 0.1f));
  EXPECT_TRUE(brush->IsCreating());
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  // Half a pixel is 0.0005 of the width: the pointer has moved, but the box is too narrow to draw.
  MoveTo(Vec2(0.8f + 0.5f * kPixelX, 0.2f));
  brush->Render(Vec2(), 1.0f);
  EXPECT_TRUE(dd.GetBoxes().empty());
  dd.Clear();
  MoveTo(Vec2(0.85f, 0.2f));
  brush->Render(Vec2(), 1.0f);
  ASSERT_EQ(dd.GetBoxes().size(), 1u);
  EXPECT_EQ(dd.GetBoxes()[0].colour, hom::HOMLayout::TypeColour(1));
  MoveTo(Vec2(0.8f + 0.5f * kPixelX, 0.2f));
  Release(Vec2(0.8f + 0.5f * kPixelX, 0.2f));
  EXPECT_FALSE(brush->IsCreating());
  // The layout's two volumes and the new one: the one pixel limit holds for drawing, not for
  // adding. The second corner is kept as clicked, so the width is small but not zero.
  ASSERT_EQ(VolumeCount(), 3u);
  EXPECT_EQ(Volume(2).type, 1);
  EXPECT_NE(Volume(2).max.x, Volume(2).min.x);
}

TEST_F(VolumeBrushTest, RightClicksRemoveTheLaterOfOverlappingVolumesAllWithCtrlAndOnlyTheOneAtAnEdge) {
  Key('V');
  // Inside both, away from the edges: the later one goes.
  RightClick(Vec2(0.3f, 0.8f));
  ASSERT_EQ(VolumeCount(), 1u);
  EXPECT_EQ(Volume(0).type, 0);
  // Puts back a second volume over the first, so that the same click can be tried again with Ctrl,
  // which removes both.
  layout_.AddVolume(Vec2(0.2f, 0.7f), Vec2(0.6f, 0.95f), 1);
  SDL_SetModState(KMOD_LCTRL);
  RightClick(Vec2(0.3f, 0.8f));
  SDL_SetModState(KMOD_NONE);
  EXPECT_EQ(VolumeCount(), 0u);

  layout_.AddVolume(Vec2(0.1f, 0.6f), Vec2(0.4f, 0.9f), 0);
  layout_.AddVolume(Vec2(0.2f, 0.7f), Vec2(0.6f, 0.95f), 1);
  // On the first one's right edge, inside the second: only the first.
  SDL_SetModState(KMOD_LCTRL);
  // x = 0.4 is the right edge of the first volume and well inside the second, which ends at 0.6. A
  // hit on an edge comes before a hit inside and limits the removal to that volume, even with
  // Ctrl.
  RightClick(Vec2(0.4f, 0.8f));
  SDL_SetModState(KMOD_NONE);
  ASSERT_EQ(VolumeCount(), 1u);
  EXPECT_EQ(Volume(0).type, 1);
  EXPECT_TRUE(Current<HOMLayoutVolumeBrush>()->OnRightClick(kEmpty));
}

TEST_F(VolumeBrushTest, ShiftArrowsResizeOnlyWhileWiderThanAPixelAndArrowsMoveWithoutLimit) {
  Key('V');
  auto* brush = Current<HOMLayoutVolumeBrush>();
  // A volume 3.2 pixels wide, selected with Ctrl+click.
  const Vec2 from(0.8f, 0.1f);
  Release(from);
  Release(from + Vec2(3.2f * kPixelX, 0.1f));
  hom::HOMLayoutVolume& made = Volume(2);
  CtrlRelease(from + Vec2(1.5f * kPixelX, 0.05f));
  ASSERT_EQ(brush->GetSelected(), &made);
  EXPECT_FALSE(brush->OnKeyDown(VK_LEFT)) << "the arrows move the selection now";
  SDL_SetModState(KMOD_LSHIFT);
  // A step takes half a pixel: 3.2, 2.7, 2.2, 1.7, 1.2. The other six of the ten are refused, as
  // they would leave less than a pixel. Just the right side moves, so min.x keeps its value.
  for (int step = 0; step < 10; ++step) brush->MoveX(-1);
  SDL_SetModState(KMOD_NONE);
  EXPECT_NEAR((made.max.x - made.min.x) / kPixelX, 1.2f, 1e-3f) << "a step to 0.7 pixels is refused";
  EXPECT_NEAR(made.min.x, from.x, 1e-6f);

  const Vec2 min = made.min;
  for (int step = 0; step < 400; ++step) brush->MoveX(-1);
  // 400 steps of half a pixel are 200 pixels, which takes the left side from 0.8 to 0.6 while the
  // width stays the same.
  EXPECT_NEAR(made.min.x, min.x - 200.0f * kPixelX, 1e-4f);
  EXPECT_NEAR((made.max.x - made.min.x) / kPixelX, 1.2f, 1e-2f);
  brush->MoveY(3);
  EXPECT_NEAR(made.min.y, min.y + 1.5f * kPixelY, 1e-6f);

  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  brush->Render(Vec2(), 1.0f);
  ASSERT_EQ(dd.GetBoxes().size(), 1u);
  EXPECT_EQ(dd.GetBoxes()[0].colour, 0xFFFFFFFFu);

  // Ctrl ends the selection; Ctrl held shows the pick a pixel larger.
  Key(VK_CONTROL);
  EXPECT_EQ(brush->GetSelected(), nullptr);
  dd.Clear();
  MoveTo(Vec2(0.3f, 0.8f));
  // Ctrl goes down after the movement, so Render itself has to look at the modifier state to show
  // the pick.
  SDL_SetModState(KMOD_LCTRL);
  brush->Render(Vec2(), 1.0f);
  SDL_SetModState(KMOD_NONE);
  ASSERT_EQ(dd.GetBoxes().size(), 1u);
  EXPECT_EQ(dd.GetBoxes()[0].colour, 0xC8FFFF00u);
  // Two volumes cover this point. The box drawn belongs to the one starting at x = 0.1, widened by
  // a pixel to 0.099.
  EXPECT_NEAR(dd.GetBoxes()[0].a.x, 0.1f - kPixelX, 1e-6f);
  EXPECT_EQ(TakePrints().back(), "Type 1 ");
}

}  // namespace layout_brushes_test
