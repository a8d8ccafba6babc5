#pragma once

#include <vector>

namespace math {

// A piecewise-linear curve over 0..1 baked into 256 entries for cheap evaluation.
class CurveTable {
 public:
  static constexpr int kEntries = 256;

  struct Point {
    float value;
    float key;  // 0..1
  };

  CurveTable();

  // Appends a point (key clamped to [0, 1]); Build bakes it in.
  void AddPoint(float value, float key);
  // Sorts the points by key and bakes them: the table spans from the first key to the last,
  // a single point gives a constant, no points give zero.
  void Build();
  void Clear();
  // The entry at t × 256, clamped to the table.
  float Evaluate(float t) const;
  // The curve from a at 0 through b at a quarter to c at 1, filled at once; its points are a at
  // 0, b at 0.5 and c at 1.
  void SetThreePoint(float a, float b, float c);

  const std::vector<Point>& Points() const { return points_; }
  float Entry(int index) const { return table_[index]; }

 private:
  void FillTable(float value);

  std::vector<Point> points_;
  float table_[kEntries];
};

}  // namespace math
