// The puzzle object base and its factory, and the volumes and paths the objects meet: hit tests
// on turned objects, volumes holding turned boxes, the nearest volume, rectangles edited, paths.
#include "minigames/puzzle/puzobj_base.h"

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/minigames/puzzle/puzzle_fixture.h"
#include "tests/support/recording_graphics.h"

namespace {

// Whether the point lies inside the convex ring of the turned box's corners (0, 1, 3, 2).
bool InsideTurnedBox(const PuzObjBase& object, const Vec2& point) {
  Vec2 corners[4];
  object.GetCorners(corners);
  // GetCorners does not hand the corners out in walking order, so the last two are swapped. Taken
  // as 0, 1, 2, 3 the outline would cross itself and the side test below would mean nothing.
  const Vec2 ring[4] = {corners[0], corners[1], corners[3], corners[2]};
  int positive = 0;
  for (int i = 0; i < 4; ++i) {
    const Vec2 edge = ring[(i + 1) % 4] - ring[i];
    const Vec2 to = point - ring[i];
    // The sign of the cross product tells on which side of the edge the point lies; zero counts as
    // not positive.
    positive += edge.x * to.y - edge.y * to.x > 0.0f;
  }
  // A point inside lies on the same side of all four edges. Both counts are accepted because the
  // ring may run either way round.
  return positive == 0 || positive == 4;
}

class PuzObjBaseTest : public PuzzleFixture {
 protected:
  // A volume of the system from its rectangles.
  PuzzleVolume& AddVolume(int id, std::initializer_list<PuzzleVolume::Rect> rects) {
    auto volume = std::make_unique<PuzzleVolume>(&system_);
    volume->SetID(id);
    for (const PuzzleVolume::Rect& rect : rects) volume->AddRect(rect.min, rect.max);
    // The reference is taken while the pointer still holds the volume: release() below hands it to
    // the system's list and leaves the pointer null.
    PuzzleVolume& added = *volume;
    system_.GetVolumes().Add(volume.release());
    return added;
  }

  // Twice as wide as high, so a distance scaled by the wrong side of the screen shows up. Declared
  // before the system, it is built first and destroyed last.
  RecordingGraphics graphics_{1000, 500};
  PuzzleSystem system_;
};

TEST_F(PuzObjBaseTest, TheHitTestUsesTheUnturnedBoxThenTheVisual) {
  // Unturned, the box spans 0.4 to 0.6 in x and 0.45 to 0.55 in y.
  PuzzleProbe& object = AddProbe(system_, 0, Vec2(0.5f, 0.5f), Vec2(0.2f, 0.1f));
  object.GetTurn().angle = 45.0f;
  // Without a visual the box answers alone.
  EXPECT_TRUE(object.HitTest(Vec2(0.59f, 0.54f)));
  object.SetVisual("probevis");
  auto& visual = static_cast<PuzzleProbeVis&>(*object.GetVisual());
  const Vec2 corner(0.59f, 0.54f);
  // The point must be in the unturned box but outside the turned one; otherwise the checks below
  // could not tell which of the two is used.
  ASSERT_FALSE(InsideTurnedBox(object, corner));
  EXPECT_FALSE(object.HitTest(corner));
  ASSERT_EQ(visual.asked.size(), 1u);
  visual.answer = true;
  EXPECT_TRUE(object.HitTest(corner));
  // The box's edges are inside; beyond them the visual is not asked.
  EXPECT_TRUE(object.HitTest(Vec2(0.6f, 0.5f)));
  EXPECT_TRUE(object.HitTest(Vec2(0.5f, 0.45f)));
  // Emptied so that a question asked by either miss below would show.
  visual.asked.clear();
  EXPECT_FALSE(object.HitTest(Vec2(0.601f, 0.5f)));
  EXPECT_FALSE(object.HitTest(Vec2(0.5f, 0.56f)));
  EXPECT_TRUE(visual.asked.empty());
}

TEST_F(PuzObjBaseTest, AVolumeHoldsAnObjectWhenEveryTurnedCornerLiesInSomeRectangle) {
  PuzzleProbe& object = AddProbe(system_, 0, Vec2(0.5f, 0.5f), Vec2(0.2f, 0.2f));
  // The corners lie at 0.4 and 0.6 on each axis, the left pair in the first rectangle and the
  // right pair in the second. The second is given with its x values reversed, which AddRect puts
  // in order.
  const PuzzleVolume& halves = AddVolume(1, {{Vec2(0.3f, 0.3f), Vec2(0.5f, 0.7f)}, {Vec2(0.7f, 0.3f), Vec2(0.5f, 0.7f)}});
  // The gap from 0.45 to 0.55 holds the object's centre but none of its corners.
  const PuzzleVolume& apart = AddVolume(2, {{Vec2(0.35f, 0.35f), Vec2(0.45f, 0.65f)}, {Vec2(0.55f, 0.35f), Vec2(0.65f, 0.65f)}});
  const PuzzleVolume& left = AddVolume(3, {{Vec2(0.3f, 0.3f), Vec2(0.5f, 0.7f)}});
  EXPECT_TRUE(halves.ContainsObject(object));
  EXPECT_TRUE(apart.ContainsObject(object));  // only the corners count
  EXPECT_FALSE(left.ContainsObject(object));
  // Turned, the corners leave the rectangles that held them.
  object.GetTurn().angle = 30.0f;
  EXPECT_FALSE(apart.ContainsObject(object));
  object.GetTurn().angle = 0.0f;

  EXPECT_FALSE(object.IsInCorrectVolume());
  // A correct link alone is not enough, since volume 3 ends at x = 0.5 and misses the right
  // corners. Next, volume 1 holds the object, but its link is not marked correct.
  object.AddVolume(system_.FindVolume(3), true);
  EXPECT_FALSE(object.IsInCorrectVolume());
  object.AddVolume(system_.FindVolume(1), false);
  EXPECT_FALSE(object.IsInCorrectVolume());
  // Linking again replaces the link.
  object.AddVolume(system_.FindVolume(1), true);
  // A null volume adds no link, so the count stays at two: volumes 3 and 1.
  object.AddVolume(nullptr, true);
  EXPECT_EQ(object.GetLinks().size(), 2u);
  EXPECT_TRUE(object.IsInCorrectVolume());
  object.RemoveVolume(system_.FindVolume(1));
  EXPECT_FALSE(object.IsInCorrectVolume());
}

TEST_F(PuzObjBaseTest, TheClosestVolumeIsTheNearestCentreAndTheFirstOfEquals) {
  PuzzleProbe& object = AddProbe(system_, 0, Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f));
  EXPECT_EQ(object.GetClosestVolume(), nullptr);
  PuzzleVolume& far = AddVolume(0, {{Vec2(0.0f, 0.0f), Vec2(0.2f, 0.2f)}});
  // The centres (0.75, 0.5) and (0.25, 0.5) are both exactly 0.25 from the object. Multiples of an
  // eighth have exact float values, so rounding cannot break the tie.
  PuzzleVolume& right = AddVolume(1, {{Vec2(0.625f, 0.375f), Vec2(0.875f, 0.625f)}});
  PuzzleVolume& left = AddVolume(2, {{Vec2(0.125f, 0.375f), Vec2(0.375f, 0.625f)}});
  object.AddVolume(&far, false);
  object.AddVolume(&right, false);
  object.AddVolume(&left, true);
  EXPECT_EQ(object.GetClosestVolume(), &right);
  // Linking it again puts it behind the left volume, so the tie now goes the other way: link order
  // decides, not the ID.
  object.RemoveVolume(&right);
  object.AddVolume(&right, false);
  EXPECT_EQ(object.GetClosestVolume(), &left);
  object.MoveToVolume(&far);
  EXPECT_FLOAT_EQ(object.GetPosition().x, 0.1f);
  EXPECT_FLOAT_EQ(object.GetPosition().y, 0.1f);
  object.MoveToVolume(nullptr);
  EXPECT_FLOAT_EQ(object.GetPosition().x, 0.1f);
}

TEST_F(PuzObjBaseTest, RectanglesAreOrderedMovedResizedAndFoundWithTheirEdges) {
  PuzzleVolume& volume = AddVolume(4, {{Vec2(0.4f, 0.6f), Vec2(0.2f, 0.3f)}});
  ASSERT_EQ(volume.GetRects().size(), 1u);
  EXPECT_EQ(volume.GetRects()[0].min, Vec2(0.2f, 0.3f));
  EXPECT_EQ(volume.GetRects()[0].max, Vec2(0.4f, 0.6f));
  // A corner of the rectangle, so the edges count as inside.
  EXPECT_TRUE(volume.Contains(Vec2(0.2f, 0.6f)));
  EXPECT_FALSE(volume.Contains(Vec2(0.19f, 0.5f)));
  volume.AddRect(Vec2(0.5f, 0.0f), Vec2(0.6f, 0.1f));
  EXPECT_EQ(volume.FindRect(Vec2(0.55f, 0.05f)), &volume.GetRects()[1]);
  // The bounds span both rectangles: the least x comes from the first, the least y from the
  // second.
  EXPECT_EQ(volume.GetBoundsMin(), Vec2(0.2f, 0.0f));
  EXPECT_EQ(volume.GetBoundsMax(), Vec2(0.6f, 0.6f));
  volume.Translate(Vec2(0.1f, 0.1f));
  EXPECT_FLOAT_EQ(volume.GetBoundsMax().x, 0.7f);
  // Shrunk past nothing, each axis turns round to stay ordered.
  volume.Resize(Vec2(-0.4f, 0.2f));
  // Half the change goes to each side. After the move x runs from 0.3 to 0.5; taking 0.2 off each
  // side gives 0.5 to 0.3, which is swapped back. In y, 0.4 to 0.7 grows by 0.1 each way to 0.3 to
  // 0.8.
  const PuzzleVolume::Rect& first = volume.GetRects()[0];
  EXPECT_FLOAT_EQ(first.min.x, 0.3f);
  EXPECT_FLOAT_EQ(first.max.x, 0.5f);
  EXPECT_FLOAT_EQ(first.min.y, 0.3f);
  EXPECT_FLOAT_EQ(first.max.y, 0.8f);
  // A rectangle of another volume is not removed.
  PuzzleVolume& other = AddVolume(5, {{Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f)}});
  volume.RemoveRect(&other.GetRects()[0]);
  EXPECT_EQ(volume.GetRects().size(), 2u);
  // The smallest free IDs: 4 and 5 are taken.
  PuzzleVolume& fresh = AddVolume(-1, {{Vec2(0.0f, 0.0f), Vec2(0.1f, 0.1f)}});
  fresh.AssignID();
  EXPECT_EQ(fresh.GetID(), 0);
  volume.AddOccupant(&AddProbe(system_, 0, Vec2(), Vec2()));
  // This is the probe just added, and a second entry of the same object is ignored.
  volume.AddOccupant(system_.GetObjects().Items()[0]);
  EXPECT_EQ(volume.GetOccupants().size(), 1u);
  volume.RemoveOccupant(system_.GetObjects().Items()[0]);
  EXPECT_TRUE(volume.GetOccupants().empty());
}

TEST_F(PuzObjBaseTest, APathIsNearWithinFifteenPixelsAndTellsTheObjectsWhenItGoes) {
  // The probe is here to write the journal line when the path goes.
  AddProbe(system_, 0, Vec2(), Vec2());
  auto made = std::make_unique<PuzzlePath>(&system_);
  PuzzlePath& path = *made;
  system_.GetPaths().Add(made.release());
  math::Spline2D spline(10);
  spline.AddNode(Vec2(0.1f, 0.5f));
  spline.AddNode(Vec2(0.9f, 0.5f));
  spline.closed = true;
  path.SetNodes(spline);
  EXPECT_EQ(path.GetCurve().GetNodeCount(), 2);
  EXPECT_TRUE(path.GetCurve().closed);
  // One pixel is a thousandth of the screen's width here.
  EXPECT_TRUE(path.IsNear(Vec2(0.5f, 0.514f)));
  // The offset is in y, yet the limit is 15 / 1000 = 0.015; measured by the height of 500 it would
  // be 0.03 and this point would be near.
  EXPECT_FALSE(path.IsNear(Vec2(0.5f, 0.516f)));
  // The ID comes first because the journal line checked below contains it.
  path.AssignID();
  EXPECT_EQ(path.GetID(), 0);
  path.SetRemoved(false);
  EXPECT_TRUE(PuzzleProbeJournal().empty());
  path.SetRemoved(true);
  EXPECT_EQ(PuzzleProbeJournal(), std::vector<std::string>{"path gone 0"});
  // The objects were told inside SetRemoved, before any update. Update then drops the path from
  // the list, so the reference is not used after this.
  system_.Update(0.1f);
  EXPECT_EQ(system_.GetPaths().Count(), 0u);
}

TEST_F(PuzObjBaseTest, TheFactoryMakesKindsByNameWithoutCase) {
  std::unique_ptr<PuzObjBase> made = PuzObjFactory::Instance().Create("Probe_Fixed", &system_);
  ASSERT_NE(dynamic_cast<FixedPuzzleProbe*>(made.get()), nullptr);
  EXPECT_EQ(made->GetTypeName(), "Probe_Fixed");
  EXPECT_EQ(made->GetSystem(), &system_);
  // The constructor's defaults.
  EXPECT_EQ(made->GetSize(), Vec2(0.1f, 0.1f));
  EXPECT_EQ(made->GetPosition(), Vec2(0.5f, 0.5f));
  EXPECT_EQ(made->GetPivot(), Vec2(0.5f, 0.2f));
  EXPECT_EQ(made->GetState(), 2);
  EXPECT_EQ(made->GetBipedExtra(), -1);
  EXPECT_EQ(made->GetID(), -1);
  EXPECT_EQ(PuzObjFactory::Instance().Create("spring", &system_), nullptr);
  EXPECT_TRUE(log_.Contains(MSG_ERROR, "unable to create physics object spring"));
  // The entry already there shows that the names are appended; sorting starts after it because the
  // order of the kinds is not promised.
  std::vector<std::string> names{"first"};
  PuzObjFactory::Instance().GetKindNames(names);
  std::sort(names.begin() + 1, names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"first", "probe", "probe_fixed"}));
}

TEST_F(PuzObjBaseTest, SetStateTellsTheVisualAndTheKind) {
  PuzzleProbe& object = AddProbe(system_, 0, Vec2(), Vec2());
  object.SetVisual("probevis");
  EXPECT_EQ(object.GetVisual()->GetState(), 2);  // made in the object's state
  object.SetState(4);
  EXPECT_EQ(object.GetState(), 4);
  EXPECT_EQ(object.GetVisual()->GetState(), 4);
  // Raise and Lower change the visual's state alone; the object's own stays at 4.
  object.Raise();
  EXPECT_EQ(object.GetVisual()->GetState(), 1);
  object.Lower();
  EXPECT_EQ(object.GetVisual()->GetState(), 0);
  EXPECT_EQ(object.GetState(), 4);
  // An unknown name also drops the visual the object had.
  object.SetVisual("nothing");
  EXPECT_EQ(object.GetVisual(), nullptr);
}

}  // namespace
