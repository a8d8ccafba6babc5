#include "vfx/shatter_fx.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"
#include "graphics/graphics.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"

namespace vfx {

namespace {

constexpr float kDegreesToRadians = 0.01745f;
// A batch is drawn before the next shard would take it past the scratch array.
constexpr int kBatchLimit = 19999;

// The texture coordinates of a point of the picture.
Vec2 TexCoord(Vec2 point, Vec2 size) {
  return Vec2(size.x > 0.0f ? point.x / size.x : 1.0f, size.y > 0.0f ? point.y / size.y : 1.0f);
}

// The corners of the grid cell, top left, top right, bottom left, bottom right.
void CellTexCoords(unsigned column, unsigned row, Vec2 cell, Vec2 size, Vec2 out[4]) {
  const Vec2 topLeft(column * cell.x, row * cell.y);
  out[0] = TexCoord(topLeft, size);
  out[1] = TexCoord(topLeft + Vec2(cell.x, 0.0f), size);
  out[2] = TexCoord(topLeft + Vec2(0.0f, cell.y), size);
  out[3] = TexCoord(topLeft + cell, size);
}

}  // namespace

VFXShatterFXBase::VFXShatterFXBase(bool fade) : fade_(fade) {}

VFXShatterFXBase::~VFXShatterFXBase() = default;

void VFXShatterFXBase::AddSprite(const ui::UISprite& sprite, unsigned columns, unsigned rows) {
  picture_.Load(sprite.GetFileName(), Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  picture_.SetSize(sprite.GetSize());
  picture_.SetUV(sprite.GetUV1(), sprite.GetUV2());
  columns_ = columns;
  rows_ = rows;
  aliveCount_ = 0;
  launched_ = false;
  shards_.clear();
  built_ = columns > 0 && rows > 0 && BuildShards(&shards_);
}

Vec2 VFXShatterFXBase::GetCellSize() const {
  const Vec2 size = GetPictureSize();
  return Vec2(size.x / static_cast<float>(columns_), size.y / static_cast<float>(rows_));
}

void VFXShatterFXBase::Launch(Vec2 speedRange, Vec2 lifeRange, Vec2 spinRange, Vec2 offset) {
  if (shards_.empty() || launched_) return;
  Random& random = Random::Instance();
  const Vec2 centre = offset + GetPictureSize() * 0.5f;
  for (SHARD& shard : shards_) {
    const Vec2 away = shard.position - centre;
    const float length = std::sqrt(away.x * away.x + away.y * away.y);
    const Vec2 direction = length > 0.0f ? away * (1.0f / length) : Vec2(0.0f, -1.0f);
    shard.velocity = direction * random.RangeFloat(speedRange.x, speedRange.y);
    shard.rotationSpeed = random.RangeFloat(spinRange.x, spinRange.y);
    if (CRand() % 2 == 1) shard.rotationSpeed = -shard.rotationSpeed;
    shard.life = math::Counter(random.RangeFloat(lifeRange.x, lifeRange.y));
    shard.alive = true;
    ++aliveCount_;
  }
  launched_ = true;
}

bool VFXShatterFXBase::Update(float dt) {
  if (!built_) return false;
  picture_.UpdateFrame(dt);
  if (aliveCount_ > 0) {
    for (SHARD& shard : shards_) UpdateShard(shard, dt);
  }
  return aliveCount_ > 0;
}

void VFXShatterFXBase::UpdateShard(SHARD& shard, float dt) {
  if (!shard.alive || !launched_) return;
  shard.life.Update(dt);
  if (shard.life.IsDone()) {
    shard.alive = false;
    --aliveCount_;
    return;
  }
  shard.velocity += gravity_ * dt;
  shard.position += shard.velocity * dt;
  shard.rotation = std::fmod(shard.rotation + dt * shard.rotationSpeed, 360.0f);
}

uint32_t VFXShatterFXBase::ShardColour(const SHARD& shard) const {
  constexpr uint32_t kWhite = 0xFFFFFFFFu;
  const float progress = shard.life.GetProgress();
  if (!fade_ || progress <= 0.0f) return kWhite;
  const auto alpha = static_cast<uint32_t>((1.0f - progress) * 255.0f);
  return (alpha << 24) | (kWhite & 0x00FFFFFFu);
}

void VFXShatterFXBase::Render(Vec2 origin, float scale) {
  if (!built_) return;
  ScreenVertex* vertices = GetScratchVertices();
  const int perShard = 3 * GetTrianglesPerShard();
  int count = 0;
  for (const SHARD& shard : shards_) {
    if (!shard.alive) continue;
    if (count + perShard > kBatchLimit) {
      DrawBatch(count);
      count = 0;
    }
    count += RenderShard(shard, origin, scale, ShardColour(shard), vertices + count);
  }
  if (count > 0) DrawBatch(count);
}

int VFXShatterFXBase::EmitCorners(const SHARD& shard, Vec2 origin, float scale, uint32_t colour, const int* order,
                                  int count, ScreenVertex* out) const {
  const Vec2 half = shard.size * (0.5f * scale);
  Vec2 corners[4] = {shard.position + Vec2(-half.x, -half.y), shard.position + Vec2(half.x, -half.y),
                     shard.position + Vec2(-half.x, half.y), shard.position + Vec2(half.x, half.y)};
  if (std::fabs(shard.rotation) > 0.000001f) {
    // A turned shard is drawn 90 degrees behind its angle; an angle of exactly 0 stays unturned.
    const float angle = std::fmod(shard.rotation - 90.0f, 360.0f) * kDegreesToRadians;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    for (Vec2& corner : corners) {
      const Vec2 d = corner - shard.position;
      corner = Vec2(d.x * c - d.y * s + shard.position.x,
                    g_screen.widthOverHeight * (d.x * s + d.y * c) + shard.position.y);
    }
  }
  const float width = static_cast<float>(g_screen.width);
  const float height = static_cast<float>(g_screen.height);
  for (int i = 0; i < count; ++i) {
    const Vec2 corner = corners[order[i]];
    const Vec2 uv = shard.texCoords[order[i]];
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

void VFXShatterFXBase::DrawBatch(int count) const {
  Graphics* graphics = Graphics::Instance();
  if (graphics == nullptr) return;
  ScreenVertex* vertices = GetScratchVertices();
  const Vec2 uv1 = picture_.GetUV1();
  const Vec2 uv2 = picture_.GetUV2();
  if (uv1.x > 0.0f || uv1.y > 0.0f || uv2.x < 1.0f || uv2.y < 1.0f) {
    for (int i = 0; i < count; ++i) {
      vertices[i].u = uv1.x + (uv2.x - uv1.x) * vertices[i].u;
      vertices[i].v = uv1.y + (uv2.y - uv1.y) * vertices[i].v;
    }
  }
  graphics->SetTexture(0, picture_.GetImage());
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

bool VFXShatterRectFX::BuildShards(std::vector<SHARD>* shards) {
  const Vec2 cell = GetCellSize();
  const Vec2 size = GetPictureSize();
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

int VFXShatterRectFX::RenderShard(const SHARD& shard, Vec2 origin, float scale, uint32_t colour,
                                  ScreenVertex* out) const {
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

int VFXShatterTriFX::RenderShard(const SHARD& shard, Vec2 origin, float scale, uint32_t colour,
                                 ScreenVertex* out) const {
  static constexpr int kUpperLeft[] = {0, 1, 2};
  static constexpr int kLowerRight[] = {1, 3, 2};
  return EmitCorners(shard, origin, scale, colour, shard.secondHalf ? kLowerRight : kUpperLeft, 3, out);
}

}  // namespace vfx
