/*
 * Turns a time stamp into a local day number by adding the zone's offset before dividing, so the
 * calendar functions can read that day's fields in UTC without applying the zone again.
 */
#include "graphics/timeanddate.h"

#include <ctime>

#include "core/log.h"

namespace TimeAndDate {

namespace {

constexpr int64_t kSecondsPerDay = 86400;

// The UTC broken-down time just inside the day.
std::tm DayFields(int32_t day) {
  const time_t instant = static_cast<time_t>(int64_t{day} * kSecondsPerDay + 10);
  std::tm fields{};
  gmtime_r(&instant, &fields);
  return fields;
}

int64_t FloorDiv(int64_t value, int64_t divisor) {
  const int64_t quotient = value / divisor;
  // Division truncates towards zero, so a negative value with a remainder needs one less: stamp
  // 3600 at offset −18000 sums to −14400, which is day −1, not 0.
  return (value % divisor != 0 && value < 0) ? quotient - 1 : quotient;
}

}  // namespace

// The offset is the zone's own distance from UTC at that instant, daylight saving included.
int32_t LocalDayFromTimeStamp(int64_t timeStamp) {
  const time_t instant = static_cast<time_t>(timeStamp);
  std::tm local{};
  std::tm utc{};
  if (timeStamp < 0 || !localtime_r(&instant, &local) || !gmtime_r(&instant, &utc)) {
    LOG_WARNING("Invalid timestamp in TimeAndDate::LocalDayFromTimeStamp");
    return 0;
  }
  return static_cast<int32_t>(FloorDiv(timeStamp + local.tm_gmtoff, kSecondsPerDay));
}

int32_t Today() { return LocalDayFromTimeStamp(static_cast<int64_t>(std::time(nullptr))); }

int32_t WeekStart(int32_t day, bool sundayFirst) {
  const int weekday = DayFields(day).tm_wday;
  if (sundayFirst) return day - weekday;
  // Sunday is weekday 0 but ends a Monday week, hence 6 back; day 0, a Thursday (4), gives −3.
  return weekday == 0 ? day - 6 : day - (weekday - 1);
}

int MonthOfDay(int32_t day) { return DayFields(day).tm_mon; }

int DayOfMonth(int32_t day) { return DayFields(day).tm_mday; }

}  // namespace TimeAndDate
