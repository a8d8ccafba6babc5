#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/vec.h"

namespace dd {

// Queued debug shapes, in normalised screen units with 32-bit ARGB colours.
struct Line2D {
  uint32_t colour = 0;
  Vec2 from;
  Vec2 to;
  bool arrow = false;
  Vec2 barb1;  // arrow-head end points, set when arrow is on
  Vec2 barb2;
};

struct Box2D {
  uint32_t colour = 0;
  Vec2 a;  // two opposite corners, in either order
  Vec2 b;
  bool filled = false;
};

struct Circle2D {
  uint32_t colour = 0;
  Vec2 centre;
  float radius = 0.0f;
  float xScale = 1.0f;
  float yScale = 1.0f;
  bool filled = false;
};

// The process-wide queue of debug shapes that any code may add for one frame, without owning
// graphics objects. Each kind has a fixed pool; a shape that does not fit logs a FATAL line and
// is dropped, and a shape lying wholly off the screen is dropped silently. This form holds the
// lines, boxes and circles; nothing draws them yet, and Clear empties the queues. Main thread only.
class DDMan {
 public:
  static constexpr size_t kLinePool = 25000;
  static constexpr size_t kBoxPool = 24000;
  static constexpr size_t kCirclePool = 5000;

  static DDMan& Instance();
  DDMan(const DDMan&) = delete;
  DDMan& operator=(const DDMan&) = delete;

  // With arrow, the head is 20 % of the line long and 10 % of it wide on each side.
  void AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow);
  void AddBox2D(Vec2 a, Vec2 b, uint32_t colour, bool filled);
  // An ellipse of radius × scale.x across and radius × scale.y down.
  void AddCircle2D(Vec2 centre, float radius, uint32_t colour, bool filled, Vec2 scale);

  const std::vector<Line2D>& GetLines() const { return lines_; }
  const std::vector<Box2D>& GetBoxes() const { return boxes_; }
  const std::vector<Circle2D>& GetCircles() const { return circles_; }
  void Clear();

 private:
  DDMan();

  std::vector<Line2D> lines_;
  std::vector<Box2D> boxes_;
  std::vector<Circle2D> circles_;
};

}  // namespace dd
