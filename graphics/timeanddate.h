#pragma once

#include <cstdint>

// Day numbers from time stamps, and calendar fields of day numbers. A time stamp is a 64-bit
// count of seconds since 1970-01-01 00:00:00 UTC; a day number counts whole days since
// 1970-01-01 (day 0) and stands for the UTC date of its instant day × 86400 + 10.
namespace TimeAndDate {

// The local calendar day of the time stamp; 0 after a WARNING when it cannot be converted
// (negative time stamps among them).
int32_t LocalDayFromTimeStamp(int64_t timeStamp);
// The local day of the current time.
int32_t Today();
// The first day of the week holding the day: Sunday or Monday.
int32_t WeekStart(int32_t day, bool sundayFirst);
// 0 for January to 11 for December.
int MonthOfDay(int32_t day);
// 1 to 31.
int DayOfMonth(int32_t day);

}  // namespace TimeAndDate
