#pragma once

#include <cstdint>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "graphics/vertex.h"

class ImageCache;

namespace vfx {

// A texture spread over a grid of columns × rows cells covering the screen, whose points a kind
// moves by a strength that follows the grid's own counter: from none to full over the duration,
// or from full to none when reversed. Drawn in its colour (red, green, blue, alpha 0 to 1).
// Main thread only.
class VFXGrid {
 public:
  VFXGrid(int columns, int rows);
  virtual ~VFXGrid() = default;
  VFXGrid(const VFXGrid&) = delete;
  VFXGrid& operator=(const VFXGrid&) = delete;

  // The counter's duration and remaining time, in seconds.
  void SetDuration(float seconds);
  void SetReversed(bool on) { reversed_ = on; }
  // From the beginning, over the duration, in the direction given.
  void Start(float seconds, bool reversed);
  void Update(float dt) { counter_.Update(dt); }
  // 0 (no displacement) to 1 (full).
  float GetStrength() const;

  const Vec4& GetColour() const { return colour_; }
  void SetColour(const Vec4& colour) { colour_ = colour; }
  // The texture (not owned) and the part of it spread over the grid.
  void SetTexture(ImageCache* texture, const Vec2& uvMin, const Vec2& uvMax);
  // The grid at the offset, its size scaled, two triangles a cell.
  void Render(const Vec2& offset, float scale);

  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  // Where the grid point at the screen position goes at the strength.
  virtual Vec2 Displace(const Vec2& point, float strength) const = 0;

 private:
  int columns_;
  int rows_;
  bool reversed_ = false;
  math::Counter counter_{1.0f};
  Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
  ImageCache* texture_ = nullptr;
  Vec2 uvMin_{0.0f, 0.0f};
  Vec2 uvMax_{1.0f, 1.0f};
  std::vector<ScreenVertex> vertices_;
};

// Turns each point about the screen centre, most at the centre and none at the corners, by up
// to the swirl angle.
class VFXSwirlGrid : public VFXGrid {
 public:
  static constexpr float kDefaultAngle = 180.0f;

  using VFXGrid::VFXGrid;
  float GetAngle() const { return angle_; }
  void SetAngle(float degrees) { angle_ = degrees; }
  Vec2 Displace(const Vec2& point, float strength) const override;

 private:
  float angle_ = kDefaultAngle;
};

// Turns each point about the screen centre and draws it in towards the centre, the picture
// collapsing into a point at full strength.
class VFXVortexGrid : public VFXGrid {
 public:
  static constexpr float kDefaultAngle = 360.0f;

  using VFXGrid::VFXGrid;
  float GetAngle() const { return angle_; }
  void SetAngle(float degrees) { angle_ = degrees; }
  Vec2 Displace(const Vec2& point, float strength) const override;

 private:
  float angle_ = kDefaultAngle;
};

}  // namespace vfx
