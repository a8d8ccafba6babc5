#include "core/numbered_range.h"

#include <algorithm>

#include "core/log.h"

namespace num {

NumberedSeries CheckNumberedSeries(int from, int to, int namesPerIndex, const std::string& what) {
  if (from < 0 || to < from) return NumberedSeries::kNone;
  // 64-bit: the full int range times the largest count still fits.
  const int64_t names = (static_cast<int64_t>(to) - from + 1) * std::max(namesPerIndex, 1);
  if (names <= kMaxNumberedCount) return NumberedSeries::kSeries;
  LOG_BADDATA(what << ": the series " << from << " to " << to << " of " << std::max(namesPerIndex, 1)
                   << " names each stands for " << names << " names, above the limit of "
                   << kMaxNumberedCount << "; entry refused");
  return NumberedSeries::kRefused;
}

int BoundNumberedCount(int count, const std::string& what) {
  if (count <= kMaxNumberedCount) return count;
  LOG_BADDATA(what << ": count " << count << " is above the limit of " << kMaxNumberedCount << "; using "
                   << kMaxNumberedCount);
  return static_cast<int>(kMaxNumberedCount);
}

}  // namespace num
