#pragma once

#include <cstdint>
#include <string>

// The data's numbered series ("FromIdx" .. "ToIdx", times a variation count) and the counts that
// make the game repeat a thing (variations to match, particles to burst) are read through here,
// so that every table holds them to one bound: a hostile value costs a log line, not gigabytes
// of copies or billions of steps.
namespace num {

// Series names carry their numbers in three digits ("coin000" .. "coin999"), so no honest series
// stands for more names than that, nor an honest count for more repeats.
constexpr int64_t kMaxNumberedCount = 1000;

enum class NumberedSeries {
  kNone,     // not a series: FromIdx below 0 or ToIdx below FromIdx, the data's "no range"
  kSeries,   // from..to, each index standing for namesPerIndex names, within the bound
  kRefused,  // more names than the bound; logged
};

// Judges the series from..to of a table entry where each index stands for namesPerIndex names
// (below 1 counts as 1). what names the entry in the log line.
NumberedSeries CheckNumberedSeries(int from, int to, int namesPerIndex, const std::string& what);

// A repeat count read from data: counts up to the bound come back as read (0 and below mean
// "none" to their callers); a larger one is logged and held at the bound. what names the value
// in the log line.
int BoundNumberedCount(int count, const std::string& what);

}  // namespace num
