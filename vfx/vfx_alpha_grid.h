#pragma once

#include <memory>
#include <vector>

#include "core/vec.h"
#include "graphics/vertex.h"

namespace vfx {

// A dark layer over a rectangle of the screen, spread over a grid of cells whose corner points
// each carry an alpha, with soft round holes (alpha zones) punched into it: inside a zone's
// inner part nothing shows, from there to its rim the layer fades back in. The whole layer is
// drawn in the grid's colour times its alpha. Main thread only.
class VFXAlphaGrid {
 public:
  // A round hole; owners change its fields directly and then mark the grid dirty.
  struct ALPHA_ZONE {
    // The centre, in grid units (0 to 1 across the grid).
    Vec2 position;
    // In grid units along x; vertical distances count in screen widths.
    float radius = 0.0f;
    // The fraction of the radius inside which the hole is fully clear (0 to 1).
    float inner = 0.0f;
    float scale = 1.0f;
    bool enabled = true;
  };

  // No points until sized.
  VFXAlphaGrid() = default;
  virtual ~VFXAlphaGrid() = default;
  VFXAlphaGrid(const VFXAlphaGrid&) = delete;
  VFXAlphaGrid& operator=(const VFXAlphaGrid&) = delete;

  // (cellsX + 1) × (cellsY + 1) points; nothing when either count is 0.
  virtual void SetGridSize(int cellsX, int cellsY);
  // A new enabled zone (scale 1, inner clamped to 0..1), owned by the grid; null for a radius
  // below 0.00001.
  ALPHA_ZONE* AddZone(const Vec2& position, float radius, float inner);
  // The zones changed: the point alphas are worked out again before the next draw.
  void SetDirty() { dirty_ = true; }
  // The layer's own alpha, multiplied into every point (0 to 1).
  virtual void SetAlpha(float alpha) { colour_.w = alpha; }
  void SetColour(const Vec4& colour) { colour_ = colour; }
  // The screen rectangle the grid covers, in normalised units.
  virtual void SetRect(const Vec2& position, const Vec2& size);
  // The alpha grid has no motion of its own.
  virtual void Update(float /*dt*/) {}
  // The grid over its rectangle, untextured, as two triangles a cell; nothing before sizing.
  virtual void Render(const Vec2& origin, float scale);

  int GetColumns() const { return columns_; }
  int GetRows() const { return rows_; }
  const Vec4& GetColour() const { return colour_; }
  const std::vector<std::unique_ptr<ALPHA_ZONE>>& GetZones() const { return zones_; }
  // The alpha of the point in column and row, the zones applied (worked out when dirty).
  float GetPointAlpha(int column, int row);

 private:
  void UpdateAlpha();
  Vec2 PointAt(int column, int row) const;

  int columns_ = 0;
  int rows_ = 0;
  Vec2 position_{0.0f, 0.0f};
  Vec2 size_{1.0f, 1.0f};
  Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<std::unique_ptr<ALPHA_ZONE>> zones_;
  std::vector<float> alphas_;
  std::vector<ScreenVertex> vertices_;
  bool dirty_ = true;
};

}  // namespace vfx
