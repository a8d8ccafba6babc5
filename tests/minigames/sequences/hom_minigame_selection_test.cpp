// The pick-the-right-items game: toggling, the round check, decoys, item states and messages.
#include "minigames/sequences/hom_minigame_selection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/sequences/selection_fixture.h"

namespace selection_test {
namespace {

// The game with its correct set open to the test.
class OpenSelection : public hom::HOMMinigameSelection {
 public:
  using HOMMinigameSelection::HOMMinigameSelection;
  using HOMMinigameSelectionBase::MutableCorrectSet;
};

// Tests call Play before anything else, as pick_ is null until then. The room, the record, the UI
// and the holder come from the fixture.
class SelectionGameTest : public SelectionFixture {
 protected:
  // A test may end without having called Play, hence the null check. The UI is detached first, so
  // the game no longer holds ui_ when it is ended.
  ~SelectionGameTest() override {
    if (pick_) {
      pick_->SetUI(nullptr);
      pick_->EndGame();
    }
  }
  // a … d and the decoy e listed; two rounds; the correct set of the first round is (a, b).
  void Play(const std::string& parameters = std::string()) {
    ListEntries({"Item = \"a\"", "Item = \"b\"", "Item = \"c\"", "Item = \"d\"", "Item = \"e\", Params = \"decoy\""});
    record_.Rounds = 2;
    record_.Parameters.Parse(parameters, true);
    pick_ = std::make_unique<OpenSelection>(&room_);
    holder_.game = pick_.get();
    pick_->SetHolder(&holder_);
    pick_->SetUI(&ui_);
    pick_->Setup(&record_);
    pick_->StartGame();
    pick_->Tick(0.01f);
    // The set is overwritten only after StartGame and the first tick, so that nothing they put
    // into it remains and each test knows the answer is (a, b).
    auto& set = pick_->MutableCorrectSet();
    set.clear();
    for (const char* name : {"a", "b"}) set.push_back(pick_->FindEntry(Find(name)));
    // Drops whatever the first tick showed, so that tests see only the messages they cause.
    ui_.messages.clear();
  }
  int Pick(const std::string& name) { return pick_->OnItemClicked(Find(name)); }
  uint32_t StateOf(const std::string& name) const {
    uint32_t flags = 0;
    EXPECT_TRUE(pick_->GetItemState(Find(name), &flags));
    return flags;
  }
  void Run(float seconds) {
    // The margin of 1e-4 keeps the rounding of the summed floats from adding a tick: Run(0.6f)
    // makes 12 ticks of 0.05, not 13.
    for (float t = 0.0f; t < seconds - 1e-4f; t += 0.05f) pick_->Tick(0.05f);
  }

  std::unique_ptr<OpenSelection> pick_;
};

TEST_F(SelectionGameTest, OnlyExactlyTheCorrectSetFinishesTheRound) {
  Play();
  EXPECT_EQ(Pick("a"), 1);
  EXPECT_EQ(Pick("c"), 1);
  EXPECT_EQ(Pick("b"), 1);
  // Both correct items are selected by now, but the extra c keeps the sets from matching.
  EXPECT_FALSE(pick_->IsRoundChangePending());
  EXPECT_EQ(NamesOf(pick_->GetSelected()), (std::vector<std::string>{"a", "c", "b"}));
  // Taking the wrong one back solves it.
  EXPECT_EQ(Pick("c"), 1);
  EXPECT_TRUE(pick_->IsRoundChangePending());
  EXPECT_EQ(pick_->GetPendingMessage(), "SELECTION_CORRECT_MSG");
  Run(0.6f);
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"|SELECTION_CORRECT_MSG"}));
}

TEST_F(SelectionGameTest, DeselectingACorrectItemTakesItBackAndNothingIsSaidForAWrongPick) {
  Play();
  Pick("a");
  Pick("a");
  EXPECT_TRUE(pick_->GetSelected().empty());
  EXPECT_EQ(Pick("d"), 1);
  EXPECT_EQ(pick_->GetPendingMessage(), "");
  Run(1.0f);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(pick_->IsRoundChangePending());
}

TEST_F(SelectionGameTest, DecoysAreNeverCorrectAndDuplicatesAreOff) {
  Play("AllowDuplicates");
  EXPECT_FALSE(pick_->AllowsDuplicates());
  // The decoy is put into the correct set by hand, so only its being a decoy can make IsCorrect
  // refuse it.
  pick_->MutableCorrectSet().push_back(pick_->FindEntry(Find("e")));
  EXPECT_FALSE(pick_->IsCorrect(pick_->FindEntry(Find("e"))));
  EXPECT_TRUE(pick_->IsCorrect(pick_->FindEntry(Find("a"))));
  EXPECT_FALSE(pick_->IsCorrect(pick_->FindEntry(Find("c"))));
}

TEST_F(SelectionGameTest, ItemsOutsideTheCorrectSetReportFour) {
  Play();
  // Not selected 1; outside the set +4; the decoy +4 more.
  EXPECT_EQ(StateOf("a"), 1u);
  EXPECT_EQ(StateOf("c"), 5u);
  EXPECT_EQ(StateOf("e"), 9u);
  Pick("a");
  // Selected 8, in the set 2, toggle 1.
  EXPECT_EQ(StateOf("a"), 11u);
}

TEST_F(SelectionGameTest, TheLastRoundEndsWithTheWinMessage) {
  Play();
  Pick("a");
  Pick("b");
  // Long enough for the round message to be shown and for the round to change in a later tick.
  Run(0.7f);
  // The second round's set is chosen by the game, so its names are read rather than assumed, and
  // copied before the clicks.
  const std::vector<std::string> set = NamesOf(pick_->GetCorrectSet());
  ASSERT_EQ(set.size(), 2u);
  for (const std::string& name : set) Pick(name);
  // Two rounds won out of two: the index now equals the number of rounds.
  EXPECT_EQ(pick_->GetRoundIndex(), 2);
  EXPECT_TRUE(pick_->IsLastRound());
  pick_->CheckGameOver();
  EXPECT_EQ(pick_->GetPendingMessage(), "SELECTION_WIN_MSG");
}

}  // namespace
}  // namespace selection_test
