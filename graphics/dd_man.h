#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "graphics/vertex.h"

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

// Debug drawing: code anywhere queues simple shapes for one frame, without owning graphics
// objects, and the screen's render step calls Render once, which draws them on top of the frame
// in their vertex colours, blended by their alpha, and empties the queues. Each kind has a fixed
// pool reserved with the manager, so adding never allocates; a shape that does not fit logs a
// FATAL line and is dropped, and a shape lying wholly off the screen is dropped silently.
// So far Render draws the lines; boxes and circles are queued and emptied. Main thread only.
class DDMan {
 public:
  static constexpr size_t kLinePool = 25000;
  static constexpr size_t kBoxPool = 24000;
  static constexpr size_t kCirclePool = 5000;
  // Vertices of the line batch, drawn as a line list whenever it fills up.
  static constexpr int kBatchVertices = 3000;

  // Built on first use, destroyed at process exit.
  static DDMan& Instance();
  DDMan();
  DDMan(const DDMan&) = delete;
  DDMan& operator=(const DDMan&) = delete;

  // With arrow, the head is 20 % of the line long and 10 % of it wide on each side.
  void AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow);
  void AddBox2D(Vec2 a, Vec2 b, uint32_t colour, bool filled);
  // An ellipse of radius × scale.x across and radius × scale.y down.
  void AddCircle2D(Vec2 centre, float radius, uint32_t colour, bool filled, Vec2 scale);
  // Draws and empties every queue; true.
  bool Render();
  // Empties every queue without drawing.
  void Clear();

  const std::vector<Line2D>& GetLines() const { return lines_; }
  const std::vector<Box2D>& GetBoxes() const { return boxes_; }
  const std::vector<Circle2D>& GetCircles() const { return circles_; }

 private:
  // The renderer's states for shapes drawn in their vertex colours, alpha-blended, untextured.
  static void SetDrawStates();

  std::vector<Line2D> lines_;
  std::vector<Box2D> boxes_;
  std::vector<Circle2D> circles_;
  std::vector<ScreenVertex> batch_;
};

}  // namespace dd
