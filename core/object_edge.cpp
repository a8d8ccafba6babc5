#include "core/object_edge.h"

#include <strings.h>

#include <algorithm>

#include "core/math_angle.h"
#include "core/random.h"
#include "core/screen_metrics.h"

namespace math {

namespace {

const char* const kKindNames[] = {"line", "edge", "radial", "radial_rev", "outline"};
constexpr int32_t kKindCount = 5;

// The eight neighbours of a grid cell in the order the boundary trace turns through them.
struct CellOffset {
  int32_t col;
  int32_t row;
};
constexpr CellOffset kRing[8] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, 1},
                                 {1, 1},   {1, 0},  {1, -1}, {0, -1}};
constexpr int32_t kRingLeft = 1;

struct Cell {
  int32_t col;
  int32_t row;
};

// The byte grid of the "edge" kind: 1 where the sample is inside; cells off the grid are outside.
class SampleGrid {
 public:
  SampleGrid(int32_t cols, int32_t rows)
      : cols_(cols), rows_(rows), cells_(static_cast<size_t>(cols) * rows, 0) {}

  void Set(const Cell& cell, bool inside) { cells_[Index(cell)] = inside ? 1 : 0; }
  bool Inside(const Cell& cell) const {
    if (cell.col < 0 || cell.row < 0 || cell.col >= cols_ || cell.row >= rows_) return false;
    return cells_[Index(cell)] != 0;
  }

  // Turning round `centre` from the neighbour after ring index `from`, passing over inside
  // neighbours until an outside one has been met: the first inside neighbour after that.
  bool TraceStep(const Cell& centre, int32_t from, bool metOutside, Cell* next,
                 int32_t* nextFrom) const {
    for (int32_t turn = 1; turn <= 8; ++turn) {
      const int32_t k = (from + turn) % 8;
      const Cell cell{centre.col + kRing[k].col, centre.row + kRing[k].row};
      if (!Inside(cell)) {
        metOutside = true;
      } else if (metOutside) {
        *next = cell;
        // Seen from the next cell, the centre lies in the opposite direction.
        *nextFrom = (k + 4) % 8;
        return true;
      }
    }
    return false;
  }

 private:
  size_t Index(const Cell& cell) const { return static_cast<size_t>(cell.row) * cols_ + cell.col; }

  int32_t cols_;
  int32_t rows_;
  std::vector<uint8_t> cells_;
};

float Midpoint(float a, float b) { return (a + b) * 0.5f; }

}  // namespace

// Pixel distances turned into screen units.
struct ObjectEdge::Steps {
  Steps(float a, float b) {
    const ScreenMetrics& screen = GetScreenMetrics();
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    a = std::max(a, 1.0f);
    stepX = a / width;
    stepY = a / height;
    offX = b / width;
    offY = b / height;
  }
  float stepX;
  float stepY;
  float offX;
  float offY;
};

bool ObjectEdgeBase::IsOutside(const Vec2& point) const {
  const Vec2 pos = GetPos();
  const Vec2 end = pos + GetSize();
  return point.x < pos.x || point.y < pos.y || point.x > end.x || point.y > end.y;
}

void ObjectEdge::Build(const ObjectEdgeBase& shape, float a, float b, bool c, int32_t kind) {
  points_.clear();
  boundsMin_.SetZero();
  boundsMax_.SetZero();
  switch (kind) {
    case EDGE:
      BuildEdge(shape, Steps(a, b), b / static_cast<float>(GetScreenMetrics().width));
      break;
    case RADIAL:
    case RADIAL_REV:
      BuildRadial(shape, a, b, c);
      break;
    case OUTLINE:
      BuildOutline(shape, Steps(a, b));
      break;
    default:
      BuildLine(shape, Steps(a, b), c);
      break;
  }
}

void ObjectEdge::BuildRect(const Vec2& position, const Vec2& size, float a, float b, bool c) {
  Build(ObjEdgeRect(position, size), a, b, c, OUTLINE);
}

void ObjectEdge::AddPoint(const Vec2& point) {
  if (points_.empty()) {
    boundsMin_ = boundsMax_ = point;
  } else {
    boundsMin_ = Vec2(std::min(boundsMin_.x, point.x), std::min(boundsMin_.y, point.y));
    boundsMax_ = Vec2(std::max(boundsMax_.x, point.x), std::max(boundsMax_.y, point.y));
  }
  points_.push_back(point);
}

const char* ObjectEdge::KindName(int32_t kind) {
  return kind >= 0 && kind < kKindCount ? kKindNames[kind] : kKindNames[LINE];
}

int32_t ObjectEdge::KindFromName(const std::string& text) {
  for (int32_t kind = 0; kind < kKindCount; ++kind) {
    if (strcasecmp(text.c_str(), kKindNames[kind]) == 0) return kind;
  }
  return LINE;
}

Vec2 ObjectEdge::RandomPoint() const {
  if (points_.empty()) return Vec2();
  return points_[static_cast<size_t>(CRand()) % points_.size()];
}

Vec2 ObjectEdge::RandomSpreadPoint(float factor, float angle) const {
  if (points_.empty()) return Vec2();
  const Vec2 point = RandomPoint();
  const Vec2 centre = (boundsMin_ + boundsMax_) * 0.5f;
  Vec2 offset = point - centre;
  const float length = offset.Length();
  if (length == 0.0f) return point;
  offset = offset / length * (length * factor);

  const ScreenMetrics& screen = GetScreenMetrics();
  if (angle != 0.0f && screen.width > 0 && screen.height > 0) {
    const float width = static_cast<float>(screen.width);
    const float height = static_cast<float>(screen.height);
    Vec2 pixels(offset.x * width, offset.y * height);
    pixels.Rotate(angle);
    offset = Vec2(pixels.x / width, pixels.y / height);
  }
  return centre + offset;
}

// Rows top to bottom find the left and right sides; columns between them find the top and bottom.
void ObjectEdge::BuildLine(const ObjectEdgeBase& shape, const Steps& steps, bool midpoint) {
  const Vec2 pos = shape.GetPos();
  const Vec2 size = shape.GetSize();
  auto inside = [&](float x, float y) { return shape.Contains(pos + Vec2(x, y)); };
  // Offsets point into the shape from whichever half the sample lies in.
  auto inwardY = [&](float y) { return y <= size.y * 0.5f ? y + steps.offY : y - steps.offY; };
  auto inwardX = [&](float x) { return x <= size.x * 0.5f ? x + steps.offX : x - steps.offX; };

  std::vector<Vec2> left, right, top, bottom;
  for (int64_t row = 0;; ++row) {
    const float y = static_cast<float>(row) * steps.stepY;
    if (!(y < size.y + steps.stepY)) break;

    float x = 0.0f, previous = 0.0f;
    bool found = false;
    for (int64_t i = 0; (x = static_cast<float>(i) * steps.stepX) < size.x; ++i) {
      if ((found = inside(x, y))) break;
      previous = x;
    }
    if (!found) continue;
    const float leftX = (midpoint ? Midpoint(x, previous) : x) + steps.offX;
    left.emplace_back(leftX, inwardY(y));

    previous = size.x;
    found = false;
    for (int64_t i = 0; (x = size.x - static_cast<float>(i) * steps.stepX) > leftX; ++i) {
      if ((found = inside(x, y))) break;
      previous = x;
    }
    if (found) right.emplace_back((midpoint ? Midpoint(x, previous) : x) - steps.offX, inwardY(y));
  }

  if (!left.empty() && !right.empty()) {
    float topLimit = -1.0f;
    for (int64_t i = 0;; ++i) {
      const float x = left.front().x + static_cast<float>(i) * steps.stepX;
      if (!(x < right.front().x)) break;
      float y = 0.0f, previous = 0.0f;
      for (int64_t j = 0; (y = static_cast<float>(j) * steps.stepY) < size.y; ++j) {
        if (inside(x, y)) {
          top.emplace_back(inwardX(x), (midpoint ? Midpoint(y, previous) : y) + steps.offY);
          topLimit = top.back().y;
          break;
        }
        previous = y;
      }
    }
    for (int64_t i = 0;; ++i) {
      const float x = left.back().x + static_cast<float>(i) * steps.stepX;
      if (!(x < right.back().x)) break;
      float y = 0.0f, previous = size.y;
      for (int64_t j = 0; (y = size.y - static_cast<float>(j) * steps.stepY) > topLimit; ++j) {
        if (inside(x, y)) {
          bottom.emplace_back(inwardX(x), (midpoint ? Midpoint(y, previous) : y) - steps.offY);
          break;
        }
        previous = y;
      }
    }
  }

  if (left.empty() && right.empty() && top.empty() && bottom.empty()) {
    BuildOutline(shape, steps);
    return;
  }
  // One loop round: down the left, along the bottom, up the right, back along the top.
  for (const Vec2& p : left) AddPoint(p);
  for (const Vec2& p : bottom) AddPoint(p);
  for (auto p = right.rbegin(); p != right.rend(); ++p) AddPoint(*p);
  for (auto p = top.rbegin(); p != top.rend(); ++p) AddPoint(*p);
}

void ObjectEdge::BuildEdge(const ObjectEdgeBase& shape, const Steps& steps, float push) {
  const Vec2 pos = shape.GetPos();
  const Vec2 size = shape.GetSize();
  const int32_t cols = TruncateToInt(CeilF(size.x / steps.stepX));
  const int32_t rows = TruncateToInt(CeilF(size.y / steps.stepY));
  if (rows < 1 || cols < 1) return;

  auto cellPoint = [&](const Cell& cell) {
    return Vec2(static_cast<float>(cell.col) * steps.stepX,
                static_cast<float>(cell.row) * steps.stepY);
  };
  SampleGrid grid(cols, rows);
  bool haveStart = false;
  Cell start{0, 0};
  // From the middle row down, wrapping to the top, so the trace starts on the shape's flank.
  for (int32_t r = 0; r < rows; ++r) {
    const int32_t row = (rows / 2 + r) % rows;
    for (int32_t col = 0; col < cols; ++col) {
      const Cell cell{col, row};
      const bool inside = shape.Contains(pos + cellPoint(cell));
      grid.Set(cell, inside);
      if (inside && !haveStart) {
        haveStart = true;
        start = cell;
      }
    }
  }
  if (!haveStart) return;

  const Vec2 centre = size * 0.5f;
  auto addCell = [&](const Cell& cell) {
    Vec2 point = cellPoint(cell);
    const Vec2 away = point - centre;
    if (push != 0.0f && away.Length() != 0.0f) point += away / away.Length() * push;
    AddPoint(point);
  };
  addCell(start);

  // The start is the first inside cell of its row, so its left neighbour is outside: the trace
  // begins just past it.
  const size_t limit = 8 * (static_cast<size_t>(rows) + cols);
  Cell current = start;
  int32_t from = kRingLeft;
  bool metOutside = true;
  int32_t nearStart = 0;
  Cell next{0, 0};
  int32_t nextFrom = 0;
  while (grid.TraceStep(current, from, metOutside, &next, &nextFrom)) {
    if (points_.size() > 4) {
      const int32_t distance = std::abs(next.col - start.col) + std::abs(next.row - start.row);
      nearStart = distance >= 3 ? 0 : nearStart + 1;
      if (nearStart > 1) break;  // back round at the start
    }
    if (points_.size() > limit) break;
    addCell(next);
    current = next;
    from = nextFrom;
    metOutside = false;
  }
}

void ObjectEdge::BuildRadial(const ObjectEdgeBase& shape, float a, float b, bool midpoint) {
  // A step below one (a ≤ 0) would never get round or out along the ray.
  a = std::max(a, 1.0f);
  const float width = static_cast<float>(GetScreenMetrics().width);
  const Vec2 pos = shape.GetPos();
  const Vec2 c0 = pos + shape.GetSize() * 0.5f;
  const float degrees = CeilF(a);
  for (int32_t k = 0;; ++k) {
    const float angle = static_cast<float>(k) * degrees;
    if (!(angle < 360.0f)) break;
    AddPoint(CastRay(shape, c0, AngleToVector(angle), a / width, b / width, midpoint) - pos);
  }
}

Vec2 ObjectEdge::CastRay(const ObjectEdgeBase& shape, const Vec2& c0, const Vec2& d, float step,
                         float push, bool midpoint) const {
  bool entered = false;
  Vec2 previous = c0;
  float t = 0.0f;
  for (int64_t i = 0; (t = static_cast<float>(i) * step) <= 1.0f; ++i) {
    const Vec2 p = c0 + d * t;
    if (!entered) {
      entered = shape.Contains(p);
    } else if (!shape.Contains(p) || shape.IsOutside(p)) {
      const Vec2 hit = midpoint ? (p + previous) * 0.5f : p;
      return hit + d * push;
    }
    previous = p;
  }
  return previous;
}

void ObjectEdge::BuildOutline(const ObjectEdgeBase& shape, const Steps& steps) {
  const Vec2 pos = shape.GetPos();
  const Vec2 margin(steps.offX, steps.offY);
  const Vec2 tl = pos - margin;
  const Vec2 br = pos + shape.GetSize() + margin;
  const Vec2 extent = br - tl;
  auto along = [](int64_t k, float step) { return static_cast<float>(k) * step; };

  // Each corner once, the same way round as "line".
  for (int64_t k = 0; along(k, steps.stepY) < extent.y; ++k)
    AddPoint(Vec2(tl.x, tl.y + along(k, steps.stepY)) - pos);
  for (int64_t k = 0; along(k, steps.stepX) < extent.x; ++k)
    AddPoint(Vec2(tl.x + along(k, steps.stepX), br.y) - pos);
  for (int64_t k = 0; extent.y - along(k, steps.stepY) > 0.0f; ++k)
    AddPoint(Vec2(br.x, tl.y + extent.y - along(k, steps.stepY)) - pos);
  for (int64_t k = 0; extent.x - along(k, steps.stepX) > 0.0f; ++k)
    AddPoint(Vec2(tl.x + extent.x - along(k, steps.stepX), tl.y) - pos);
}

}  // namespace math

bool ObjEdgeRect::Contains(const Vec2& point) const {
  return pos.x <= point.x && point.x <= pos.x + size.x && pos.y <= point.y &&
         point.y <= pos.y + size.y;
}
