#include "graphics/dd_man.h"

#include "core/log.h"

namespace dd {
namespace {

// Both points beyond the same edge of the screen.
bool OffScreen(Vec2 a, Vec2 b) {
  return (a.x < 0.0f && b.x < 0.0f) || (a.x > 1.0f && b.x > 1.0f) ||
         (a.y < 0.0f && b.y < 0.0f) || (a.y > 1.0f && b.y > 1.0f);
}

// False, with the FATAL line, when the pool holds its limit.
template <typename Shape>
bool HasRoom(const std::vector<Shape>& pool, size_t limit) {
  if (pool.size() < limit) return true;
  LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
  return false;
}

}  // namespace

DDMan& DDMan::Instance() {
  static DDMan manager;
  return manager;
}

// The pools are reserved once, so that adding a shape never allocates.
DDMan::DDMan() {
  lines_.reserve(kLinePool);
  boxes_.reserve(kBoxPool);
  circles_.reserve(kCirclePool);
}

void DDMan::AddLine2D(Vec2 from, Vec2 to, uint32_t colour, bool arrow) {
  if (!HasRoom(lines_, kLinePool) || OffScreen(from, to)) return;
  Line2D line;
  line.colour = colour;
  line.from = from;
  line.to = to;
  line.arrow = arrow;
  if (arrow) {
    const Vec2 d = to - from;
    const Vec2 side(d.y, -d.x);
    line.barb1 = to - d * 0.2f + side * 0.1f;
    line.barb2 = to - d * 0.2f - side * 0.1f;
  }
  lines_.push_back(line);
}

void DDMan::AddBox2D(Vec2 a, Vec2 b, uint32_t colour, bool filled) {
  if (!HasRoom(boxes_, kBoxPool) || OffScreen(a, b)) return;
  boxes_.push_back(Box2D{colour, a, b, filled});
}

void DDMan::AddCircle2D(Vec2 centre, float radius, uint32_t colour, bool filled, Vec2 scale) {
  if (!HasRoom(circles_, kCirclePool)) return;
  const float rx = radius * scale.x;
  const float ry = radius * scale.y;
  if (centre.x + rx < 0.0f || centre.y + ry < 0.0f || centre.x - rx > 1.0f ||
      centre.y - ry > 1.0f) {
    return;
  }
  circles_.push_back(Circle2D{colour, centre, radius, scale.x, scale.y, filled});
}

void DDMan::Clear() {
  lines_.clear();
  boxes_.clear();
  circles_.clear();
}

}  // namespace dd
