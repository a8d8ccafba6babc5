#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

struct ScreenVertex;

namespace part2d {
class Part2DSystem;
}

namespace vfx {

// The picture a shatter effect breaks: it animates, knows its size and draws the shards'
// vertices with its texture.
class VFXShatterElement {
 public:
  VFXShatterElement() = default;
  virtual ~VFXShatterElement() = default;
  VFXShatterElement(const VFXShatterElement&) = delete;
  VFXShatterElement& operator=(const VFXShatterElement&) = delete;

  virtual void Update(float dt) = 0;
  // Draws the vertices (a triangle list) with the picture's texture; it may rewrite their
  // texture coordinates.
  virtual void RenderVertices(ScreenVertex* vertices, int count) = 0;
  // The picture's size in normalised screen units.
  virtual Vec2 GetSize() const = 0;

  std::string name;  // the picture's file name
};

// A shatter element over a sprite's picture, its size and UV rectangle.
class VFXShatterSprite : public VFXShatterElement {
 public:
  // Advances the sprite's frame animation.
  void Update(float dt) override;
  // The sprite's UV rectangle is applied when it is not the whole texture; an additive sprite
  // draws additively.
  void RenderVertices(ScreenVertex* vertices, int count) override;
  Vec2 GetSize() const override { return sprite.GetSize(); }

  ui::UISprite sprite;
};

// A picture broken into shards that fly apart from its centre, spin, fall under gravity, fade and
// vanish, optionally trailing particles from a random live shard. Subclasses decide how the
// picture is cut. Life cycle: SetElement or AddSprite (built) → Launch → per frame Update and
// Render until no shard is alive (and, with particles, until they died out); before the launch
// the shards are drawn in place. Owners set the position, gravity, colour, fade, particle order
// and callbacks directly. Main thread only.
class VFXShatterFXBase {
 public:
  struct SHARD {
    Vec2 position;  // centre, relative to the picture's top-left corner
    Vec2 size;
    Vec2 corners[4];  // filled when the shard is drawn
    Vec2 texCoords[4];
    int cornerCount = 4;
    Vec2 velocity;
    float rotation = 0.0f;       // degrees
    float rotationSpeed = 0.0f;  // degrees per second
    math::Counter life;
    bool secondHalf = false;  // triangles: the lower-right half of its cell
    bool alive = true;
    uint32_t userValue = 0;  // the callbacks' own
  };

  // Called once per shard, in order, at the end of the launch.
  using LaunchCallback = void (*)(SHARD& shard, int index, VFXShatterFXBase& effect, void* userData);
  // Moves a live shard in place of the built-in motion.
  using UpdateCallback = void (*)(SHARD& shard, float dt, VFXShatterFXBase& effect, void* userData);

  // A fading effect lowers the alpha of each shard past the fade start of its life.
  explicit VFXShatterFXBase(bool fade);
  // The particle system goes back to its cache.
  virtual ~VFXShatterFXBase();
  VFXShatterFXBase(const VFXShatterFXBase&) = delete;
  VFXShatterFXBase& operator=(const VFXShatterFXBase&) = delete;

  // A shatter sprite of the sprite's picture (its file, size and UV rectangle), cut into a grid.
  void AddSprite(const ui::UISprite& sprite, unsigned columns, unsigned rows);
  // Takes the element and cuts it into the grid anew: not launched, built when the cut worked.
  void SetElement(std::unique_ptr<VFXShatterElement> element, unsigned columns, unsigned rows);
  // The trailing particles: a copy of the file from the cache; an empty name takes none.
  void SetParticleSystem(const std::string& name);
  // Sends every shard off from the picture's centre + offset, with speed (screen units per s),
  // life (s) and spin (degrees per s, random sign) drawn from the ranges (x to y, either order).
  // Only the first launch counts.
  void Launch(Vec2 speedRange, Vec2 lifeRange, Vec2 spinRange, Vec2 offset);
  // The shards, then the particles (one random live shard emitting). With particles, true while
  // the system has groups; without, true while a shard is alive.
  bool Update(float dt);
  void Render(Vec2 origin, float scale);

  Vec2 GetPosition() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  void SetGravity(Vec2 gravity) { gravity_ = gravity; }
  uint32_t GetColour() const { return colour_; }
  void SetColour(uint32_t argb) { colour_ = argb; }
  // Past the start (a fraction of life) the alpha falls by rate × the life past it.
  void SetFade(float start, float rate) {
    fadeStart_ = start;
    fadeRate_ = rate;
  }
  void SetParticlesBehind(bool on) { particlesBehind_ = on; }
  void SetLaunchCallback(LaunchCallback callback, void* userData) {
    launchCallback_ = callback;
    launchUserData_ = userData;
  }
  void SetUpdateCallback(UpdateCallback callback, void* userData) {
    updateCallback_ = callback;
    updateUserData_ = userData;
  }
  bool IsFading() const { return fade_; }
  bool IsBuilt() const { return built_; }
  bool IsLaunched() const { return launched_; }
  int GetAliveCount() const { return aliveCount_; }
  unsigned GetColumns() const { return columns_; }
  unsigned GetRows() const { return rows_; }
  const std::vector<SHARD>& GetShards() const { return shards_; }
  VFXShatterElement* GetElement() const { return element_.get(); }
  part2d::Part2DSystem* GetParticleSystem() const { return system_.get(); }

 protected:
  virtual int GetTrianglesPerShard() const = 0;
  // Fills the shards for the grid of cells; false when the picture cannot be cut.
  virtual bool BuildShards(std::vector<SHARD>* shards) = 0;
  // The life, then the motion (or the update callback) of a live shard of a launched effect.
  virtual void UpdateShard(SHARD& shard, float dt);
  // Writes the shard's vertices (and its corners) and returns their count.
  virtual int RenderShard(SHARD& shard, Vec2 origin, float scale, uint32_t colour, ScreenVertex* out) const = 0;

  // The picture's size and the cell of the grid, in screen units.
  Vec2 GetPictureSize() const;
  Vec2 GetCellSize() const;
  // Writes the vertices of the shard's corners (by index: 0 top left, 1 top right, 2 bottom
  // left, 3 bottom right of the unturned shard) in the order given.
  int EmitCorners(SHARD& shard, Vec2 origin, float scale, uint32_t colour, const int* order, int count,
                  ScreenVertex* out) const;

 private:
  uint32_t ShardColour(const SHARD& shard) const;
  // One random live shard emits this frame's particles.
  void EmitFromShard(float dt);
  void ReleaseParticleSystem();

  std::unique_ptr<VFXShatterElement> element_;
  std::vector<SHARD> shards_;
  unsigned columns_ = 0;
  unsigned rows_ = 0;
  std::unique_ptr<part2d::Part2DSystem> system_;
  bool particlesBehind_ = false;
  Vec2 position_;
  Vec2 gravity_{0.0f, 1.0f};
  uint32_t colour_ = 0xFFFFFFFFu;
  int aliveCount_ = 0;
  float fadeStart_ = 0.0f;
  float fadeRate_ = 1.0f;
  bool fade_;
  bool built_ = false;
  bool launched_ = false;
  LaunchCallback launchCallback_ = nullptr;
  void* launchUserData_ = nullptr;
  UpdateCallback updateCallback_ = nullptr;
  void* updateUserData_ = nullptr;
};

// Cuts the picture into columns × rows rectangles.
class VFXShatterRectFX : public VFXShatterFXBase {
 public:
  using VFXShatterFXBase::VFXShatterFXBase;

 protected:
  int GetTrianglesPerShard() const override { return 2; }
  bool BuildShards(std::vector<SHARD>* shards) override;
  int RenderShard(SHARD& shard, Vec2 origin, float scale, uint32_t colour, ScreenVertex* out) const override;
};

// Cuts each cell of the columns × rows grid into an upper-left and a lower-right triangle.
class VFXShatterTriFX : public VFXShatterFXBase {
 public:
  using VFXShatterFXBase::VFXShatterFXBase;

 protected:
  int GetTrianglesPerShard() const override { return 1; }
  bool BuildShards(std::vector<SHARD>* shards) override;
  int RenderShard(SHARD& shard, Vec2 origin, float scale, uint32_t colour, ScreenVertex* out) const override;
};

}  // namespace vfx
