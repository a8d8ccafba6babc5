// The variable switch lock: code entry dial by dial, wrong values, the timed revert, the reset
// button counted against the buttons, the hint, the end and the entries it takes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "minigames/locks/hom_minigame_combi_variswitch.h"
#include "tests/minigames/locks/combi_lock_fixture.h"

namespace {

using VariSwitch = hom::HOMMinigameCombiVariSwitch;

// One short tick, a twentieth of the one-second default counter, so a revert that happens within
// it cannot come from that counter running out.
constexpr float kVariFrame = 0.05f;

// The keypad: dials A, B and C of four variations, starting at 1 unless a test says otherwise;
// the buttons b0, b1 and b2 entering their numbers (the name written in any case) and the reset
// button rs. Items b5 and bn wait for buttons a test adds.
class CombiVariSwitchTest : public CombiLockTest {
 protected:
  // The room must hold the items before a lock is started on them. The list entries say "A", "B"
  // and "C" while the items are "A_001" and so on, so each start also covers finding a dial by its
  // numbered name.
  CombiVariSwitchTest() {
    for (const char* name : {"A_001", "B_001", "C_001", "b0", "b1", "b2", "rs", "b5", "bn"}) Item(name);
  }

  // InitialVariation counts from 1 but a dial's current value counts from 0: 2 here reads back as
  // 1. Four variations give the values 0 to 3, and 0 is the correct one.
  static std::string Dials(const std::string& fields = "VariationC = 4, InitialVariation = 2") {
    return Dial("A", fields) + Dial("B", fields) + Dial("C", fields);
  }
  static std::string Button(const std::string& item, const std::string& customData) {
    return Dial(item, "CustomData = '" + customData + "'");
  }
  static std::string Keypad() {
    return Dials() + Button("b0", "trigger[0]") + Button("b1", "TRIGGER[1]") + Button("b2", "Trigger[2]") +
           Button("rs", "Reset");
  }
  // Reads the fixture's current lock, so after a second Start in the same test the values are
  // those of the newer game.
  std::vector<int> Values() const {
    std::vector<int> values;
    for (const auto& dial : lock_->GetDials()) values.push_back(dial->current);
    return values;
  }
  // The tests tell three results apart: 1 for an entry or reset taken, 0 for a click that means
  // nothing to the lock, 3 for one refused.
  int Press(VariSwitch& game, const std::string& item) { return game.OnItemClicked(Find(item)); }
};

TEST_F(CombiVariSwitchTest, EachButtonPressSetsTheNextDialAndTheRoundEndsOnceAllAreSetRight) {
  JournalLock<VariSwitch>& game = Start<VariSwitch>(Keypad(), "LockCorrect,IsCombinationLock");
  EXPECT_FALSE(game.IsLockCorrect());
  EXPECT_FALSE(game.IsCombinationLock());
  std::vector<int> values;
  for (const auto& trigger : game.GetTriggers()) values.push_back(trigger->value);
  EXPECT_EQ(values, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(game.GetResetItem(), Find("rs"));
  ASSERT_EQ(Values(), (std::vector<int>{1, 1, 1}));

  // A click on a dial is no entry.
  EXPECT_EQ(Press(game, "A_001"), 0);
  // The end is checked before each press, so the round is shown to stay open with zero, one and
  // two dials set, although the dials set so far are right.
  for (int step = 1; step <= 3; ++step) {
    EXPECT_FALSE(game.CheckGameOver());
    EXPECT_FALSE(game.IsStopped());
    EXPECT_EQ(Press(game, "b0"), 1);
    EXPECT_EQ(game.GetStep(), step);
  }
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Reports(game.journal), (std::vector<std::string>{"correct A_001", "correct B_001", "correct C_001"}));
  EXPECT_FALSE(game.IsRevertPending());
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());
}

TEST_F(CombiVariSwitchTest, AValueTheDialDoesNotHaveIsReportedWrongAndTheStepStays) {
  // The dials take 0 to 3, so 4 is the first number past the end and -1 the first below it. As the
  // step stays at 0, dial A is still the next one to be set.
  for (const char* customData : {"trigger[5]", "trigger[4]", "trigger[-1]"}) {
    SCOPED_TRACE(customData);
    JournalLock<VariSwitch>& game = Start<VariSwitch>(Keypad() + Button("b5", customData));
    EXPECT_EQ(Press(game, "b5"), 3);
    EXPECT_EQ(Reports(game.journal), std::vector<std::string>{"wrong A_001"});
    EXPECT_EQ(game.GetStep(), 0);
    EXPECT_EQ(Values(), (std::vector<int>{1, 1, 1}));
  }
}

TEST_F(CombiVariSwitchTest, AWrongCodeRefusesEveryClickUntilTheRevertCounterRunsOutThenEntryStartsOver) {
  // Without a parameter the counter is one second; RevertCounter[2] makes it two.
  for (const auto& c : {std::make_pair("", 1.0f), std::make_pair("RevertCounter[2]", 2.0f)}) {
    SCOPED_TRACE(c.first);
    VariSwitch& game = Start<VariSwitch>(Keypad(), c.first);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Press(game, "b2"), 1);
    EXPECT_EQ(Values(), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(game.IsRevertPending());
    EXPECT_TRUE(game.IsBusy());
    EXPECT_FALSE(game.CheckGameOver());
    // The two ticks straddle the end of the counter: 0.9 of it leaves the revert pending, 1.1 in
    // total lets it run out. For two seconds that is 1.8, then 2.2.
    game.Tick(c.second * 0.9f);
    for (const char* item : {"b0", "rs", "A_001"}) EXPECT_EQ(Press(game, item), 3) << item;
    EXPECT_EQ(game.ShowHint(nullptr), 0);
    EXPECT_EQ(Values(), (std::vector<int>{2, 2, 2}));
    game.Tick(c.second * 0.2f);
    EXPECT_FALSE(game.IsBusy());
    EXPECT_EQ(game.GetStep(), 0);
    // Reshuffled to their start variations.
    EXPECT_EQ(Values(), (std::vector<int>{1, 1, 1}));
    // Only the first value changes, which proves that entry is back at dial A.
    EXPECT_EQ(Press(game, "b0"), 1);
    EXPECT_EQ(Values(), (std::vector<int>{0, 1, 1}));
  }
}

TEST_F(CombiVariSwitchTest, TheResetButtonRevertsAtTheNextTickOnlyWhileFewerDialsAreSetThanThereAreButtons) {
  JournalLock<VariSwitch>& game = Start<VariSwitch>(Keypad());
  // Nothing is set yet, so there is nothing to revert and the press is refused.
  EXPECT_EQ(Press(game, "rs"), 3);
  EXPECT_EQ(Press(game, "b1"), 1);
  EXPECT_EQ(Press(game, "b2"), 1);
  game.journal.clear();
  // Two dials set against three number buttons: 2 < 3, so the reset is taken.
  EXPECT_EQ(Press(game, "rs"), 1);
  EXPECT_EQ(game.journal, std::vector<std::string>{"ui"});
  EXPECT_TRUE(game.IsBusy());
  game.Tick(kVariFrame);
  EXPECT_FALSE(game.IsBusy());
  EXPECT_EQ(game.GetStep(), 0);
  EXPECT_EQ(Values(), (std::vector<int>{1, 1, 1}));

  // Two buttons for three dials: once two dials are set, only the last press ends the entry.
  VariSwitch& two = Start<VariSwitch>(Dials() + Button("b1", "trigger[1]") + Button("b2", "trigger[2]") +
                                      Button("rs", "reset"));
  EXPECT_EQ(Press(two, "b2"), 1);
  EXPECT_EQ(Press(two, "b2"), 1);
  // Now 2 < 2 fails. The reset button itself is not counted as a button; if it were, 2 < 3 would
  // let this press through.
  EXPECT_EQ(Press(two, "rs"), 3);
  EXPECT_FALSE(two.IsBusy());
  EXPECT_EQ(Press(two, "b1"), 1);
  EXPECT_TRUE(two.IsRevertPending());
  two.Tick(1.1f);
  EXPECT_EQ(two.GetStep(), 0);
}

TEST_F(CombiVariSwitchTest, TheHintPointsAtTheResetButtonAfterAWrongDialElseAtTheNextRightButton) {
  // The solution is 0 for each dial, so b0 is hinted for A and again for B. Pressing b1 sets B
  // wrong, and the third hint moves to rs.
  VariSwitch& game = Start<VariSwitch>(Keypad());
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(Press(game, "b0"), 1);
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(Press(game, "b1"), 1);
  EXPECT_EQ(game.ShowHint(nullptr), 2);
  EXPECT_EQ(room_.hinted, (std::vector<std::string>{"b0", "b0", "rs"}));

  room_.hinted.clear();
  VariSwitch& noReset = Start<VariSwitch>(Dials() + Button("b0", "trigger[0]") + Button("b1", "trigger[1]"));
  // The dial is wrong but there is no reset button to point at, so no hint is given.
  EXPECT_EQ(Press(noReset, "b1"), 1);
  EXPECT_EQ(noReset.ShowHint(nullptr), 0);
  // No button enters the solution.
  VariSwitch& noZero = Start<VariSwitch>(Dials() + Button("b1", "trigger[1]") + Button("rs", "reset"));
  EXPECT_EQ(noZero.ShowHint(nullptr), 0);
  EXPECT_TRUE(room_.hinted.empty());
}

TEST_F(CombiVariSwitchTest, TheGameIsNotOverBeforeEveryDialIsSetAndTheSkipEndsTheEntrySolved) {
  // InitialVariation 1 starts each dial at 0, already correct. The round still stays open, because
  // the step is 0 and no dial has been entered.
  VariSwitch& game = Start<VariSwitch>(Dials("VariationC = 4, InitialVariation = 1") + Button("b0", "trigger[0]"));
  ASSERT_TRUE(game.AreAllDialsCorrect());
  EXPECT_FALSE(game.CheckGameOver());
  EXPECT_FALSE(game.IsStopped());
  EXPECT_FALSE(game.IsResettable());
  EXPECT_FALSE(game.CanResetNow());
  game.OnWin();
  EXPECT_EQ(game.GetStep(), 3);
  game.CheckGameOver();
  EXPECT_TRUE(game.IsStopped());

  // A skip while a revert waits leaves the solved dials alone.
  VariSwitch& waiting = Start<VariSwitch>(Keypad());
  for (int i = 0; i < 3; ++i) Press(waiting, "b1");
  ASSERT_TRUE(waiting.IsRevertPending());
  waiting.OnWin();
  EXPECT_FALSE(waiting.IsRevertPending());
  // Twice the default counter: a revert still waiting would have put the dials back to 1, 1, 1 by
  // now.
  waiting.Tick(2.0f);
  EXPECT_EQ(Values(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(waiting.GetStep(), 3);
}

TEST_F(CombiVariSwitchTest, ButtonsWithoutAnItemOrANumberAreLoggedAndReadAsOrdinaryEntries) {
  Item("b9");
  // Each entry fails in its own way: "gone" has a number but no item, "b9" has an item but empty
  // brackets, "b5" has no brackets at all.
  VariSwitch& game = Start<VariSwitch>(Keypad() + Button("gone", "trigger[3]") + Button("b9", "trigger[]") +
                                       Button("b5", "trigger"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find itemlist item 'gone' in room!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Trigger for itemlist entry 'b9' does not contain valid index!!"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Trigger for itemlist entry 'b5' does not contain valid index!!"));
  // As dials they name image lists that do not load.
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Warning: could not load and use sprite image trigger[3] !!"));
  // The rejected entries add neither a trigger nor a dial; only the keypad's own three of each
  // remain.
  EXPECT_EQ(game.GetTriggers().size(), 3u);
  EXPECT_EQ(game.GetDials().size(), 3u);

  // RESET is recognised in capitals, but its item is absent: the lock starts without a reset
  // button and the entry does not become a fourth dial.
  VariSwitch& noReset = Start<VariSwitch>(Dials() + Button("b0", "trigger[0]") + Button("lost", "RESET"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "Could not find itemlist item 'lost' in room!!"));
  EXPECT_EQ(noReset.GetResetItem(), nullptr);
  EXPECT_EQ(noReset.GetDials().size(), 3u);
}

}  // namespace
