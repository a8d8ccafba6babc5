/*
 * Checks how numbers read from data files are held to a range, and what is logged when they don't
 * fit. Tables of inputs go through BoundInt and ClampFloat, each row under its own LogCapture so
 * that its BADDATA lines are counted alone. A last case covers BoundFloat refusing a value.
 */
#include "core/bounded_number.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "core/log.h"
#include "tests/support/log_capture.h"

namespace {

using num::OutOfRange;

// Both parts lead the logged line, as "infos/test.lua: entry 3: ".
const num::DataPlace kPlace{"infos/test.lua", "entry 3"};

// Both ends of 0 to 100 belong to the range. A fraction is cut without a log line, so 7.9 gives 7.
// NaN has no nearest bound and is refused even under kClamp, while infinity clamps to 100.
TEST(BoundedNumberTest, IntegersInsideTheRangePassAndOthersAreClampedOrRefusedWithOneLine) {
  const struct {
    double value;
    OutOfRange rule;
    bool kept;
    int result;        // when kept
    const char* line;  // the BADDATA line's tail; empty for none
  } cases[] = {
      {5.0, OutOfRange::kClamp, true, 5, ""},
      {0.0, OutOfRange::kRefuse, true, 0, ""},
      {100.0, OutOfRange::kRefuse, true, 100, ""},
      {7.9, OutOfRange::kClamp, true, 7, ""},
      {INT_MAX, OutOfRange::kClamp, true, 100, "\"Count\" 2147483647 is outside 0 to 100; using 100"},
      {INT_MIN, OutOfRange::kClamp, true, 0, "\"Count\" -2147483648 is outside 0 to 100; using 0"},
      {1e30, OutOfRange::kClamp, true, 100, "\"Count\" 1e+30 is outside 0 to 100; using 100"},
      {HUGE_VAL, OutOfRange::kClamp, true, 100, "\"Count\" inf is outside 0 to 100; using 100"},
      {NAN, OutOfRange::kClamp, false, 0, "\"Count\" nan is outside 0 to 100; refused"},
      {INT_MAX, OutOfRange::kRefuse, false, 0, "\"Count\" 2147483647 is outside 0 to 100; refused"},
      {-1.0, OutOfRange::kRefuse, false, 0, "\"Count\" -1 is outside 0 to 100; refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    LogCapture log;
    // A value outside the range, so that a write during a refusal would show.
    int out = -42;
    EXPECT_EQ(num::BoundInt(c.value, 0, 100, c.rule, kPlace, "Count", &out), c.kept);
    EXPECT_EQ(out, c.kept ? c.result : -42) << "a refusal leaves the caller's value alone";
    if (*c.line == '\0') {
      EXPECT_EQ(log.Count(MSG_BADDATA, ""), 0);
    } else {
      EXPECT_EQ(log.Count(MSG_BADDATA, ""), 1);
      EXPECT_TRUE(log.Contains(MSG_BADDATA, std::string("infos/test.lua: entry 3: ") + c.line));
    }
  }
}

// The fallback 9 lies inside the range and differs from both bounds, which tells a fallback from a
// clamp. Infinity falls back here, unlike in BoundInt: 1e30 gives 300 but -HUGE_VAL gives 9.
TEST(BoundedNumberTest, RealNumbersAreClampedAndThoseThatAreNotFiniteFallBack) {
  const struct {
    double value;
    float result;
    int lines;
  } cases[] = {{2.5, 2.5f, 0},  {0.0, 0.0f, 0}, {1e30, 300.0f, 1},        {1e10, 300.0f, 1},
               {-4.0, 0.0f, 1}, {NAN, 9.0f, 1}, {-HUGE_VAL, 9.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    LogCapture log;
    EXPECT_EQ(num::ClampFloat(c.value, 0.0f, num::kMaxWarmUpSeconds, 9.0f, kPlace, "StartTime"), c.result);
    EXPECT_EQ(log.Count(MSG_BADDATA, "infos/test.lua: entry 3: \"StartTime\""), c.lines);
  }
  float out = 1.0f;
  LogCapture log;
  EXPECT_FALSE(num::BoundFloat(400.0, 0.0f, 300.0f, OutOfRange::kRefuse, kPlace, "StartTime", &out));
  EXPECT_EQ(out, 1.0f);
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "\"StartTime\" 400 is outside 0 to 300; refused"));
}

}  // namespace
