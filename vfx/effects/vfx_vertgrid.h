#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/sfx_set.h"

class ImageCache;
struct ScreenVertex;

namespace vfx {

// Which way a swirl or vortex runs over its counter: from rest to full, or back from full.
enum class GridDirection { kForward, kReverse };
// Whether a started counter begins again from its full duration or keeps what it had left.
enum class CounterStart { kContinue, kRestart };

// What a vertex hook is handed along with the vertices; owners derive their own.
struct VertexHookData {
  virtual ~VertexHookData() = default;
};
// Called once per draw with the finished screen vertices (and their count), before they are
// drawn: the place to bend them further.
using VertexHook = void (*)(ScreenVertex* vertices, int count, VertexHookData* data);

// A textured, coloured mesh of columns × rows vertices laid over a rectangle of the screen and
// drawn as pre-transformed triangles with one indexed draw from the renderer's scratch arrays.
// Vertices are kept in grid units (0 to 1 across the grid), row 0 first. The caller binds the
// texture (SetSprite or SetImageCache) and sets blending immediately before Render. A grid
// without vertices does nothing. The plain grid draws a triangle strip; the swirl and vortex
// draw a list whose triangles all keep one winding however far their vertices move.
// Main thread only.
class VFXVertGrid : public SFXSet {
 public:
  struct VERTEX {
    Vec2 position;      // the animated place, in grid units
    Vec2 restPosition;  // the place on the regular lattice
    Vec2 texCoord;      // 0 to 1 across the UV rectangle
    Vec4 colour;        // red, green, blue, alpha, 0 to 1
  };

  explicit VFXVertGrid(uint32_t owner = 0);
  ~VFXVertGrid() override;

  void Render(const Vec2& origin, float scale) override;
  void Update(float /*dt*/) override {}

  // (cellsX + 1) × (cellsY + 1) vertices, laid out afresh. Nothing when either count is 0; a
  // negative count or a grid beyond the renderer's scratch arrays is refused with a BADDATA line
  // and the grid stays as it was.
  virtual void SetGridSize(int cellsX, int cellsY);
  // A short green cross on every vertex, through the debug-draw manager.
  virtual void RenderDebug(const Vec2& origin, float scale);
  // True when the point (screen units) lies on the grid and the blend of its cell's vertex
  // alphas is above the threshold.
  virtual bool HitTestAlpha(const Vec2& point, float threshold) const;
  // Every vertex back on the lattice, texture coordinate likewise, colour white.
  virtual void ResetVertices();

  // The texture for the next Render: the sprite's sprite-set or own image (none for null) with
  // the UV rectangle uv0..uv1; alphas are brought up to date first.
  void SetSprite(const ui::UISprite* sprite, const Vec2& uv0, const Vec2& uv1);
  // As SetSprite with a render target; the UV corners are in the cache's own terms and mapped
  // through its scale (a reused larger cache holds the picture in its top-left part).
  void SetImageCache(ImageCache* cache, const Vec2& uv0, const Vec2& uv1);
  // The hook called on every draw with data the grid borrows (null: no hook).
  void SetVertexHook(VertexHook hook, VertexHookData* borrowed);
  // As above, the grid owning the data: it goes when the hook is replaced or with the grid.
  void SetVertexHook(VertexHook hook, std::unique_ptr<VertexHookData> owned);

  const Vec2& GetPosition() const { return position_; }
  void SetPosition(const Vec2& position) { position_ = position; }
  const Vec2& GetSize() const { return size_; }
  void SetSize(const Vec2& size) { size_ = size; }
  const Vec4& GetColour() const { return colour_; }
  void SetColour(const Vec4& colour) { colour_ = colour; }
  const Vec2& GetUV0() const { return uv0_; }
  const Vec2& GetUV1() const { return uv1_; }
  uint32_t GetColumns() const { return columns_; }
  uint32_t GetRows() const { return rows_; }
  uint32_t GetVertexCount() const { return columns_ * rows_; }
  // Null without vertices.
  VERTEX* GetVertices() { return vertices_.get(); }
  const VERTEX* GetVertices() const { return vertices_.get(); }
  VertexHookData* GetHookData() const { return hookData_; }

 protected:
  // Brings derived vertex data (an alpha grid's alphas) up to date before a texture is bound.
  virtual void UpdateAlpha() {}
  // Told after SetSprite or SetImageCache bound their texture.
  virtual void OnTextureBound() {}
  // Whether every triangle is turned to one winding before it is drawn.
  virtual bool FixesWinding() const { return false; }
  // Triangle strip (else triangle list).
  virtual bool UsesStrip() const { return true; }

  // The lattice's first and last rest positions, for the swirl and vortex; false for a grid too
  // small to move (fewer than four vertices on a side).
  bool GetMovableSpan(Vec2* first, Vec2* last) const;
  // Calls f(vertex) for every vertex off the border.
  template <typename F>
  void ForEachInterior(F f) {
    for (uint32_t row = 1; row + 1 < rows_; ++row) {
      for (uint32_t column = 1; column + 1 < columns_; ++column) f(vertices_[row * columns_ + column]);
    }
  }

 private:
  int BuildStripIndices(uint16_t* indices) const;
  int BuildListIndices(const ScreenVertex* vertices, uint16_t* indices) const;
  void SetTextureRect(const Vec2& uv0, const Vec2& uv1);

  Vec2 position_{0.0f, 0.0f};
  Vec2 size_{1.0f, 1.0f};
  Vec2 uv0_{0.0f, 0.0f};
  Vec2 uv1_{1.0f, 1.0f};
  Vec4 colour_{1.0f, 1.0f, 1.0f, 1.0f};
  std::unique_ptr<VERTEX[]> vertices_;
  uint32_t columns_ = 0;
  uint32_t rows_ = 0;
  VertexHook hook_ = nullptr;
  VertexHookData* hookData_ = nullptr;
  std::unique_ptr<VertexHookData> ownedHookData_;
};

// A grid whose vertex alphas are cut by soft round or sprite-shaped holes (zones): a vertex
// inside a zone's inner part turns transparent, fading back to opaque at the zone's rim. With
// invert only what lies inside the zones stays visible. Alphas are recomputed only while the
// grid is dirty: every change of the zone list marks it, and owners that change a zone or the
// invert flag in place call SetDirty.
class VFXAlphaGrid : public VFXVertGrid {
 public:
  struct ALPHA_ZONE {
    Vec2 position;        // the centre, in grid units
    float radius = 0.0f;  // in grid units along x; vertical distances count in screen widths
    float inner = 0.0f;   // the fraction of the radius inside which the zone is fully effective
    float scale = 1.0f;   // multiplies the radius and a shaped zone's sprite size
    // With an image (a texture or a sprite-set entry) the zone is shaped: its mask decides.
    ui::UISprite sprite;
    bool enabled = true;
  };

  explicit VFXAlphaGrid(uint32_t owner = 0);
  ~VFXAlphaGrid() override;

  // A new enabled round zone, owned by the grid (scale 1, inner clamped to 0..1); null for a
  // radius below 0.00001.
  ALPHA_ZONE* AddZone(const Vec2& position, float radius, float inner);
  // Takes the zone out of the list and hands it to the caller, who keeps or drops it; null and
  // nothing changed when the zone is not in the list.
  std::unique_ptr<ALPHA_ZONE> RemoveZone(const ALPHA_ZONE* zone);
  const std::vector<std::unique_ptr<ALPHA_ZONE>>& GetZones() const { return zones_; }

  bool IsInverted() const { return invert_; }
  void SetInverted(bool on) { invert_ = on; }
  bool IsDirty() const { return dirty_; }
  void SetDirty() { dirty_ = true; }

 protected:
  // Recomputes every vertex alpha from the zones when dirty.
  void UpdateAlpha() override;

 private:
  std::vector<std::unique_ptr<ALPHA_ZONE>> zones_;
  bool invert_ = false;
  bool dirty_ = true;
};

// Twists the picture about the grid's centre: interior vertices turn by up to the maximum
// angle, most near the centre and not at all from the inscribed circle outwards, in proportion
// to the counter's progress (reversed: untwisting). Its owner sets the counter, angle and
// direction and calls Update(0) once to start.
class VFXSwirlGrid : public VFXVertGrid {
 public:
  static constexpr float kDefaultMaxAngle = 180.0f;

  explicit VFXSwirlGrid(uint32_t owner = 0);
  void Update(float dt) override;

  math::Counter& GetCounter() { return counter_; }
  const math::Counter& GetCounter() const { return counter_; }
  float GetMaxAngle() const { return maxAngle_; }
  void SetMaxAngle(float degrees) { maxAngle_ = degrees; }
  GridDirection GetDirection() const { return direction_; }
  void SetDirection(GridDirection direction) { direction_ = direction; }

 protected:
  bool FixesWinding() const override { return true; }
  bool UsesStrip() const override { return false; }

 private:
  math::Counter counter_{1.0f};
  float maxAngle_ = kDefaultMaxAngle;
  GridDirection direction_ = GridDirection::kForward;
};

// Sucks the picture into a ring around the grid's centre: a wave front sweeps out from the core
// over the counter's run, and the vertices behind it collapse onto the core's rim while swinging
// sideways and back. Reversed, the picture comes back out.
class VFXVortexGrid : public VFXVertGrid {
 public:
  static constexpr float kDefaultCoreRadius = 0.05f;

  explicit VFXVortexGrid(uint32_t owner = 0);
  void Update(float dt) override;
  // A duration above 0 becomes the counter's; a restart runs it from the beginning (and updates
  // with 0 at once), else it keeps no more than the time it had left.
  void Start(float duration, GridDirection direction, CounterStart start);

  math::Counter& GetCounter() { return counter_; }
  const math::Counter& GetCounter() const { return counter_; }
  float GetCoreRadius() const { return coreRadius_; }
  void SetCoreRadius(float radius) { coreRadius_ = radius; }
  GridDirection GetDirection() const { return direction_; }

 protected:
  bool FixesWinding() const override { return true; }
  bool UsesStrip() const override { return false; }

 private:
  math::Counter counter_{1.0f};
  float coreRadius_ = kDefaultCoreRadius;
  GridDirection direction_ = GridDirection::kForward;
};

}  // namespace vfx
