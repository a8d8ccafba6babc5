// The scale swap: groups and weights from the data, the balance as the win test, the exchanges
// allowed between groups, the shuffle's budget and its end when nothing may be exchanged.
#include "minigames/swaps/hom_minigame_scaleswap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/log.h"
#include "hom/itemanims/hom_minigame_itemanim.h"
#include "tests/minigames/swaps/scale_swap_fixture.h"

namespace swap_test {
namespace {

// Every group notice as "<command> <name> <at target>".
std::vector<std::string>& GroupNotices() {
  // One list serves all recorders and outlives the games that own them, so a test has to clear it
  // before counting the notices of a new step.
  static std::vector<std::string> notices;
  return notices;
}

class GroupRecorder : public ProbeItemAnim {
 public:
  explicit GroupRecorder(hom::HOMMinigameBase* game) : ProbeItemAnim(game, "scalerec") {}
  // Returning true reports the command as handled. The flag becomes the last character, so group A
  // standing at its target is noted as "group A 1".
  bool ItemCommand(const std::string& command, const std::string& name, bool flag, int) override {
    GroupNotices().push_back(command + " " + name + (flag ? " 1" : " 0"));
    return true;
  }
  static hom::HOMMinigameItemAnim* Make(hom::HOMMinigameBase* game) { return new GroupRecorder(game); }
};

// Counts the exchanges the shuffle asks for.
class CountingScaleSwap : public hom::HOMMinigameScaleSwap {
 public:
  using HOMMinigameScaleSwap::HOMMinigameScaleSwap;
  // Works because the shuffle makes its exchanges through this virtual method. Direct calls from a
  // test count too, so the total must be read before any are made; each Play starts a new object
  // at 0.
  void SwapPair(hom::HOMSwapPiece* a, hom::HOMSwapPiece* b) override {
    ++exchanges;
    HOMMinigameScaleSwap::SwapPair(a, b);
  }
  int exchanges = 0;
};

class ScaleSwapTest : public ScaleKindFixture {
 protected:
  ~ScaleSwapTest() override {
    // Closing comes first, so that any notice sent while the game shuts down is cleared with the
    // rest.
    Close();
    GroupNotices().clear();
  }
  // a and b in one group, c and d in the other, with the data given in that order.
  hom::HOMMinigameScaleSwap& PlayScale(const std::vector<std::string>& data, const std::string& parameters = "") {
    // The list must be in place before Play builds the game from it. The returned reference lasts
    // only until the next Play or Close; tests that play again go on through Scale().
    ListScale(data);
    Play(std::make_unique<CountingScaleSwap>(&room_), parameters);
    return Scale();
  }
  bool AllHome() const {
    return std::all_of(kind_->GetPieces().begin(), kind_->GetPieces().end(),
                       [this](const std::unique_ptr<hom::HOMSwapPiece>& piece) {
                         // Asks piece by piece, where AreAllPiecesHome gives the game's verdict on
                         // the whole; the tests compare the two.
                         return kind_->IsPieceHome(piece.get(), -1);
                       });
  }
  // Pieces of weight 1, the first ones in the left pan, the others in the right; with an even
  // count the first weighs 2, so that the total is odd and the scale never balances.
  void LayMany(int count, int firstGroupSize) {
    // With 50 pieces and 25 in the first pan the sums are 26 and 25; with 39 and 20 they are 20
    // and 19. An odd total can't be split evenly, whatever the shuffle does.
    std::vector<std::string> entries;
    for (int i = 1; i <= count; ++i) {
      // The count is part of the name because the items of an earlier call stay in the room, and
      // w50_1 must not be taken for w39_1.
      const std::string name = "w" + std::to_string(count) + "_" + std::to_string(i);
      AddItem(name, 10 + (i % 10) * 70, 10 + (i / 10) * 70, 20, 20);
      entries.push_back("Item = \"" + name + "\", CustomData = \"" + (i == 1 && count % 2 == 0 ? "L|2" : i <= firstGroupSize ? "L|1" : "R|1") + "\"");
    }
    ListEntries(entries);
  }
};

TEST_F(ScaleSwapTest, TheShuffleUnbalancesTheScaleAndTheExchangeThatBalancesItWins) {
  hom::HOMMinigameScaleSwap& game = PlayScale({"A|3", "A|1", "B|2", "b|2"});
  EXPECT_EQ(game.GetWeights(), (std::vector<int32_t>{3, 1, 2, 2}));
  // Group names match in any case: d joins c's group.
  EXPECT_EQ(game.FindGroupOfMember(2), game.FindGroupOfMember(3));
  game.RecomputeGroups();
  EXPECT_TRUE(game.IsBalanced());
  EXPECT_TRUE(AllHome());

  // The pans go from 3+1 and 2+2 to 2+1 and 3+2. Neither b nor d moves, so they serve to name the
  // pans whose sums are read.
  game.SwapPair(Piece("a"), Piece("c"));
  EXPECT_EQ(Weighs("b"), 3);
  EXPECT_EQ(Weighs("d"), 5);
  EXPECT_FALSE(game.IsBalanced());
  EXPECT_FALSE(AllHome());
  EXPECT_FALSE(game.AreAllPiecesHome());
  game.SwapPair(Piece("a"), Piece("c"));
  EXPECT_TRUE(game.AreAllPiecesHome());

  for (unsigned seed = 1; seed <= 5; ++seed) {
    CRandSeed(seed);
    // This replaces the game that the reference above points to, so from here on the checks go
    // through Scale() and kind_.
    PlayScale({"A|3", "A|1", "B|2", "B|2"}).StartGame();
    EXPECT_FALSE(Scale().IsBalanced()) << seed;
    EXPECT_FALSE(AllHome()) << seed;
    // The rotations are left alone.
    for (const auto& piece : kind_->GetPieces()) EXPECT_EQ(piece->rotationStep, 0);
  }
}

TEST_F(ScaleSwapTest, UnbalancedGroupsAreSolvedAtTheirOwnSumsAndReportedPerGroup) {
  hom::HOMMinigameItemAnimFactory::Instance().Register(&GroupRecorder::Make, "scalerec", true);
  record_.ItemAnim = "scalerec";
  hom::HOMMinigameScaleSwap& game = PlayScale({"A|2", "A|1", "B|2", "B|5"}, "UnbalancedGroups");
  EXPECT_TRUE(game.IsUnbalancedGroups());
  // Both pieces weigh 2, so the pans stay at their own starting sums of 3 and 7, which is what
  // counts as solved with this option.
  game.SwapPair(Piece("a"), Piece("c"));
  // Other pieces, the same sums.
  EXPECT_TRUE(game.IsBalanced());
  std::vector<std::string> notices = GroupNotices();
  // Sorted because the order in which the groups report is not part of what is tested.
  std::sort(notices.begin(), notices.end());
  EXPECT_EQ(notices, (std::vector<std::string>{"group A 1", "group B 1"}));

  GroupNotices().clear();
  // Pan A now holds c and b, pan B a and d. Trading the 1 for the 5 makes the sums 7 and 3, so
  // both groups miss their targets.
  game.SwapPair(Piece("b"), Piece("d"));
  EXPECT_FALSE(game.IsBalanced());
  notices = GroupNotices();
  std::sort(notices.begin(), notices.end());
  EXPECT_EQ(notices, (std::vector<std::string>{"group A 0", "group B 0"}));

  // Without the option the same layout does not balance (3 against 7), and the shuffle says nothing.
  GroupNotices().clear();
  PlayScale({"A|2", "A|1", "B|2", "B|5"});
  Scale().SwapPair(Piece("a"), Piece("c"));
  EXPECT_FALSE(Scale().IsBalanced());
  PlayScale({"A|2", "A|1", "B|2", "B|5"}, "UnbalancedGroups").StartGame();
  // The list was last cleared before the game without the option, so this also shows that its
  // exchange sent no group notice.
  EXPECT_TRUE(GroupNotices().empty());
}

TEST_F(ScaleSwapTest, PiecesOfOneGroupExchangeOnlyWithSameGroupSwap) {
  PlayScale({"A|3", "A|1", "B|2", "B|2"});
  EXPECT_EQ(kind_->OnItemClicked(Find("a")), 1);
  // The click is accepted but moves the selection from a to b instead of exchanging them; both
  // keep their slots.
  EXPECT_EQ(kind_->OnItemClicked(Find("b")), 1);
  EXPECT_EQ(kind_->GetSelected(), Piece("b"));
  EXPECT_EQ(Piece("a")->slot, 0);
  EXPECT_EQ(Piece("b")->slot, 1);
  EXPECT_FALSE(kind_->CanSwapPieces(Piece("a"), Piece("a")));
  EXPECT_TRUE(kind_->CanSwapPieces(Piece("a"), Piece("d")));

  PlayScale({"A|3", "A|1", "B|2", "B|2"}, "SameGroupSwap");
  EXPECT_EQ(kind_->OnItemClicked(Find("a")), 1);
  EXPECT_EQ(kind_->OnItemClicked(Find("b")), 1);
  EXPECT_EQ(kind_->GetSelected(), nullptr);
  EXPECT_EQ(Piece("a")->slot, 1);
  // The option opens exchanges within a group, but a piece still can't be exchanged with itself.
  EXPECT_FALSE(kind_->CanSwapPieces(Piece("a"), Piece("a")));
}

TEST_F(ScaleSwapTest, TheShuffleBudgetGrowsWithLargeScalesAndNeedsTwoPieces) {
  // The scale never balances, so one pass is made.
  struct Case {
    int pieces;
    int firstGroup;
    int exchanges;
  };
  // 50 pieces get 25 exchanges, half their number; 39 get 20, the same first pass that the scale
  // of four gets in the next test.
  for (const Case& c : {Case{50, 25, 25}, Case{39, 20, 20}}) {
    LayMany(c.pieces, c.firstGroup);
    auto& game = static_cast<CountingScaleSwap&>(Play(std::make_unique<CountingScaleSwap>(&room_)));
    game.StartGame();
    EXPECT_EQ(game.exchanges, c.exchanges) << c.pieces;
    Close();
  }

  // A single piece has no partner, so StartGame must come back with a warning instead of looking
  // for one.
  AddItem("solo", 10, 10, 20, 20);
  ListEntries({"Item = \"solo\", CustomData = \"A|1\""});
  Play(std::make_unique<CountingScaleSwap>(&room_)).StartGame();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: too few items for scaleswap to shuffle!"), 1);
}

TEST_F(ScaleSwapTest, AScaleThatCannotBeUnbalancedEndsItsShuffleAndTheNextExchangeWins) {
  // With all weights 0 both sums are 0 after any exchange, so the shuffle can never reach an
  // unbalanced layout and has to run out of passes: 20 exchanges, then 20+19+...+1 = 210, together
  // 230.
  PlayScale({"A|0", "A|0", "B|0", "B|0"}).StartGame();
  // 20, then 20, 19 .. 1.
  EXPECT_EQ(static_cast<CountingScaleSwap&>(*kind_).exchanges, 230);
  // The shuffle leaves the scale marked as unbalanced although 0 equals 0. The mark is worked out
  // afresh by the next exchange, which then wins.
  EXPECT_FALSE(Scale().IsBalanced());
  Scale().SwapPair(Piece("a"), Piece("c"));
  EXPECT_TRUE(Scale().IsBalanced());
  EXPECT_TRUE(kind_->AreAllPiecesHome());
}

TEST_F(ScaleSwapTest, CustomDataGivesAGroupAndAWholeWeight) {
  struct Case {
    const char* data;
    int weight;
    bool grouped;
    const char* warning;  // "" none
  };
  // The faults fall into two sorts. A bad weight costs only the weight: the piece stays in its
  // group and weighs 0. A missing group name, bar or weight text leaves the piece in no group at
  // all.
  const Case cases[] = {
      {"A|3", 3, true, ""},
      {"A|x", 0, true, "Warning: List item a contains invalid weight x for scaleswap."},
      {"A|-2", 0, true, "Warning: List item a contains invalid weight -2 for scaleswap."},
      {"A|99999999999999", 0, true, "Warning: List item a contains invalid weight 99999999999999 for scaleswap."},
      {"A", 0, false, "Warning: List item a does not contain proper CustomData for scaleswap."},
      {"|3", 0, false, "Warning: List item a does not contain proper CustomData for scaleswap."},
      {"A|", 0, false, "Warning: List item a does not contain proper CustomData for scaleswap."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    log_.Clear();
    hom::HOMMinigameScaleSwap& game = PlayScale({c.data, "B|1", "B|1", "C|1"});
    // The weight list keeps an entry for an ungrouped piece too, so weights and pieces stay in
    // step by index; at() would throw if the entry were absent.
    EXPECT_EQ(game.GetWeights().at(0), c.weight);
    EXPECT_EQ(game.FindGroupOfMember(0) != nullptr, c.grouped);
    if (*c.warning) {
      EXPECT_EQ(log_.Count(MSG_BADDATA, c.warning), 1);
    }
    // A piece in no group is never exchanged.
    EXPECT_EQ(game.CanSwapPieces(Piece("a"), Piece("d")), c.grouped);
  }

  log_.Clear();
  // An entry with no data at all is treated more strictly than a malformed one: b is not made into
  // a piece, whereas the ungrouped a of the cases above was.
  PlayScale({"A|1", "", "B|1", "B|2"});
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: List item b does not contain CustomData; excluding from groupswap game!"),
            1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(ScaleSwapTest, TheHintChoosesBySlotAndTheSelfSolveBringsEveryPieceHome) {
  for (unsigned seed = 1; seed <= 4; ++seed) {
    CRandSeed(seed);
    // The room's journal runs on from game to game, so the hints of the previous seed have to be
    // removed first.
    room_.journal.clear();
    PlayScale({"A|3", "A|1", "B|2", "B|2"});
    Scale().SwapPair(Piece("a"), Piece("c"));
    // After the exchange only a and c are out of their slots, and the hint must name these two
    // whichever seed is set. They are compared as a set because their order is free.
    EXPECT_EQ(kind_->ShowHint(nullptr), 2);
    std::set<std::string> hinted(room_.journal.begin(), room_.journal.end());
    EXPECT_EQ(hinted, (std::set<std::string>{"hint a", "hint c"})) << seed;
  }

  PlayScale({"A|3", "A|1", "B|2", "B|2"}).StartGame();
  kind_->Win();
  // The tick limit makes a self-solve that never ends fail the next check instead of hanging the
  // test.
  for (int tick = 0; tick < 20 && kind_->IsFinishing(); ++tick) kind_->Tick(0.01f);
  EXPECT_FALSE(kind_->IsFinishing());
  // Balance alone would allow other layouts, such as c and d trading places; the self-solve must
  // restore the exact slots.
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Slot(i)->slot, static_cast<int32_t>(i));
  EXPECT_TRUE(Scale().IsBalanced());
}

TEST_F(ScaleSwapTest, AScaleWhosePiecesMayNotBeExchangedOpensUnshuffled) {
  // Group names ignore case, so all four pieces share one pan, and without SameGroupSwap no pair
  // may be exchanged. The shuffle has to notice this and give up, leaving the slots as they were.
  PlayScale({"A|3", "A|1", "a|2", "A|2"});
  // Set after the game is built and still found in the warning, so the game reads the record's
  // name when it starts.
  record_.Name = "onepan";
  kind_->StartGame();
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning: no items of scaleswap onepan may be exchanged; not shuffled!"), 1);
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(Slot(i)->slot, static_cast<int32_t>(i));
  Close();
  EXPECT_EQ(kind_, nullptr);
}

}  // namespace
}  // namespace swap_test
