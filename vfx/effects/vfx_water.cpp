#include "vfx/effects/vfx_water.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/hash_name.h"
#include "core/log.h"
#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"

namespace vfx {

namespace {

constexpr int kWaterMinCells = 3;
// Mesh indices are 16 bits.
constexpr int kWaterMaxWindowVertices = 65536;
constexpr int kWaterTargetDepth = 16;
constexpr uint32_t kWaterTargetClearColour = 0x00FF00FFu;
constexpr uint32_t kWaterWhite = 0xFFFFFFFFu;
constexpr uint32_t kWaterGroundDebugColour = 0xFF0000FFu;
// The visible range reaches this far before and after the screen.
constexpr float kWaterMarginBefore = 0.05f;
constexpr float kWaterMarginAfter = 1.1f;
// How far a wave's slope bends the sample position, per grid cell count.
constexpr float kWaterRefraction = 0.1f;

int WaterTargetSide(uint32_t screenPixels) { return NextPowerOfTwo(std::max(2, static_cast<int>(screenPixels))); }

// The sample position kept one texel inside a target of that many pixels.
float ClampToTexel(float value, int pixels) {
  const float size = static_cast<float>(pixels);
  return std::clamp(value, 1.0f / size, (size - 1.0f) / size);
}

uint32_t WaterChannel(int slope, float base) {
  return static_cast<uint32_t>(std::clamp(static_cast<int>(static_cast<float>(slope) + base), 0, 255));
}

}  // namespace

VFXWater::VFXWater(const Vec2& position, const Vec2& size) : position_(position), size_(size) {}

VFXWater::~VFXWater() {
  LOG_COMMENT("   Erasing grid");
  current_.clear();
  LOG_COMMENT("   Erasing last grid");
  previous_.clear();
  LOG_COMMENT("   Erasing Ground-definition");
  ground_.clear();
  LOG_COMMENT("   Erasing Index Array");
  indices_.clear();
  LOG_COMMENT("   Erasing Vertex Array");
  vertices_.clear();
  LOG_COMMENT("   Erasing Texture Cache");
  if (target_) ReleaseImageCache(target_);
  target_ = nullptr;
  background_.Release();
}

VFXWater::CellRange VFXWater::VisibleRange(const Vec2& view) const {
  auto cell = [](float offset, float margin, float cellSize, int count) {
    return std::clamp(static_cast<int>((offset + margin) / cellSize), 1, count - 2);
  };
  const float x = view.x - position_.x;
  const float y = view.y - position_.y;
  return {cell(x, -kWaterMarginBefore, cellWidth_, columns_), cell(x, kWaterMarginAfter, cellWidth_, columns_),
          cell(y, -kWaterMarginBefore, cellHeight_, rows_), cell(y, kWaterMarginAfter, cellHeight_, rows_)};
}

bool VFXWater::Create(int columns, int rows, const std::string& backgroundName) {
  // The sizes come from data: a grid without inner cells has no window, and a window past the
  // 16-bit vertex numbers would wrap its indices.
  bool inRange = columns >= kWaterMinCells && rows >= kWaterMinCells;
  if (inRange) {
    columns_ = columns;
    rows_ = rows;
    cellWidth_ = size_.x / static_cast<float>(columns);
    cellHeight_ = size_.y / static_cast<float>(rows);
    const CellRange range = VisibleRange(Vec2(0.0f, 0.0f));
    const int64_t windowVertices = int64_t{range.lastColumn - range.firstColumn + 1} *
                                   int64_t{range.lastRow - range.firstRow + 1};
    inRange = windowVertices <= kWaterMaxWindowVertices;
  }
  if (!inRange) {
    LOG_ERROR("Water grid " << columns << " x " << rows << " is out of range");
    columns_ = rows_ = 0;
    return false;
  }
  const size_t cells = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  current_.assign(cells, 0);
  previous_.assign(cells, 0);
  ground_.resize(cells);
  LOG_COMMENT("    Grid reset");
  std::fill(ground_.begin(), ground_.end(), uint8_t{0});
  LOG_COMMENT("    Ground Cleared");
  background_.Load(backgroundName, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
  LOG_COMMENT("    Background texture " << backgroundName);
  if (target_) ReleaseImageCache(target_);
  targetWidth_ = WaterTargetSide(g_screen.width);
  targetHeight_ = WaterTargetSide(g_screen.height);
  target_ = AcquireImageCache(targetWidth_, targetHeight_, kWaterTargetDepth, __FILE__, "vfx::VFXWater::Create",
                              __LINE__);
  if (!target_) {
    LOG_ERROR("Failed to create a Render Target that's " << targetWidth_ << " x " << targetHeight_);
    return false;
  }
  target_->Clear(kWaterTargetClearColour);
  LOG_COMMENT("    cache Cleared");
  const CellRange range = VisibleRange(Vec2(0.0f, 0.0f));
  windowColumns_ = range.lastColumn - range.firstColumn + 1;
  windowRows_ = range.lastRow - range.firstRow + 1;
  LOG_COMMENT("    Extents calculated : " << windowColumns_ << "x" << windowRows_);
  vertices_.resize(static_cast<size_t>(windowColumns_) * static_cast<size_t>(windowRows_));
  samples_.resize(vertices_.size());
  indices_.reserve(static_cast<size_t>(windowColumns_ - 1) * static_cast<size_t>(windowRows_ - 1) * 6);
  LOG_COMMENT("    Index buffer setup");
  return true;
}

namespace {

// The pixels of the cache being drawn into, in screen pixels: the part of it its owner asked for
// (a pool may lend a larger one), more of the screen when the pass is scaled down. Zero while
// drawing to the screen, which is not limited here.
Vec2 RenderingExtent() {
  const ImageCache* cache = ImageCache::Rendering();
  if (!cache) return Vec2(0.0f, 0.0f);
  const Vec2 raw = cache->GetRawUVScale();
  const Vec2 scaled = cache->GetUVScale(Vec2(1.0f, 1.0f));
  const float scale = raw.x > 0.0f && scaled.x > 0.0f ? std::min(1.0f, scaled.x / raw.x) : 1.0f;
  return Vec2(static_cast<float>(cache->GetWidth()) * std::max(raw.x, 0.0f) / scale,
              static_cast<float>(cache->GetHeight()) * std::max(raw.y, 0.0f) / scale);
}

// Narrows the grid lines [first, end), line n lying at origin + n × step pixels, to those within
// one step of [0, extent].
void KeepLinesWithin(float origin, float step, float extent, int* first, int* end) {
  const int from = static_cast<int>(std::floor((-step - origin) / step));
  const int to = static_cast<int>(std::ceil((extent + step - origin) / step)) + 1;
  *end = std::clamp(to, *first, *end);
  *first = std::clamp(from, *first, *end);
}

// The sides of a rectangle a point lies beyond, one bit each: a cell whose four corners share a
// bit lies wholly beyond that side, and so do its triangles.
uint8_t Beyond(float x, float y, const Vec2& low, const Vec2& high) {
  return static_cast<uint8_t>((x < low.x ? 1 : 0) | (x > high.x ? 2 : 0) | (y < low.y ? 4 : 0) | (y > high.y ? 8 : 0));
}

}  // namespace

void VFXWater::MarkHiddenCorners(const Vec2& extent) {
  const bool every = mesh_ == WaterMesh::kEveryCell;
  const bool limited = !every && captureLimited_;
  // One texel more on each side for the filtered sample.
  const Vec2 texel(1.0f / static_cast<float>(targetWidth_), 1.0f / static_cast<float>(targetHeight_));
  const Vec2 low = capturedMin_ - texel;
  const Vec2 high = capturedMax_ + texel;
  const size_t count = static_cast<size_t>(frameColumns_) * static_cast<size_t>(frameRows_);
  corners_.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const ScreenVertex& vertex = vertices_[i];
    uint8_t code = limited ? Beyond(samples_[i].x, samples_[i].y, low, high) : 0;
    if (!every && extent.x > 0.0f) code |= static_cast<uint8_t>(Beyond(vertex.x, vertex.y, Vec2(0.0f, 0.0f), extent) << 4);
    corners_[i] = code;
  }
}

int VFXWater::BuildShownMesh(const Vec2& extent) {
  MarkHiddenCorners(extent);
  const int columns = frameColumns_;
  const auto hidden = [this, columns](int a) {
    return (corners_[static_cast<size_t>(a)] & corners_[static_cast<size_t>(a + 1)] &
            corners_[static_cast<size_t>(a + columns)] & corners_[static_cast<size_t>(a + columns + 1)]) != 0;
  };
  // The cells that can show lie in one block round the tank or the target: the mesh is that
  // block's vertices alone, so that the renderer transforms no vertex no triangle uses.
  int firstColumn = columns, lastColumn = -1, firstRow = frameRows_, lastRow = -1;
  for (int j = 0; j + 1 < frameRows_; ++j) {
    for (int i = 0; i + 1 < columns; ++i) {
      if (hidden(j * columns + i)) continue;
      firstColumn = std::min(firstColumn, i);
      lastColumn = std::max(lastColumn, i);
      firstRow = std::min(firstRow, j);
      lastRow = std::max(lastRow, j);
    }
  }
  shown_.clear();
  indices_.clear();
  if (lastColumn < 0) return 0;
  const int blockColumns = lastColumn - firstColumn + 2;
  // The target's UV scale is linear: one scale for every sample.
  const Vec2 uvScale = target_->GetUVScale(Vec2(1.0f, 1.0f));
  for (int j = firstRow; j <= lastRow + 1; ++j) {
    for (int i = firstColumn; i <= lastColumn + 1; ++i) {
      const size_t windowIndex = static_cast<size_t>(j * columns + i);
      const int cell = windowOrigin_ + i + j * columns_;
      const int hx = current_[static_cast<size_t>(cell - 1)] - current_[static_cast<size_t>(cell + 1)];
      ScreenVertex vertex = vertices_[windowIndex];
      vertex.colour = VertexColour(cell, hx);
      vertex.u = samples_[windowIndex].x * uvScale.x;
      vertex.v = samples_[windowIndex].y * uvScale.y;
      shown_.push_back(vertex);
    }
  }
  for (int j = firstRow; j <= lastRow; ++j) {
    for (int i = firstColumn; i <= lastColumn; ++i) {
      if (hidden(j * columns + i)) continue;
      const int a = (j - firstRow) * blockColumns + (i - firstColumn);
      for (int index : {a, a + 1, a + blockColumns + 1, a, a + blockColumns + 1, a + blockColumns}) {
        indices_.push_back(static_cast<uint16_t>(index));
      }
    }
  }
  return static_cast<int>(shown_.size());
}

bool VFXWater::IsReady() const { return target_ && !current_.empty() && !previous_.empty() && !vertices_.empty(); }

int VFXWater::GetHeight(int column, int row) const {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_ || current_.empty()) return 0;
  return current_[static_cast<size_t>(column + row * columns_)];
}

void VFXWater::SetGround(int column, int row, bool ground) {
  if (column < 0 || row < 0 || column >= columns_ || row >= rows_ || ground_.empty()) return;
  ground_[static_cast<size_t>(column + row * columns_)] = ground ? 1 : 0;
}

void VFXWater::Update(float dt, const Vec2& view) {
  if (!IsReady()) return;
  background_.UpdateFrame(dt);
  OnUpdate(view, 1.0f);
  stepTimer_ += dt;
  if (stepTimer_ <= kStepSeconds) return;
  // The remainder is dropped: a slow frame never runs two steps.
  stepTimer_ = 0.0f;
  Step(view);
}

void VFXWater::Step(const Vec2& view) {
  const CellRange range = VisibleRange(view);
  for (int y = range.firstRow; y < range.lastRow; ++y) {
    for (int x = range.firstColumn; x < range.lastColumn; ++x) {
      const size_t i = static_cast<size_t>(x + y * columns_);
      if (ground_[i]) continue;
      const size_t c = static_cast<size_t>(columns_);
      int32_t next = ((current_[i - c] + current_[i + c] + current_[i - 1] + current_[i + 1]) >> 1) - previous_[i];
      next -= next >> 6;
      previous_[i] = next;
    }
  }
  std::swap(current_, previous_);
}

void VFXWater::Disturb(const Vec2& point, float strength) {
  if (!IsReady()) return;
  const float cellX = std::floor((point.x - position_.x) / cellWidth_ + 0.5f);
  const float cellY = std::floor((point.y - position_.y) / cellHeight_ + 0.5f);
  // Outside the grid and on its border alike (written so that a NaN point fails too).
  if (!(cellX > 0.0f && cellY > 0.0f && cellX < static_cast<float>(columns_ - 1) &&
        cellY < static_cast<float>(rows_ - 1))) {
    return;
  }
  const int x = static_cast<int>(cellX);
  const int y = static_cast<int>(cellY);
  const size_t i = static_cast<size_t>(x + y * columns_);
  if (ground_[i]) return;
  current_[i] = strength < 0.0f ? 0 : std::min(static_cast<int>(strength), kMaxHeight);
}

void VFXWater::DrawBackground(const Vec2& view) {
  const Image* image = background_.GetImage();
  Graphics* graphics = Graphics::Instance();
  if (!image || !graphics || image->GetWidth() == 0 || image->GetHeight() == 0) return;
  background_.BindTexture();
  const Vec2 s(static_cast<float>(g_screen.width) / static_cast<float>(image->GetWidth()),
               static_cast<float>(g_screen.height) / static_cast<float>(image->GetHeight()));
  const Vec2 o(s.x * view.x, s.y * view.y);
  ScreenVertex quad[6];
  // The bottom-right corner is the negated sum: the background is laid mirrored from the view.
  const int count = MakeQuad(Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), o, Vec2(-(o.x + s.x), -(o.y + s.y)), kWaterWhite, quad);
  graphics->SetRenderState(kRenderAlphaBlend, 0);
  graphics->DrawVertices(quad, count, kPrimitiveTriangles);
  graphics->SetRenderState(kRenderAlphaBlend, 1);
}

bool VFXWater::BeginCapture(const Vec2& view, float /*factor*/) {
  if (!target_) return false;
  captureLimited_ = false;
  target_->SetContentValid(false);
  target_->Clear(0);
  if (!target_->BeginRender()) return false;
  DrawBackground(view);
  return true;
}

bool VFXWater::HasBackground() const {
  const Image* image = background_.GetImage();
  return image && image->GetWidth() > 0 && image->GetHeight() > 0;
}

void VFXWater::LimitToCapturedArea(const Vec2& min, const Vec2& max) {
  if (HasBackground() || targetWidth_ <= 0 || targetHeight_ <= 0) return;
  // In the units the mesh samples in: screen units scaled to the target's size.
  const Vec2 toTarget(static_cast<float>(g_screen.width) / static_cast<float>(targetWidth_),
                      static_cast<float>(g_screen.height) / static_cast<float>(targetHeight_));
  capturedMin_ = Vec2(min.x * toTarget.x, min.y * toTarget.y);
  capturedMax_ = Vec2(max.x * toTarget.x, max.y * toTarget.y);
  captureLimited_ = true;
}

void VFXWater::EndCapture() {
  if (!target_) return;
  target_->EndRender();
  target_->SetContentValid(true);
}

uint32_t VFXWater::VertexColour(int cell, int slopeX) const {
  if (shading_ == WaterShading::kOff) return kWaterWhite;
  if (ground_[static_cast<size_t>(cell)]) return 0;
  return 0xFF000000u | WaterChannel(slopeX, redBase_) << 16 | WaterChannel(slopeX, greenBase_) << 8 |
         WaterChannel(slopeX, blueBase_);
}

void VFXWater::Render(const Vec2& view, float /*factor*/) {
  Graphics* graphics = Graphics::Instance();
  if (!IsReady() || !graphics || !target_->IsContentValid()) return;
  const CellRange range = VisibleRange(view);
  // The window stays whole inside the grid even when the view reaches its far edge.
  int firstColumn = std::min(range.firstColumn, columns_ - 1 - windowColumns_);
  int firstRow = std::min(range.firstRow, rows_ - 1 - windowRows_);
  int endColumn = std::min(firstColumn + windowColumns_, columns_ - 1);
  int endRow = std::min(firstRow + windowRows_, rows_ - 1);
  const float screenWidth = static_cast<float>(g_screen.width);
  const float screenHeight = static_cast<float>(g_screen.height);
  const Vec2 extent = mesh_ == WaterMesh::kEveryCell ? Vec2(0.0f, 0.0f) : RenderingExtent();
  if (extent.x > 0.0f) {
    // Drawn into a smaller target, only the grid lines that reach into it (and one more on each
    // side, so that every cell it shows is whole): the rest would be clipped away.
    const float columnPixels = cellWidth_ * screenWidth;
    const float rowPixels = cellHeight_ * screenHeight;
    KeepLinesWithin((position_.x - view.x - cellWidth_) * screenWidth + static_cast<float>(g_screen.drawOffsetX),
                    columnPixels, extent.x, &firstColumn, &endColumn);
    KeepLinesWithin((position_.y - view.y - cellHeight_) * screenHeight + static_cast<float>(g_screen.drawOffsetY),
                    rowPixels, extent.y, &firstRow, &endRow);
  }
  frameColumns_ = endColumn - firstColumn;
  frameRows_ = endRow - firstRow;
  if (frameColumns_ < 2 || frameRows_ < 2) return;
  // Every vertex's place and sample first, which decide the cells that can show; the colours and
  // texture coordinates only for the vertices of those.
  size_t written = 0;
  for (int y = firstRow; y < endRow; ++y) {
    for (int x = firstColumn; x < endColumn; ++x) {
      const int i = x + y * columns_;
      const int hx = current_[static_cast<size_t>(i - 1)] - current_[static_cast<size_t>(i + 1)];
      const int hy = current_[static_cast<size_t>(i - columns_)] - current_[static_cast<size_t>(i + columns_)];
      const float sx = static_cast<float>(x - 1) * cellWidth_ + position_.x - view.x;
      const float sy = static_cast<float>(y - 1) * cellHeight_ + position_.y - view.y;
      const float u = ClampToTexel(static_cast<float>(hx) * kWaterRefraction / static_cast<float>(columns_) +
                                       sx * screenWidth / static_cast<float>(targetWidth_),
                                   targetWidth_);
      const float v = ClampToTexel(static_cast<float>(hy) * kWaterRefraction / static_cast<float>(rows_) +
                                       sy * screenHeight / static_cast<float>(targetHeight_),
                                   targetHeight_);
      samples_[written] = Vec2(u, v);
      ScreenVertex& vertex = vertices_[written++];
      vertex.x = sx * screenWidth + static_cast<float>(g_screen.drawOffsetX);
      vertex.y = sy * screenHeight + static_cast<float>(g_screen.drawOffsetY);
      vertex.z = 0.0f;
      vertex.rhw = 1.0f;
    }
  }
  if (written == 0) return;
  windowOrigin_ = firstColumn + firstRow * columns_;
  const int shown = BuildShownMesh(extent);
  if (shown == 0) return;
  target_->Bind(0);
  graphics->DrawIndexedVertices(shown_.data(), shown, indices_.data(), static_cast<int>(indices_.size()),
                                kPrimitiveTriangles);
}

void VFXWater::RenderDebug(const Vec2& view, float /*factor*/) {
  if (!IsReady()) return;
  dd::DDMan& debug = dd::DDMan::Instance();
  const Vec2 cell(cellWidth_, cellHeight_);
  for (int i = 0; i + 1 < windowColumns_; ++i) {
    for (int j = 0; j + 1 < windowRows_; ++j) {
      const Vec2 corner = Vec2(static_cast<float>(i) * cellWidth_, static_cast<float>(j) * cellHeight_) + position_ - view;
      const bool ground = ground_[static_cast<size_t>(i + j * columns_)] != 0;
      debug.AddBox2D(corner, corner + cell, ground ? kWaterGroundDebugColour : kWaterWhite, false);
    }
  }
}

}  // namespace vfx
