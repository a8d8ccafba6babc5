/*
 * Cuts a picture into a grid of shards, throws them outwards and draws the live ones as batched
 * triangles. SetElement stores the picture and grid and has the subclass build the shards; Launch
 * gives them velocity, spin and life; Update ages and moves them and feeds the particle system;
 * Render asks the subclass for vertices and passes full batches to the element. Shard positions
 * are relative to the picture's top-left corner, and the effect's own position is added only when
 * emitting or drawing. The alive count is zero until Launch, although unlaunched shards are
 * already marked alive and so are drawn.
 */
#include "vfx/effects/shatter_fx.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace vfx {

namespace {

constexpr float kDegreesToRadians = 0.01745f;
// A batch is drawn before the next shard would take it past the scratch array.
constexpr int kBatchLimit = 19999;

// The texture coordinates of a point of the picture.
Vec2 TexCoord(Vec2 point, Vec2 size) {
  // A picture with no width or height gets coordinate 1 on that axis instead of a division by
  // zero.
  return Vec2(size.x > 0.0f ? point.x / size.x : 1.0f, size.y > 0.0f ? point.y / size.y : 1.0f);
}

// The corners of the grid cell, top left, top right, bottom left, bottom right.
void CellTexCoords(unsigned column, unsigned row, Vec2 cell, Vec2 size, Vec2 out[4]) {
  // For a 0.4 × 0.2 picture in 4 × 2 cells, a cell is 0.1 × 0.1, and column 1, row 0 covers u from
  // 0.25 to 0.5 and v from 0 to 0.5.
  const Vec2 topLeft(column * cell.x, row * cell.y);
  out[0] = TexCoord(topLeft, size);
  out[1] = TexCoord(topLeft + Vec2(cell.x, 0.0f), size);
  out[2] = TexCoord(topLeft + Vec2(0.0f, cell.y), size);
  out[3] = TexCoord(topLeft + cell, size);
}

}  // namespace

// ---- VFXShatterSprite ----

void VFXShatterSprite::Update(float dt) { sprite.UpdateFrame(dt); }

void VFXShatterSprite::RenderVertices(ScreenVertex* vertices, int count) {
  Graphics* graphics = Graphics::Instance();
  if (graphics == nullptr) return;
  const Vec2 uv1 = sprite.GetUV1();
  const Vec2 uv2 = sprite.GetUV2();
  if (uv1.x > 0.0f || uv1.y > 0.0f || uv2.x < 1.0f || uv2.y < 1.0f) {
    for (int i = 0; i < count; ++i) {
      // Maps the 0 to 1 range of the whole picture into the sprite's rectangle: with u from 0.25
      // to 0.75, a vertex at 0.2 becomes 0.25 + 0.5 × 0.2 = 0.35. The vertices are changed in
      // place, so drawing the same batch twice would map them twice.
      vertices[i].u = uv1.x + (uv2.x - uv1.x) * vertices[i].u;
      vertices[i].v = uv1.y + (uv2.y - uv1.y) * vertices[i].v;
    }
  }
  graphics->SetTexture(0, sprite.GetImage());
  const bool additive = sprite.IsAdditive();
  if (additive) graphics->SetAdditive(true);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
  if (additive) graphics->ResetBlend();
}

// ---- VFXShatterFXBase ----

VFXShatterFXBase::VFXShatterFXBase(bool fade) : fade_(fade) {}

VFXShatterFXBase::~VFXShatterFXBase() { ReleaseParticleSystem(); }

void VFXShatterFXBase::AddSprite(const ui::UISprite& sprite, unsigned columns, unsigned rows) {
  auto element = std::make_unique<VFXShatterSprite>();
  element->name = sprite.GetFileName();
  element->sprite.Load(element->name, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  element->sprite.SetSize(sprite.GetSize());
  element->sprite.SetUV(sprite.GetUV1(), sprite.GetUV2());
  SetElement(std::move(element), columns, rows);
}

void VFXShatterFXBase::SetElement(std::unique_ptr<VFXShatterElement> element, unsigned columns, unsigned rows) {
  element_ = std::move(element);
  columns_ = columns;
  rows_ = rows;
  aliveCount_ = 0;
  launched_ = false;
  shards_.clear();
  // BuildShards reads the element and grid through the getters, so they must be stored before
  // this. The zero checks come first because GetCellSize divides by both counts.
  built_ = element_ && columns > 0 && rows > 0 && BuildShards(&shards_);
}

void VFXShatterFXBase::ReleaseParticleSystem() {
  if (system_) part2d::Part2DCache::Instance().Release(std::move(system_));
}

void VFXShatterFXBase::SetParticleSystem(const std::string& name) {
  // The old system is handed back first; assigning a new one over it would destroy it instead of
  // returning it to the cache.
  ReleaseParticleSystem();
  if (!name.empty()) system_ = part2d::Part2DCache::Instance().Acquire(name, 0);
}

Vec2 VFXShatterFXBase::GetPictureSize() const { return element_ ? element_->GetSize() : Vec2(); }

Vec2 VFXShatterFXBase::GetCellSize() const {
  const Vec2 size = GetPictureSize();
  return Vec2(size.x / static_cast<float>(columns_), size.y / static_cast<float>(rows_));
}

void VFXShatterFXBase::Launch(Vec2 speedRange, Vec2 lifeRange, Vec2 spinRange, Vec2 offset) {
  if (!built_ || shards_.empty() || launched_) return;
  Random& random = Random::Instance();
  const Vec2 centre = offset + GetPictureSize() * 0.5f;
  // The shards' directions are measured from this centre, so an offset moves the point they flee
  // from: a centre shifted to the left sends more of them right.
  for (SHARD& shard : shards_) {
    const Vec2 away = shard.position - centre;
    const float length = std::sqrt(away.x * away.x + away.y * away.y);
    // A shard lying exactly on the centre has no direction of its own and would divide by zero, so
    // it goes straight up; y grows downwards.
    const Vec2 direction = length > 0.0f ? away * (1.0f / length) : Vec2(0.0f, -1.0f);
    shard.velocity = direction * random.RangeFloat(speedRange.x, speedRange.y);
    shard.rotationSpeed = random.RangeFloat(spinRange.x, spinRange.y);
    if (CRand() % 2 == 1) shard.rotationSpeed = -shard.rotationSpeed;
    shard.life = math::Counter(random.RangeFloat(lifeRange.x, lifeRange.y));
    shard.alive = true;
    ++aliveCount_;
  }
  if (launchCallback_) {
    // A second loop, so that a callback already finds every shard set up and the alive count
    // complete. IsLaunched still returns false during these calls.
    for (size_t i = 0; i < shards_.size(); ++i) launchCallback_(shards_[i], static_cast<int>(i), *this, launchUserData_);
  }
  launched_ = true;
}

bool VFXShatterFXBase::Update(float dt) {
  if (!built_) return false;
  element_->Update(dt);
  if (!shards_.empty() && aliveCount_ > 0) {
    for (SHARD& shard : shards_) UpdateShard(shard, dt);
    if (system_) EmitFromShard(dt);
  }
  // Without particles the effect ends with its last shard. With them the system is updated even
  // after all shards are gone, and its result alone decides whether the effect goes on.
  if (!system_) return aliveCount_ > 0;
  return system_->Update(dt);
}

void VFXShatterFXBase::EmitFromShard(float dt) {
  std::vector<const SHARD*> alive;
  for (const SHARD& shard : shards_) {
    if (shard.alive) alive.push_back(&shard);
  }
  // The last shard may have died in this same Update, after the alive count was checked; without
  // this return the remainder below would divide by zero.
  if (alive.empty()) return;
  const SHARD& chosen = *alive[static_cast<size_t>(CRand()) % alive.size()];
  system_->Emit(dt, position_ + chosen.position, Vec2(), true);
}

void VFXShatterFXBase::UpdateShard(SHARD& shard, float dt) {
  if (!shard.alive || !launched_) return;
  shard.life.Update(dt);
  // Life is checked before the callback or the motion, so neither ever handles a shard that has
  // just expired. The count drops once per shard, since dead ones return at the top.
  if (shard.life.IsDone()) {
    shard.alive = false;
    --aliveCount_;
    return;
  }
  if (updateCallback_) {
    updateCallback_(shard, dt, *this, updateUserData_);
    return;
  }
  // Velocity changes first and the move uses the new value. With gravity 1 and dt 0.1, a resting
  // shard gains speed 0.1 and falls 0.01 in its first step.
  shard.velocity += gravity_ * dt;
  shard.position += shard.velocity * dt;
  shard.rotation = std::fmod(shard.rotation + dt * shard.rotationSpeed, 360.0f);
}

uint32_t VFXShatterFXBase::ShardColour(const SHARD& shard) const {
  const float progress = shard.life.GetProgress();
  if (!fade_ || progress <= fadeStart_) return colour_;
  // With start 0.5 and rate 2, progress 0.75 gives 1 - 0.25 × 2 = 0.5, stored as alpha 127. The
  // result replaces the alpha of the effect's colour, and the clamp keeps a steep rate from going
  // below 0.
  const float alpha = std::clamp(1.0f - (progress - fadeStart_) * fadeRate_, 0.0f, 1.0f);
  return (static_cast<uint32_t>(alpha * 255.0f) << 24) | (colour_ & 0x00FFFFFFu);
}

void VFXShatterFXBase::Render(Vec2 origin, float scale) {
  if (!built_) return;
  if (system_ && particlesBehind_) system_->Render(origin, scale);
  ScreenVertex* vertices = GetScratchVertices();
  const int perShard = 3 * GetTrianglesPerShard();
  int count = 0;
  for (SHARD& shard : shards_) {
    if (!shard.alive) continue;
    // Rectangles take 6 vertices each, so 3333 of them fill 19998 and the next one forces a draw.
    // The count then restarts at 0 and the same scratch array is refilled, which is why the batch
    // must be drawn before going on.
    if (count + perShard > kBatchLimit) {
      element_->RenderVertices(vertices, count);
      count = 0;
    }
    count += RenderShard(shard, origin, scale, ShardColour(shard), vertices + count);
  }
  if (count > 0) element_->RenderVertices(vertices, count);
  if (system_ && !particlesBehind_) system_->Render(origin, scale);
}

// Works out all four corners, even for a triangle, and leaves them in the shard; the order list
// then picks which of them become vertices. Corners and texture coordinates share the same
// indices, so a shard keeps its piece of the picture however it is turned.
int VFXShatterFXBase::EmitCorners(SHARD& shard, Vec2 origin, float scale, uint32_t colour, const int* order,
                                  int count, ScreenVertex* out) const {
  const Vec2 half = shard.size * (0.5f * scale);
  Vec2* corners = shard.corners;
  corners[0] = shard.position + Vec2(-half.x, -half.y);
  corners[1] = shard.position + Vec2(half.x, -half.y);
  corners[2] = shard.position + Vec2(-half.x, half.y);
  corners[3] = shard.position + Vec2(half.x, half.y);
  if (std::fabs(shard.rotation) > 0.000001f) {
    // A turned shard is drawn 90 degrees behind its angle; an angle of exactly 0 stays unturned.
    const float angle = std::fmod(shard.rotation - 90.0f, 360.0f) * kDegreesToRadians;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (int i = 0; i < 4; ++i) {
      const Vec2 d = corners[i] - shard.position;
      corners[i] = Vec2(d.x * c - d.y * s + shard.position.x,
                        g_screen.widthOverHeight * (d.x * s + d.y * c) + shard.position.y);
    }
  }
  const float width = static_cast<float>(g_screen.width);
  const float height = static_cast<float>(g_screen.height);
  for (int i = 0; i < count; ++i) {
    const Vec2 corner = corners[order[i]];
    const Vec2 uv = shard.texCoords[order[i]];
    // Turns normalised screen units into pixels: on a screen 1280 wide, 0.5 becomes 639.5 before
    // the draw offset is added.
    out[i] = ScreenVertex{(position_.x + corner.x - origin.x) * width - 0.5f + g_screen.drawOffsetX,
                          (position_.y + corner.y - origin.y) * height - 0.5f + g_screen.drawOffsetY,
                          0.0f,
                          1.0f,
                          colour,
                          uv.x,
                          uv.y};
  }
  return count;
}

bool VFXShatterRectFX::BuildShards(std::vector<SHARD>* shards) {
  const Vec2 cell = GetCellSize();
  const Vec2 size = GetPictureSize();
  // SetElement has emptied the vector, so every shard here starts from its defaults: alive,
  // unturned and at rest.
  shards->resize(static_cast<size_t>(GetColumns()) * GetRows());
  for (unsigned j = 0; j < GetRows(); ++j) {
    for (unsigned i = 0; i < GetColumns(); ++i) {
      SHARD& shard = (*shards)[i + j * GetColumns()];
      shard.position = Vec2((i + 0.5f) * cell.x, (j + 0.5f) * cell.y);
      shard.size = cell;
      shard.cornerCount = 4;
      CellTexCoords(i, j, cell, size, shard.texCoords);
    }
  }
  return true;
}

int VFXShatterRectFX::RenderShard(SHARD& shard, Vec2 origin, float scale, uint32_t colour,
                                  ScreenVertex* out) const {
  // Two triangles sharing the diagonal from top right to bottom left, both clockwise on screen.
  // The six indices must match the two triangles per shard that Render reserves room for.
  static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1};
  return EmitCorners(shard, origin, scale, colour, kOrder, 6, out);
}

bool VFXShatterTriFX::BuildShards(std::vector<SHARD>* shards) {
  const Vec2 cell = GetCellSize();
  const Vec2 size = GetPictureSize();
  shards->resize(2 * static_cast<size_t>(GetColumns()) * GetRows());
  for (unsigned j = 0; j < GetRows(); ++j) {
    for (unsigned i = 0; i < GetColumns(); ++i) {
      const size_t k = i + j * GetColumns();
      Vec2 corners[4];
      CellTexCoords(i, j, cell, size, corners);
      for (size_t half = 0; half < 2; ++half) {
        // The two halves of a cell sit next to each other: with 4 columns, column 1 of row 1 is
        // cell 5 and owns shards 10 and 11. Both take the cell's centre as their position, so each
        // turns about that point and not about the middle of its triangle.
        SHARD& shard = (*shards)[2 * k + half];
        shard.position = Vec2((i + 0.5f) * cell.x, (j + 0.5f) * cell.y);
        shard.size = cell;
        shard.cornerCount = 3;
        shard.secondHalf = half == 1;
        std::copy(corners, corners + 4, shard.texCoords);
      }
    }
  }
  return true;
}

int VFXShatterTriFX::RenderShard(SHARD& shard, Vec2 origin, float scale, uint32_t colour,
                                 ScreenVertex* out) const {
  static constexpr int kUpperLeft[] = {0, 1, 2};
  // The other side of the same diagonal, listed so that it winds the same way as the upper-left
  // half.
  static constexpr int kLowerRight[] = {1, 3, 2};
  return EmitCorners(shard, origin, scale, colour, shard.secondHalf ? kLowerRight : kUpperLeft, 3, out);
}

}  // namespace vfx
