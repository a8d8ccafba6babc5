// The ordered jigsaw over the jigsaw fixture: the chain p1 ← p2 ← p3 (p1 blocked by p2, p2 by
// p3) and the free p4, all at home unless moved.
#include "minigames/jigsaws/hom_minigame_ordered_jigsaw.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/jigsaws/jigsaw_fixture.h"

namespace jigsaw_test {
namespace {

// The ordered jigsaw with its reports journaled as the probe jigsaw does.
class ProbeOrdered : public hom::HOMMinigameOrderedJigsaw {
 public:
  // The journal belongs to the fixture and is only pointed to, so it has to outlive the game.
  ProbeOrdered(hom::HOMRoom* room, std::vector<std::string>* journal) : HOMMinigameOrderedJigsaw(room), journal_(journal) {}
  // Journaled first, then handed on, so that the base class still does its own work, such as
  // taking a placed piece off the lists of those it blocks.
  void ReportCorrect(hom::HOMItem* item, bool playSound) override {
    journal_->push_back("correct " + item->GetName());
    HOMMinigameOrderedJigsaw::ReportCorrect(item, playSound);
  }
  void OnItemWrong(hom::HOMItem* item) override {
    journal_->push_back("wrong " + item->GetName());
    HOMMinigameOrderedJigsaw::OnItemWrong(item);
  }

 private:
  std::vector<std::string>* journal_;
};

class OrderedJigsawTest : public JigsawFixture {
 protected:
  // The argument is the whole CustomData of p1, not just a name, so a test can give p1 a different
  // blocker and leave the rest of the chain as it is.
  void LayChain(const std::string& p1Blockers = "BlockedBy[p2]") {
    Lay({"p1|CustomData = \"" + p1Blockers + "\"", "p2|CustomData = \"BlockedBy[p3]\"", "p3", "p4"});
  }
  hom::HOMMinigameOrderedJigsaw& StartOrdered(const std::string& parameters = std::string()) {
    auto& game = static_cast<hom::HOMMinigameOrderedJigsaw&>(
        MakeKind(std::make_unique<ProbeOrdered>(&room_, &journal_), parameters));
    game.StartGame();
    return game;
  }
  std::vector<std::string> Blockers(const std::string& name) const {
    // Valid just for names that became pieces of an ordered jigsaw. The list is returned by value,
    // so a later unblocking does not change what a caller already holds.
    return static_cast<hom::HOMOrderedJigsawPiece*>(PieceOf(name))->blockedBy;
  }
  // The item is judged where it stands, so a test that wants a drop away from home moves it first.
  // The frame brings the report.
  void Drop(const std::string& name) {
    Game()->PlacePieceInSlot(PieceOf(name), 0);
    Frame(Vec2(0.99f, 0.99f), "", false);
  }
  void Away(const std::string& name, const Vec2& position) { Find(name)->SetPosition(position, hom::Placement::kAbsolute); }
};

TEST_F(OrderedJigsawTest, BlockedByListsAreReadFromTheCustomData) {
  // One row of data with the blockers expected. Commas, colons and bars all separate names, and
  // empty parts are dropped, so "B,,C" gives B and C and ",:|" gives none. The key ignores case,
  // while an unknown key such as "Waits" gives no blockers.
  struct Case {
    const char* data;
    const char* parameters;
    std::vector<std::string> blockers;
    bool decoy;
  } const cases[] = {
      {"BlockedBy[B,C|D]", "", {"B", "C", "D"}, false},
      {"blockedby[B:C]", "", {"B", "C"}, false},
      {"BlockedBy[,:|]", "", {}, false},
      {"BlockedBy[]", "", {}, false},
      {"Waits[B]", "", {}, false},
      {"Decoy[BlockedBy[B,,C]]", "", {"B", "C"}, true},
      {"_done[BlockedBy[B]]", "CustomCorrectSprite[1]", {"B"}, false},
      // Without the option the outer name is the key.
      {"_done[BlockedBy[B]]", "", {}, false},
  };
  Lay({"p1"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    // A fresh game for each row, since CustomCorrectSprite changes how the same text is read:
    // "_done[BlockedBy[B]]" blocks by B with it and by nothing without it.
    hom::HOMMinigameJigsaw& game = MakeKind(std::make_unique<ProbeOrdered>(&room_, &journal_), c.parameters);
    std::unique_ptr<hom::HOMJigsawPiece> piece = game.CreatePiece();
    std::string name;
    std::string inner;
    hom::SplitCustomData(c.data, &name, &inner);
    // The piece is filled directly from the split text; the game is not started and the piece is
    // not added to it.
    game.ReadPieceData(piece.get(), name, inner);
    EXPECT_EQ(static_cast<hom::HOMOrderedJigsawPiece*>(piece.get())->blockedBy, c.blockers);
    EXPECT_EQ(piece->decoy, c.decoy);
  }
}

TEST_F(OrderedJigsawTest, ABlockedPieceInItsPlaceIsWrongWithWrongOrderUntilItsBlockerIsPlaced) {
  LayChain();
  hom::HOMMinigameOrderedJigsaw& game = StartOrdered();
  // No parameter was given, so the reshuffle setting comes from the kind itself.
  EXPECT_TRUE(game.IsAlwaysReshuffle());
  WithUI();
  // Emptied after the UI is attached, so that the first entries are those of the drop that
  // follows.
  uiJournal_.clear();
  // p2 stands at its home, but p3 is not placed yet.
  Drop("p2");
  EXPECT_EQ(journal_, std::vector<std::string>{"wrong p2"});
  EXPECT_FALSE(PieceOf("p2")->placed);
  const std::vector<std::string> wrongOrder{"ui message '' wrong_order", "ui wrong p2"};
  // Only the first two lines are compared: the order message must come before the wrong report,
  // and whatever the UI is told afterwards does not matter here.
  EXPECT_EQ(std::vector<std::string>(uiJournal_.begin(), uiJournal_.begin() + 2), wrongOrder);

  // Away from its place a blocked piece is simply wrong.
  uiJournal_.clear();
  Away("p1", Px(900, 600));
  // p1 is blocked by p2 as well, but it is out of place, so the message about the order is not
  // shown.
  Drop("p1");
  EXPECT_EQ(std::count(uiJournal_.begin(), uiJournal_.end(), "ui message '' wrong_order"), 0);
  EXPECT_EQ(CountJournal("wrong p1"), 1);

  Drop("p3");
  EXPECT_EQ(CountJournal("correct p3"), 1);
  // Placing p3 removed its name from p2's list. An empty list is what frees a piece, so the next
  // drop of p2 is correct without p2 having been moved.
  EXPECT_TRUE(Blockers("p2").empty());
  Drop("p2");
  EXPECT_EQ(CountJournal("correct p2"), 1);
  EXPECT_TRUE(PieceOf("p2")->placed);
  // Still the one wrong report of the first drop; the second drop added none.
  EXPECT_EQ(CountJournal("wrong p2"), 1);
}

TEST_F(OrderedJigsawTest, HintsTakeOnlyFreePieces) {
  LayChain();
  hom::HOMMinigameOrderedJigsaw& game = StartOrdered();
  // All four are moved off their homes, so that being blocked is the one difference between them
  // when hints are asked for.
  for (const char* name : {"p1", "p2", "p3", "p4"}) Away(name, Px(900, 600));
  EXPECT_FALSE(game.CanHintPiece(PieceOf("p1")));
  EXPECT_FALSE(game.CanHintPiece(PieceOf("p2")));
  EXPECT_TRUE(game.CanHintPiece(PieceOf("p3")));
  EXPECT_TRUE(game.CanHintPiece(PieceOf("p4")));
  for (const char* name : {"p3", "p4"}) game.PlacePieceHome(PieceOf(name), hom::HomeMove::kInstant);
  // p2's blocker is taken off by hand here. p3 and p4 are already home and p1 still waits for p2,
  // which leaves p2 as the one piece a hint can take.
  game.UnblockBy(Find("p3"));
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.journal, std::vector<std::string>{"hint p2"});
}

TEST_F(OrderedJigsawTest, TheWinSolvesAChainInPassesOneGlideStepEach) {
  LayChain();
  record_.ItemAnim = "jigsawrec";
  hom::HOMMinigameOrderedJigsaw& game = StartOrdered("RotateAngles[4]");
  for (const char* name : {"p1", "p2", "p3", "p4"}) Away(name, Px(900, 600));
  // With four angles a step is 360 / 4 = 90 degrees, so rotation 1 is the 90 expected below as the
  // start of the turn back to 0.
  PieceOf("p3")->rotation = 1;
  game.RefreshPieceDisplay(PieceOf("p3"));
  // p4 is held by the pointer when the win comes, and the win has to let go of it.
  Press("p4");
  ASSERT_NE(game.GetDragSlot(0).held, nullptr);
  Anim().calls.clear();
  // Sorting now clears any pending sort, so the pending one found after the win was asked for by
  // the win.
  room_.SortItems(hom::SortTiming::kNow);
  game.OnWin();
  EXPECT_EQ(game.GetItemAnim()->GetGameFlag(), 0);
  // The first pass takes the free pieces p3 and p4, which frees p2 for the second pass, which
  // frees p1 for the third. p3 turns upright before it moves. Three passes make the three queued
  // steps checked below, with p3 and p4 sharing the first.
  const std::vector<std::string> order{"rotate p3", "move p3", "move p4", "move p2", "move p1"};
  EXPECT_EQ(Anim().calls, order);
  EXPECT_FLOAT_EQ(Anim().lastFrom, 90.0f);
  EXPECT_FLOAT_EQ(Anim().lastTo, 0.0f);
  EXPECT_EQ(PieceOf("p3")->rotation, 0);
  EXPECT_EQ(game.GetQueuedStepCount(), 3u);
  for (const char* name : {"p1", "p2", "p3", "p4"}) {
    SCOPED_TRACE(name);
    // The pieces count as placed and stop being active at once, while their glides are still
    // queued. Positions can therefore be compared only after the queue has run out.
    EXPECT_TRUE(PieceOf(name)->placed);
    EXPECT_FALSE(Find(name)->IsActive());
  }
  EXPECT_EQ(game.GetDragSlot(0).held, nullptr);
  EXPECT_TRUE(room_.IsSortPending());
  // The limit of 300 frames of 0.05 seconds, 15 seconds in all, makes a stuck queue fail the test
  // instead of hanging it.
  for (int i = 0; i < 300 && game.GetQueuedStepCount() > 0; ++i) Frame(Vec2(0.99f, 0.99f), "", false, 0.05f);
  for (const char* name : {"p1", "p2", "p3", "p4"}) EXPECT_EQ(Where(Find(name)), PieceOf(name)->home) << name;
}

TEST_F(OrderedJigsawTest, PiecesTheItemAnimationMovesQueueNoGlide) {
  LayChain();
  record_.ItemAnim = "jigsawrec";
  // The probe animation now takes the moves itself, so the game has nothing to glide. The pieces
  // still count as placed.
  Anim().takes = {"move"};
  hom::HOMMinigameOrderedJigsaw& game = StartOrdered();
  for (const char* name : {"p1", "p2", "p3", "p4"}) Away(name, Px(900, 600));
  game.OnWin();
  EXPECT_EQ(game.GetQueuedStepCount(), 0u);
  EXPECT_EQ(CountAnim("move p1"), 1);
  EXPECT_TRUE(PieceOf("p1")->placed);
}

TEST_F(OrderedJigsawTest, APieceBlockedByNoPieceIsNeverCorrectAndTheWinLeavesIt) {
  LayChain("BlockedBy[nobody]");
  hom::HOMMinigameOrderedJigsaw& game = StartOrdered();
  // p1 is at home, but no piece is called "nobody", so no placing can take that name off its list.
  Drop("p1");
  EXPECT_EQ(CountJournal("wrong p1"), 1);
  EXPECT_FALSE(game.IsPieceCorrect(PieceOf("p1")));
  Away("p1", Px(900, 600));
  // The win's passes free p2 through p3 as usual and stop when a pass finds no further free piece,
  // which leaves p1 loose.
  game.OnWin();
  EXPECT_FALSE(PieceOf("p1")->placed);
  for (const char* name : {"p2", "p3", "p4"}) EXPECT_TRUE(PieceOf(name)->placed) << name;
  // A loose piece keeps the round open even after the win has run.
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsRoundEnded());
}

}  // namespace
}  // namespace jigsaw_test
