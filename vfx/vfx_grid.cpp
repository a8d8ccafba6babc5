/*
 * Draws a texture as a mesh of cells whose points are displaced while their uvs stay put, which is
 * what bends the picture. Render turns the counter's progress into a strength, asks the deriving
 * class's Displace for each cell corner and sends all cells in one draw. The two kinds here share
 * one turn about the screen centre and differ in how angle and distance depend on strength and on
 * closeness to the centre.
 */
#include "vfx/vfx_grid.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {

namespace {

constexpr float kTurnRadiansPerDegree = 3.14159265f / 180.0f;
// Half the screen diagonal in width units measured with the screen's shape.
constexpr float kCornerDistance = 0.70710678f;

uint32_t PackColour(const Vec4& colour) {
  // The clamp keeps a channel within its 8 bits, as a larger value would spill into its neighbour;
  // adding 0.5 rounds, so 0.5 becomes 128.
  auto channel = [](float value) { return static_cast<uint32_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return channel(colour.w) << 24 | channel(colour.x) << 16 | channel(colour.y) << 8 | channel(colour.z);
}

// The point turned by the angle about the screen centre, measured in pixels so the turn keeps
// its shape on a wide screen, and its distance from the centre scaled by the factor.
Vec2 TurnAboutCentre(const Vec2& point, float radians, float factor) {
  const float aspect = g_screen.height > 0 ? g_screen.widthOverHeight : 1.0f;
  // Brings x into screen heights, the unit of dy; the result divides it out again. At 16:9 the
  // point (1, 0.5) turned by 90 degrees lands at (0.5, 1.389).
  const float dx = (point.x - 0.5f) * aspect;
  const float dy = point.y - 0.5f;
  const float c = std::cos(radians) * factor;
  const float s = std::sin(radians) * factor;
  return Vec2(0.5f + (dx * c - dy * s) / aspect, 0.5f + dx * s + dy * c);
}

// 1 at the centre, 0 at the corners (in the square the turn measures in).
float Closeness(const Vec2& point) {
  const float dx = point.x - 0.5f;
  const float dy = point.y - 0.5f;
  return std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / kCornerDistance);
}

}  // namespace

// At least one cell each way, since Render divides by both counts.
VFXGrid::VFXGrid(int columns, int rows) : columns_(std::max(1, columns)), rows_(std::max(1, rows)) {}

void VFXGrid::SetDuration(float seconds) { counter_ = math::Counter(seconds); }

void VFXGrid::Start(float seconds, bool reversed) {
  SetDuration(seconds);
  reversed_ = reversed;
}

// Changing the direction in mid run makes the strength jump, for instance from 0.25 to 0.75.
float VFXGrid::GetStrength() const {
  const float progress = counter_.GetProgress();
  return reversed_ ? 1.0f - progress : progress;
}

void VFXGrid::SetTexture(ImageCache* texture, const Vec2& uvMin, const Vec2& uvMax) {
  texture_ = texture;
  uvMin_ = uvMin;
  uvMax_ = uvMax;
}

void VFXGrid::Render(const Vec2& offset, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics || !texture_) return;
  const float strength = GetStrength();
  const uint32_t colour = PackColour(colour_);
  const uint32_t colours[4] = {colour, colour, colour, colour};
  vertices_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_) * 6);
  auto gridPoint = [&](int column, int row) {
    return Vec2(static_cast<float>(column) / static_cast<float>(columns_),
                static_cast<float>(row) / static_cast<float>(rows_));
  };
  auto uvOf = [&](const Vec2& p) { return uvMin_ + (uvMax_ - uvMin_) * p; };
  size_t count = 0;
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const Vec2 points[4] = {gridPoint(column, row), gridPoint(column, row + 1), gridPoint(column + 1, row),
                              gridPoint(column + 1, row + 1)};
      Vec2 corners[4];
      Vec2 uvs[4];
      for (int i = 0; i < 4; ++i) {
        // Neighbouring cells work out a shared corner from the same inputs, so no gaps open
        // between them.
        corners[i] = offset + Displace(points[i], strength) * scale;
        uvs[i] = uvOf(points[i]);
      }
      count += static_cast<size_t>(MakeCornerQuad(&vertices_[count], uvs, corners, colours));
    }
  }
  texture_->Bind(0);
  graphics->DrawVertices(vertices_.data(), static_cast<int>(count), kPrimitiveTriangles);
}

Vec2 VFXSwirlGrid::Displace(const Vec2& point, float strength) const {
  const float closeness = Closeness(point);
  // Squaring makes the turn fall off quickly: at full strength and 180 degrees, the middle of a
  // screen edge (closeness 0.293) turns by about 15 degrees.
  return TurnAboutCentre(point, angle_ * kTurnRadiansPerDegree * strength * closeness * closeness, 1.0f);
}

Vec2 VFXVortexGrid::Displace(const Vec2& point, float strength) const {
  const float closeness = Closeness(point);
  // The added 0.25 makes the corners turn too, by 90 of 360 degrees at full strength; the factor
  // is 0 by then, so each point has reached the centre.
  return TurnAboutCentre(point, angle_ * kTurnRadiansPerDegree * strength * (0.25f + closeness), 1.0f - strength);
}

}  // namespace vfx
