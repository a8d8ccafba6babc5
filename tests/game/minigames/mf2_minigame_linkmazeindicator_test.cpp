// The maze with indicators: the indicator entries and their waypoint lists, the lit flags that
// follow the pieces (within the squared distance), the scene that follows the flags through
// "SHOW_ITEM" and "HIDE_ITEM" once the item is idle, the win that lights every indicator, and
// the solved test.
#include "game/minigames/mf2_minigame_linkmazeindicator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/actions/hom_action_factory.h"
#include "hom/actions/hom_action_registry.h"
#include "hom/minigame/hom_layout.h"
#include "tests/minigames/links/links_fixture.h"
#include "tests/support/probe_actions.h"

namespace links_test {
namespace {

class TestMaze : public MF2MinigameLinkMazeIndicator {
 public:
  using MF2MinigameLinkMazeIndicator::MF2MinigameLinkMazeIndicator;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
};

// "SHOW_ITEM" and "HIDE_ITEM" are journaled with their item and show or hide it at once; with
// `slowHide` a hide keeps running until the test finishes it.
std::unique_ptr<hom::HOMAction> RecordShow(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  ProbeJournal().push_back("SHOW_ITEM " + (target ? target->GetName() : std::string("none")));
  if (target) target->SetVisible(true);
  return CreateProbeNow(target, record, room);
}
bool slowHide = false;
std::unique_ptr<hom::HOMAction> RecordHide(hom::HOMItem* target, const hom::ActionInfo* record, hom::HOMRoom* room) {
  ProbeJournal().push_back("HIDE_ITEM " + (target ? target->GetName() : std::string("none")));
  if (target) target->SetVisible(false);
  return slowHide ? CreateProbe(target, record, room) : CreateProbeNow(target, record, room);
}

// Eight waypoints in two rows, linked along each row and down the ends; the piece "A" on 1 and
// "B" on 5, the rest empty (type 3). The indicators "L1" (3, 5 and 7) and "L2" (2; 99 is no
// waypoint).
//
//   1 A ── 2 ── 3 ── 4
//   │                │
//   5 B ── 6 ── 7 ── 8
class MF2LinkMazeIndicatorTest : public LinksFixture {
 protected:
  MF2LinkMazeIndicatorTest() {
    data_.Write("layouts/lamps.lua",
                "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.4, 0.2 }, Layer = 2, Type = 3 },"
                "  { UID = 3, Pos = { 0.6, 0.2 }, Layer = 2, Type = 3 }, { UID = 4, Pos = { 0.8, 0.2 }, Layer = 2, Type = 3 },"
                "  { UID = 5, Pos = { 0.2, 0.6 }, Layer = 2 }, { UID = 6, Pos = { 0.4, 0.6 }, Layer = 2, Type = 3 },"
                "  { UID = 7, Pos = { 0.6, 0.6 }, Layer = 2, Type = 3 }, { UID = 8, Pos = { 0.8, 0.6 }, Layer = 2, Type = 3 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 }, { LinkFrom = 3, LinkTo = 4 },"
                "  { LinkFrom = 5, LinkTo = 6 }, { LinkFrom = 6, LinkTo = 7 }, { LinkFrom = 7, LinkTo = 8 },"
                "  { LinkFrom = 1, LinkTo = 5 }, { LinkFrom = 4, LinkTo = 8 } }");
    record_.Layout = "lamps";
    lamp1_ = AddItem("L1", 900, 900);
    lamp2_ = AddItem("L2", 900, 800);
    List({"Item = \"L1\", CustomData = \"indicator[3;5|7]\"", "Item = \"L2\", CustomData = \"Indicator[ 2 : 99 ]\""});
    hom::HOMActionFactory& actions = hom::HOMActionFactory::Instance();
    actions.Register("HIDE_ITEM", &RecordHide, hom::HOMActionFactory::Replace::kReplace);
    actions.Register("SHOW_ITEM", &RecordShow, hom::HOMActionFactory::Replace::kReplace);
    slowHide = false;
    ProbeJournal().clear();
  }
  ~MF2LinkMazeIndicatorTest() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMActionFactory::Instance().Reset();
    hom::HOMActionRegistry::Instance().Reset();
    ProbeJournal().clear();
  }
  // The two pieces and the indicator entries given.
  void List(const std::vector<std::string>& indicators) {
    std::vector<std::string> entries = {"Item = \"A\", CustomData = \"1\"", "Item = \"B\", CustomData = \"5\""};
    entries.insert(entries.end(), indicators.begin(), indicators.end());
    ListEntries(entries);
  }
  TestMaze& Open() { return Started<TestMaze>("EmptyID[3]"); }
  TestMaze& Maze() const { return static_cast<TestMaze&>(*game_); }
  std::vector<int> UidsOf(size_t indicator) const {
    std::vector<int> uids;
    for (const hom::HOMLayoutWaypoint* waypoint : Maze().GetIndicators()[indicator]->waypoints) uids.push_back(waypoint->uid);
    return uids;
  }
  hom::HOMItem* Find(const std::string& name) const { return room_.FindItem(name, hom::NeighbourSearch::kThisRoom); }
  bool Lit(size_t indicator) const { return Maze().GetIndicators()[indicator]->lit; }
  // Stands the piece's item on the waypoint, offset by the vector, as a finished drag leaves it.
  void Stand(hom::HOMItem* item, int uid, const Vec2& offset = Vec2()) {
    const Vec2 place = game_->GetLayout()->FindWaypoint(uid)->GetAlignedPos(item->GetSize());
    item->SetPosition(place + offset, hom::Placement::kAbsolute);
    Maze().UpdateIndicators();
  }
  // The actions shown and hidden since the last call.
  static std::vector<std::string> TakeRan() {
    std::vector<std::string> ran;
    for (const std::string& line : ProbeJournal()) {
      if (line.rfind("HIDE_ITEM ", 0) == 0 || line.rfind("SHOW_ITEM ", 0) == 0) ran.push_back(line);
    }
    ProbeJournal().clear();
    return ran;
  }

  hom::HOMItem* lamp1_ = nullptr;
  hom::HOMItem* lamp2_ = nullptr;
};

TEST_F(MF2LinkMazeIndicatorTest, IndicatorEntriesNameTheirWaypointsAndHideTheirItemAtOnce) {
  lamp1_->SetSavesState(true);
  TestMaze& maze = Open();
  ASSERT_EQ(maze.GetIndicators().size(), 2u);
  EXPECT_EQ(UidsOf(0), (std::vector<int>{3, 5, 7}));
  // An unknown number is dropped silently while another one is valid.
  EXPECT_EQ(UidsOf(1), (std::vector<int>{2}));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Some waypoints do not exist in layout"), 0);
  EXPECT_FALSE(lamp1_->IsVisibleFlagSet());
  EXPECT_FALSE(lamp2_->IsVisibleFlagSet());
  EXPECT_NE(std::find(store_.lines.begin(), store_.lines.end(), "record L1"), store_.lines.end());
  // The entries make no pieces; the two pieces stand on 1 and 5.
  EXPECT_EQ(NameAt(1), "A");
  EXPECT_EQ(NameAt(5), "B");
  EXPECT_EQ(log_.Count("does not contain valid CustomData"), 0);
  EXPECT_TRUE(maze.PlacesExactlyOnDrop());
}

TEST_F(MF2LinkMazeIndicatorTest, RejectedIndicatorEntriesAreLoggedAndAddNothing) {
  AddItem("L3", 900, 700);
  List({"Item = \"ghost\", CustomData = \"indicator[3]\"", "Item = \"L3\", CustomData = \"INDICATOR[99|x]\"",
        "Item = \"L1\", CustomData = \"indicator[]\"", "Item = \"ghost2\", CustomData = \"indicator[98]\""});
  TestMaze& maze = Open();
  EXPECT_TRUE(maze.GetIndicators().empty());
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Item does not exist in room: ghost"), 2);
  EXPECT_EQ(log_.Count(MSG_BADDATA, " Some waypoints do not exist in layout: 99|x"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, " Some waypoints do not exist in layout: 98"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, " Some waypoints do not exist in layout: "), 3);
  // Rejected items stay as they were; the entries still make no pieces.
  EXPECT_TRUE(Find("L3")->IsVisibleFlagSet());
  EXPECT_TRUE(lamp1_->IsVisibleFlagSet());
  EXPECT_EQ(maze.GetPieces().size(), 8u);
  // Without indicators the maze is solved, whatever the pieces' own goals.
  EXPECT_TRUE(maze.IsSolved());
}

TEST_F(MF2LinkMazeIndicatorTest, AnIndicatorStaysLitWhileAPieceStandsOnAnyOfItsWaypoints) {
  TestMaze& maze = Open();
  hom::HOMItem* a = ItemAt(1);
  hom::HOMItem* b = ItemAt(5);
  // B already stands on 5 at the set-up.
  EXPECT_TRUE(Lit(0));
  EXPECT_FALSE(Lit(1));
  Stand(a, 3);
  EXPECT_TRUE(Lit(0));
  Stand(b, 6);
  EXPECT_TRUE(Lit(0)) << "A still stands on 3";
  Stand(a, 2);
  EXPECT_FALSE(Lit(0)) << "the last one left";
  EXPECT_TRUE(Lit(1));
  EXPECT_FALSE(maze.IsSolved());
  Stand(b, 7);
  EXPECT_TRUE(maze.IsSolved());

  // The squared distance 0.001 counts, a little more does not.
  struct Case {
    float squared;
    bool lit;
  };
  for (const Case& c : {Case{0.00099f, true}, Case{0.0011f, false}}) {
    SCOPED_TRACE(c.squared);
    Stand(b, 7, Vec2(std::sqrt(c.squared), 0.0f));
    EXPECT_EQ(Lit(0), c.lit);
  }
}

TEST_F(MF2LinkMazeIndicatorTest, ADropRelightsTheIndicators) {
  TestMaze& maze = Open();
  hom::HOMItem* a = ItemAt(1);
  const Vec2 onTwo = game_->GetLayout()->FindWaypoint(2)->GetAlignedPos(a->GetSize());
  a->SetPosition(onTwo, hom::Placement::kAbsolute);
  ASSERT_FALSE(Lit(1));
  maze.DropPiece(PieceAt(1));
  EXPECT_NEAR(Where(a).x, onTwo.x, 1e-4f);
  EXPECT_NEAR(Where(a).y, onTwo.y, 1e-4f);
  EXPECT_TRUE(Lit(1));
}

TEST_F(MF2LinkMazeIndicatorTest, TheSceneFollowsTheFlagsOnceTheItemIsIdle) {
  TestMaze& maze = Open();
  hom::HOMItem* a = ItemAt(1);
  hom::HOMItem* b = ItemAt(5);
  maze.Tick(0.02f);
  EXPECT_EQ(TakeRan(), std::vector<std::string>{"SHOW_ITEM L1"});
  EXPECT_TRUE(lamp1_->IsVisible());
  maze.Tick(0.02f);
  EXPECT_EQ(TakeRan(), std::vector<std::string>{}) << "already shown";

  // A hide still running holds the indicator back and keeps the maze unsolved.
  slowHide = true;
  Stand(b, 6);
  maze.Tick(0.02f);
  EXPECT_EQ(TakeRan(), std::vector<std::string>{"HIDE_ITEM L1"});
  Stand(b, 5);
  Stand(a, 2);
  EXPECT_FALSE(maze.IsSolved()) << "L1 still runs its hide";
  maze.Tick(0.02f);
  EXPECT_EQ(TakeRan(), std::vector<std::string>{"SHOW_ITEM L2"});
  EXPECT_FALSE(lamp1_->IsVisible());
}

TEST_F(MF2LinkMazeIndicatorTest, AfterTheWinEveryIndicatorIsLitAndShownThroughTheItemAnimation) {
  RegisterProbeItemAnim("lamps");
  record_.ItemAnim = "lamps";
  TestMaze& maze = Open();
  maze.Tick(0.02f);
  ProbeItemAnims().calls.clear();
  TakeRan();
  maze.Win();
  EXPECT_TRUE(Lit(0));
  EXPECT_TRUE(Lit(1));
  maze.Tick(0.02f);
  EXPECT_EQ(TakeRan(), std::vector<std::string>{"SHOW_ITEM L2"});
  const std::vector<std::string>& calls = ProbeItemAnims().calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "lamps showat L2"), calls.end());
  EXPECT_TRUE(lamp1_->IsVisible());
  EXPECT_TRUE(lamp2_->IsVisible());
  EXPECT_TRUE(maze.IsSolved());
}

}  // namespace
}  // namespace links_test
