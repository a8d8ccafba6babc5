#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/vec.h"
#include "graphics/vertex.h"

struct LineBatch;
namespace math {
class Spline2D;
}

namespace dd {

// A queued debug shape: its outline colour (32-bit ARGB) and how it draws itself. Positions
// and sizes are in normalised screen units; x offsets around a centre are multiplied by the
// screen's height ÷ width so that circles and fans are round in pixels.
class PrimitiveBase2D {
 public:
  explicit PrimitiveBase2D(uint32_t outline = 0) : colour(outline) {}
  virtual ~PrimitiveBase2D() = default;
  PrimitiveBase2D(const PrimitiveBase2D&) = default;
  PrimitiveBase2D& operator=(const PrimitiveBase2D&) = default;

  // Appends the outline to the line batch; a filled shape first draws the pending lines and
  // then its triangles, each as a draw of its own.
  virtual void Draw(LineBatch* batch) const = 0;

  uint32_t colour = 0;
};

class Line2D : public PrimitiveBase2D {
 public:
  Line2D() = default;
  // With arrow, the head is 20 % of the line long and 10 % of it wide on each side.
  Line2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow);
  void Draw(LineBatch* batch) const override;

  Vec2 from;
  Vec2 to;
  bool arrow = false;
  Vec2 barb1;  // arrow-head end points, set when arrow is on
  Vec2 barb2;
};

class Box2D : public PrimitiveBase2D {
 public:
  // The fixed colour of a filled box's area.
  static constexpr uint32_t kFillColour = 0x80FF3A3Au;

  Box2D() = default;
  Box2D(Vec2 a, Vec2 b, uint32_t colour, bool filled);
  void Draw(LineBatch* batch) const override;

  Vec2 a;  // two opposite corners, in either order
  Vec2 b;
  bool filled = false;
};

class Circle2D : public PrimitiveBase2D {
 public:
  static constexpr int kSegments = 16;
  // The fixed colour of a filled circle's area.
  static constexpr uint32_t kFillColour = 0x3AFF3A3Au;

  Circle2D() = default;
  Circle2D(Vec2 centre, float radius, uint32_t colour, bool filled, Vec2 scale);
  void Draw(LineBatch* batch) const override;

  Vec2 centre;
  float radius = 0.0f;
  float xScale = 1.0f;
  float yScale = 1.0f;
  bool filled = false;
};

// A spline drawn at (point − offset) × scale, span by span in its draw steps. The spline is
// referenced: it must live until the next DDMan::Render.
class Spline2 : public PrimitiveBase2D {
 public:
  Spline2() = default;
  Spline2(const math::Spline2D* spline, uint32_t colour, bool showNodes, Vec2 offset, float scale);
  // Nothing without a spline or with fewer than two nodes; a closed spline wraps round.
  void Draw(LineBatch* batch) const override;

  Vec2 offset;
  const math::Spline2D* spline = nullptr;
  float scale = 1.0f;
  bool showNodes = false;  // a small square outline round each node
};

// A circular sector between two angles in degrees: 0 points up the screen and angles grow
// towards the left.
class Fan2D : public PrimitiveBase2D {
 public:
  static constexpr int kSegments = 20;

  Fan2D() = default;
  // The smaller angle becomes the start.
  Fan2D(Vec2 centre, float radius, float angle1, float angle2, uint32_t colour, bool filled,
        uint32_t fillColour);
  void Draw(LineBatch* batch) const override;

  Vec2 centre;
  float radius = 0.0f;
  float startAngle = 0.0f;
  float endAngle = 0.0f;
  bool filled = false;
  uint32_t fillColour = 0;
};

// Debug drawing: code anywhere queues simple shapes for one frame, without owning graphics
// objects, and the screen's render step calls Render once, which draws them on top of the frame
// in their vertex colours, blended by their alpha, and empties the queues. Each kind has a fixed
// pool reserved with the manager, so adding never allocates; a shape that does not fit logs a
// FATAL line and is dropped, and a shape lying wholly off the screen is dropped silently
// (splines are never culled). Main thread only.
class DDMan {
 public:
  static constexpr size_t kLinePool = 25000;
  static constexpr size_t kBoxPool = 24000;
  static constexpr size_t kCirclePool = 5000;
  static constexpr size_t kSplinePool = 400;
  static constexpr size_t kFanPool = 100;
  // Vertices of the line batch, drawn as a line list whenever it fills up.
  static constexpr int kBatchVertices = 3000;

  // Built on first use, destroyed at process exit.
  static DDMan& Instance();
  DDMan();
  DDMan(const DDMan&) = delete;
  DDMan& operator=(const DDMan&) = delete;

  void AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow);
  void AddBox2D(Vec2 a, Vec2 b, uint32_t colour, bool filled);
  // An ellipse of radius × scale.x across and radius × scale.y down.
  void AddCircle2D(Vec2 centre, float radius, uint32_t colour, bool filled, Vec2 scale);
  // Angles in degrees, in either order.
  void AddFan2D(Vec2 centre, float radius, float angle1, float angle2, uint32_t colour, bool filled,
                uint32_t fillColour);
  // The spline (not copied) drawn at (point − offset) × scale.
  void AddSpline2(const math::Spline2D* spline, uint32_t colour, bool showNodes, Vec2 offset,
                  float scale);
  // Draws every queue (lines, splines, boxes, circles, fans) and empties them; true.
  bool Render();
  // Empties every queue without drawing.
  void Clear();

  const std::vector<Line2D>& GetLines() const { return lines_; }
  const std::vector<Box2D>& GetBoxes() const { return boxes_; }
  const std::vector<Circle2D>& GetCircles() const { return circles_; }
  const std::vector<Spline2>& GetSplines() const { return splines_; }
  const std::vector<Fan2D>& GetFans() const { return fans_; }

 private:
  // The renderer's states for shapes drawn in their vertex colours, alpha-blended, untextured.
  static void SetDrawStates();

  std::vector<Line2D> lines_;
  std::vector<Box2D> boxes_;
  std::vector<Circle2D> circles_;
  std::vector<Spline2> splines_;
  std::vector<Fan2D> fans_;
  std::vector<ScreenVertex> batch_;
};

}  // namespace dd
