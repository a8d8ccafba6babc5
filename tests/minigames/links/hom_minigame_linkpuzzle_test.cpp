// The link puzzle: the shuffle's length and that no shuffle move sends an item home, the
// "startwp" placement, sliding into the empty node, turning nodes and the rotation snap, the
// solved test (a finishing turn included, dummy pieces left out), the hint, the win placement,
// the debug view, and bad data.
#include "minigames/links/hom_minigame_linkpuzzle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "graphics/dd_man.h"
#include "tests/minigames/links/links_fixture.h"

namespace links_test {
namespace {

// The puzzle journaling the shuffle's length and every exchange the shuffle makes that leaves an
// item home.
class PuzzleGame : public hom::HOMMinigameLinkPuzzle {
 public:
  using HOMMinigameLinkPuzzle::HOMMinigameLinkPuzzle;
  std::unique_ptr<hom::HOMItemLinks> CreateLinkLineItem() override { return MakeRecordedLineItem(GetRoom()); }
  void Shuffle(int moves) override {
    shuffles.push_back(moves);
    shuffling = true;
    HOMMinigameLinkPuzzle::Shuffle(moves);
    shuffling = false;
  }
  void SwapPieceData(hom::HOMLinkPiece* a, hom::HOMLinkPiece* b) override {
    HOMMinigameLinkPuzzle::SwapPieceData(a, b);
    if (!shuffling) return;
    ++exchanges;
    for (const hom::HOMLinkPiece* piece : {a, b}) {
      if (piece->item.Get() && piece->itemWaypoint == piece->slotWaypoint) ++sentHome;
    }
  }
  std::vector<int> shuffles;
  bool shuffling = false;
  int exchanges = 0;
  int sentHome = 0;
};

// The ring of four nodes, A on 1, B on 2 and C on 3; 4 (Type 3) is the empty node, 3
// (CustomType 2) the turning node and 2 has Type 7:
//
//   1 A (0.2, 0.2) ── 2 B (0.5, 0.2)
//   │                 │
//   4 (0.2, 0.5) ──── 3 C (0.5, 0.5)
//
// and "chain<n>": n nodes in a row, each linked to the next, the last one empty.
class LinkPuzzleTest : public DragScripted<LinksFixture> {
 protected:
  LinkPuzzleTest() {
    std::string table = R"({ { Name = "A" }, { Name = "B" }, { Name = "C" }, { Name = "D" })";
    for (int i = 1; i <= 9; ++i) {
      const std::string name = "N" + std::to_string(i);
      graphics_.AddImage("items/" + name + ".png", 50, 50);
      ui::SpriteSet::Instance().AddSprite(MakeSpriteDesc(name, "items/" + name + ".png"));
      table += ", { Name = \"" + name + "\" }";
    }
    items_ = data_.Read<hom::ItemData>(table + " }");
    hom::HOMItem::UseItemTable(items_.get());
    data_.Write("layouts/ring.lua",
                "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.5, 0.2 }, Layer = 2, Type = 7 },"
                "  { UID = 3, Pos = { 0.5, 0.5 }, Layer = 2, CustomType = 2 }, { UID = 4, Pos = { 0.2, 0.5 }, Layer = 2, Type = 3 } }"
                "Links = { { LinkFrom = 1, LinkTo = 2 }, { LinkFrom = 2, LinkTo = 3 }, { LinkFrom = 3, LinkTo = 4 },"
                "  { LinkFrom = 4, LinkTo = 1 } }");
    record_.Layout = "ring";
    Ring();
    RegisterProbeItemAnim("links");
    record_.ItemAnim = "links";
  }
  ~LinkPuzzleTest() override {
    if (game_) game_->EndGame();
    game_.reset();
    hom::HOMMinigameItemAnimFactory::Instance().Reset();
  }

  // The ring's entries, with each item's "startwp" when given (0: none).
  void Ring(int startA = 0, int startB = 0, int startC = 0, int startD = -1) {
    std::vector<std::string> entries;
    const int starts[] = {startA, startB, startC, startD};
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i) {
      if (starts[i] < 0) continue;
      std::string entry = std::string("Item = \"") + names[i] + "\", CustomData = \"" + std::to_string(i + 1) + "\"";
      if (starts[i] > 0) entry += ", Params = \"startwp[" + std::to_string(starts[i]) + "]\"";
      entries.push_back(entry);
    }
    ListEntries(entries);
  }
  void Chain(int count) {
    std::string waypoints;
    std::string links;
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i) {
      waypoints += "{ UID = " + std::to_string(i) + ", Pos = { " + std::to_string(0.05f + 0.09f * static_cast<float>(i - 1)) +
                   ", 0.5 }, Layer = 2" + (i == count ? ", Type = 3" : "") + " },";
      if (i < count) links += "{ LinkFrom = " + std::to_string(i) + ", LinkTo = " + std::to_string(i + 1) + " },";
      if (i < count) entries.push_back("Item = \"N" + std::to_string(i) + "\", CustomData = \"" + std::to_string(i) + "\"");
    }
    data_.Write("layouts/chain" + std::to_string(count) + ".lua",
                "Waypoints = { " + waypoints + " } Links = { " + links + " }");
    record_.Layout = "chain" + std::to_string(count);
    ListEntries(entries);
  }
  PuzzleGame& Puzzle() const { return static_cast<PuzzleGame&>(*game_); }
  PuzzleGame& Open(const std::string& parameters) { return Started<PuzzleGame>(parameters); }
  // The items' names by node, "-" for an empty one.
  std::string Board(int nodes = 4) const {
    std::string board;
    for (int uid = 1; uid <= nodes; ++uid) board += (uid > 1 ? " " : "") + NameAt(uid);
    return board;
  }
  // Every item stands on its record's node.
  void ExpectItemsOnTheirNodes() const {
    for (const auto& piece : game_->GetPieces()) {
      const hom::HOMItem* item = piece->item.Get();
      if (item) {
        EXPECT_EQ(Where(item), piece->slotWaypoint->GetAlignedPos(item->GetSize())) << item->GetName();
      }
    }
  }
  int HomeCount() const {
    int home = 0;
    for (const auto& piece : game_->GetPieces()) home += piece->item.Get() && piece->itemWaypoint == piece->slotWaypoint;
    return home;
  }
  // Grabs the item at its centre, drags the pointer to the point and lets go there.
  void Drag(hom::HOMItem* item, const Vec2& to) {
    const Vec2 centre = Centre(item);
    Frame(centre, item, false);
    Frame(centre, item, true);
    Frame(centre, item, true);
    Frame((centre + to) * 0.5f, item, true);
    Frame(to, item, true);
    Frame(to, item, false);
  }
  float Turn(int uid) const { return ItemAt(uid)->GetRotation(); }
};

TEST_F(LinkPuzzleTest, TheShuffleMakesFiveMovesAPieceAndAtLeastTwentyFive) {
  struct Case {
    int nodes;
    int moves;
  };
  // Three items and the empty node; nine and one.
  for (const Case& c : {Case{4, 25}, Case{10, 50}}) {
    Chain(c.nodes);
    PuzzleGame& game = Open("EmptyID[3]");
    EXPECT_EQ(game.GetPieces().size(), static_cast<size_t>(c.nodes));
    EXPECT_EQ(game.shuffles, std::vector<int>{c.moves}) << c.nodes;
  }
  // Three pieces without an empty node: the length is asked for, though nothing can slide.
  record_.Layout = "ring";
  Ring();
  PuzzleGame& game = Open("");
  EXPECT_EQ(game.GetPieces().size(), 3u);
  EXPECT_EQ(game.shuffles, std::vector<int>{25});
  EXPECT_EQ(game.exchanges, 0);
  EXPECT_EQ(Board(), "A B C -");
}

TEST_F(LinkPuzzleTest, NoShuffleMoveSendsAnItemHome) {
  for (const char* parameters : {"EmptyID[3]", "EmptyID[3], FreeShuffle"}) {
    int exchanges = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      SCOPED_TRACE(std::string(parameters) + " seed " + std::to_string(seed));
      CRandSeed(seed);
      PuzzleGame& game = Open(parameters);
      exchanges += game.exchanges;
      EXPECT_EQ(game.sentHome, 0);
      ExpectItemsOnTheirNodes();
      int empty = 0;
      for (const auto& piece : game.GetPieces()) empty += piece->item.Get() == nullptr;
      EXPECT_EQ(empty, 1);
    }
    EXPECT_GT(exchanges, 40 * 10) << parameters << ": the shuffles did shuffle";
  }
}

TEST_F(LinkPuzzleTest, NoShufflePlacesEachItemOnItsStartWaypoint) {
  struct Case {
    int a, b, c;
    const char* board;
  };
  // A three-way cycle; the empty node named (its item's node empties); a UID the layout lacks.
  for (const Case& c : {Case{2, 3, 1, "C A B -"}, Case{4, 9, 0, "- B C A"}, Case{2, 1, 9, "B A C -"}}) {
    SCOPED_TRACE(c.board);
    Ring(c.a, c.b, c.c);
    PuzzleGame& game = Open("EmptyID[3], NoShuffle");
    EXPECT_TRUE(game.shuffles.empty());
    EXPECT_EQ(Board(), c.board);
    ExpectItemsOnTheirNodes();
  }
}

TEST_F(LinkPuzzleTest, SlidingIntoTheEmptyNodeAndTurningOnTheTurningNode) {
  PuzzleGame& game = Open("EmptyID[3], NoShuffle, RotateAngles[4], CustomType[2]");
  EXPECT_TRUE(game.SnapsNearNodes());
  EXPECT_TRUE(game.UsesItemRadius());
  hom::HOMItem* c = ItemAt(3);
  Drag(c, Vec2(0.3f, 0.5f));
  EXPECT_EQ(Board(), "A B - C") << "the record moved into the empty node";
  EXPECT_EQ(Where(c), game.GetLayout()->FindWaypoint(4)->GetAlignedPos(c->GetSize()));
  EXPECT_FLOAT_EQ(c->GetRotation(), 0.0f) << "node 4 does not turn";
  EXPECT_EQ(CountAnim("links wrong C"), 1);

  Drag(c, Vec2(0.45f, 0.5f));
  EXPECT_EQ(Board(), "A B C -");
  EXPECT_FLOAT_EQ(c->GetRotation(), 90.0f) << "dropped on the turning node";
  EXPECT_EQ(CountAnim("links notify C"), 0) << "a turning drop reports nothing";
  for (float expected : {180.0f, 270.0f, 0.0f, 90.0f}) {
    game.DropPiece(PieceAt(3));
    EXPECT_FLOAT_EQ(Turn(3), expected);
  }
  // Items elsewhere never turn; a drop at home is reported correct.
  game.DropPiece(PieceAt(1));
  EXPECT_FLOAT_EQ(Turn(1), 0.0f);
  EXPECT_EQ(CountAnim("links notify A"), 1);
}

TEST_F(LinkPuzzleTest, AFinishingTurnEndsThePuzzleAtOnce) {
  PuzzleGame& game = Open("EmptyID[3], NoShuffle, RotateAngles[4], CustomType[2]");
  ItemAt(3)->SetRotation(180.0f, hom::RotationTarget::kItem);
  game.DropPiece(PieceAt(3));
  EXPECT_FLOAT_EQ(Turn(3), 270.0f);
  EXPECT_FALSE(game.IsSolved()) << "home but not upright";
  EXPECT_TRUE(game.CanMovePiece(PieceAt(3)));
  game.DropPiece(PieceAt(3));
  EXPECT_FLOAT_EQ(Turn(3), 0.0f);
  EXPECT_TRUE(game.IsSolved()) << "the last move was a turn";
  EXPECT_FALSE(game.CanMovePiece(PieceAt(1)));
  game.CheckGameOver();
  EXPECT_TRUE(game.IsRoundEnded());
}

TEST_F(LinkPuzzleTest, TheSolvedTestSkipsDummyPiecesAndAsksForUprightItems) {
  struct Case {
    const char* parameters;
    int startB;
    float turnA;
    bool solved;
  };
  for (const Case& c : {Case{"EmptyID[3], NoShuffle", 4, 0.0f, false}, Case{"EmptyID[3], NoShuffle, DummyID[7]", 4, 0.0f, true},
                        Case{"EmptyID[3], NoShuffle, DummyID[7]", 0, 0.0f, true},
                        Case{"EmptyID[3], NoShuffle, RotateAngles[4]", 0, 90.0f, false},
                        Case{"EmptyID[3], NoShuffle, RotateAngles[4]", 0, 89.0f, true},
                        Case{"EmptyID[3], NoShuffle", 0, 90.0f, true}}) {
    SCOPED_TRACE(std::string(c.parameters) + " B on " + std::to_string(c.startB) + " A at " + std::to_string(c.turnA));
    Ring(0, c.startB, 0);
    PuzzleGame& game = Open(c.parameters);
    ItemAt(1)->SetRotation(c.turnA, hom::RotationTarget::kItem);
    EXPECT_EQ(game.CheckSolved(), c.solved);
  }
}

TEST_F(LinkPuzzleTest, TheRotationSnapsToTheNearestStep) {
  struct Case {
    const char* parameters;
    float rotation;
    int step;
    float snapped;
  };
  for (const Case& c : {Case{"RotateAngles[4]", 0.0f, 0, 0.0f}, Case{"RotateAngles[4]", 44.0f, 0, 0.0f},
                        Case{"RotateAngles[4]", 46.0f, 1, 90.0f}, Case{"RotateAngles[4]", 270.0f, 3, 270.0f},
                        Case{"RotateAngles[4]", 359.0f, 0, 0.0f}, Case{"RotateAngles[4]", -90.0f, 3, 270.0f},
                        Case{"RotateAngles[4]", 500.0f, 2, 180.0f}, Case{"RotateAngles[3]", 100.0f, 1, 120.0f},
                        Case{"", 30.0f, 0, 0.0f}, Case{"RotateAngles[1]", 0.000001f, 0, 0.000001f}}) {
    SCOPED_TRACE(std::string(c.parameters) + " " + std::to_string(c.rotation));
    PuzzleGame& game = Open(std::string("EmptyID[3], NoShuffle") + (c.parameters[0] ? ", " : "") + c.parameters);
    ItemAt(1)->SetRotation(c.rotation, hom::RotationTarget::kItem);
    EXPECT_EQ(game.SnapRotation(PieceAt(1)), c.step);
    EXPECT_FLOAT_EQ(Turn(1), c.snapped);
  }
}

TEST_F(LinkPuzzleTest, TheHintSendsOneMisplacedItemHomeOnlyWithFreeShuffle) {
  Ring(2, 3, 1);
  PuzzleGame& plain = Open("EmptyID[3], NoShuffle");
  EXPECT_EQ(plain.ShowHint(nullptr), 0);
  EXPECT_EQ(Board(), "C A B -");

  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    room_.journal.clear();
    PuzzleGame& game = Open("EmptyID[3], NoShuffle, FreeShuffle");
    CRandSeed(seed);
    ASSERT_EQ(HomeCount(), 0);
    EXPECT_EQ(game.ShowHint(nullptr), 1);
    EXPECT_EQ(HomeCount(), 1);
    ExpectItemsOnTheirNodes();
    // The pair hint names the occupant sent away first, the item sent home second.
    ASSERT_EQ(room_.journal.size(), 1u);
    const std::string hint = room_.journal.front();
    for (int uid = 1; uid <= 3; ++uid) {
      hom::HOMLinkPiece* piece = PieceAt(uid);
      if (piece->itemWaypoint == piece->slotWaypoint) {
        EXPECT_EQ(hint.back(), NameAt(uid).back()) << hint;
      }
    }
    EXPECT_FALSE(game.IsSolved());
  }
  // Two hints more finish the cycle; then none is left.
  PuzzleGame& game = Open("EmptyID[3], NoShuffle, FreeShuffle");
  EXPECT_EQ(game.ShowHint(nullptr), 1);
  EXPECT_EQ(game.ShowHint(nullptr), 1);
  EXPECT_EQ(Board(), "A B C -");
  EXPECT_TRUE(game.IsSolved());
  EXPECT_EQ(game.ShowHint(nullptr), 0);

  // A dummy piece is never hinted; the item animation may take the moves.
  Ring(0, 1, 0);
  ProbeItemAnims().calls.clear();
  ProbeItemAnims().answersTrue.insert("links move B");
  PuzzleGame& dummy = Open("EmptyID[3], NoShuffle, FreeShuffle, DummyID[7]");
  EXPECT_EQ(Board(), "B A C -");
  const Vec2 before = Where(ItemAt(1));
  EXPECT_EQ(dummy.ShowHint(nullptr), 1) << "A is the one counted";
  EXPECT_EQ(Board(), "A B C -");
  EXPECT_EQ(CountAnim("links move A"), 1);
  EXPECT_EQ(CountAnim("links move B"), 1);
  EXPECT_EQ(Where(ItemAt(2)), before) << "B's move is the animation's";
  ProbeItemAnims().answersTrue.clear();
  Ring(0, 4, 0);
  EXPECT_EQ(Open("EmptyID[3], NoShuffle, FreeShuffle, DummyID[7]").ShowHint(nullptr), 0) << "only B is away";
}

TEST_F(LinkPuzzleTest, TheWinSendsEveryItemHomeWhateverTheCycles) {
  // Four items, no empty node, each one node on: A on 4, B on 1, C on 2, D on 3.
  Ring(4, 1, 2, 3);
  PuzzleGame& game = Open("NoShuffle");
  ASSERT_EQ(Board(), "B C D A");
  game.OnWin();
  EXPECT_EQ(Board(), "A B C D");
  ExpectItemsOnTheirNodes();
  EXPECT_TRUE(game.IsSolved());
  EXPECT_FALSE(game.CanMovePiece(PieceAt(1)));
}

TEST_F(LinkPuzzleTest, TheDebugViewLinesMisplacedItemsToTheirHomeAndRingsTheOthers) {
  Ring(2, 1, 0);
  PuzzleGame& game = Open("EmptyID[3], NoShuffle");
  dd::DDMan& dd = dd::DDMan::Instance();
  dd.Clear();
  game.RenderDebug(Vec2(), 1.0f);
  int red = 0;
  for (const dd::Line2D& line : dd.GetLines()) red += line.colour == 0xff0000ffu;
  EXPECT_EQ(red, 2) << "A and B";
  ASSERT_EQ(dd.GetCircles().size(), 1u) << "C";
  EXPECT_EQ(dd.GetCircles().front().colour, 0xff00ff00u);
  const Vec2& size = ItemAt(3)->GetSize();
  EXPECT_FLOAT_EQ(dd.GetCircles().front().radius, std::max(size.x, size.y));
  EXPECT_EQ(dd.GetCircles().front().centre, Centre(ItemAt(3)));
  dd.Clear();
}

TEST_F(LinkPuzzleTest, BadDataIsLoggedOrBoundedAndPlayGoesOn) {
  // A layout without links: nothing slides, nothing breaks.
  data_.Write("layouts/dots.lua",
              "Waypoints = { { UID = 1, Pos = { 0.2, 0.2 }, Layer = 2 }, { UID = 2, Pos = { 0.5, 0.2 }, Layer = 2, Type = 3 } }");
  record_.Layout = "dots";
  PuzzleGame& dots = Open("EmptyID[3]");
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "No links were found in layout dots"));
  EXPECT_EQ(dots.exchanges, 0);
  dots.DropPiece(PieceAt(1));
  EXPECT_TRUE(dots.IsSolved());

  // More rotation steps than degrees would make a step of none: one degree is the finest.
  record_.Layout = "ring";
  Ring(0, 0, 0);
  PuzzleGame& fine = Open("EmptyID[3], NoShuffle, RotateAngles[1000], CustomType[2]");
  EXPECT_EQ(fine.GetRotateAngles(), 360);
  fine.DropPiece(PieceAt(3));
  EXPECT_FLOAT_EQ(Turn(3), 1.0f);
  EXPECT_FALSE(fine.IsSolved());
}

}  // namespace
}  // namespace links_test
