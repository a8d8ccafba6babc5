/*
 * Checks the conversion of UTC time stamps to local day numbers, with day 0 being 1970-01-01, and
 * the month, day of month and week start worked out from them. Zones are set for a single scope,
 * so the results do not depend on the machine's own zone.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "graphics/timeanddate.h"
#include "tests/support/log_capture.h"
#include "tests/support/scoped_env.h"

namespace {

constexpr int64_t kDay = 86400;

TEST(TimeAndDateTest, LocalDayFollowsTheZone) {
  struct Case {
    const char* zone;
    int64_t timeStamp;
    int32_t day;
  };
  const int64_t day100 = 100 * kDay;
  // POSIX zone strings count hours west of UTC, so EET-2 lies east and EST5 west. A local time
  // before 1970 must round down: 3600 − 18000 is −14400 s, which is day −1, not 0.
  const Case cases[] = {
      {"UTC0", 0, 0},
      {"UTC0", day100 + kDay - 1, 100},
      {"EET-2", day100 + 23 * 3600 + 1800, 101},  // 23:30 UTC is 01:30 two hours east
      {"EST5", day100 + 3 * 3600, 99},             // 03:00 UTC is 22:00 the evening before
      {"EST5", 3600, -1},                          // 1969-12-31 in New York
      // Daylight saving: 22:30 UTC on 2021-07-01 is 00:30 on 2 July in Berlin (UTC+2).
      {"CET-1CEST,M3.5.0,M10.5.0/3", 18809 * kDay + 22 * 3600 + 1800, 18810},
      // 2040-01-01 12:00 UTC, past the 32-bit limit.
      {"UTC0", 2209032000LL, 25567},
  };
  for (const Case& c : cases) {
    ScopedTimeZone zone(c.zone);
    EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(c.timeStamp), c.day) << c.zone << " " << c.timeStamp;
  }
}

TEST(TimeAndDateTest, NegativeTimeStampsAreRefused) {
  LogCapture log;
  // Zero is also a valid day, so the log line is what tells a refusal apart.
  EXPECT_EQ(TimeAndDate::LocalDayFromTimeStamp(-5), 0);
  EXPECT_TRUE(log.Contains("Invalid timestamp in TimeAndDate::LocalDayFromTimeStamp"));
}

TEST(TimeAndDateTest, CalendarFieldsOfDays) {
  EXPECT_EQ(TimeAndDate::MonthOfDay(0), 0);
  EXPECT_EQ(TimeAndDate::DayOfMonth(0), 1);
  // Months count from 0 and days of the month from 1: 31 + 28 = 59 days precede 1 March.
  EXPECT_EQ(TimeAndDate::MonthOfDay(59), 2);  // 1970-03-01
  EXPECT_EQ(TimeAndDate::DayOfMonth(59), 1);
  EXPECT_EQ(TimeAndDate::MonthOfDay(25567), 0);  // 2040-01-01
  EXPECT_EQ(TimeAndDate::DayOfMonth(25567 + 58), 28);
  EXPECT_EQ(TimeAndDate::DayOfMonth(25567 + 59), 29);  // 2040 is a leap year
}

TEST(TimeAndDateTest, WeeksStartOnSundayOrMonday) {
  EXPECT_EQ(TimeAndDate::WeekStart(0, true), -4);  // 1970-01-01 was a Thursday
  EXPECT_EQ(TimeAndDate::WeekStart(0, false), -3);
  const int32_t sunday = 3;  // 1970-01-04
  EXPECT_EQ(TimeAndDate::WeekStart(sunday, true), sunday);
  // In a week that starts on Monday, Sunday is the last day, six days after the start.
  EXPECT_EQ(TimeAndDate::WeekStart(sunday, false), sunday - 6);
  EXPECT_EQ(TimeAndDate::WeekStart(sunday + 1, false), sunday + 1);
}

TEST(TimeAndDateTest, TodayIsTheLocalDayOfNow) {
  ScopedTimeZone zone("UTC0");
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  const int32_t today = TimeAndDate::Today();
  EXPECT_GE(today, now / kDay);
  // Midnight may pass between the two clock readings, so the next day is accepted too.
  EXPECT_LE(today, now / kDay + 1);
}

}  // namespace
