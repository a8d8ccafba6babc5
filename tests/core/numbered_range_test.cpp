/*
 * Checks that a numbered series or a count stays within 1000 and that going over it writes a log
 * line. A start below 0 or above the end means there is no series, which is not logged. An
 * oversized series is refused whole, whereas an oversized count is cut to 1000.
 */
#include "core/numbered_range.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

using num::NumberedSeries;

TEST(NumberedRangeTest, SeriesAreJudgedOnTheirNamesWithoutOverflow) {
  // The bound applies to indices times perIndex: 0..9 with 100 gives 1000 and passes, with 101
  // gives 1010 and is refused. A perIndex below 1 does not disqualify a series. 0..INT_MAX holds
  // 2^31 indices, one more than an int can hold.
  const struct {
    int from;
    int to;
    int perIndex;
    NumberedSeries expected;
  } cases[] = {
      {-1, -1, 0, NumberedSeries::kNone},
      {INT_MIN, INT_MAX, INT_MAX, NumberedSeries::kNone},
      {5, 2, 1, NumberedSeries::kNone},
      {INT_MAX, INT_MIN, 1, NumberedSeries::kNone},
      {0, 0, INT_MIN, NumberedSeries::kSeries},
      {0, 999, 1, NumberedSeries::kSeries},
      {0, 999, -7, NumberedSeries::kSeries},
      {INT_MAX - 999, INT_MAX, 1, NumberedSeries::kSeries},
      {0, 9, 100, NumberedSeries::kSeries},
      {0, 1000, 1, NumberedSeries::kRefused},
      {0, 9, 101, NumberedSeries::kRefused},
      {0, INT_MAX, 1, NumberedSeries::kRefused},
      {0, INT_MAX, INT_MAX, NumberedSeries::kRefused},
      {INT_MAX, INT_MAX, INT_MAX, NumberedSeries::kRefused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + ".." + std::to_string(c.to) + " x " + std::to_string(c.perIndex));
    LogCapture log;
    EXPECT_EQ(num::CheckNumberedSeries(c.from, c.to, c.perIndex, "Table entry"), c.expected);
    EXPECT_EQ(log.Count(MSG_BADDATA, "Table entry: the series"), c.expected == NumberedSeries::kRefused ? 1 : 0);
  }
}

TEST(NumberedRangeTest, CountsAboveTheBoundAreHeldThereWithALogLine) {
  const struct {
    int count;
    int expected;
  } cases[] = {{INT_MAX, 1000}, {1001, 1000}, {1000, 1000}, {3, 3}, {0, 0}, {-1, -1}, {INT_MIN, INT_MIN}};
  for (const auto& c : cases) {
    LogCapture log;
    // Only the upper side is bounded: zero and negative counts come back unchanged and unlogged.
    EXPECT_EQ(num::BoundNumberedCount(c.count, "Burst"), c.expected) << c.count;
    EXPECT_EQ(log.Count(MSG_BADDATA, "Burst: count " + std::to_string(c.count) + " is above the limit of 1000"),
              c.count > 1000 ? 1 : 0);
  }
}

}  // namespace
