#include "core/curve_table.h"

#include <algorithm>

#include "core/vec.h"

namespace math {

namespace {

constexpr float kMinRange = 0.0001f;
// The entry of a three-point curve's middle value.
constexpr int kThreePointMiddle = CurveTable::kEntries / 4;

int ClampEntry(int index) { return std::clamp(index, 0, CurveTable::kEntries - 1); }

}  // namespace

CurveTable::CurveTable() { FillTable(0.0f); }

void CurveTable::FillTable(float value) { std::fill(table_, table_ + kEntries, value); }

void CurveTable::AddPoint(float value, float key) {
  points_.push_back({value, std::clamp(key, 0.0f, 1.0f)});
}

void CurveTable::Clear() {
  points_.clear();
  FillTable(0.0f);
}

void CurveTable::Build() {
  if (points_.empty()) {
    FillTable(0.0f);
    return;
  }
  std::stable_sort(points_.begin(), points_.end(),
                   [](const Point& a, const Point& b) { return a.key < b.key; });
  const float firstKey = points_.front().key;
  float range = points_.back().key - firstKey;
  if (range < kMinRange) range = 1.0f;
  FillTable(points_.back().value);

  const auto entryOf = [&](float key) {
    return ClampEntry(TruncateToInt((key - firstKey) / range * static_cast<float>(kEntries)));
  };
  for (size_t i = 0; i + 1 < points_.size(); ++i) {
    const Point& p = points_[i];
    const Point& q = points_[i + 1];
    const int g = entryOf(p.key);
    const int r = entryOf(q.key);
    if (r < g) continue;
    if (r == g) {
      table_[g] = p.value;
      continue;
    }
    const float span = static_cast<float>(r - g);
    for (int t = 0; t <= r - g; ++t) {
      table_[g + t] = p.value + static_cast<float>(t) * (q.value - p.value) / span;
    }
  }
}

float CurveTable::Evaluate(float t) const {
  return table_[ClampEntry(TruncateToInt(t * static_cast<float>(kEntries)))];
}

void CurveTable::SetThreePoint(float a, float b, float c) {
  points_.clear();
  AddPoint(a, 0.0f);
  AddPoint(b, 0.5f);
  AddPoint(c, 1.0f);
  // Filled directly rather than built from the points: b comes at a quarter of the table (the
  // colour a particle shows early in its life), and the rest runs on to c at the last entry.
  for (int i = 0; i <= kThreePointMiddle; ++i) {
    table_[i] = a + (b - a) * static_cast<float>(i) / static_cast<float>(kThreePointMiddle);
  }
  const float rest = static_cast<float>(kEntries - 1 - kThreePointMiddle);
  for (int i = kThreePointMiddle + 1; i < kEntries; ++i) {
    table_[i] = b + (c - b) * static_cast<float>(i - kThreePointMiddle) / rest;
  }
}

}  // namespace math
