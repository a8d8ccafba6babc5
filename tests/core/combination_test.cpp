/*
 * Checks a dial lock that opens when its values are reached in order, with a change of direction
 * between them. Turn moves the dial and returns a status: 0 for nothing special, 1 on reaching a
 * value before the last, 2 for a correct reversal, 3 when solved and 4 for a wrong reversal, which
 * clears the progress. Further tests cover wrapping, random starts, clamping and names.
 * CombinationSet is tested last, solving and resetting several locks together.
 */
#include "core/combination.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log.h"
#include "core/random.h"
#include "tests/support/log_capture.h"

namespace {

using num::Combination;

// The lock of the examples: values 5 then 2 on a dial of 10, starting at 0.
Combination FiveTwo() {
  Combination lock(10, "safe");
  lock.SetValues({5, 2});
  lock.Reset(0);
  return lock;
}

// Changes the lock it is given, so a test can go on from where the steps ended.
std::vector<int> TurnEach(Combination& lock, const std::vector<int>& steps) {
  std::vector<int> statuses;
  for (int s : steps) statuses.push_back(lock.Turn(s));
  return statuses;
}

// Five steps up reach 5. The first step down is the correct reversal and gives 2, and the third
// lands on 2 and solves the lock.
TEST(Combination, EnteringTheSequence) {
  Combination lock = FiveTwo();
  EXPECT_EQ(TurnEach(lock, {1, 1, 1, 1, 1}), std::vector<int>({0, 0, 0, 0, 1}));
  EXPECT_EQ(lock.GetTargetValue(), 2);  // on 5 already: steer for the next value
  EXPECT_EQ(TurnEach(lock, {-1, -1, -1}), std::vector<int>({2, 0, 3}));
  EXPECT_TRUE(lock.IsSolved());
  EXPECT_EQ(lock.GetCurrent(), 2);

  // Moving off the last value unsolves it; reversing there is wrong.
  EXPECT_EQ(lock.Turn(-1), 0);
  EXPECT_FALSE(lock.IsSolved());
  EXPECT_EQ(lock.GetCurrent(), 1);
  Combination solved = FiveTwo();
  TurnEach(solved, {5, -3});
  ASSERT_TRUE(solved.IsSolved());
  // The wrong step still moves the dial, from 2 to 3, but progress and direction go back to zero.
  EXPECT_EQ(solved.Turn(1), 4);
  EXPECT_EQ(solved.GetProgress(), 0);
  EXPECT_EQ(solved.GetCurrent(), 3);
  EXPECT_EQ(solved.GetDirection(), 0);
}

TEST(Combination, WrongReversalsStartOverWhereTheDialStands) {
  // At the last value every reversal is wrong.
  Combination last = FiveTwo();
  TurnEach(last, {5, -1});
  ASSERT_EQ(last.GetProgress(), 1);
  // The dial is at 4 and heading down for 2, the last value; turning up by 4 takes it to 8 and
  // loses the progress.
  EXPECT_EQ(last.Turn(4), 4);
  EXPECT_EQ(last.GetProgress(), 0);
  EXPECT_EQ(last.GetCurrent(), 8);

  // At an earlier value a reversal anywhere but on it is wrong.
  Combination early(10, "three");
  early.SetValues({5, 2, 8});
  early.Reset(0);
  // 5 is reached and the turn down accepted, but the dial stops at 3, short of the 2 it needs.
  // Turning up from there is wrong.
  EXPECT_EQ(TurnEach(early, {5, -1, -1}), std::vector<int>({1, 2, 0}));
  EXPECT_EQ(early.Turn(1), 4);
  EXPECT_EQ(early.GetCurrent(), 4);
  EXPECT_EQ(early.GetProgress(), 0);

  // Before the first value is reached the dial may go back and forth.
  Combination free = FiveTwo();
  // The dial goes 0, 3, 1, 5; with no progress yet, neither reversal counts as wrong.
  EXPECT_EQ(TurnEach(free, {3, -2, 4}), std::vector<int>({0, 0, 1}));
}

// With a single value the direction of approach is free: 3 is reached from 5 going down and from 1
// going up. Leaving it upwards after a downward approach gives 0, the opposite case gives 4.
TEST(Combination, OneValueChecksOnlyReversalsFromPlusToMinus) {
  Combination lock(10, "one");
  lock.SetValues({3});
  lock.Reset(5);
  EXPECT_EQ(TurnEach(lock, {-1, -1}), std::vector<int>({0, 3}));
  EXPECT_EQ(lock.Turn(1), 0);  // -1 to +1 is no reversal for one value
  lock.Reset(1);
  EXPECT_EQ(TurnEach(lock, {1, 1}), std::vector<int>({0, 3}));
  EXPECT_EQ(lock.Turn(-1), 4);
}

TEST(Combination, DialWrapsBothWays) {
  Combination lock(10, "wrap");
  lock.SetValues({7});
  lock.Reset(9);
  lock.Turn(3);
  EXPECT_EQ(lock.GetCurrent(), 2);
  lock.Reset(0);
  lock.Turn(-1);
  EXPECT_EQ(lock.GetCurrent(), 9);
  // 9 - 25 is -16, which wraps to 4 on a dial of 10.
  lock.Turn(-25);
  EXPECT_EQ(lock.GetCurrent(), 4);
}

// Without values the dial doesn't move at all, and the expected value and progress read -1. A zero
// step leaves the direction unset.
TEST(Combination, NothingHappensWithoutValuesOrSteps) {
  Combination lock(10, "empty");
  EXPECT_EQ(lock.Turn(3), 0);
  EXPECT_EQ(lock.GetCurrent(), 0);
  EXPECT_EQ(lock.GetExpectedValue(), -1);
  EXPECT_EQ(lock.GetTargetValue(), 0);
  EXPECT_EQ(lock.GetProgress(), -1);
  Combination five = FiveTwo();
  EXPECT_EQ(five.Turn(0), 0);
  EXPECT_EQ(five.GetDirection(), 0);
}

TEST(Combination, ResetStartsInRangeOrAtRandom) {
  CRandSeed(3);
  // All three lie outside 0 to 9, so each asks for a random start.
  for (int start : {-1, 10, 12}) {
    Combination lock = FiveTwo();
    lock.Reset(start);
    EXPECT_GE(lock.GetCurrent(), 0);
    EXPECT_LT(lock.GetCurrent(), 10);
  }
  // The random start is the C generator's draw modulo the positions.
  CRandSeed(77);
  const int expected = CRand() % 10;
  // Seeding again replays the draw just taken. FiveTwo resets to 0, which is in range and must not
  // draw, or Reset(10) would get the second number.
  CRandSeed(77);
  Combination lock = FiveTwo();
  lock.Reset(10);
  EXPECT_EQ(lock.GetCurrent(), expected);
}

// An empty list doesn't count as setting, so {4, 6} is still accepted afterwards; the later {1} is
// ignored. An index outside the list reads as 0.
TEST(Combination, ValuesAreSetOnceAndLogged) {
  LogCapture log;
  Combination lock(10, "x");
  lock.SetValues({});
  EXPECT_EQ(lock.GetCount(), 0);
  EXPECT_EQ(log.Count("Empty combination set!!"), 1);
  lock.SetValues({4, 6});
  lock.SetValues({1});
  EXPECT_EQ(log.Count("Combination already init!!"), 1);
  ASSERT_EQ(lock.GetCount(), 2);
  EXPECT_EQ(lock.GetValue(1), 6);
  EXPECT_EQ(lock.GetValue(2), 0);
  EXPECT_EQ(lock.GetValue(-1), 0);
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.text.find("combination") != std::string::npos) {
      EXPECT_EQ(line.level, MSG_WARNING);
    }
  }
}

TEST(Combination, PositionsAndClamping) {
  Combination lock = FiveTwo();
  lock.SetPosition(42);
  EXPECT_EQ(lock.GetCurrent(), 9);
  lock.SetPosition(-3);
  EXPECT_EQ(lock.GetCurrent(), 0);
  // A dial of one position is refused and the old count stays.
  lock.SetPositionCount(1);
  EXPECT_EQ(lock.GetPositions(), 10);
  lock.SetPosition(8);
  // Shrinking to 4 positions pulls what no longer fits down to 3: the dial from 8 and the first
  // value from 5. The second value, 2, stays.
  lock.SetPositionCount(4);
  EXPECT_EQ(lock.GetPositions(), 4);
  EXPECT_EQ(lock.GetCurrent(), 3);
  EXPECT_EQ(lock.GetValue(0), 3);
  EXPECT_EQ(lock.GetValue(1), 2);
}

TEST(Combination, UnnamedCombinationsCountUp) {
  Combination first(4, "");
  Combination second(4, "");
  const std::string prefix = "combination_item_";
  ASSERT_EQ(first.GetName().rfind(prefix, 0), 0u);
  // The number is read back, not assumed, since other unnamed combinations may have been made
  // earlier in the process.
  const int n = std::stoi(first.GetName().substr(prefix.size()));
  EXPECT_EQ(second.GetName(), prefix + std::to_string(n + 1));
  EXPECT_EQ(Combination(4, "Named").GetName(), "Named");
}

// Names may repeat, and Find ignores case and returns the earliest match. The pointers from Add
// are used after later Adds, so the set must keep its combinations at fixed addresses.
TEST(CombinationSet, KeepsFileOrderAndFirstNameWins) {
  num::CombinationSet set;
  EXPECT_EQ(set.Add(1, "tiny"), nullptr);
  Combination* a = set.Add(10, "Dial");
  Combination* b = set.Add(6, "dial");
  Combination* c = set.Add(8, "");
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(set.GetCount(), 3);
  EXPECT_EQ(set.Get(1), b);
  EXPECT_EQ(set.Get(3), nullptr);
  EXPECT_EQ(set.Find("DIAL"), a);
  EXPECT_EQ(set.Find(c->GetName()), c);

  a->SetValues({1});
  b->SetValues({2});
  a->Reset(7);
  b->Reset(4);
  set.SolveAll();
  EXPECT_TRUE(a->IsSolved() && b->IsSolved() && c->IsSolved());
  // True returns each dial to the start given to its last Reset, here 7 and 4; false draws new
  // starts.
  set.ResetAll(true);
  EXPECT_FALSE(a->IsSolved());
  EXPECT_EQ(a->GetCurrent(), 7);
  EXPECT_EQ(b->GetCurrent(), 4);
  CRandSeed(5);
  // Draws follow the order of adding, each modulo that dial's own positions, so swapping these two
  // lines would break the comparison.
  const int first = CRand() % 10;
  const int second = CRand() % 6;
  CRandSeed(5);
  set.ResetAll(false);
  EXPECT_EQ(a->GetCurrent(), first);
  EXPECT_EQ(b->GetCurrent(), second);
}

}  // namespace
