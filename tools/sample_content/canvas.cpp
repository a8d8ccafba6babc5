/*
 * Shades float colours pixel by pixel and turns them into bytes only on export, so stacked layers
 * lose no precision to 8-bit rounding. A distance function tells how far a pixel's centre lies
 * from a shape's edge, Coverage turns that into 0 to 1, and the alpha it ends up in drives the
 * blend in Paint or AddLight. Noise and Scatter depend only on their seeds and inputs, so the same
 * calls repeat the same picture.
 */
#include "tools/sample_content/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/d3dx9/d3dx9_pixels.h"

namespace sample {

float Clamp01(float value) { return std::min(1.0f, std::max(0.0f, value)); }

namespace {

uint8_t ToByte(float value) { return static_cast<uint8_t>(std::lround(Clamp01(value) * 255.0f)); }

float SegmentDistance(float x, float y, Point a, Point b) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float length = dx * dx + dy * dy;
  // t is how far along the segment the nearest point lies, held to its ends; a segment of no
  // length gives 0, so the distance is to a.
  const float t = length > 0.0f ? Clamp01(((x - a.x) * dx + (y - a.y) * dy) / length) : 0.0f;
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Lattice(int x, int y, uint32_t seed) { return static_cast<float>(Hash(x, y, seed) & 0xFFFF) / 65535.0f; }

float Smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Straight-alpha "over": the colour's alpha is how much of it covers the pixel.
void BlendOver(Colour& pixel, const Colour& colour) {
  const float a = Clamp01(colour.a);
  // Past this line outA is above 0, so the divisions hold even on a fully transparent pixel.
  if (a <= 0.0f) return;
  // Half-covering paint on a half-transparent pixel: under is 0.25 and outA 0.75, so the paint
  // makes up two thirds of the result.
  const float under = pixel.a * (1.0f - a);
  const float outA = a + under;
  pixel.r = (colour.r * a + pixel.r * under) / outA;
  pixel.g = (colour.g * a + pixel.g * under) / outA;
  pixel.b = (colour.b * a + pixel.b * under) / outA;
  pixel.a = outA;
}

// Light adds to what is there; on a see-through pixel it shows as colour of its own strength.
void AddOnto(Colour& pixel, const Colour& light) {
  const float la = Clamp01(light.a);
  if (la <= 0.0f) return;
  // On an opaque pixel outA stays 1 and the light is simply added: 0.7 plus 0.8 at strength 0.5
  // makes 1.1, held to 1.
  const float outA = pixel.a + la * (1.0f - pixel.a);
  pixel.r = std::min(1.0f, (pixel.r * pixel.a + light.r * la) / outA);
  pixel.g = std::min(1.0f, (pixel.g * pixel.a + light.g * la) / outA);
  pixel.b = std::min(1.0f, (pixel.b * pixel.a + light.b * la) / outA);
  pixel.a = outA;
}

}  // namespace

Colour Rgb(uint32_t rgb, float alpha) {
  return Colour{static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

Colour Mix(const Colour& from, const Colour& to, float t) {
  t = Clamp01(t);
  return Colour{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
}

Colour WithAlpha(const Colour& colour, float alpha) { return Colour{colour.r, colour.g, colour.b, alpha}; }

Colour Covered(const Colour& colour, float coverage) { return WithAlpha(colour, colour.a * coverage); }

Canvas::Canvas(int width, int height, Colour fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

Area Around(float x, float y, float radius) {
  // Rounded outwards, plus one because right and bottom are excluded: x 10 with radius 2.5 gives 7
  // up to 14.
  return Area{static_cast<int>(std::floor(x - radius)), static_cast<int>(std::floor(y - radius)),
              static_cast<int>(std::ceil(x + radius)) + 1, static_cast<int>(std::ceil(y + radius)) + 1};
}

void Canvas::Visit(Area area, const std::function<void(Colour& pixel, float x, float y)>& visit) {
  const int left = std::max(0, area.left), top = std::max(0, area.top);
  const int right = std::min(width_, area.right), bottom = std::min(height_, area.bottom);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) visit(pixels_[static_cast<size_t>(y) * width_ + x], x + 0.5f, y + 0.5f);
  }
}

void Canvas::Paint(const std::function<Colour(float x, float y)>& shade) { Paint(shade, Whole()); }

void Canvas::Paint(const std::function<Colour(float x, float y)>& shade, Area area) {
  Visit(area, [&](Colour& pixel, float x, float y) { BlendOver(pixel, shade(x, y)); });
}

void Canvas::AddLight(const std::function<Colour(float x, float y)>& shade) { AddLight(shade, Whole()); }

void Canvas::AddLight(const std::function<Colour(float x, float y)>& shade, Area area) {
  Visit(area, [&](Colour& pixel, float x, float y) { AddOnto(pixel, shade(x, y)); });
}

// Blends rather than overwrites, so this canvas still shows through see-through parts of the
// other.
void Canvas::Draw(const Canvas& other, int x, int y) {
  for (int row = 0; row < other.height_; ++row) {
    for (int column = 0; column < other.width_; ++column) {
      const int tx = x + column, ty = y + row;
      if (tx < 0 || ty < 0 || tx >= width_ || ty >= height_) continue;
      BlendOver(pixels_[static_cast<size_t>(ty) * width_ + tx], other.At(column, row));
    }
  }
}

BgraImage Canvas::ToBgra() const {
  BgraImage image;
  image.width = static_cast<uint32_t>(width_);
  image.height = static_cast<uint32_t>(height_);
  image.pixels.reserve(pixels_.size() * 4);
  for (const Colour& pixel : pixels_) {
    image.pixels.push_back(ToByte(pixel.b));
    image.pixels.push_back(ToByte(pixel.g));
    image.pixels.push_back(ToByte(pixel.r));
    image.pixels.push_back(ToByte(pixel.a));
  }
  return image;
}

std::vector<uint32_t> Canvas::ToArgb() const {
  std::vector<uint32_t> argb;
  argb.reserve(pixels_.size());
  for (const Colour& pixel : pixels_) {
    // Widened before the shift: a byte promotes to int, and 255 shifted by 24 does not fit one.
    argb.push_back(static_cast<uint32_t>(ToByte(pixel.a)) << 24 | static_cast<uint32_t>(ToByte(pixel.r)) << 16 |
                   static_cast<uint32_t>(ToByte(pixel.g)) << 8 | ToByte(pixel.b));
  }
  return argb;
}

float Coverage(float distance) { return Clamp01(0.5f - distance); }

// The line straddles the edge, half of it outside. Callers add to the distance to move it inwards:
// d + 1 with width 2 fills the two pixels inside the edge.
float StrokeCoverage(float distance, float width) { return Coverage(std::fabs(distance) - width * 0.5f); }

float CircleDistance(float x, float y, float cx, float cy, float radius) { return std::hypot(x - cx, y - cy) - radius; }

float RoundedBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float radius) {
  // The box is shrunk by the radius and the distance grown back by it, which rounds the corners.
  // At the centre of a 20 by 10 box with radius 2, qx is -8 and qy -3, so the answer is -3 - 2 =
  // -5.
  const float qx = std::fabs(x - cx) - (hw - radius);
  const float qy = std::fabs(y - cy) - (hh - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float CapsuleDistance(float x, float y, Point a, Point b, float halfWidth) {
  return SegmentDistance(x, y, a, b) - halfWidth;
}

float PolygonDistance(float x, float y, const std::vector<Point>& points) {
  float nearest = 1e9f;
  bool inside = false;
  // j starts at the last point, which closes the outline; with no points the loop is skipped and
  // the answer is far outside.
  for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point& a = points[j];
    const Point& b = points[i];
    nearest = std::min(nearest, SegmentDistance(x, y, a, b));
    // Each edge that a ray to the right crosses flips inside. The first test fails for a level
    // edge, so the division never meets a.y - b.y of 0.
    if ((b.y > y) != (a.y > y) && x < (a.x - b.x) * (y - b.y) / (a.y - b.y) + b.x) inside = !inside;
  }
  return inside ? -nearest : nearest;
}

float Noise(float x, float y, uint32_t seed) {
  // floor, not a plain cast, which would put -0.3 in cell 0 instead of cell -1.
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const float fx = Smooth(x - static_cast<float>(ix)), fy = Smooth(y - static_cast<float>(iy));
  const float top = Lattice(ix, iy, seed) + (Lattice(ix + 1, iy, seed) - Lattice(ix, iy, seed)) * fx;
  const float bottom = Lattice(ix, iy + 1, seed) + (Lattice(ix + 1, iy + 1, seed) - Lattice(ix, iy + 1, seed)) * fx;
  return top + (bottom - top) * fy;
}

float Fractal(float x, float y, int octaves, uint32_t seed) {
  float sum = 0.0f, weight = 0.5f, total = 0.0f;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + static_cast<uint32_t>(i)) * weight;
    total += weight;
    x *= 2.03f;
    y *= 2.03f;
    weight *= 0.5f;
  }
  // Dividing by the weights used keeps the result in 0..1 (three octaves weigh 0.875), so octaves
  // must be at least 1.
  return sum / total;
}

float Scatter::Next() {
  // Xorshift: a state of 0 would stay 0 for good, and the constructor's + 1 keeps seed 0 from
  // starting there.
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace sample
