#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/vec.h"

namespace math {

// A shape seen only through a point-inside test and its box, in screen units.
class ObjectEdgeBase {
 public:
  virtual ~ObjectEdgeBase() = default;
  virtual bool Contains(const Vec2& point) const = 0;
  virtual Vec2 GetPos() const = 0;  // top-left
  virtual Vec2 GetSize() const = 0;
  // Strictly left of, above, right of or below the box.
  virtual bool IsOutside(const Vec2& point) const;
};

// Points along a shape's boundary, relative to its top-left corner, for effects that place
// particles on the visible edge. Distances given to the builders are in pixels.
class ObjectEdge {
 public:
  enum Kind : int32_t { LINE = 0, EDGE = 1, RADIAL = 2, RADIAL_REV = 3, OUTLINE = 4 };

  virtual ~ObjectEdge() = default;

  // Any kind outside LINE .. OUTLINE acts as LINE; RADIAL_REV gives exactly the RADIAL points.
  virtual void Build(const ObjectEdgeBase& shape, float a, float b, bool c, int32_t kind);
  virtual void BuildRect(const Vec2& position, const Vec2& size, float a, float b, bool c);

  void AddPoint(const Vec2& point);
  Vec2 RandomPoint() const;
  // A random point moved so that its distance from the box centre is multiplied by factor, then
  // turned by angle degrees about the centre (measured in pixels, so the turn keeps its shape).
  Vec2 RandomSpreadPoint(float factor, float angle) const;

  static const char* KindName(int32_t kind);
  // The first of the names equal to the text ignoring case; LINE when none is.
  static int32_t KindFromName(const std::string& text);

  const std::vector<Vec2>& GetPoints() const { return points_; }
  const Vec2& GetBoundsMin() const { return boundsMin_; }
  const Vec2& GetBoundsMax() const { return boundsMax_; }

 private:
  struct Steps;

  void BuildLine(const ObjectEdgeBase& shape, const Steps& steps, bool midpoint);
  void BuildEdge(const ObjectEdgeBase& shape, const Steps& steps, float push);
  void BuildRadial(const ObjectEdgeBase& shape, float a, float b, bool midpoint);
  void BuildOutline(const ObjectEdgeBase& shape, const Steps& steps);
  // Where a ray from c0 along d leaves the shape, or its last sample when it never does.
  Vec2 CastRay(const ObjectEdgeBase& shape, const Vec2& c0, const Vec2& d, float step,
               float push, bool midpoint) const;

  std::vector<Vec2> points_;
  Vec2 boundsMin_;
  Vec2 boundsMax_;
};

}  // namespace math

// A plain box as an edge shape; bounds inclusive.
class ObjEdgeRect : public math::ObjectEdgeBase {
 public:
  ObjEdgeRect(const Vec2& position, const Vec2& size) : pos(position), size(size) {}

  bool Contains(const Vec2& point) const override;
  Vec2 GetPos() const override { return pos; }
  Vec2 GetSize() const override { return size; }

  Vec2 pos;
  Vec2 size;
};
