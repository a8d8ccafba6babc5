#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/meta_factory.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/vfx_vertgrid.h"

class ImageCache;

namespace vfx {

class VFXSplash;

// The picture the "circle" and "inkblot" primitives (and every ink-blot child) load: initially
// "img/circle.png"; a game whose owners give their primitives pictures sets it to "". The run
// reset puts the initial name back.
const std::string& GetSplashPrimitiveImage();
void SetSplashPrimitiveImage(const std::string& name);
void ResetSplashPrimitiveImage();

// One growing shape of a splash: its scale runs from the start to the end scale and its position
// (the top-left of its picture, screen units) from the start to the end position as its counter
// runs. Its owner loads its picture, places it and starts it (Setup). Deleted with its splash.
class VFXSplashPrimitive {
 public:
  explicit VFXSplashPrimitive(VFXSplash* owner) : owner_(owner) {}
  // Primitives are deleted through this base: the kinds release their pictures.
  virtual ~VFXSplashPrimitive() = default;
  VFXSplashPrimitive(const VFXSplashPrimitive&) = delete;
  VFXSplashPrimitive& operator=(const VFXSplashPrimitive&) = delete;

  // Advances the counter.
  virtual void Update(float dt) { counter_.Update(dt); }
  // Draws the shape (when visible) at its place now, moved by −origin and scaled.
  virtual void Draw(const Vec2& origin, float scale) = 0;
  virtual bool Load(const std::string& imageName) = 0;
  // Both scales, and the counter's duration and remaining time.
  virtual void Setup(float startScale, float endScale, float duration);
  virtual void SetMove(const Vec2& from, const Vec2& to);
  virtual void SetPosition(const Vec2& position) { SetMove(position, position); }
  virtual float GetScale() const;
  virtual Vec2 GetPosition() const;
  virtual bool HitTest(const Vec2& point) const = 0;
  // The shape's rectangle as last drawn.
  virtual void GetRect(Vec2* topLeft, Vec2* bottomRight) const = 0;

  VFXSplash* GetOwner() const { return owner_; }
  const math::Counter& GetCounter() const { return counter_; }
  float GetStartScale() const { return startScale_; }
  float GetEndScale() const { return endScale_; }
  bool IsVisible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }

 private:
  VFXSplash* owner_;
  float startScale_ = 1.0f;
  float endScale_ = 1.0f;
  math::Counter counter_{1.0f};
  Vec2 startPosition_{0.0f, 0.0f};
  Vec2 endPosition_{0.0f, 0.0f};
  bool visible_ = true;
};

// A primitive drawing a picture ("sprite", "circle"): its native size × its scale, turned about
// its centre by the picture's rotation. Without a picture it draws and hits nothing.
class VFXSplashSprite : public VFXSplashPrimitive {
 public:
  using VFXSplashPrimitive::VFXSplashPrimitive;

  void Update(float dt) override;
  void Draw(const Vec2& origin, float scale) override;
  bool Load(const std::string& imageName) override;
  bool HitTest(const Vec2& point) const override;
  void GetRect(Vec2* topLeft, Vec2* bottomRight) const override;

  // Stretches the picture's native size along each axis (1, 1 by default).
  void SetStretch(const Vec2& stretch) { stretch_ = stretch; }
  ui::UISprite& GetSprite() { return sprite_; }
  const ui::UISprite& GetSprite() const { return sprite_; }

 private:
  ui::UISprite sprite_;
  Vec2 stretch_{1.0f, 1.0f};
};

// A spreading ink blot ("inkblot" with 5 generations, "inkblot2" with none): every 0.3–2 s it
// spends a generation on a child blot placed beside it within ± spread of its direction, which
// grows in 0.8 of its time to its end scale and spreads on with the generations left. A blot of
// n generations makes 2ⁿ − 1 descendants in all.
class VFXSplashInkBlob : public VFXSplashSprite {
 public:
  static constexpr int kInkblotGenerations = 5;

  VFXSplashInkBlob(VFXSplash* owner, int generations);

  void Update(float dt) override;

  int GetGenerations() const { return generations_; }
  float GetAngleMin() const { return angleMin_; }
  float GetAngleMax() const { return angleMax_; }
  // Degrees a child may turn from its parent's direction.
  void SetSpread(float degrees) { spread_ = degrees; }
  void SetSpawnDelays(float low, float high);

 private:
  void Spawn();

  float angleMin_ = 0.0f;
  float angleMax_ = 360.0f;
  float spread_ = 30.0f;
  int generations_;
  float delayLow_ = 2.0f;
  float delayHigh_ = 0.3f;
  math::Counter spawn_;
};

// The primitive kinds by key, case ignored: "sprite", "circle", "inkblot", "inkblot2".
class VFXSplashPrimitiveFactory : public num::MetaFactory1<VFXSplashPrimitive, VFXSplash*> {
 public:
  static VFXSplashPrimitiveFactory& Instance();

 private:
  VFXSplashPrimitiveFactory();
};

// A reveal of one full-screen picture (the foreground) over another (the background) through
// growing shapes. Each update paints the shapes into the alpha of an off-screen target (cleared
// to (1 − cover) × 255 first) and the foreground into its colour; each render draws the
// background and lays the target over it in one quad, so the foreground shows inside the shapes
// (and everywhere as cover falls to 0). Without an image-cache pool or a target the splash is
// not ready and draws nothing; where render targets are not supported, VFXSplashNoRT serves.
// The owner sets the sprites, adds and starts the primitives, then updates and renders each
// frame. A splash smaller than the screen (a picture's) is placed on its rectangle: its target
// then holds the rectangle from its own top-left corner, so the owner draws the foreground there
// for the update and places both pictures on screen for the render. Main thread only.
class VFXSplash {
 public:
  static constexpr float kCoverAll = 1.0f;

  // Acquires the target: the smallest powers of two over the size in pixels.
  VFXSplash(int width, int height);
  // Gives the target back and deletes every primitive.
  virtual ~VFXSplash();
  VFXSplash(const VFXSplash&) = delete;
  VFXSplash& operator=(const VFXSplash&) = delete;

  virtual void Render(const Vec2& origin, float scale);
  virtual void Update(float dt);
  // Both sprites and the target.
  virtual bool IsReady() const;
  // The sprites as they stand; nothing without one or its texture.
  virtual void DrawBackground();
  virtual void DrawForeground();
  virtual void OnPrimitiveAdded(VFXSplashPrimitive* /*primitive*/) {}
  virtual void OnPrimitiveRemoved(VFXSplashPrimitive* /*primitive*/) {}

  // Whether the renderer allows render targets, so that a VFXSplash can work.
  static bool RenderTargetsSupported();

  // Not owned; they must outlive the splash or be set again.
  void SetSprites(ui::UISprite* background, ui::UISprite* foreground);
  // A primitive of the kind, appended and announced; null for an unknown kind.
  VFXSplashPrimitive* AddPrimitive(const std::string& kind);
  // Appends a primitive made elsewhere (an ink blot's child) and announces it; null is ignored.
  void AdoptPrimitive(std::unique_ptr<VFXSplashPrimitive> primitive);
  bool HitTest(const Vec2& point) const;
  // Where on screen the splash shows (screen units); the whole screen unless placed.
  virtual void SetPlacement(const Vec2& position, const Vec2& size);

  const std::vector<std::unique_ptr<VFXSplashPrimitive>>& GetPrimitives() const { return primitives_; }
  const Vec2& GetPlacementPosition() const { return placementPosition_; }
  const Vec2& GetPlacementSize() const { return placementSize_; }
  float GetCover() const { return cover_; }
  void SetCover(float cover) { cover_ = cover; }
  ImageCache* GetTarget() const { return target_; }
  ui::UISprite* GetBackground() const { return background_; }
  ui::UISprite* GetForeground() const { return foreground_; }
  int GetWidth() const { return width_; }
  int GetHeight() const { return height_; }
  const Vec2& GetOrigin() const { return origin_; }
  float GetScale() const { return scale_; }

 protected:
  void SetView(const Vec2& origin, float scale) {
    origin_ = origin;
    scale_ = scale;
  }
  // Updates each primitive, those added meanwhile too, and draws it when asked.
  void UpdatePrimitives(float dt, bool draw);

 private:
  std::vector<std::unique_ptr<VFXSplashPrimitive>> primitives_;
  ui::UISprite* background_ = nullptr;
  ui::UISprite* foreground_ = nullptr;
  ImageCache* target_ = nullptr;
  Vec2 origin_{0.0f, 0.0f};
  float scale_ = 1.0f;
  Vec2 placementPosition_{0.0f, 0.0f};
  Vec2 placementSize_{1.0f, 1.0f};
  float cover_ = kCoverAll;
  int width_;
  int height_;
};

// The splash without render targets: the foreground is drawn, and the background laid over it
// through an alpha grid of 32-pixel cells whose round zones follow the shapes; the shapes
// themselves are never drawn on screen. Zones are touched only when a shape's scale changed. A
// primitive added before the background sprite gets no zone. The grid lies on the placement,
// at least one cell each way, and the zones follow the shapes in its units.
class VFXSplashNoRT : public VFXSplash {
 public:
  static constexpr int kCellPixels = 32;

  VFXSplashNoRT(int width, int height);
  ~VFXSplashNoRT() override;

  void Render(const Vec2& origin, float scale) override;
  void Update(float dt) override;
  // Both sprites and the grid.
  bool IsReady() const override;
  void SetPlacement(const Vec2& position, const Vec2& size) override;
  void OnPrimitiveAdded(VFXSplashPrimitive* primitive) override;
  void OnPrimitiveRemoved(VFXSplashPrimitive* primitive) override;

  VFXAlphaGrid* GetGrid() const { return grid_.get(); }
  size_t GetZoneCount() const { return zones_.size(); }

 private:
  struct Zone {
    VFXSplashPrimitive* primitive;  // not owned
    VFXAlphaGrid::ALPHA_ZONE* zone;  // owned by the grid
    float lastScale;
  };

  // Made on first need, once there is a background sprite.
  void BuildGridIfNeeded();
  void FollowShapes();

  std::vector<Zone> zones_;
  std::unique_ptr<VFXAlphaGrid> grid_;
};

// The splash the renderer can run: VFXSplash with render targets, else VFXSplashNoRT.
std::unique_ptr<VFXSplash> CreateSplash(int width, int height);

}  // namespace vfx
