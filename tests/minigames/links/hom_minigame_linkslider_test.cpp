// The link slider: empty-slot types and their empty pieces, sliding along the nearest usable rail
// (one towards an empty slot preferred), settling on a node when let go, records moving into the
// slot taken, and the drops that go back or stay where they were made.
#include "minigames/links/hom_minigame_linkslider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "tests/minigames/links/links_fixture.h"

namespace links_test {
namespace {

class ProbeSlider : public hom::HOMMinigameLinkSlider {
 public:
  using HOMMinigameLinkSlider::HOMMinigameLinkSlider;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
  bool IsSolved() override { return false; }
  bool CanUseLink(hom::HOMLinkPiece*, hom::HOMLink*) override { return usable; }
  bool PrefersFreeLinks() override { return preferFree; }
  bool usable = true;
  bool preferFree = true;
};

// The rails: "A" on 1, "B" on 3 and "C" on 5; 2 (type 3) and 4 (type 5) are the slots that may
// stand empty.
//
//   1 A (0.2, 0.2) ── 2 (0.5, 0.2) ── 5 C (0.8, 0.2)
//   │
//   3 B (0.2, 0.5) ── 4 (0.5, 0.5)
class LinkSliderTest : public DragScripted<LinksFixture> {
 protected:
  LinkSliderTest() {
    data_.Write("layouts/rails.lua",
                "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.5, 0.2 }, Layer = 2, Type = 3 },"
                "  { UID = 3, Pos = { 0.2, 0.5 }, Layer = 2 }, { UID = 4, Pos = { 0.5, 0.5 }, Layer = 2, Type = 5 },"
                "  { UID = 5, Pos = { 0.8, 0.2 }, Layer = 2 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 1, LinkTo = 3 }, { LinkFrom = 3, LinkTo = 4 },"
                "  { LinkFrom = 2, LinkTo = 5 } }");
    record_.Layout = "rails";
    ListEntries({"Item = \"A\", CustomData = \"1\"", "Item = \"B\", CustomData = \"3\"", "Item = \"C\", CustomData = \"5\""});
  }
  ProbeSlider& Slider() { return static_cast<ProbeSlider&>(*game_); }
  ProbeSlider& Open() { return Started<ProbeSlider>("EmptyID[3], EmptySlots['5']"); }
  // Grabs the item at its centre, drags the pointer through the points and lets go at the last.
  void Drag(hom::HOMItem* item, const std::vector<Vec2>& points) {
    const Vec2 centre = Centre(item);
    Frame(centre, item, false);
    Frame(centre, item, true);
    Frame(centre, item, true);
    for (const Vec2& point : points) Frame(point, item, true);
    Frame(points.back(), item, false);
  }
};

TEST_F(LinkSliderTest, EmptySlotTypesAreListedOnceAndTheirWaypointsGetEmptyPieces) {
  struct Case {
    const char* parameters;
    std::vector<int32_t> types;
  };
  for (const Case& c : {Case{"EmptyID[3], EmptySlots['3+5']", {3, 5}}, Case{"EmptySlots['5+3+5']", {5, 3}},
                        Case{"EmptyID[-1]", {}}, Case{"EmptySlots['x+-2']", {}}}) {
    Make<ProbeSlider>(c.parameters);
    EXPECT_EQ(Slider().GetEmptyTypes(), c.types) << c.parameters;
  }
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "EmptySlots entry 'x'"));
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "EmptySlots entry '-2'")) << "a negative type is simply no slot";

  Started<ProbeSlider>("EmptyID[3], EmptySlots['3+5']");
  for (int uid : {2, 4}) {
    ASSERT_NE(PieceAt(uid), nullptr) << uid;
    EXPECT_EQ(PieceAt(uid)->item.Get(), nullptr) << uid;
    EXPECT_EQ(PieceAt(uid)->entry, nullptr) << uid;
    EXPECT_EQ(PieceAt(uid)->itemWaypoint, PieceAt(uid)->slotWaypoint) << uid;
  }
  EXPECT_EQ(NameAt(1), "A");
  EXPECT_EQ(game_->GetLinks().size(), 4u) << "empty slots carry their links";
  // Without empty slots every waypoint takes an entry; 2 and 4 have none to take.
  Started<ProbeSlider>("EmptySlots['x+-2']");
  EXPECT_EQ(PieceAt(2), nullptr);
}

TEST_F(LinkSliderTest, ADragFollowsTheRailTowardsAnEmptySlotAndTheDropTakesTheNearerNode) {
  Open();
  hom::HOMItem* a = ItemAt(1);
  // Down and right: the rail down to B is nearer, but the one to the empty slot 2 is taken.
  Drag(a, {Vec2(0.3f, 0.35f)});
  EXPECT_EQ(Slider().GetRail(), nullptr) << "the drop forgets the rail";
  EXPECT_EQ(NameAt(1), "A") << "let go nearer its own node";
  EXPECT_EQ(Where(a), game_->GetLayout()->FindWaypoint(1)->GetAlignedPos(a->GetSize()));

  const Vec2 centre = Centre(a);
  Frame(centre, a, false);
  Frame(centre, a, true);
  Frame(centre, a, true);
  Frame(Vec2(0.3f, 0.35f), a, true);
  EXPECT_EQ(Slider().GetRail(), LinkOf(1, 2));
  EXPECT_NEAR(Centre(a).x, 0.3f, 1e-5f);
  EXPECT_NEAR(Centre(a).y, 0.2f, 1e-5f);
  Frame(Vec2(0.42f, 0.3f), a, true);
  EXPECT_NEAR(Centre(a).x, 0.42f, 1e-5f);
  // Past the middle: the drop settles on slot 2 and the record moves there.
  Frame(Vec2(0.42f, 0.3f), a, false);
  EXPECT_EQ(Where(a), game_->GetLayout()->FindWaypoint(2)->GetAlignedPos(a->GetSize()));
  EXPECT_EQ(NameAt(2), "A");
  EXPECT_EQ(PieceAt(1)->item.Get(), nullptr);
  EXPECT_EQ(PieceAt(2)->itemWaypoint, game_->GetLayout()->FindWaypoint(1)) << "its item waypoint travels with it";

  // C's only rail now leads to A: the drag is ignored and the drop returns it home.
  hom::HOMItem* c = ItemAt(5);
  const Vec2 home = Where(c);
  Drag(c, {Vec2(0.7f, 0.25f), Vec2(0.65f, 0.3f)});
  EXPECT_EQ(Where(c), home);
  EXPECT_EQ(NameAt(5), "C");
}

TEST_F(LinkSliderTest, ARailToAnOccupiedNodeSendsThePieceHomeAndNoUsableLinkDropsItWhereItIs) {
  // Without slot 4 B's one rail leads to A.
  Started<ProbeSlider>("EmptyID[3]").preferFree = false;
  hom::HOMItem* b = ItemAt(3);
  const Vec2 home = Where(b);
  const Vec2 centre = Centre(b);
  Frame(centre, b, false);
  Frame(centre, b, true);
  Frame(centre, b, true);
  Frame(Vec2(0.22f, 0.3f), b, true);
  EXPECT_EQ(Slider().GetRail(), LinkOf(1, 3)) << "though A stands at its end";
  EXPECT_NEAR(Centre(b).y, 0.3f, 1e-5f);
  EXPECT_NEAR(Centre(b).x, 0.2f, 1e-5f);
  Frame(Vec2(0.22f, 0.24f), b, false);
  EXPECT_EQ(Where(b), home);
  EXPECT_EQ(NameAt(3), "B");
  EXPECT_EQ(NameAt(1), "A");

  // No link it may use: a drag step does nothing, a drop stays exactly where it is made.
  Slider().usable = false;
  game_->MovePiece(PieceAt(3), Vec2(0.3f, 0.4f), hom::PieceMove::kPushApart);
  EXPECT_EQ(Where(b), home);
  game_->MovePiece(PieceAt(3), Vec2(0.3f, 0.4f), hom::PieceMove::kExact);
  EXPECT_EQ(Where(b), Vec2(0.3f, 0.4f));
  // Preferring free links, with none usable, the drop goes home instead.
  Slider().preferFree = true;
  game_->MovePiece(PieceAt(3), Vec2(0.35f, 0.45f), hom::PieceMove::kExact);
  EXPECT_EQ(Where(b), home);
}

TEST_F(LinkSliderTest, TheDebugViewShowsTheRailElseTheHeldPiecesUsableLinks) {
  Open();
  dd::DDMan& dd = dd::DDMan::Instance();
  // The lines of the colour one debug pass draws, the layout's own green links among them.
  const auto drawn = [&](uint32_t colour) {
    dd.Clear();
    game_->RenderDebug(Vec2(), 1.0f);
    const std::vector<dd::Line2D>& lines = dd.GetLines();
    const auto found = std::count_if(lines.begin(), lines.end(), [colour](const dd::Line2D& line) { return line.colour == colour; });
    dd.Clear();
    return static_cast<int>(found);
  };
  const int layoutGreen = drawn(0xff00ff00u);
  EXPECT_EQ(drawn(0x4000ff00u), 0) << "nothing held";
  hom::HOMItem* a = ItemAt(1);
  const Vec2 centre = Centre(a);
  Frame(centre, a, false);
  Frame(centre, a, true);
  Frame(centre, a, true);
  Frame(Vec2(0.3f, 0.25f), a, true);
  EXPECT_EQ(drawn(0xff00ff00u), layoutGreen + 1);
  EXPECT_EQ(drawn(0x4000ff00u), 0);
  Slider().SetRail(nullptr);
  EXPECT_EQ(drawn(0xff00ff00u), layoutGreen);
  EXPECT_EQ(drawn(0x4000ff00u), 2) << "both of A's links";
}

}  // namespace
}  // namespace links_test
