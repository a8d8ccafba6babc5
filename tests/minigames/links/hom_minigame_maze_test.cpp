// The link maze: the drag's direction choosing the corridor at a junction, the pointer's motion
// threshold, the speed limit and the turn towards the way, the goal test with dummy tokens, the
// hint one node along the route, the self-solve after an outside win, and the route search.
#include "minigames/links/hom_minigame_maze.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/minigames/links/links_fixture.h"

namespace links_test {
namespace {

class TestMaze : public hom::HOMMinigameLinkMaze {
 public:
  using HOMMinigameLinkMaze::HOMMinigameLinkMaze;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
};

// The corridors: token "A" on 1 bound for 4, token "C" on the dummy-type (4) waypoint 5 bound for
// its own node; 2, 3 and 4 (type 3) are empty. Node 1 is a junction at 0° and 90°.
//
//   1 A (0.2, 0.2) ── 2 (0.5, 0.2) ── 4 (0.8, 0.2)
//   │
//   3 (0.2, 0.5)
//   │
//   5 C (0.2, 0.8)
class LinkMazeTest : public DragScripted<LinksFixture> {
 protected:
  LinkMazeTest() {
    data_.Write("layouts/corridors.lua",
                "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.5, 0.2 }, Layer = 2, Type = 3 },"
                "  { UID = 3, Pos = { 0.2, 0.5 }, Layer = 2, Type = 3 }, { UID = 4, Pos = { 0.8, 0.2 }, Layer = 2, Type = 3 },"
                "  { UID = 5, Pos = { 0.2, 0.8 }, Layer = 2, Type = 4 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 1, LinkTo = 3 }, { LinkFrom = 2, LinkTo = 4 },"
                "  { LinkFrom = 3, LinkTo = 5 } }");
    // Three rows of three, linked along each row only: tokens on the left bound for the right.
    data_.Write("layouts/rows.lua",
                "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 } }, { UID = 2, Pos = { 0.5, 0.2 }, Type = 3 },"
                "  { UID = 3, Pos = { 0.8, 0.2 }, Type = 3 }, { UID = 4, Pos = { 0.2, 0.5 } },"
                "  { UID = 5, Pos = { 0.5, 0.5 }, Type = 3 }, { UID = 6, Pos = { 0.8, 0.5 }, Type = 3 },"
                "  { UID = 7, Pos = { 0.2, 0.8 } }, { UID = 8, Pos = { 0.5, 0.8 }, Type = 3 },"
                "  { UID = 9, Pos = { 0.8, 0.8 }, Type = 3 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 }, { LinkFrom = 4, LinkTo = 5 },"
                "  { LinkFrom = 5, LinkTo = 6 }, { LinkFrom = 7, LinkTo = 8 }, { LinkFrom = 8, LinkTo = 9 } }");
    data_.Write("layouts/unlinked.lua", "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 } }, { UID = 2, Pos = { 0.5, 0.2 } } }");
    record_.Layout = "corridors";
    ListEntries({"Item = \"A\", CustomData = \"1\", Params = \"wp[4]\"", "Item = \"C\", CustomData = \"5\", Params = \"wp[5]\""});
  }
  TestMaze& Maze() { return static_cast<TestMaze&>(*game_); }
  TestMaze& Open(const std::string& parameters = "EmptyID[3], DummyID[4]") { return Started<TestMaze>(parameters); }
  Vec2 SlotOf(int uid, const hom::HOMItem* item) const {
    return game_->GetLayout()->FindWaypoint(uid)->GetAlignedPos(item->GetSize());
  }
  // Grabs the item at its centre, then moves the pointer by the step a number of frames, held.
  void Steer(hom::HOMItem* item, const Vec2& step, int frames) {
    Vec2 pointer = Centre(item);
    Frame(pointer, item, false);
    Frame(pointer, item, true);
    Frame(pointer, item, true);
    for (int i = 0; i < frames; ++i) {
      pointer = pointer + step;
      Frame(pointer, item, true);
    }
  }
  float SpinTarget(const hom::HOMItem* item) {
    for (const auto& spin : Maze().GetSpins()) {
      if (spin->item.Get() == item) return spin->angle.target;
    }
    return -1.0f;
  }
  // How far the angle is from the expected one, the short way round.
  static float AngleOff(float angle, float expected) { return std::fabs(std::remainder(angle - expected, 360.0f)); }
  static Vec2 AtDegrees(float degrees, float length) {
    const float radians = degrees * 3.14159265f / 180.0f;
    return Vec2(std::cos(radians), std::sin(radians)) * length;
  }
};

TEST_F(LinkMazeTest, AtAJunctionTheDragsDirectionPicksTheCorridorWithinASineOfOneFifth) {
  struct Case {
    float degrees;
    bool turnsRight;
  };
  for (const Case& c : {Case{5.0f, true}, Case{-5.0f, true}, Case{15.0f, false}, Case{30.0f, false}}) {
    Open();
    hom::HOMItem* a = ItemAt(1);
    const Vec2 home = Where(a);
    // On the rail down, standing at the junction.
    Maze().SetRail(LinkOf(1, 3));
    Steer(a, AtDegrees(c.degrees, 0.01f), 6);
    if (c.turnsRight) {
      EXPECT_EQ(Maze().GetRail(), LinkOf(1, 2)) << c.degrees;
      EXPECT_NEAR(Where(a).y, home.y, 1e-5f) << c.degrees;
      EXPECT_GT(Where(a).x, home.x + 0.02f) << c.degrees;
      EXPECT_LT(AngleOff(SpinTarget(a), 90.0f), 1e-3f) << c.degrees;
    } else {
      EXPECT_EQ(Maze().GetRail(), LinkOf(1, 3)) << c.degrees << ": no corridor qualifies, the rail stays";
      EXPECT_NEAR(Where(a).x, home.x, 1e-5f) << c.degrees;
      EXPECT_GT(Where(a).y, home.y) << c.degrees;
      EXPECT_LT(AngleOff(SpinTarget(a), 0.0f), 1e-3f) << c.degrees;
    }
  }
}

TEST_F(LinkMazeTest, TheTokenFollowsThePointersDirectionAtOneScreenUnitASecondAtMost) {
  Open();
  hom::HOMItem* a = ItemAt(1);
  const Vec2 home = Where(a);
  const Vec2 grab = Centre(a);
  Frame(grab, a, false);
  EXPECT_EQ(Maze().GetMoveDir(), Vec2());
  Frame(grab, a, true);
  Frame(grab, a, true);
  // Half a screen in a 0.1 s frame: the token goes 0.1 along the corridor the pointer points at.
  Frame(grab + Vec2(0.5f, 0.0f), a, true, 0.1f);
  EXPECT_EQ(Maze().GetRail(), LinkOf(1, 2));
  EXPECT_NEAR(Where(a).x, home.x + 0.1f, 1e-5f);
  EXPECT_NEAR(Maze().GetMoveDir().x, 1.0f, 1e-5f);
  // A motion under the threshold keeps the direction; a larger one takes the new one.
  Frame(grab + Vec2(0.5f, 0.0f) + Vec2(-0.002f, 0.002f), a, true);
  EXPECT_NEAR(Maze().GetMoveDir().x, 1.0f, 1e-5f);
  Frame(grab + Vec2(0.5f, 0.01f), a, true);
  EXPECT_NEAR(Maze().GetMoveDir().y, 1.0f, 1e-5f);
  // Let go between two nodes: it stays where steering put it and forgets the rail.
  const Vec2 between = Where(a);
  Frame(grab + Vec2(0.5f, 0.01f), a, false);
  EXPECT_EQ(Maze().GetMoveDir(), Vec2());
  EXPECT_EQ(Maze().GetRail(), nullptr);
  EXPECT_NEAR(Where(a).x, between.x, 0.02f + 1e-5f) << "at most one more frame's way";
  EXPECT_GT(Where(a).x, home.x + 0.1f);
  EXPECT_LT(Where(a).x, SlotOf(2, a).x);
  EXPECT_EQ(NameAt(1), "A") << "still nearer its own node";
  // The next drag picks its rail afresh, here the one down from node 1, nearer the pointer now.
  Steer(a, Vec2(-0.12f, 0.2f), 1);
  EXPECT_EQ(Maze().GetRail(), LinkOf(1, 3));
}

TEST_F(LinkMazeTest, TheTokenTurnsToFaceEachWayItMoves) {
  Open();
  hom::HOMItem* a = ItemAt(1);
  const Vec2 home = Where(a);
  game_->Tick(1.0f);
  struct Case {
    const char* way;
    int railTo;
    Vec2 to;
    float angle;
  };
  for (const Case& c : {Case{"right", 2, home + Vec2(0.1f, 0.0f), 90.0f}, Case{"left", 2, home, 270.0f},
                        Case{"down", 3, home + Vec2(0.0f, 0.1f), 360.0f}, Case{"up", 3, home, 180.0f}}) {
    Maze().SetRail(LinkOf(1, c.railTo));
    // Without a grab the aim is the item's centre.
    game_->MovePiece(PieceAt(1), c.to + a->GetSize() * 0.5f, hom::PieceMove::kPushApart);
    EXPECT_NEAR(Where(a).x, c.to.x, 1e-5f) << c.way;
    EXPECT_NEAR(Where(a).y, c.to.y, 1e-5f) << c.way;
    EXPECT_LT(AngleOff(SpinTarget(a), c.angle), 1e-3f) << c.way;
  }
  // The tick turns the item towards its target at 1800 degrees a second.
  game_->Tick(0.2f);
  EXPECT_NEAR(a->GetRotation(), 180.0f, 1e-3f);
}

TEST_F(LinkMazeTest, SolvedWhenEveryCountedTokenStandsOnItsGoalAndTheHintWalksItThere) {
  RegisterProbeItemAnim("links");
  record_.ItemAnim = "links";
  Open();
  hom::HOMItem* a = ItemAt(1);
  hom::HOMItem* c = ItemAt(5);
  EXPECT_FALSE(game_->IsSolved());
  EXPECT_EQ(Maze().FirstMisplacedPiece(), PieceAt(1));
  // The hint moves A one node along its route, through the item animation when it takes it.
  ProbeItemAnims().answersTrue.insert("links move A");
  EXPECT_EQ(Maze().ShowHint(nullptr), 2);
  EXPECT_EQ(CountAnim("links move A"), 1);
  EXPECT_EQ(NameAt(2), "A");
  EXPECT_EQ(PieceAt(2)->entry->Item, "A") << "the entry travels with the token";
  EXPECT_EQ(PieceAt(1)->entry, nullptr);
  a->SetPosition(SlotOf(2, a), hom::Placement::kAbsolute);
  ProbeItemAnims().answersTrue.clear();
  EXPECT_EQ(Maze().ShowHint(nullptr), 2);
  EXPECT_EQ(Where(a), SlotOf(4, a)) << "set at once when the animation declines";
  EXPECT_EQ(NameAt(4), "A");
  EXPECT_TRUE(game_->IsSolved());
  EXPECT_EQ(Maze().ShowHint(nullptr), 0) << "nothing misplaced";
  // Not within the square root of 0.001 of the goal: not home.
  a->SetPosition(SlotOf(4, a) + Vec2(0.032f, 0.0f), hom::Placement::kAbsolute);
  EXPECT_FALSE(game_->IsSolved());
  a->SetPosition(SlotOf(4, a) + Vec2(0.031f, 0.0f), hom::Placement::kAbsolute);
  EXPECT_TRUE(game_->IsSolved());
  // C started on the dummy type and may stand anywhere, unless no type is the dummy.
  c->SetPosition(Vec2(0.6f, 0.6f), hom::Placement::kAbsolute);
  EXPECT_TRUE(game_->IsSolved());
  EXPECT_EQ(Maze().GetDummyType(), 4);

  Open("EmptyID[3]");
  Maze().ShowHint(nullptr);
  Maze().ShowHint(nullptr);
  EXPECT_TRUE(game_->IsSolved());
  ItemAt(5)->SetPosition(Vec2(0.6f, 0.6f), hom::Placement::kAbsolute);
  EXPECT_FALSE(game_->IsSolved());

  // A goal no corridor reaches: no hint.
  ListEntries({"Item = \"A\", CustomData = \"1\", Params = \"wp[9]\""});
  Open();
  EXPECT_EQ(Maze().ShowHint(nullptr), 0);
  EXPECT_EQ(NameAt(1), "A");
}

TEST_F(LinkMazeTest, AfterAnOutsideWinEveryMisplacedTokenWalksHomeNodeByNode) {
  record_.Layout = "rows";
  ListEntries({"Item = \"A\", CustomData = \"1\", Params = \"wp[3]\"", "Item = \"B\", CustomData = \"4\", Params = \"wp[6]\"",
               "Item = \"C\", CustomData = \"7\", Params = \"wp[9]\""});
  Open("EmptyID[3]");
  EXPECT_FALSE(game_->IsSolved());
  game_->Win();
  int ticks = 0;
  for (; ticks < 50 && !game_->IsSolved(); ++ticks) game_->Tick(0.1f);
  EXPECT_TRUE(game_->IsSolved());
  EXPECT_EQ(ticks, 8) << "a node a tick, and a tick to take up each next token";
  EXPECT_EQ(NameAt(3) + NameAt(6) + NameAt(9), "ABC");
  for (int uid : {3, 6, 9}) EXPECT_EQ(Where(ItemAt(uid)), SlotOf(uid, ItemAt(uid))) << uid;
  for (int tick = 0; tick < 3; ++tick) game_->Tick(0.1f);
  EXPECT_EQ(Maze().GetRoutePiece(), nullptr) << "none left to walk";
  // Each token faced its way, to the right.
  game_->Tick(0.1f);
  for (int uid : {3, 6, 9}) EXPECT_NEAR(ItemAt(uid)->GetRotation(), 90.0f, 1e-3f) << uid;
}

TEST_F(LinkMazeTest, RoutesRunAlongTheLinksAndAMissingStartIsAProgrammersFault) {
  Open();
  std::vector<hom::HOMLinkPiece*> route;
  ASSERT_TRUE(Maze().FindRoute(PieceAt(1), -1, &route));
  EXPECT_EQ(route, (std::vector<hom::HOMLinkPiece*>{PieceAt(1), PieceAt(2), PieceAt(4)}));
  route.clear();
  // Other tokens on the way do not block it.
  ASSERT_TRUE(Maze().FindRoute(PieceAt(1), 5, &route));
  EXPECT_EQ(route, (std::vector<hom::HOMLinkPiece*>{PieceAt(1), PieceAt(3), PieceAt(5)}));
  route.clear();
  EXPECT_FALSE(Maze().FindRoute(PieceAt(1), 9, &route));
  EXPECT_FALSE(Maze().FindRoute(nullptr, -1, &route));
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  log_.Clear();
  EXPECT_FALSE(Maze().FindRoute(PieceAt(2), -1, &route)) << "an empty slot has no entry";
  EXPECT_TRUE(log_.Contains(MSG_FATAL, "--- PROGRAMMER ASSERT!!! ---"));
  EXPECT_TRUE(route.empty());
}

TEST_F(LinkMazeTest, ALayoutWithoutLinksOpensPlaysNothingAndCloses) {
  record_.Layout = "unlinked";
  ListEntries({"Item = \"A\", CustomData = \"1\", Params = \"wp[2]\""});
  Open("EmptySlots['x+-2']");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No links were found in layout unlinked"));
  hom::HOMItem* a = ItemAt(1);
  ASSERT_NE(a, nullptr);
  const Vec2 home = Where(a);
  Steer(a, Vec2(0.02f, 0.0f), 5);
  Frame(Centre(a), a, false);
  EXPECT_EQ(Where(a), home);
  EXPECT_EQ(Maze().ShowHint(nullptr), 0);
  game_->Win();
  for (int tick = 0; tick < 5; ++tick) game_->Tick(0.1f);
  EXPECT_FALSE(game_->IsSolved());
  game_->EndGame();
  EXPECT_TRUE(Maze().GetSpins().empty());
  EXPECT_EQ(Maze().GetRoutePiece(), nullptr);
}

}  // namespace
}  // namespace links_test
