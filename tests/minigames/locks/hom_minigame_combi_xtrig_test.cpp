// The cross-trigger locks: which dials a group click turns, LockCorrect, one dial at a time while
// the hint's clicks play, and the rotating form's animated group turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "tests/minigames/locks/combi_lock_fixture.h"

namespace {

using XTrig = hom::HOMMinigameCombiXTrig;
using XTrigRot = hom::HOMMinigameCombiXTrigRot;

// Dials A to E, four variations each, starting at 1 unless an entry says otherwise: A in "g1"
// turning "g1" and "g2", B in both groups (written with stray separators), C in "G2" turning
// "g1", D turning a group nobody has, E plain.
class CombiXTrigTest : public CombiLockTest {
 protected:
  // Each name opens with its dial's letter, and the hint tests rely on that to find a place in
  // Values(): 'C' - 'A' gives 2.
  CombiXTrigTest() {
    for (const char* name : {"A_001", "B_001", "C_001", "D_001", "E_001"}) Item(name);
  }

  // aStart is the one-based InitialVariation of A: "2" puts its current at 1, "1" puts it at 0,
  // which counts as solved. Group names match whatever their case, since A's trigger "g2" reaches
  // C in "G2".
  static std::string Entries(const std::string& aStart = "2") {
    return Dial("A", "VariationC = 4, InitialVariation = " + aStart + R"(, Params = "group['g1'],trigger['g1+g2']")") +
           Dial("B", R"(VariationC = 4, InitialVariation = 2, Params = "group['+g1:; g2|']")") +
           Dial("C", R"(VariationC = 4, InitialVariation = 2, Params = "group['G2'],trigger['g1']")") +
           Dial("D", R"(VariationC = 4, InitialVariation = 2, Params = "trigger['nobody++,']")") +
           Dial("E", "VariationC = 4, InitialVariation = 2");
  }
  // Zero-based positions in the lock's own dial order, so index 0 is A and index 4 is E.
  std::vector<int> Values() const {
    std::vector<int> values;
    for (const auto& dial : lock_->GetDials()) values.push_back(dial->current);
    return values;
  }
};

TEST_F(CombiXTrigTest, AClickTurnsEveryDialOfTheGroupsItTriggersOnceInDialOrder) {
  const struct {
    const char* what;
    const char* parameters;
    const char* clicked;
    std::vector<int> values;
    std::vector<std::string> reports;
  } cases[] = {
      {"both groups, the shared dial once", "", "A_001", {2, 2, 2, 1, 1}, {"wrong A_001", "wrong B_001", "wrong C_001"}},
      {"each dial its own direction", "AlternateDirection", "A_001", {2, 0, 2, 1, 1},
       {"wrong A_001", "correct B_001", "wrong C_001"}},
      {"a group it is not in", "", "C_001", {2, 2, 1, 1, 1}, {"wrong A_001", "wrong B_001"}},
      {"a group nobody has", "", "D_001", {1, 1, 1, 1, 1}, {}},
      {"no trigger", "", "E_001", {1, 1, 1, 1, 2}, {"wrong E_001"}},
  };
  // A new lock is started for each case, so no turns carry over from the case before.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    JournalLock<XTrig>& game = Start<XTrig>(Entries(), c.parameters);
    ASSERT_EQ(Values(), (std::vector<int>{1, 1, 1, 1, 1}));
    // The click returns 1 even for D, whose trigger matches no dial and leaves the values and the
    // journal untouched.
    EXPECT_EQ(game.OnItemClicked(Find(c.clicked)), 1);
    // With AlternateDirection B steps down from 1 to 0, its solution, and so reports "correct",
    // while A and C step up to 2.
    EXPECT_EQ(Values(), c.values);
    EXPECT_EQ(Reports(game.journal), c.reports);
  }
}

TEST_F(CombiXTrigTest, ASecondGroupClickIsAGroupClickAgain) {
  JournalLock<XTrig>& game = Start<XTrig>(Entries());
  game.OnItemClicked(Find("A_001"));
  game.OnItemClicked(Find("A_001"));
  // Two clicks take A, B and C from 1 through 2 to 3.
  EXPECT_EQ(Values(), (std::vector<int>{3, 3, 3, 1, 1}));
}

// A starts at 0 and is therefore solved before the first click.
TEST_F(CombiXTrigTest, WithLockCorrectACorrectDialNeitherStartsNorJoinsAGroupClick) {
  JournalLock<XTrig>& game = Start<XTrig>(Entries("1"), "LockCorrect");
  ASSERT_EQ(Values(), (std::vector<int>{0, 1, 1, 1, 1}));
  EXPECT_EQ(game.OnItemClicked(Find("A_001")), 0);
  EXPECT_EQ(Values(), (std::vector<int>{0, 1, 1, 1, 1}));
  // C triggers "g1", which holds A and B; A stays locked at 0, so B alone goes from 1 to 2.
  EXPECT_EQ(game.OnItemClicked(Find("C_001")), 1);
  EXPECT_EQ(Values(), (std::vector<int>{0, 2, 1, 1, 1}));
  EXPECT_EQ(Reports(game.journal), std::vector<std::string>{"wrong B_001"});
}

// The hint may pick any dial, so the expected values are worked out from the name it reports.
TEST_F(CombiXTrigTest, WhileTheHintsClicksPlayAClickTurnsOneDial) {
  JournalLock<XTrig>& game = Start<XTrig>(Entries());
  ASSERT_EQ(game.ShowHint(nullptr), 2);
  ASSERT_EQ(room_.hinted.size(), 1u);
  const std::string hinted = room_.hinted.front();
  ASSERT_EQ(game.GetQueuedStepCount(), 1u);
  // A group dial other than the hinted one.
  const std::string clicked = hinted == "C_001" ? "A_001" : "C_001";
  EXPECT_EQ(game.OnItemClicked(Find(clicked)), 1);
  std::vector<int> expected{1, 1, 1, 1, 1};
  expected[static_cast<size_t>(clicked[0] - 'A')] = 2;
  EXPECT_EQ(Values(), expected);
  // The frame limit ends the loop even if the queue never drains; the assertion after it then
  // fails.
  for (int frame = 0; frame < 40 && game.GetQueuedStepCount() != 0; ++frame) game.Tick(0.3f);
  ASSERT_EQ(game.GetQueuedStepCount(), 0u);
  // The hinted dial alone reached its solution.
  expected[static_cast<size_t>(hinted[0] - 'A')] = 0;
  EXPECT_EQ(Values(), expected);
  // The queue empty, the group click is back.
  game.OnItemClicked(Find("A_001"));
  // If B was the hinted dial it stood at 0, and only a turn by A's group brings it above that.
  EXPECT_GT(Values()[1], 0);
  EXPECT_NE(Values(), expected);
}

TEST_F(CombiXTrigTest, TheRotatingFormQueuesOneAngleForEachDialItTurns) {
  JournalLock<XTrigRot>& game = Start<XTrigRot>(Entries());
  EXPECT_EQ(game.OnItemClicked(Find("A_001")), 1);
  EXPECT_EQ(Values(), (std::vector<int>{2, 2, 2, 1, 1}));
  ASSERT_EQ(game.GetSpins().size(), 3u);
  for (const char* name : {"A_001", "B_001", "C_001"}) {
    const XTrigRot::Spin* spin = game.FindSpin(Find(name));
    ASSERT_NE(spin, nullptr) << name;
    // Four variations make steps of 90 degrees, so position 2 lies at 180.
    EXPECT_EQ(spin->targets, std::deque<float>{180.0f}) << name;
  }
  EXPECT_EQ(Reports(game.journal), (std::vector<std::string>{"wrong A_001", "wrong B_001", "wrong C_001"}));
  EXPECT_EQ(game.OnItemClicked(Find("D_001")), 1);
  // D triggers no dial, so its click adds no spin to the three under way.
  EXPECT_EQ(game.GetSpins().size(), 3u);
  // Ticks until the finished spins have left the list; D never had one and keeps the 90 degrees of
  // position 1.
  for (int frame = 0; frame < 100 && !game.GetSpins().empty(); ++frame) game.Tick(0.05f);
  EXPECT_EQ(Find("B_001")->GetRotation(), 180.0f);
  EXPECT_EQ(Find("D_001")->GetRotation(), 90.0f);
}

TEST_F(CombiXTrigTest, TheHintOfTheRotatingFormTurnsOnlyTheHintedDial) {
  JournalLock<XTrigRot>& game = Start<XTrigRot>(Entries());
  ASSERT_EQ(game.ShowHint(nullptr), 2);
  const std::string hinted = room_.hinted.at(0);
  // Both conditions are needed: the queue can be empty while the last turn is still being
  // animated.
  for (int frame = 0; frame < 200 && (game.GetQueuedStepCount() != 0 || !game.GetSpins().empty()); ++frame) {
    game.Tick(0.05f);
  }
  std::vector<int> expected{1, 1, 1, 1, 1};
  expected[static_cast<size_t>(hinted[0] - 'A')] = 0;
  EXPECT_EQ(Values(), expected);
}

}  // namespace
