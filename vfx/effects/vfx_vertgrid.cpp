/*
 * Lays a textured mesh over a screen rectangle and draws it in one indexed draw, with variants
 * that fade or bend it by changing its vertices. A grid size must be set before anything is drawn,
 * since drawing, hit tests and animation stop early on a grid without vertices. Motion is worked
 * out from the fixed rest positions and written to the animated ones, which Render turns into
 * pixels. Binding a texture also refreshes zone alphas, which Render itself does not do, so the
 * bind has to come right before the draw.
 */
#include "vfx/effects/vfx_vertgrid.h"

#include <algorithm>
#include <cmath>

#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"

namespace vfx {

namespace {

// 16-bit indices reach 65,535 vertices; the scratch array holds fewer than that. Within it the
// indices fit too: a list needs 6 × (columns − 1) × (rows − 1), under 6 per vertex, and a strip
// under 3 per vertex.
static_assert(kScratchVertexCount <= 65536, "vertex grid indices are 16 bits");
static_assert(6 * kScratchVertexCount <= kScratchIndexCount, "a grid within the vertex bound fits the indices");

constexpr float kMinZoneRadius = 0.00001f;
// HitTestAlpha divides by the size, so a flatter or negative size is turned away first.
constexpr float kMinHitSize = 0.00001f;
constexpr float kSwirlRadiansPerDegree = 0.01745f;
constexpr float kVortexPi = 3.14159f;
// The vortex's collapsed vertices keep this fraction of their distance beyond the core's rim.
constexpr float kVortexKeptDistance = 0.01f;
constexpr uint32_t kGridDebugGreen = 0xff00ff00u;
// The line the swirl's broken-lattice report names, as the engine's crash reports know it.
constexpr int kSwirlRadiusAssertLine = 462;

// The product is clamped, not the factors, so a grid colour above 1 can brighten a dim vertex. The
// fraction is cut off: 0.5 gives 127.
uint32_t GridChannel(float vertex, float grid) {
  return static_cast<uint32_t>(std::clamp(vertex * grid, 0.0f, 1.0f) * 255.0f);
}

// Packs alpha in the top byte, then red, green and blue. A white vertex under the grid colour (1,
// 0.5, 0, 1) gives 0xffff7f00.
uint32_t PackGridColour(const Vec4& vertex, const Vec4& grid) {
  return GridChannel(vertex.w, grid.w) << 24 | GridChannel(vertex.x, grid.x) << 16 | GridChannel(vertex.y, grid.y) << 8 |
         GridChannel(vertex.z, grid.z);
}

float GridLength(const Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// How much of the layer shows at the point because of the zone: 0 inside its inner part, rising
// to 1 at its rim and beyond; a shaped zone shows nothing where its mask is solid.
float ZoneEffect(const VFXAlphaGrid::ALPHA_ZONE& zone, const Vec2& point, float heightPerWidth, bool shaped) {
  if (!zone.enabled) return 1.0f;
  // A shaped zone has a hard edge and ignores radius and inner. The test relies on PlaceZoneSprite
  // having put the sprite in place earlier in the same pass.
  if (shaped) return zone.sprite.HitTestMask(point, false, 0.0f) ? 0.0f : 1.0f;
  // Vertical distance is converted to units of x before measuring: at a ratio of 0.75, a y
  // difference of 0.2 counts as 0.15.
  const Vec2 d(point.x - zone.position.x, (point.y - zone.position.y) * heightPerWidth);
  const float distance = GridLength(d);
  const float radius = zone.scale * zone.radius;
  if (distance >= radius) return 1.0f;
  const float inner = radius * zone.inner;
  // With radius 0.4 and inner 0.5 the fade starts at 0.2, so a point at 0.3 gives 0.1 / 0.2 = 0.5.
  // With inner at 1, every distance that gets here is below the inner radius, so the zero divisor
  // is not reached.
  return distance < inner ? 0.0f : (distance - inner) / (radius - inner);
}

bool IsShapedZone(const VFXAlphaGrid::ALPHA_ZONE& zone) {
  return zone.sprite.HasImage() || zone.sprite.GetInstance() != nullptr;
}

// Puts a shaped zone's sprite at its native size times the zone's scale, centred on the zone.
void PlaceZoneSprite(VFXAlphaGrid::ALPHA_ZONE* zone) {
  Vec2 size = zone->sprite.GetSize();
  // Starting from the native size, not the size set last time, keeps the zone's scale from
  // compounding with every recompute.
  zone->sprite.GetNativeSize(&size, 1.0f);
  size = size * zone->scale;
  zone->sprite.SetSize(size);
  zone->sprite.SetPosition(zone->position - size * 0.5f);
}

}  // namespace

// ---- VFXVertGrid ----

VFXVertGrid::VFXVertGrid(uint32_t owner) : SFXSet(owner) {}

VFXVertGrid::~VFXVertGrid() = default;

void VFXVertGrid::SetGridSize(int cellsX, int cellsY) {
  if (cellsX == 0 || cellsY == 0) return;
  // Data sizes the room effect's grid: a negative count would allocate without bound, and a
  // grid beyond the scratch vertices (or past 16-bit vertex numbers) would overrun the arrays.
  if (cellsX < 0 || cellsY < 0) {
    LOG_BADDATA("Vertex grid of " << cellsX << " x " << cellsY << " cells refused: a negative cell count");
    return;
  }
  // Widened before adding and multiplying: the largest int plus 1 would overflow in 32 bits, and
  // so could the product that the limit check depends on.
  const int64_t columns = int64_t{cellsX} + 1;
  const int64_t rows = int64_t{cellsY} + 1;
  const int64_t vertexCount = columns * rows;
  if (vertexCount > kScratchVertexCount) {
    LOG_BADDATA("Vertex grid of " << cellsX << " x " << cellsY << " cells refused: " << vertexCount
                                  << " vertices, the renderer draws at most " << kScratchVertexCount);
    return;
  }
  columns_ = static_cast<uint32_t>(columns);
  rows_ = static_cast<uint32_t>(rows);
  // This frees the previous array, so pointers taken earlier from GetVertices no longer hold.
  vertices_ = std::make_unique<VERTEX[]>(static_cast<size_t>(vertexCount));
  ResetVertices();
}

void VFXVertGrid::ResetVertices() {
  if (!vertices_) return;
  for (uint32_t row = 0; row < rows_; ++row) {
    for (uint32_t column = 0; column < columns_; ++column) {
      VERTEX& vertex = vertices_[row * columns_ + column];
      // SetGridSize guarantees at least two columns and rows, so neither divisor is zero. With 4
      // cells across, column 1 lies at 1 / 4 = 0.25.
      const Vec2 lattice(static_cast<float>(column) / static_cast<float>(columns_ - 1),
                         static_cast<float>(row) / static_cast<float>(rows_ - 1));
      vertex.restPosition = vertex.position = vertex.texCoord = lattice;
      vertex.colour = Vec4(1.0f, 1.0f, 1.0f, 1.0f);
    }
  }
}

void VFXVertGrid::SetTextureRect(const Vec2& uv0, const Vec2& uv1) {
  uv0_ = uv0;
  uv1_ = uv1;
}

void VFXVertGrid::SetSprite(const ui::UISprite* sprite, const Vec2& uv0, const Vec2& uv1) {
  SetTextureRect(uv0, uv1);
  // Must precede the draw: this is where an alpha grid applies its pending zone changes to the
  // vertices.
  UpdateAlpha();
  if (sprite) {
    sprite->BindTexture();
  } else if (Graphics* graphics = Graphics::Instance()) {
    graphics->SetTexture(0, nullptr);
  }
  OnTextureBound();
}

void VFXVertGrid::SetImageCache(ImageCache* cache, const Vec2& uv0, const Vec2& uv1) {
  if (cache) {
    SetTextureRect(cache->GetUVScale(uv0), cache->GetUVScale(uv1));
  } else {
    SetTextureRect(uv0, uv1);
  }
  UpdateAlpha();
  if (cache) {
    cache->Bind(0);
  } else if (Graphics* graphics = Graphics::Instance()) {
    graphics->SetTexture(0, nullptr);
  }
  OnTextureBound();
}

void VFXVertGrid::SetVertexHook(VertexHook hook, VertexHookData* borrowed) {
  // The previous data goes first; without a hook no data is kept, so none is left dangling.
  ownedHookData_.reset();
  hook_ = hook;
  hookData_ = hook ? borrowed : nullptr;
}

// The shared overload drops the old data and stores the raw pointer first; ownership follows only
// when there is a hook. Without one, the data passed in dies with the parameter, and hookData_ is
// already null.
void VFXVertGrid::SetVertexHook(VertexHook hook, std::unique_ptr<VertexHookData> owned) {
  SetVertexHook(hook, owned.get());
  if (hook) ownedHookData_ = std::move(owned);
}

// Bands run alternately left to right and right to left, so each starts at the edge where the last
// one ended. Three columns and three rows give 0 0 3 1 4 2 5, then 5 5 8 4 7 3 6. The repeated
// indices make triangles without area, which join the bands without drawing anything.
int VFXVertGrid::BuildStripIndices(uint16_t* indices) const {
  int count = 0;
  uint16_t previous = 0;
  for (uint32_t band = 0; band + 1 < rows_; ++band) {
    indices[count++] = previous;
    for (uint32_t k = 0; k < columns_; ++k) {
      const bool even = band % 2 == 0;
      indices[count++] = static_cast<uint16_t>(even ? columns_ * band + k : columns_ * (band + 1) - k - 1);
      indices[count++] = static_cast<uint16_t>(even ? columns_ * (band + 1) + k : columns_ * (band + 2) - k - 1);
    }
    previous = indices[count - 1];
  }
  return count;
}

int VFXVertGrid::BuildListIndices(const ScreenVertex* vertices, uint16_t* indices) const {
  const bool fix = FixesWinding();
  int count = 0;
  auto emit = [&](uint32_t a, uint32_t b, uint32_t c) {
    // The sign of the cross product of edges AB and BC tells the winding. Screen corners (0,0),
    // (1,0), (1,1) give 1, so the last two are swapped. This reads x and y, so Render must fill
    // the screen vertices before it builds the indices.
    if (fix) {
      const ScreenVertex& A = vertices[a];
      const ScreenVertex& B = vertices[b];
      const ScreenVertex& C = vertices[c];
      // Moved vertices can fold a cell over; every triangle leaves with one winding.
      if ((B.x - A.x) * (C.y - B.y) - (B.y - A.y) * (C.x - B.x) >= 0.0f) std::swap(b, c);
    }
    indices[count++] = static_cast<uint16_t>(a);
    indices[count++] = static_cast<uint16_t>(b);
    indices[count++] = static_cast<uint16_t>(c);
  };
  for (uint32_t row = 0; row + 1 < rows_; ++row) {
    for (uint32_t column = 0; column + 1 < columns_; ++column) {
      const uint32_t top = columns_ * row + column;
      const uint32_t bottom = columns_ * (row + 1) + column;
      // Both triangles share the diagonal from top left to bottom right. With three columns, the
      // first cell gives 0 1 4 and 0 4 3.
      emit(top, top + 1, bottom + 1);
      emit(top, bottom + 1, bottom);
    }
  }
  return count;
}

void VFXVertGrid::Render(const Vec2& origin, float scale) {
  Graphics* graphics = Graphics::Instance();
  if (!vertices_ || !graphics) return;
  ScreenVertex* out = GetScratchVertices();
  uint16_t* indices = GetScratchIndices();
  const int count = static_cast<int>(GetVertexCount());
  const float width = static_cast<float>(g_screen.width);
  const float height = static_cast<float>(g_screen.height);
  for (int i = 0; i < count; ++i) {
    const VERTEX& vertex = vertices_[i];
    const Vec2 screen = (position_ + size_ * vertex.position - origin) * scale;
    ScreenVertex& drawn = out[i];
    // Rounds to whole pixels before adding the draw offset: 399.6 becomes 400.
    drawn.x = std::floor(width * screen.x + 0.5f) + static_cast<float>(g_screen.drawOffsetX);
    drawn.y = std::floor(height * screen.y + 0.5f) + static_cast<float>(g_screen.drawOffsetY);
    drawn.z = 0.0f;
    drawn.rhw = 1.0f;
    drawn.colour = PackGridColour(vertex.colour, colour_);
    drawn.u = uv0_.x + (uv1_.x - uv0_.x) * vertex.texCoord.x;
    drawn.v = uv0_.y + (uv1_.y - uv0_.y) * vertex.texCoord.y;
  }
  // Neighbouring triangles in a strip share their indices, so one cannot be turned alone; fixing
  // the winding therefore forces a list, whatever UsesStrip says.
  const bool strip = UsesStrip() && !FixesWinding();
  const int indexCount = strip ? BuildStripIndices(indices) : BuildListIndices(out, indices);
  // The hook runs after the indices are built, so windings follow the positions as they were
  // before the hook moved anything.
  if (hook_) hook_(out, count, hookData_);
  graphics->DrawIndexedVertices(out, count, indices, indexCount, strip ? kPrimitiveTriangleStrip : kPrimitiveTriangles);
}

void VFXVertGrid::RenderDebug(const Vec2& origin, float scale) {
  if (!vertices_) return;
  // One pixel in screen units, so each mark reaches a pixel out from its vertex on either side.
  const Vec2 reach(g_screen.inverseWidth, g_screen.inverseHeight);
  dd::DDMan& debug = dd::DDMan::Instance();
  for (uint32_t i = 0; i < GetVertexCount(); ++i) {
    const Vec2 point = (position_ + size_ * vertices_[i].position - origin) * scale;
    debug.AddLine2D(point - reach, point + reach, kGridDebugGreen, false);
  }
}

bool VFXVertGrid::HitTestAlpha(const Vec2& point, float threshold) const {
  if (!vertices_ || size_.x < kMinHitSize || size_.y < kMinHitSize) return false;
  if (point.x < position_.x || point.y < position_.y || point.x > position_.x + size_.x ||
      point.y > position_.y + size_.y) {
    return false;
  }
  // The cell under the point and the point's place in it, 0 to 1 each way.
  const float gx = (point.x - position_.x) / size_.x * static_cast<float>(columns_ - 1);
  // The cell is found on the regular lattice, so animated vertex positions do not shift the test.
  const float gy = (point.y - position_.y) / size_.y * static_cast<float>(rows_ - 1);
  // A point on the right edge would land one cell too far. With 5 columns gx is 4 there, so the
  // column is held at 3 and fx becomes 1, which picks the last vertex.
  const uint32_t column = std::min(static_cast<uint32_t>(gx), columns_ - 2);
  const uint32_t row = std::min(static_cast<uint32_t>(gy), rows_ - 2);
  const float fx = gx - static_cast<float>(column);
  const float fy = gy - static_cast<float>(row);
  auto alpha = [&](uint32_t c, uint32_t r) { return vertices_[r * columns_ + c].colour.w; };
  const float top = alpha(column, row) * (1.0f - fx) + alpha(column + 1, row) * fx;
  const float bottom = alpha(column, row + 1) * (1.0f - fx) + alpha(column + 1, row + 1) * fx;
  // Blends across and then down; the grid's own colour alpha plays no part. An alpha equal to the
  // threshold does not count as a hit.
  return top * (1.0f - fy) + bottom * fy > threshold;
}

bool VFXVertGrid::GetMovableSpan(Vec2* first, Vec2* last) const {
  // On failure the outputs stay unwritten, so callers must check the result before using them.
  if (!vertices_ || columns_ <= 3 || rows_ <= 3) return false;
  *first = vertices_[0].restPosition;
  *last = vertices_[GetVertexCount() - 1].restPosition;
  return true;
}

// ---- VFXAlphaGrid ----

VFXAlphaGrid::VFXAlphaGrid(uint32_t owner) : VFXVertGrid(owner) {}

VFXAlphaGrid::~VFXAlphaGrid() = default;

VFXAlphaGrid::ALPHA_ZONE* VFXAlphaGrid::AddZone(const Vec2& position, float radius, float inner) {
  if (radius < kMinZoneRadius) return nullptr;
  // Each zone has its own allocation, so the returned pointer survives growth of the list, until
  // the zone is removed or the grid destroyed.
  auto zone = std::make_unique<ALPHA_ZONE>();
  zone->position = position;
  zone->radius = radius;
  zone->inner = std::clamp(inner, 0.0f, 1.0f);
  zones_.push_back(std::move(zone));
  dirty_ = true;
  return zones_.back().get();
}

std::unique_ptr<VFXAlphaGrid::ALPHA_ZONE> VFXAlphaGrid::RemoveZone(const ALPHA_ZONE* zone) {
  auto it = std::find_if(zones_.begin(), zones_.end(), [zone](const auto& held) { return held.get() == zone; });
  if (it == zones_.end()) return nullptr;
  // Moved out before the erase, which would otherwise destroy the zone.
  std::unique_ptr<ALPHA_ZONE> removed = std::move(*it);
  zones_.erase(it);
  dirty_ = true;
  return removed;
}

void VFXAlphaGrid::UpdateAlpha() {
  if (!dirty_) return;
  dirty_ = false;
  VERTEX* vertices = GetVertices();
  if (!vertices) return;
  std::vector<bool> shaped(zones_.size());
  for (size_t z = 0; z < zones_.size(); ++z) {
    shaped[z] = IsShapedZone(*zones_[z]);
    // Placed once per pass, ahead of the vertex loop that hit-tests the mask. Disabled zones can
    // be skipped because ZoneEffect returns before touching their sprite.
    if (shaped[z] && zones_[z]->enabled) PlaceZoneSprite(zones_[z].get());
  }
  const float heightPerWidth = g_screen.heightOverWidth;
  for (uint32_t i = 0; i < GetVertexCount(); ++i) {
    float alpha = 1.0f;
    for (size_t z = 0; z < zones_.size(); ++z) {
      const float effect = ZoneEffect(*zones_[z], vertices[i].position, heightPerWidth, shaped[z]);
      // Effects multiply, so overlapping zones strengthen each other: two at 0.5 leave 0.25.
      // Without zones every alpha is 1, inverted or not.
      alpha *= invert_ ? 1.0f - effect : effect;
    }
    vertices[i].colour.w = alpha;
  }
}

// ---- VFXSwirlGrid ----

VFXSwirlGrid::VFXSwirlGrid(uint32_t owner) : VFXVertGrid(owner) {}

void VFXSwirlGrid::Update(float dt) {
  counter_.Update(dt);
  Vec2 first, last;
  if (!GetMovableSpan(&first, &last)) return;
  const Vec2 extent = last - first;
  const Vec2 centre = (first + last) * 0.5f;
  // Half the longer side, measured between rest positions: 0.5 on the regular lattice.
  const float radius = extent.x > extent.y ? 0.5f * extent.x : 0.5f * extent.y;
  float progress = counter_.GetProgress();
  if (radius <= 0.0f) {
    // A lattice whose rest positions were collapsed has no circle to turn within.
    Log& log = Log::Instance().SetContext(MSG_FATAL, RVL_LOG_SOURCE, kSwirlRadiusAssertLine);
    log << "--- PROGRAMMER ASSERT!!! ---";
    log.EndEntry();
    return;
  }
  if (direction_ == GridDirection::kReverse) progress = 1.0f - progress;
  const float turn = maxAngle_ * progress * kSwirlRadiansPerDegree;
  ForEachInterior([&](VERTEX& vertex) {
    const Vec2 d = vertex.restPosition - centre;
    // The weight is 1 at the centre and falls evenly to 0 at the radius. With radius 0.5, a vertex
    // at 0.25 gets half the turn; a lattice corner, at about 0.71, would go negative and so stays
    // at rest.
    const float weight = (radius - GridLength(d)) / radius;
    if (weight <= 0.0f) {
      vertex.position = vertex.restPosition;
      return;
    }
    const float angle = weight * turn;
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rotates the rest offset afresh on each update, so rounding errors do not build up from frame
    // to frame.
    vertex.position = centre + Vec2(d.x * c - d.y * s, d.y * c + d.x * s);
  });
}

// ---- VFXVortexGrid ----

VFXVortexGrid::VFXVortexGrid(uint32_t owner) : VFXVertGrid(owner) {}

void VFXVortexGrid::Start(float duration, GridDirection direction, CounterStart start) {
  if (duration > 0.0f) counter_.duration = duration;
  // The new duration is set first, so a continued run is capped by it: with 3 left and a new
  // duration of 2, it continues with 2.
  counter_.remaining =
      start == CounterStart::kRestart ? counter_.duration : std::min(counter_.duration, counter_.remaining);
  direction_ = direction;
  // The direction must already be stored, because this update places the vertices from it.
  if (start == CounterStart::kRestart) Update(0.0f);
}

void VFXVortexGrid::Update(float dt) {
  counter_.Update(dt);
  Vec2 first, last;
  if (!GetMovableSpan(&first, &last)) return;
  const Vec2 extent = last - first;
  const Vec2 centre = (first + last) * 0.5f;
  // A quarter of one column's width: five columns over an extent of 1 give 0.0625.
  const float amplitude = extent.x * 0.25f / static_cast<float>(GetColumns() - 1);
  const float rest = 1.0f - counter_.GetProgress();
  // The wave front: 0 to 1 forward, 1 to 0 reversed.
  const float front = direction_ == GridDirection::kForward ? 1.0f - rest * rest : rest * rest;
  const float core = coreRadius_;
  ForEachInterior([&](VERTEX& vertex) {
    const Vec2 d = vertex.restPosition - centre;
    const float distance = GridLength(d);
    const float beyond = distance - core;
    // Vertices inside the core, or not yet reached by the front, are put back at rest, which also
    // undoes an earlier displacement.
    if (distance < core || beyond > front) {
      vertex.position = vertex.restPosition;
      return;
    }
    // How far the vertex has collapsed. With front 0.75, core 0.05 and distance 0.3, beyond is
    // 0.25 and t is 0.5 / 0.75, about 0.67; the next line then brings the distance down to about
    // 0.135.
    const float t = beyond <= 0.0f ? front : (front - beyond) / (1.0f - beyond);
    const float newDistance = distance + ((kVortexKeptDistance * distance + core) - distance) * t;
    // A vertex exactly at the centre has no direction; dividing by 1 instead of 0 gives a zero
    // vector rather than NaN.
    const Vec2 direction = d * (1.0f / (distance == 0.0f ? 1.0f : distance));
    const Vec2 normal(direction.y, -direction.x);
    // The sideways swing is nothing at t = 0, widest at 0.5 and practically gone again at 1.
    // Flipping its sign right of the middle makes the two halves swing in opposite senses.
    float side = std::sin(kVortexPi * t) * amplitude;
    if (vertex.restPosition.x > 0.5f) side = -side;
    vertex.position = centre + direction * newDistance + normal * side;
  });
}

}  // namespace vfx
