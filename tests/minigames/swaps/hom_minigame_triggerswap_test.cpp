// The trigger swap: triggers wired to slots, its data's warnings, clicks that only triggers
// take, a shuffle by trigger uses that replaying solves, and hints that exchange at once.
#include "minigames/swaps/hom_minigame_triggerswap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/log.h"
#include "tests/minigames/swaps/swap_kinds_fixture.h"

namespace swap_test {
namespace {

// Journals the slots each exchange joins.
class RecordingTriggerSwap : public hom::HOMMinigameTriggerSwap {
 public:
  using HOMMinigameTriggerSwap::HOMMinigameTriggerSwap;
  void SwapPair(hom::HOMSwapPiece* a, hom::HOMSwapPiece* b) override {
    exchanges.emplace_back(std::min(a->slot, b->slot), std::max(a->slot, b->slot));
    HOMMinigameTriggerSwap::SwapPair(a, b);
  }
  std::vector<std::pair<int, int>> exchanges;
};

// A board of three slots, a "left", b "mid" and c "right", with the triggers t1 (left and mid)
// and t2 (mid and right).
class TriggerSwapTest : public SwapKindFixture {
 protected:
  TriggerSwapTest() {
    AddItem("a", 40, 60, 80, 60);
    AddItem("b", 160, 60, 80, 60);
    AddItem("c", 280, 60, 80, 60);
    AddItem("t1", 100, 300, 40, 40);
    AddItem("t2", 220, 300, 40, 40);
  }
  RecordingTriggerSwap& Board(const std::string& parameters = "", const std::string& first = "trig[left,mid]") {
    ListEntries({"Item = \"a\", CustomData = \"left\"", "Item = \"b\", CustomData = \"mid\"",
                 "Item = \"c\", CustomData = \"right\"", "Item = \"t1\", CustomData = \"" + first + "\"",
                 "Item = \"t2\", CustomData = \"TRIGGER[Mid,right]\""});
    return static_cast<RecordingTriggerSwap&>(Play(std::make_unique<RecordingTriggerSwap>(&room_), parameters));
  }
  int Click(const std::string& name) { return kind_->OnItemClicked(Find(name)); }
  int SlotOf(const std::string& name) const { return Piece(name)->slot; }
  hom::HOMMinigameTriggerSwap& Game() const { return static_cast<hom::HOMMinigameTriggerSwap&>(*kind_); }
};

TEST_F(TriggerSwapTest, ATriggerExchangesWhatStandsInItsSlots) {
  Board();
  ASSERT_EQ(Game().GetTriggers().size(), 2u);
  EXPECT_EQ(Click("t1"), 1);
  EXPECT_EQ(SlotOf("a"), 1);
  EXPECT_EQ(SlotOf("b"), 0);
  EXPECT_EQ(Click("t1"), 1);
  EXPECT_EQ(SlotOf("a"), 0);
  EXPECT_EQ(SlotOf("b"), 1);
  EXPECT_TRUE(kind_->AreAllPiecesHome());

  // After t1 put a into the middle, t2 moves a on, not b.
  Click("t1");
  EXPECT_EQ(Click("t2"), 1);
  EXPECT_EQ(SlotOf("a"), 2);
  EXPECT_EQ(SlotOf("c"), 1);
  EXPECT_EQ(SlotOf("b"), 0);
  // The triggers stay where they are.
  EXPECT_EQ(SlotOf("t1"), 3);
  EXPECT_EQ(SlotOf("t2"), 4);
}

TEST_F(TriggerSwapTest, BadWiringIsWarnedAndLeftOut) {
  struct Case {
    const char* data;
    const char* warning;
  };
  const Case cases[] = {
      {"trig[left,left]", "Warning! Trigger item t1 contains incorrect CustomData!!!"},
      {"trig[left,nowhere]", "Warning! Trigger item t1 contains incorrect CustomData!!!"},
      {"trigger[left]", "Warning! Trigger item t1 contains invalid CustomData!!!"},
      {"trig[]", "Warning! Trigger item t1 contains invalid CustomData!!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    log_.Clear();
    Board("", c.data);
    EXPECT_EQ(log_.Count(MSG_BADDATA, c.warning), 1);
    ASSERT_EQ(Game().GetTriggers().size(), 1u);
    EXPECT_EQ(Click("t1"), 0);
  }
  // Text of another shape makes an ordinary piece.
  Board("", "lever[left,mid");
  EXPECT_EQ(Game().GetTriggers().size(), 1u);

  log_.Clear();
  ListEntries({"Item = \"a\"", "Item = \"b\", CustomData = \"mid\""});
  record_.Name = "board";
  Play(std::make_unique<RecordingTriggerSwap>(&room_));
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! ItemList entry adoes not have any CustomData assigned!!!"), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "Warning! No triggers found in minigame board !!!"), 1);
  kind_->StartGame();
  EXPECT_TRUE(kind_->AreAllPiecesHome());
}

TEST_F(TriggerSwapTest, OnlyTriggersTakeClicksWhateverTheDataSays) {
  Board("DragItems,LockCorrect");
  EXPECT_FALSE(kind_->IsDragItems());
  EXPECT_FALSE(kind_->IsLockCorrect());
  EXPECT_FALSE(kind_->CanMovePiece(Piece("a")));
  EXPECT_TRUE(kind_->CanMovePiece(Piece("t1")));
  EXPECT_EQ(Click("a"), 0);
  EXPECT_EQ(kind_->GetSelected(), nullptr);
  EXPECT_EQ(Click("t1"), 1);
  // Held home it would refuse; a piece home is exchanged again.
  EXPECT_EQ(Click("t1"), 1);
  EXPECT_EQ(SlotOf("a"), 0);

  RegisterProbeItemAnim("probe");
  record_.ItemAnim = "probe";
  ProbeItemAnims().answersTrue.insert("probe itembusy b");
  Board();
  EXPECT_EQ(Click("t1"), 0);
  EXPECT_EQ(SlotOf("a"), 0);
}

TEST_F(TriggerSwapTest, TheShuffleUsesTriggersSoReplayingThemSolvesIt) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    CRandSeed(seed);
    RecordingTriggerSwap& game = Board();
    game.StartGame();
    ASSERT_EQ(game.exchanges.size(), 25u) << seed;
    const std::vector<std::pair<int, int>> uses = game.exchanges;
    for (auto use = uses.rbegin(); use != uses.rend(); ++use) {
      EXPECT_EQ(Click(use->first == 0 ? "t1" : "t2"), 1);
    }
    EXPECT_TRUE(game.AreAllPiecesHome()) << seed;
  }
}

TEST_F(TriggerSwapTest, HintsNeedEnableHintAndExchangeAtOnce) {
  Board();
  Click("t1");
  EXPECT_EQ(kind_->ShowHint(nullptr), 0);
  EXPECT_EQ(SlotOf("a"), 1);

  Board("EnableHint");
  Click("t1");
  room_.journal.clear();
  EXPECT_EQ(kind_->ShowHint(nullptr), 2);
  EXPECT_TRUE(kind_->AreAllPiecesHome());
  EXPECT_EQ(std::set<std::string>(room_.journal.begin(), room_.journal.end()),
            (std::set<std::string>{"hint a", "hint b"}));
}

}  // namespace
}  // namespace swap_test
