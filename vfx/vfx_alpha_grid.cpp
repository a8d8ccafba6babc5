/*
 * Draws a rectangle of one colour whose opacity varies over a grid of points, with zones cutting
 * soft holes into it. Changing the grid or adding a zone marks the alphas dirty; they are
 * recomputed when next read or drawn. Render then turns each cell into two triangles with one
 * colour per corner, so the alpha blends between points.
 */
#include "vfx/vfx_alpha_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/screen_metrics.h"
#include "graphics/graphics.h"
#include "graphics/quad_builder.h"

namespace vfx {
namespace {

constexpr float kMinRadius = 0.00001f;

uint32_t PackColour(const Vec4& colour, float alpha) {
  auto channel = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(colour.w * alpha) << 24 | channel(colour.x) << 16 | channel(colour.y) << 8 | channel(colour.z);
}

// How much of the layer shows at the point because of the zone: 0 inside its inner part, rising
// to 1 at its rim and beyond.
float ZoneFactor(const VFXAlphaGrid::ALPHA_ZONE& zone, const Vec2& point) {
  // 1 is neutral in the product UpdateAlpha builds, so a disabled zone has no effect.
  if (!zone.enabled) return 1.0f;
  const math::ScreenMetrics& screen = math::GetScreenMetrics();
  const float heightPerWidth = screen.aspect > 0.0f ? 1.0f / screen.aspect : 1.0f;
  const float dx = point.x - zone.position.x;
  // Vertical distance is brought to the horizontal unit so that zones look round: with an aspect
  // of 2, a dy of 0.2 counts as 0.1.
  const float dy = (point.y - zone.position.y) * heightPerWidth;
  const float distance = std::sqrt(dx * dx + dy * dy);
  const float radius = zone.scale * zone.radius;
  // Also catches a radius of 0 or less, so the division below is not reached with one.
  if (distance >= radius) return 1.0f;
  const float inner = radius * zone.inner;
  // With radius 0.4 and inner 0.5 the hole ends at 0.2, and a point at 0.3 gets 0.5. With inner 1
  // every point that gets here lies inside the hole, so the zero difference is never divided by.
  return distance < inner ? 0.0f : (distance - inner) / (radius - inner);
}

}  // namespace

void VFXAlphaGrid::SetGridSize(int cellsX, int cellsY) {
  // A bad size leaves the grid as it was. Accepted sizes give at least two points per axis, which
  // PointAt needs for its division.
  if (cellsX <= 0 || cellsY <= 0) return;
  // Points, not cells: 8 cells need 9 columns of points.
  columns_ = cellsX + 1;
  rows_ = cellsY + 1;
  alphas_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), 1.0f);
  dirty_ = true;
}

VFXAlphaGrid::ALPHA_ZONE* VFXAlphaGrid::AddZone(const Vec2& position, float radius, float inner) {
  if (radius < kMinRadius) return nullptr;
  // Each zone has its own allocation, so the returned pointer stays valid when the vector grows.
  auto zone = std::make_unique<ALPHA_ZONE>();
  zone->position = position;
  zone->radius = radius;
  zone->inner = std::clamp(inner, 0.0f, 1.0f);
  zones_.push_back(std::move(zone));
  dirty_ = true;
  return zones_.back().get();
}

// Does not mark the alphas dirty: they are computed from the 0 to 1 grid coordinates of PointAt,
// not from the rectangle.
void VFXAlphaGrid::SetRect(const Vec2& position, const Vec2& size) {
  position_ = position;
  size_ = size;
}

Vec2 VFXAlphaGrid::PointAt(int column, int row) const {
  return Vec2(static_cast<float>(column) / static_cast<float>(columns_ - 1),
              static_cast<float>(row) / static_cast<float>(rows_ - 1));
}

void VFXAlphaGrid::UpdateAlpha() {
  if (!dirty_) return;
  dirty_ = false;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      float alpha = 1.0f;
      // Overlapping zones multiply: two factors of 0.5 leave 0.25, and without zones the alpha
      // stays 1.
      for (const auto& zone : zones_) alpha *= ZoneFactor(*zone, PointAt(column, row));
      alphas_[static_cast<size_t>(row * columns_ + column)] = alpha;
    }
  }
}

float VFXAlphaGrid::GetPointAlpha(int column, int row) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_) return 1.0f;
  UpdateAlpha();
  return alphas_[static_cast<size_t>(row * columns_ + column)];
}

void VFXAlphaGrid::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || columns_ < 2 || rows_ < 2) return;
  UpdateAlpha();
  // Six vertices for each cell; 8 by 6 cells take 288.
  vertices_.resize(static_cast<size_t>(columns_ - 1) * static_cast<size_t>(rows_ - 1) * 6);
  auto screenPoint = [&](int column, int row) { return (position_ + size_ * PointAt(column, row) - origin) * scale; };
  auto colourAt = [&](int column, int row) {
    return PackColour(colour_, alphas_[static_cast<size_t>(row * columns_ + column)]);
  };
  size_t count = 0;
  for (int row = 0; row + 1 < rows_; ++row) {
    for (int column = 0; column + 1 < columns_; ++column) {
      // Top-left, bottom-left, top-right, bottom-right; the colours below must keep the same
      // order.
      const Vec2 corners[4] = {screenPoint(column, row), screenPoint(column, row + 1), screenPoint(column + 1, row),
                               screenPoint(column + 1, row + 1)};
      const uint32_t colours[4] = {colourAt(column, row), colourAt(column, row + 1), colourAt(column + 1, row),
                                   colourAt(column + 1, row + 1)};
      // The returned vertex count is where the next quad starts and, at the end, how many are
      // drawn.
      count += static_cast<size_t>(MakeCornerQuad(&vertices_[count], nullptr, corners, colours));
    }
  }
  graphics->SetTexture(0, nullptr);
  graphics->DrawVertices(vertices_.data(), static_cast<int>(count), kPrimitiveTriangles);
}

}  // namespace vfx
