#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "graphics/vertex.h"

class ImageCache;

namespace vfx {

// One growing shape of a splash, placed at its position (its centre, screen units). Its size
// grows linearly over the splash's duration from nothing to (scale x, scale y) × growth, and
// its outline reaches that size times the kind's reach at each angle.
class VFXSplashPrimitive {
 public:
  virtual ~VFXSplashPrimitive() = default;

  // The kind's own parameters, items name[value]: "lobes" and "wobble" for the ink blots.
  virtual void SetParams(const std::string& /*text*/) {}
  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  void SetDuration(float seconds) { timer_ = math::Counter(seconds); }
  void Start(float scaleX, float scaleY, float growth);
  void Update(float dt) { timer_.Update(dt); }
  // The size now, between the start size and the end size as the timer runs.
  Vec2 GetSize() const;
  const Vec2& GetEndSize() const { return endSize_; }
  // Whether the splash may draw its picture; a kind can hold it back.
  virtual bool IsReady() const { return true; }
  // The outline's distance from the centre at the angle (radians), in parts of the size.
  virtual float Reach(float angle) const = 0;

 private:
  Vec2 position_{0.5f, 0.5f};
  Vec2 startSize_{0.0f, 0.0f};
  Vec2 endSize_{0.0f, 0.0f};
  math::Counter timer_{1.0f};
};

// A screen change through growing shapes: the splash draws its picture (the scene left), then
// each shape filled with the room (drawn into the splash's target at each update), soft at its
// rim. A deriving effect supplies the picture and the room. Needs its target (made by Setup)
// to be drawn. Main thread only.
class VFXSplash {
 public:
  // Segments of a shape's outline.
  static constexpr int kSegments = 48;
  // The soft rim outside the outline, in parts of the reach.
  static constexpr float kRim = 0.15f;

  VFXSplash(int width, int height);
  virtual ~VFXSplash();
  VFXSplash(const VFXSplash&) = delete;
  VFXSplash& operator=(const VFXSplash&) = delete;

  // Takes the target the room is drawn into (the smallest powers of two over the splash's size).
  virtual void Setup();
  // The picture, then the shapes, at the position and scale; nothing unless ready.
  virtual void Draw(const Vec2& position, float scale);
  // Grows the shapes and draws the room into the target.
  virtual void Update(float dt);
  // Whether the splash can be drawn: it has its target.
  virtual bool IsReady() const { return target_ != nullptr; }
  // The scene left, over the whole screen.
  virtual void DrawPicture() {}
  // The room that the shapes show.
  virtual void DrawRoom() {}

  // A new shape of the kind ("sprite" a rectangle, "circle", "inkblot", "inkblot2"), growing
  // over the splash's duration; null for another kind.
  VFXSplashPrimitive* AddPrimitive(const std::string& kind);
  const std::vector<std::unique_ptr<VFXSplashPrimitive>>& GetPrimitives() const { return primitives_; }
  // The seconds the shapes take to reach their size (1 by default).
  void SetDuration(float seconds) { duration_ = seconds; }
  ImageCache* GetTarget() const { return target_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }

 private:
  void DrawPrimitive(const VFXSplashPrimitive& primitive, const Vec2& position, float scale);

  int width_;
  int height_;
  float duration_ = 1.0f;
  ImageCache* target_ = nullptr;
  std::vector<std::unique_ptr<VFXSplashPrimitive>> primitives_;
  std::vector<ScreenVertex> vertices_;
};

}  // namespace vfx
