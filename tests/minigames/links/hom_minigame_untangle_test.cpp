// The untangle game: its win test over the links base's crossing test, a round solved by a drag,
// both kinds of hint, the win move into the solution layout, rounds with solutions of their own
// and the round its snapshot keeps.
#include "minigames/links/hom_minigame_untangle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/log.h"
#include "hom/familybases/hom_minigame_links_savedata.h"
#include "hom/items/hom_drag_tracker.h"
#include "tests/minigames/links/links_fixture.h"
#include "tests/support/fake_clock.h"

namespace links_test {
namespace {

// Runs the real untangle game over small layouts written to a data folder, with only the line item
// swapped for one that needs no images. The fixture writes a crossed square and its solution for
// two rounds, Open sets a game up and starts it, and Untangle moves one node and drops it. From
// there the tests read the solved state, ask for hints or call Win, and step the running solution
// move with Tick. A drop is what ends a round, so a move alone is not enough. Link order and node
// numbers come straight from the written text, and expected results lean on both.
class TestUntangle : public hom::HOMMinigameUntangle {
 public:
  using HOMMinigameUntangle::HOMMinigameUntangle;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
};

// A room journaling the items it is asked to hint.
class HintRoom : public LinksRoom {
 public:
  // Keeps only the latest call's list, as plain pointers to items the game's pieces refer to, so
  // read it before the game ends.
  void ShowHintOnItems(const std::vector<hom::HOMItem*>& items) override { hinted = items; }
  std::vector<hom::HOMItem*> hinted;
};

// Numbers the nodes from 1 in list order, so at[2] becomes UID 3. The solution layouts rely on
// this, since a node finds its solved place by UID.
std::string Waypoints(const std::vector<Vec2>& at) {
  std::string text = "Waypoints = {";
  for (size_t i = 0; i < at.size(); ++i) {
    text += " { UID = " + std::to_string(i + 1) + ", Pos = { " + std::to_string(at[i].x) + ", " +
            std::to_string(at[i].y) + " }, Layer = 2 },";
  }
  return text + " }";
}

// The leading space keeps this apart from the closing brace of the Waypoints text it is appended
// to. Links are written in the order given, which decides the crossing a hint finds first.
std::string Links(const std::vector<std::pair<int, int>>& links) {
  std::string text = " Links = {";
  for (const auto& link : links) {
    text += " { LinkFrom = " + std::to_string(link.first) + ", LinkTo = " + std::to_string(link.second) + " },";
  }
  return text + " }";
}

// The square 1 (0.2, 0.2), 2 (0.6, 0.2), 3 (0.2, 0.6), 4 (0.6, 0.6) with the ring 1-2-3-4-1,
// whose links 2-3 and 4-1 cross; its solution swaps 3 and 4 into a plain square.
const std::vector<std::pair<int, int>> kRing = {{1, 2}, {2, 3}, {3, 4}, {4, 1}};

class UntangleTest : public LinksFixture {
 protected:
  UntangleTest() {
    // Replaces the base fixture's list, whose static, ranged and background entries would not give
    // four plain nodes.
    ListEntries({"Item = \"A\"", "Item = \"B\"", "Item = \"C\"", "Item = \"D\""});
    record_.Layout = "square";
    data_.Write("layouts/square.lua", Waypoints({{0.2f, 0.2f}, {0.6f, 0.2f}, {0.2f, 0.6f}, {0.6f, 0.6f}}) + Links(kRing));
    // A solution is looked up as the layout's name plus "_solution" and needs waypoints only. Here
    // UID 3 goes from (0.2, 0.6) to (0.6, 0.6) and UID 4 the other way.
    data_.Write("layouts/square_solution.lua", Waypoints({{0.2f, 0.2f}, {0.6f, 0.2f}, {0.6f, 0.6f}, {0.2f, 0.6f}}));
    // The second round's square is the first shifted by 0.1, so a position alone tells which
    // round's solution was used: node 3 goes to (0.7, 0.7), not (0.6, 0.6).
    data_.Write("layouts/square_2.lua", Waypoints({{0.3f, 0.3f}, {0.7f, 0.3f}, {0.3f, 0.7f}, {0.7f, 0.7f}}) + Links(kRing));
    data_.Write("layouts/square_2_solution.lua",
                Waypoints({{0.3f, 0.3f}, {0.7f, 0.3f}, {0.7f, 0.7f}, {0.3f, 0.7f}}));
  }
  // The cast is unchecked, so the current game must have been made as a TestUntangle.
  TestUntangle& Game() { return static_cast<TestUntangle&>(*game_); }
  TestUntangle& Open(const std::string& parameters = std::string()) { return Started<TestUntangle>(parameters); }
  // The top-left corner of a piece centred on the point.
  static Vec2 CornerFor(const Vec2& centre) { return centre - Vec2(0.025f, 0.025f); }
  // The assertion leaves only this helper when the node is empty; the calling test goes on.
  void ExpectAt(int uid, const Vec2& centre, const std::string& when) {
    ASSERT_NE(ItemAt(uid), nullptr) << when;
    EXPECT_NEAR(Centre(ItemAt(uid)).x, centre.x, 1e-4f) << uid << " " << when;
    EXPECT_NEAR(Centre(ItemAt(uid)).y, centre.y, 1e-4f) << uid << " " << when;
  }
  // The crossing moved away by putting node 4 below and left of node 3.
  void Untangle() {
    // Link 4-1 then runs from (0.075, 0.875) to (0.2, 0.2). At node 3's height, y = 0.6, it is at
    // x of about 0.126, left of node 3 at 0.2, so it misses link 2-3.
    game_->MovePiece(PieceAt(4), CornerFor(Vec2(0.075f, 0.875f)), hom::PieceMove::kExact);
    game_->DropPiece(PieceAt(4));
  }
};

TEST_F(UntangleTest, TheWinTestAsksTheCrossingTestOfEveryPairOfLinks) {
  struct Case {
    const char* name;
    std::vector<Vec2> at;
    std::vector<std::pair<int, int>> links;
    bool solved;
  };
  // In the half-degree case the second link rises 0.0015 over 0.3, about 0.29 degrees, and counts
  // as overlapping. Two different nodes on one point count as a crossing, while one shared node
  // does not. A single link is unsolved although nothing can cross it.
  const Case cases[] = {
      {"crossing diagonals of a square", {{0.2f, 0.2f}, {0.6f, 0.6f}, {0.6f, 0.2f}, {0.2f, 0.6f}}, {{1, 2}, {3, 4}}, false},
      {"sharing a node at 90 degrees", {{0.2f, 0.2f}, {0.6f, 0.2f}, {0.2f, 0.6f}}, {{1, 2}, {1, 3}}, true},
      {"sharing a node, the same way within half a degree",
       {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.2015f}},
       {{1, 2}, {1, 3}},
       false},
      {"ending on the other's segment", {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.6f}}, {{1, 2}, {3, 4}}, false},
      {"ending on the other's end", {{0.2f, 0.2f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.8f, 0.2f}}, {{1, 2}, {3, 4}}, false},
      {"parallel", {{0.2f, 0.2f}, {0.8f, 0.2f}, {0.2f, 0.4f}, {0.8f, 0.4f}}, {{1, 2}, {3, 4}}, true},
      {"one link only", {{0.2f, 0.2f}, {0.8f, 0.2f}}, {{1, 2}}, false},
  };
  for (const Case& c : cases) {
    data_.Write("layouts/table.lua", Waypoints(c.at) + Links(c.links));
    record_.Layout = "table";
    TestUntangle& game = Make<TestUntangle>();
    // Pieces stand exactly on their waypoints, whatever their circles overlap.
    game.StartGame();
    // Guards the false cases: a layout that failed to load would also be unsolved, for the wrong
    // reason.
    ASSERT_EQ(game.GetLinks().size(), c.links.size()) << c.name;
    EXPECT_EQ(game.IsRoundSolved(), c.solved) << c.name;
  }
}

TEST_F(UntangleTest, MovingOneNodeOffTheCrossingSolvesTheRoundAndWins) {
  TestUntangle& game = Open();
  ASSERT_EQ(game.GetLinks().size(), 4u);
  EXPECT_FALSE(game.IsRoundSolved());
  // Dropping a node that has not moved runs the end-of-move check with the crossing still there,
  // so a drop by itself must not win.
  game.DropPiece(PieceAt(1));
  EXPECT_FALSE(game.IsSolved());
  Untangle();
  EXPECT_TRUE(game.IsSolved());
}

// The pointer scripted through the real drag tracker.
class UntangleDragTest : public DragScripted<UntangleTest> {};

TEST_F(UntangleDragTest, ADraggedNodeThatUndoesTheCrossingEndsTheRound) {
  TestUntangle& game = Open();
  hom::HOMItem* item = ItemAt(4);
  // Grabbing at the centre keeps the node's centre under the pointer, so the last pointer point
  // puts it where Untangle does.
  const Vec2 grab = Centre(item);
  Frame(grab, item, false);
  Frame(grab, item, true);
  Frame(grab, item, true);
  Frame(Vec2(0.3f, 0.75f), item, true);
  Frame(Vec2(0.075f, 0.875f), item, true);
  // The node already stands clear of the crossing, but the round must wait for the release.
  EXPECT_FALSE(game.IsSolved());
  Frame(Vec2(0.075f, 0.875f), item, false);
  EXPECT_EQ(game.GetHeld(), nullptr);
  EXPECT_TRUE(game.IsRoundSolved());
  EXPECT_TRUE(game.IsSolved());
}

TEST_F(UntangleTest, DisableHintRefusesEvenTheLayoutHint) {
  // The bare name, index 0 and a positive index all switch a parameter on; a negative index, as
  // below, leaves it off.
  for (const char* parameters : {"DisableHint", "DisableHint[0],UseLayoutHint", "DisableHint[2],UseLayoutHint[1]"}) {
    TestUntangle& game = Open(parameters);
    EXPECT_TRUE(game.IsHintDisabled()) << parameters;
    EXPECT_EQ(game.ShowHint(nullptr), 0) << parameters;
    // Done here means that no solution move was started.
    EXPECT_TRUE(game.GetSolutionAnim().IsDone()) << parameters;
  }
  TestUntangle& game = Open("DisableHint[-1],UseLayoutHint[-3]");
  EXPECT_FALSE(game.IsHintDisabled());
  EXPECT_FALSE(game.UsesLayoutHint());
}

TEST_F(UntangleTest, WithoutTheLayoutHintTheFirstPieceOfTheFirstCrossingGlows) {
  // The fixture's room does not record these hints, so the game is built by hand on this one,
  // repeating Make's order: play area, Setup, then StartGame. The room is declared first so that
  // it outlives the game.
  HintRoom room;
  room.SetPixelSize(1000, 1000);
  TestUntangle game(&room);
  game.SetPlayArea(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  game.Setup(&record_);
  game.StartGame();
  // Link order is the layout's: 2-3 crosses 4-1, so link 2-3's first piece, node 2, glows.
  ASSERT_EQ(game.ShowHint(nullptr), 1);
  ASSERT_EQ(room.hinted.size(), 1u);
  EXPECT_EQ(room.hinted[0], game.FindPieceByWaypoint(game.GetLayout()->FindWaypoint(2), hom::PieceWaypoint::kSlot)
                                ->item.Get());
  game.MovePiece(game.FindPieceByWaypoint(game.GetLayout()->FindWaypoint(4), hom::PieceWaypoint::kSlot),
                 CornerFor(Vec2(0.075f, 0.875f)), hom::PieceMove::kExact);
  // Without a drop, the links are brought up to date by hand before the next hint is asked for.
  game.UpdateLinks(nullptr);
  room.hinted.clear();
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_TRUE(room.hinted.empty());
  // The fixture ends only its own game, so this one has to be ended here.
  game.EndGame();
}

TEST_F(UntangleTest, TheLayoutHintShowsTheSolutionThroughTheMiddleHalfAndComesBack) {
  TestUntangle& game = Open("UseLayoutHint");
  ASSERT_EQ(game.ShowHint(nullptr), 1);
  EXPECT_FLOAT_EQ(game.GetSolutionAnim().duration, 4.0f);
  EXPECT_FALSE(game.CanInteract());
  // Of the 4 seconds, the first takes the nodes out, seconds 1 to 3 hold the solution and the last
  // brings them back. The ticks land on 1, 3 and 4.01, the last just past the end.
  game.Tick(1.0f);
  ExpectAt(3, Vec2(0.6f, 0.6f), "at a quarter");
  ExpectAt(4, Vec2(0.2f, 0.6f), "at a quarter");
  // A hint meanwhile neither shows nor restarts anything; the round cannot be solved.
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  // The nodes stand uncrossed at this moment, so the running move is what keeps the round
  // unsolved.
  EXPECT_FALSE(game.IsRoundSolved());
  game.Tick(2.0f);
  ExpectAt(3, Vec2(0.6f, 0.6f), "at three quarters");
  game.Tick(1.01f);
  ExpectAt(3, Vec2(0.2f, 0.6f), "at the end");
  ExpectAt(4, Vec2(0.6f, 0.6f), "at the end");
  EXPECT_TRUE(game.GetSolutionAnim().IsDone());
  EXPECT_TRUE(game.CanInteract());
  // The line's first end is node 3, so the drawn line has followed the node back too.
  EXPECT_NEAR(LineOf(3, 4)->points[0].x, 0.2f, 1e-4f);
  EXPECT_FALSE(game.IsSolved());
}

TEST_F(UntangleTest, TheWinMovesTheNodesOntoTheSolutionAndThenReportsAllRoundsDone) {
  TestUntangle& game = Open("UseLayoutHint");
  Untangle();
  ASSERT_TRUE(game.IsSolved());
  game.Win();
  EXPECT_FLOAT_EQ(game.GetSolutionAnim().duration, 1.0f);
  EXPECT_FALSE(game.CanInteract());
  game.Tick(0.5f);
  // The game's end comes during the move, which must still reach the solution.
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
  EXPECT_FALSE(game.GetSolutionAnim().IsDone());
  game.Tick(0.51f);
  EXPECT_TRUE(game.GetSolutionAnim().IsDone());
  hom::HOMLayout solution(&room_, hom::OwnsRoom::kNo);
  ASSERT_TRUE(solution.Load("layouts/square_solution.lua"));
  for (int uid = 1; uid <= 4; ++uid) {
    hom::HOMItem* item = ItemAt(uid);
    ASSERT_NE(item, nullptr);
    const Vec2 aligned = solution.FindWaypoint(uid)->GetAlignedPos(item->GetSize());
    // Compared exactly, not nearly: the move must finish on the aligned position itself, without
    // an interpolation remainder.
    EXPECT_EQ(Where(item).x, aligned.x) << uid;
    EXPECT_EQ(Where(item).y, aligned.y) << uid;
  }
  EXPECT_TRUE(game.IsSolved());
  EXPECT_TRUE(game.IsLastRound());
}

TEST_F(UntangleTest, AMissingSolutionIsLoggedAndLeavesTheGamePlayable) {
  data_.Write("layouts/lone.lua", Waypoints({{0.2f, 0.2f}, {0.6f, 0.2f}, {0.2f, 0.6f}, {0.6f, 0.6f}}) + Links(kRing));
  record_.Layout = "lone";
  TestUntangle& game = Open("UseLayoutHint");
  EXPECT_EQ(game.ShowHint(nullptr), 0);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Failed to load layout layouts/lone_solution.lua for minigame hint!!!"), 1);
  EXPECT_TRUE(game.GetSolutionAnim().IsDone());
  EXPECT_TRUE(game.CanInteract());
  Untangle();
  ASSERT_TRUE(game.IsSolved());
  game.Win();
  // With no solution to move to, Win starts no move and the solved state stands.
  EXPECT_TRUE(game.GetSolutionAnim().IsDone());
  EXPECT_TRUE(game.IsSolved());
}

TEST_F(UntangleTest, EachRoundHintsWithItsOwnSolutionAndTheSnapshotResumesTheRound) {
  record_.Rounds = 2;
  TestUntangle& game = Open("UseLayoutHint");
  ASSERT_EQ(game.ShowHint(nullptr), 1);
  // Five seconds outlast the 4-second hint, during which the round could not be solved.
  for (int tick = 0; tick < 5; ++tick) game.Tick(1.0f);
  Untangle();
  ASSERT_EQ(game.GetRound(), 2);
  // The round number changes at the drop, but the new layout is looked for only after 1.8 seconds
  // of ticks.
  for (int tick = 0; tick < 3; ++tick) game.Tick(0.6f);
  ASSERT_EQ(game.GetLayout()->GetName(), "layouts/square_2.lua");
  ASSERT_EQ(game.ShowHint(nullptr), 1);
  game.Tick(1.0f);
  ExpectAt(3, Vec2(0.7f, 0.7f), "round 2");
  for (int tick = 0; tick < 4; ++tick) game.Tick(1.0f);

  std::unique_ptr<hom::AbstractMinigameSave> save = hom::HOMLinksSaveData::Create("untangle", nullptr, nullptr);
  auto& rounds = static_cast<hom::HOMLinksSaveData&>(*save);
  ASSERT_TRUE(rounds.Capture(game_.get()));
  // Make ends and destroys the captured game, so the capture comes first and the earlier reference
  // is dead from here. Restore goes between setup and StartGame, so that the game starts in round
  // 2.
  TestUntangle& fresh = Make<TestUntangle>("UseLayoutHint");
  ASSERT_TRUE(rounds.Restore(&fresh));
  fresh.StartGame();
  EXPECT_EQ(fresh.GetRound(), 2);
  EXPECT_EQ(fresh.GetLayout()->GetName(), "layouts/square_2.lua");
  EXPECT_FALSE(fresh.IsSolved());
}

}  // namespace
}  // namespace links_test
