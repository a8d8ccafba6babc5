// The selection base in play: clicks, round messages, the round change, hints, the outside win
// and the reset.
#include "minigames/sequences/hom_minigame_selectionbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hom/input/hom_interaction_manager.h"
#include "tests/minigames/sequences/selection_fixture.h"

namespace selection_test {
namespace {

class SelectionPlayTest : public SelectionFixture {
 protected:
  // a, b, c listed; started with the correct set (a, b) and the start message shown.
  void Play(const std::string& parameters = std::string()) {
    ListItems({"a", "b", "c"});
    Start(parameters);
    SetCorrect({"a", "b"});
    // This tick delivers the start message, and the game is busy until then. Only journal_ is
    // cleared afterwards, so ui_.messages still begins with "|start".
    game_->Tick(0.01f);
    journal_.clear();
  }
  // Counts exact matches of the whole call text, since the calls were last cleared.
  int AnimCalls(const std::string& call) const {
    const auto& calls = ProbeItemAnims().calls;
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

TEST_F(SelectionPlayTest, ACorrectClickIsReportedSelectedAndEndsTheRoundWhenDone) {
  Play();
  EXPECT_EQ(Click("a"), 1);
  EXPECT_EQ(CountJournal("correct a sound"), 1);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"a"}));
  EXPECT_FALSE(game_->IsRoundChangePending());
  EXPECT_EQ(Click("b"), 1);
  // The index moves on at the winning click itself, from 0 to 1, while the change of round is
  // still waiting for its message.
  EXPECT_EQ(game_->GetRoundIndex(), 1);
  EXPECT_TRUE(game_->IsRoundChangePending());
  EXPECT_TRUE(game_->IsRoundWon());
  EXPECT_EQ(game_->GetPendingMessage(), "next");
  // No clicks while the round changes.
  EXPECT_EQ(Click("c"), 0);
}

TEST_F(SelectionPlayTest, ClicksThatReachNoEntryOrComeAtTheWrongTimeAreNotHandled) {
  Play();
  // Play lists only a, b and c, so d has no entry.
  EXPECT_EQ(Click("d"), 0);
  EXPECT_EQ(game_->OnItemClicked(nullptr), 0);
  // The lock sits in a shared instance that outlives this game, so it must be taken off again
  // before the next case.
  hom::HOMInteractionManager::Instance().AddInputLock(hom::kLockClicks);
  EXPECT_EQ(Click("a"), 0);
  hom::HOMInteractionManager::Instance().RemoveInputLock(hom::kLockClicks);
  game_->RequestSkip();
  EXPECT_EQ(Click("a"), 0);
  Play();
  // Index 3 is past the last round, the same value that OnWin leaves behind.
  game_->SetRoundIndex(3);
  EXPECT_EQ(Click("a"), 0);
  Play();
  game_->Stop();
  EXPECT_EQ(Click("a"), 0);
  EXPECT_TRUE(Selected().empty());
}

TEST_F(SelectionPlayTest, AClickOnABusyItemIsRefusedAndChangesNothing) {
  UseItemAnim();
  Play();
  // Only a is made busy, so the click on b below still goes through.
  ProbeItemAnims().answersTrue.insert("probe itembusy a");
  EXPECT_EQ(Click("a"), 3);
  EXPECT_TRUE(Selected().empty());
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(Click("b"), 1);
}

TEST_F(SelectionPlayTest, AWrongClickFailsTheRoundOnlyWhenTheKindSaysSo) {
  // A failed round keeps its index, unless ResetAllRounds sends the game back to 0. With
  // EnableWrong the wrong click is reported but fails nothing, even where the kind asks for it.
  const struct {
    const char* parameters;
    bool fails;
    int round;
  } cases[] = {{"", false, 1}, {"", true, 1}, {"ResetAllRounds", true, 0}, {"EnableWrong", true, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.parameters) + (c.fails ? " fails" : ""));
    Play(c.parameters);
    game_->failsOnWrong = c.fails;
    // Starting from round 1 tells a reset to 0 apart from a round that is merely played again.
    game_->SetRoundIndex(1);
    EXPECT_EQ(Click("c"), 1);
    EXPECT_EQ(CountJournal("wrong c"), 1);
    const bool failed = c.fails && std::string(c.parameters) != "EnableWrong";
    EXPECT_EQ(game_->IsRoundChangePending(), failed);
    EXPECT_FALSE(game_->IsRoundWon());
    EXPECT_EQ(game_->GetPendingMessage(), failed ? "fail" : "");
    EXPECT_EQ(game_->GetRoundIndex(), c.round);
    EXPECT_TRUE(Selected().empty());
  }
}

TEST_F(SelectionPlayTest, ASecondClickOnASelectedItemChangesNothingUnlessTheKindToggles) {
  Play();
  EXPECT_EQ(Click("a"), 1);
  journal_.clear();
  // The click still counts as handled and returns 1, although nothing is reported or changed.
  EXPECT_EQ(Click("a"), 1);
  EXPECT_TRUE(journal_.empty());
  EXPECT_EQ(Selected(), (std::vector<std::string>{"a"}));
  game_->toggles = true;
  // As a is correct, taking it off again is a wrong move, so the click both deselects it and
  // reports "wrong a".
  game_->correct = {"a"};
  EXPECT_EQ(Click("a"), 1);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(CountJournal("wrong a"), 1);
}

TEST_F(SelectionPlayTest, WithDuplicatesASelectedEntryIsSelectedAgain) {
  // Play is not used here, because it would set the correct set to (a, b). With (a, a) the round
  // ends only at the second click on the same item.
  ListItems({"a", "b"});
  Start("AllowDuplicates");
  SetCorrect({"a", "a"});
  game_->Tick(0.01f);
  EXPECT_EQ(Click("a"), 1);
  EXPECT_EQ(Click("a"), 1);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"a", "a"}));
  EXPECT_TRUE(game_->IsRoundChangePending());
}

TEST_F(SelectionPlayTest, TheStartMessageReachesTheUIAtTheFirstTick) {
  ListItems({"a", "b", "c"});
  Start();
  EXPECT_TRUE(game_->IsBusy());
  EXPECT_TRUE(ui_.messages.empty());
  game_->Tick(0.01f);
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"|start"}));
  EXPECT_FALSE(game_->IsBusy());
}

TEST_F(SelectionPlayTest, RoundMessagesWaitHalfASecondAndTheRoundChangesAfterThem) {
  Play();
  // With a single correct item, one click wins the round and starts the wait for the message.
  SetCorrect({"a"});
  Click("a");
  TickFor(0.4f);
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"|start"}));
  EXPECT_TRUE(game_->IsRoundChangePending());
  // Now 0.6 seconds have passed since the click, beyond the half second that had not run out at
  // 0.4.
  TickFor(0.2f);
  EXPECT_EQ(ui_.messages, (std::vector<std::string>{"|start", "|next"}));
  // The frame that showed the message changed no round.
  EXPECT_TRUE(game_->IsRoundChangePending());
  game_->Tick(0.01f);
  EXPECT_FALSE(game_->IsRoundChangePending());
}

TEST_F(SelectionPlayTest, AUIThatShowsNoMessagesGetsNone) {
  // Turned off before Play, so the start message is held back as well. The round must still change
  // without any message shown.
  ui_.showsMessages = false;
  Play();
  game_->failsOnWrong = true;
  Click("c");
  TickFor(0.7f);
  EXPECT_TRUE(ui_.messages.empty());
  EXPECT_FALSE(game_->IsRoundChangePending());
}

TEST_F(SelectionPlayTest, DisableMessageShowsNoneAndChangesTheRoundAtTheNextTick) {
  Play("DisableMessage");
  game_->failsOnWrong = true;
  Click("c");
  // With no message pending there is no half second to wait for, so one tick of 0.01 is enough.
  EXPECT_TRUE(game_->GetPendingMessage().empty());
  game_->Tick(0.01f);
  EXPECT_FALSE(game_->IsRoundChangePending());
  EXPECT_TRUE(ui_.messages.empty());
}

TEST_F(SelectionPlayTest, TheRoundChangeReleasesDeselectsChoosesAndShowsTheRoundsItems) {
  UseItemAnim();
  Play("DisableMessage");
  SetCorrect({"a", "b"});
  Click("a");
  Click("b");
  // Cleared after the clicks, so that only calls made by the round change are counted.
  ProbeItemAnims().calls.clear();
  // A busy animation holds back only the showing of the items. The releases, the end of the round
  // and the emptied selection do not wait for it.
  ProbeItemAnims().answersTrue.insert("probe busy");
  game_->Tick(0.01f);
  EXPECT_EQ(AnimCalls("probe release a"), 1);
  EXPECT_EQ(AnimCalls("probe release b"), 1);
  EXPECT_EQ(CountJournal("round over won"), 1);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(game_->GetCorrectSet().size(), 2u);
  EXPECT_EQ(holder_.shown, (std::vector<int>{2}));
  EXPECT_TRUE(game_->IsRefreshPending());
  // The items come back into the animation once it is idle.
  EXPECT_EQ(AnimCalls("probe show a"), 0);
  ProbeItemAnims().answersTrue.erase("probe busy");
  game_->Tick(0.01f);
  EXPECT_EQ(AnimCalls("probe show a"), 1);
  EXPECT_FALSE(game_->IsRefreshPending());
}

TEST_F(SelectionPlayTest, TheLastRoundEndsTheGameWithTheWinMessage) {
  // Set before Play, as the game is started from this record. With one round the winning clicks
  // take the index to 1, and no round is left to change to.
  record_.Rounds = 1;
  Play();
  Click("a");
  Click("b");
  EXPECT_EQ(game_->GetRoundIndex(), 1);
  EXPECT_FALSE(game_->IsRoundChangePending());
  // Winning the last round does not stop the game by itself; this call does, and sets the win
  // message.
  game_->CheckGameOver();
  EXPECT_TRUE(game_->IsStopped());
  EXPECT_EQ(game_->GetPendingMessage(), "win");
  EXPECT_EQ(CountJournal("round over last won"), 1);
}

TEST_F(SelectionPlayTest, AHintClicksACorrectUnselectedEntryThroughOneQueuedStep) {
  Play();
  EXPECT_EQ(game_->ShowHint(nullptr), 2);
  EXPECT_EQ(game_->GetQueuedStepCount(), 1u);
  ASSERT_EQ(room_.journal.size(), 1u);
  // Cuts off the five characters of "hint " to leave the item's name. Either correct item may be
  // chosen, so the test accepts both and then expects that same one to be selected.
  const std::string hinted = room_.journal[0].substr(5);
  EXPECT_TRUE(hinted == "a" || hinted == "b");
  TickFor(0.5f);
  EXPECT_EQ(Selected(), (std::vector<std::string>{hinted}));
}

TEST_F(SelectionPlayTest, HighlightHintOnlyHints) {
  Play("HighlightHint");
  EXPECT_EQ(game_->ShowHint(nullptr), 2);
  // No step is queued, so the click is left to the player.
  EXPECT_EQ(game_->GetQueuedStepCount(), 0u);
  EXPECT_EQ(room_.journal.size(), 1u);
}

TEST_F(SelectionPlayTest, NoHintWhileTheRoundChangesOrAfterTheLastRound) {
  Play();
  // Without this the wrong click would leave no round change pending, and a hint would be given.
  game_->failsOnWrong = true;
  Click("c");
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
  Play();
  game_->SetRoundIndex(3);
  EXPECT_EQ(game_->ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.journal.empty());
}

// A hint on an entry already selected would be spent on a click that changes nothing.
TEST_F(SelectionPlayTest, AHintNeverPicksAnEntryAlreadySelected) {
  Play("HighlightHint");
  Click("a");
  // The choice depends on the random seed, so several are tried. HighlightHint keeps the hint from
  // clicking b, which leaves the selection the same for each seed.
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    CRandSeed(seed);
    room_.journal.clear();
    EXPECT_EQ(game_->ShowHint(nullptr), 2);
    EXPECT_EQ(room_.journal, (std::vector<std::string>{"hint b"})) << seed;
  }
}

TEST_F(SelectionPlayTest, InToggleModeTheHintPicksEntriesWhoseSelectionIsWrong) {
  Play("HighlightHint");
  game_->toggles = true;
  game_->correct = {"a"};
  game_->SelectItem(EntryOf("a"));
  // Now a is selected and correct, b is neither, and c is selected but not correct, so c is the
  // only entry left to put right.
  game_->SelectItem(EntryOf("c"));
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    CRandSeed(seed);
    room_.journal.clear();
    game_->ShowHint(nullptr);
    EXPECT_EQ(room_.journal, (std::vector<std::string>{"hint c"})) << seed;
  }
}

TEST_F(SelectionPlayTest, ResetRestartsAtRoundZeroOnlyWhenAllRoundsAreAsked) {
  Play();
  game_->SetRoundIndex(2);
  // With 0 only the current round is started over: the index stays 2 and a round change is
  // pending. With 1, or with ResetAllRounds set, the index returns to 0.
  game_->ResetGame(0);
  EXPECT_EQ(game_->GetRoundIndex(), 2);
  EXPECT_TRUE(game_->IsRoundChangePending());
  game_->ResetGame(1);
  EXPECT_EQ(game_->GetRoundIndex(), 0);
  Play("ResetAllRounds");
  game_->SetRoundIndex(2);
  game_->ResetGame(0);
  EXPECT_EQ(game_->GetRoundIndex(), 0);
}

TEST_F(SelectionPlayTest, AnOutsideWinBringsEveryEntryToItsEndState) {
  ui_.hasFindList = true;
  Play();
  // A wrong entry is selected first, to show that the win replaces the selection with the correct
  // set instead of adding to it.
  game_->SelectItem(EntryOf("c"));
  const int lists = ui_.lists;
  game_->OnWin();
  EXPECT_EQ(Selected(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(game_->GetRoundIndex(), 3);
  // The count of lists has grown, so the UI got its list again after the win.
  EXPECT_GT(ui_.lists, lists);
}

TEST_F(SelectionPlayTest, TheUIListHasOneEntryPerEntryFoundWhenCorrect) {
  ui_.hasFindList = true;
  Play();
  // Nothing is selected here, so found follows from correctness alone: true for b, false for a.
  game_->correct = {"b"};
  game_->InitUI();
  ASSERT_EQ(ui_.listed.size(), 3u);
  EXPECT_FALSE(ui_.listed[0].found);
  EXPECT_TRUE(ui_.listed[1].found);
  EXPECT_EQ(ui_.listed[2].text, L"c");
  EXPECT_EQ(ui_.listed[2].remaining, 1);
  ui_.hasFindList = false;
  game_->InitUI();
  EXPECT_TRUE(ui_.listed.empty());
}

}  // namespace
}  // namespace selection_test
