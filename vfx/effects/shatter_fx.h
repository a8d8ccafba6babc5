#pragma once

#include <cstdint>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "ui/ui_sprite.h"

struct ScreenVertex;

namespace vfx {

// A picture broken into shards that fly apart from its centre, spin, fall under gravity, fade and
// vanish. Subclasses decide how the picture is cut. Life cycle: AddSprite (built) → Launch → per
// frame Update and Render until no shard is alive; before the launch the shards are drawn in
// place. Main thread only.
class VFXShatterFXBase {
 public:
  struct SHARD {
    Vec2 position;  // centre, relative to the picture's top-left corner
    Vec2 size;
    Vec2 texCoords[4];
    int cornerCount = 4;
    Vec2 velocity;
    float rotation = 0.0f;       // degrees
    float rotationSpeed = 0.0f;  // degrees per second
    math::Counter life;
    bool secondHalf = false;  // triangles: the lower-right half of its cell
    bool alive = true;
  };

  // A fading effect lowers the alpha of each shard over its life.
  explicit VFXShatterFXBase(bool fade);
  virtual ~VFXShatterFXBase();
  VFXShatterFXBase(const VFXShatterFXBase&) = delete;
  VFXShatterFXBase& operator=(const VFXShatterFXBase&) = delete;

  // Takes the sprite's picture (its file, size and UV rectangle) and cuts it into a grid.
  void AddSprite(const ui::UISprite& sprite, unsigned columns, unsigned rows);
  // Sends every shard off from the picture's centre + offset, with speed (screen units per s),
  // life (s) and spin (degrees per s, random sign) drawn from the ranges (x to y, either order).
  // Only the first launch counts.
  void Launch(Vec2 speedRange, Vec2 lifeRange, Vec2 spinRange, Vec2 offset);
  // True while a shard is alive.
  bool Update(float dt);
  void Render(Vec2 origin, float scale);

  Vec2 GetPosition() const { return position_; }
  void SetPosition(Vec2 position) { position_ = position; }
  void SetGravity(Vec2 gravity) { gravity_ = gravity; }
  bool IsFading() const { return fade_; }
  bool IsBuilt() const { return built_; }
  bool IsLaunched() const { return launched_; }
  int GetAliveCount() const { return aliveCount_; }
  unsigned GetColumns() const { return columns_; }
  unsigned GetRows() const { return rows_; }
  const std::vector<SHARD>& GetShards() const { return shards_; }

 protected:
  virtual int GetTrianglesPerShard() const = 0;
  // Fills the shards for the grid of cells; false when the picture cannot be cut.
  virtual bool BuildShards(std::vector<SHARD>* shards) = 0;
  // Writes the shard's vertices and returns their count.
  virtual int RenderShard(const SHARD& shard, Vec2 origin, float scale, uint32_t colour, ScreenVertex* out) const = 0;

  // The picture's size and the cell of the grid, in screen units.
  Vec2 GetPictureSize() const { return picture_.GetSize(); }
  Vec2 GetCellSize() const;
  // Writes the vertices of the shard's corners (by index: 0 top left, 1 top right, 2 bottom
  // left, 3 bottom right of the unturned shard) in the order given.
  int EmitCorners(const SHARD& shard, Vec2 origin, float scale, uint32_t colour, const int* order, int count,
                  ScreenVertex* out) const;

 private:
  void UpdateShard(SHARD& shard, float dt);
  uint32_t ShardColour(const SHARD& shard) const;
  void DrawBatch(int count) const;

  ui::UISprite picture_;
  std::vector<SHARD> shards_;
  unsigned columns_ = 0;
  unsigned rows_ = 0;
  Vec2 position_;
  Vec2 gravity_{0.0f, 1.0f};
  int aliveCount_ = 0;
  bool fade_;
  bool built_ = false;
  bool launched_ = false;
};

// Cuts the picture into columns × rows rectangles.
class VFXShatterRectFX : public VFXShatterFXBase {
 public:
  using VFXShatterFXBase::VFXShatterFXBase;

 protected:
  int GetTrianglesPerShard() const override { return 2; }
  bool BuildShards(std::vector<SHARD>* shards) override;
  int RenderShard(const SHARD& shard, Vec2 origin, float scale, uint32_t colour, ScreenVertex* out) const override;
};

// Cuts each cell of the columns × rows grid into an upper-left and a lower-right triangle.
class VFXShatterTriFX : public VFXShatterFXBase {
 public:
  using VFXShatterFXBase::VFXShatterFXBase;

 protected:
  int GetTrianglesPerShard() const override { return 1; }
  bool BuildShards(std::vector<SHARD>* shards) override;
  int RenderShard(const SHARD& shard, Vec2 origin, float scale, uint32_t colour, ScreenVertex* out) const override;
};

}  // namespace vfx
