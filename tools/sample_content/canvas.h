#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

struct BgraImage;

// A small painter for the sample game's generated pictures: a canvas of straight-alpha colours
// and shapes given by signed distances (negative inside), so every edge is anti-aliased.
namespace sample {

constexpr float kPi = 3.14159265f;

// The value held to 0..1.
float Clamp01(float value);

struct Colour {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
};

// 0xRRGGBB with an alpha.
Colour Rgb(uint32_t rgb, float alpha = 1.0f);
Colour Mix(const Colour& from, const Colour& to, float t);
Colour WithAlpha(const Colour& colour, float alpha);
// A shape's fill colour at its coverage (0 to 1) of a pixel.
Colour Covered(const Colour& colour, float coverage);

struct Point {
  float x;
  float y;
};

// Pixels from (left, top) up to but not including (right, bottom); clipped to the canvas.
struct Area {
  int left;
  int top;
  int right;
  int bottom;
};
// The pixels within radius of a point.
Area Around(float x, float y, float radius);

class Canvas {
 public:
  Canvas(int width, int height, Colour fill = Colour{});

  int Width() const { return width_; }
  int Height() const { return height_; }
  const Colour& At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

  // For every pixel, blends what shade answers for the pixel's centre over it; the answer's
  // alpha is its coverage.
  void Paint(const std::function<Colour(float x, float y)>& shade);
  void Paint(const std::function<Colour(float x, float y)>& shade, Area area);
  // The same, adding the answer's colour times its alpha (light: glows, sparks).
  void AddLight(const std::function<Colour(float x, float y)>& shade);
  void AddLight(const std::function<Colour(float x, float y)>& shade, Area area);
  // Copies another canvas over this one with its top-left corner at (x, y).
  void Draw(const Canvas& other, int x, int y);

  // The pixels as the image encoder takes them.
  BgraImage ToBgra() const;
  // The pixels as 0xAARRGGBB, top row first.
  std::vector<uint32_t> ToArgb() const;

 private:
  Area Whole() const { return Area{0, 0, width_, height_}; }
  // Calls visit(pixel, x, y) for every pixel of the area.
  void Visit(Area area, const std::function<void(Colour& pixel, float x, float y)>& visit);

  int width_;
  int height_;
  std::vector<Colour> pixels_;
};

// Coverage of a pixel by a shape at signed distance d (pixels): 1 inside, 0 outside, a
// one-pixel ramp across the edge.
float Coverage(float distance);
// Coverage of a line of the given width along the shape's edge.
float StrokeCoverage(float distance, float width);

float CircleDistance(float x, float y, float cx, float cy, float radius);
// A box of half sizes (hw, hh) centred on (cx, cy) with corners rounded by radius.
float RoundedBoxDistance(float x, float y, float cx, float cy, float hw, float hh, float radius);
// A line from a to b with round ends, of the given half width.
float CapsuleDistance(float x, float y, Point a, Point b, float halfWidth);
// Any simple polygon (even-odd inside test), points in order.
float PolygonDistance(float x, float y, const std::vector<Point>& points);

// Smooth noise in 0..1 (value noise of a fixed seed), and the sum of octaves of it.
float Noise(float x, float y, uint32_t seed);
float Fractal(float x, float y, int octaves, uint32_t seed);

// A repeatable generator of numbers in 0..1 for scattering stars and sparks.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  float Next();

 private:
  uint32_t state_;
};

}  // namespace sample
