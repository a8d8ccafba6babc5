/*
 * Composes a magnified picture in two passes: Update stretches what has been drawn into the source
 * target onto the lens target, and Render puts the lens target on screen. Both need Setup to have
 * taken the targets, and without them they draw nothing. The targets have power-of-two sides and
 * may be larger than their pictures, so the extents worked out in Setup limit sampling to the used
 * part. LensDistortionHook uses no lens state, only the vertices and strength it is handed.
 */
#include "vfx/effects/vfx_zoom.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/hash_name.h"
#include "graphics/graphics.h"
#include "graphics/image_cache.h"
#include "graphics/quad_builder.h"
#include "graphics/screen.h"
#include "graphics/vertex.h"

namespace vfx {
namespace {

constexpr uint32_t kZoomWhite = 0xFFFFFFFFu;
// Colour-write masks: alpha only, colour only, all four channels.
constexpr int kZoomWriteAlpha = 8;
constexpr int kZoomWriteColour = 7;
constexpr int kZoomWriteAll = 255;

// The smallest power of two from 2 up not below the pixel count.
int ZoomTargetSide(int pixels) { return NextPowerOfTwo(std::max(pixels, 2)); }

ImageCache* AcquireZoomTarget(int width, int height) {
  return AcquireImageCache(ZoomTargetSide(width), ZoomTargetSide(height), 32, __FILE__, "vfx::VFXZoom::Setup",
                           __LINE__);
}

// The part of the target a picture of the pixel size fills.
Vec2 ZoomExtent(int width, int height) {
  // A picture 300 pixels wide gets a 512-pixel target, so its horizontal extent is 300 / 512,
  // about 0.586.
  return Vec2(static_cast<float>(width) / static_cast<float>(ZoomTargetSide(width)),
              static_cast<float>(height) / static_cast<float>(ZoomTargetSide(height)));
}

// Draws the target's picture between texture coordinates (0, 0) and the extent as one white quad.
void DrawZoomQuad(ImageCache& target, const Vec2& position, const Vec2& size, const Vec2& extent) {
  Graphics* graphics = Graphics::Instance();
  if (!graphics) return;
  target.Bind(0);
  ScreenVertex* vertices = GetScratchVertices();
  const int count = MakeQuad(position, size, target.GetUVScale(Vec2(0.0f, 0.0f)), target.GetUVScale(extent),
                             kZoomWhite, vertices);
  graphics->DrawVertices(vertices, count, kPrimitiveTriangles);
}

void SetZoomColourWrite(int mask) {
  if (Graphics* graphics = Graphics::Instance()) graphics->SetRenderState(kRenderColourWrite, mask);
}

}  // namespace

VFXZoom::VFXZoom() = default;

VFXZoom::~VFXZoom() {
  ReleaseTargets();
  grid_.reset();
  mask_.Release();
}

void VFXZoom::Setup(const Vec2& lensPosition, const Vec2& sourceSize, const Vec2& displayPosition,
                    const Vec2& lensSize, const std::string& maskImage) {
  lensPosition_ = lensPosition;
  sourceSize_ = sourceSize;
  displayPosition_ = displayPosition;
  lensSize_ = lensSize;
  // The mask shapes the whole lens unless it is moved by SetMaskCentre.
  mask_.Release();
  if (!maskImage.empty() && mask_.Load(maskImage, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false) && mask_.HasImage()) {
    mask_.SetTransform(lensPosition, lensSize, 0.0f, kZoomWhite);
    mask_.BuildMask();
  }
  ReleaseTargets();
  const float screenWidth = static_cast<float>(g_screen.width), screenHeight = static_cast<float>(g_screen.height);
  // The casts drop the fraction: 0.3 of a 1366-pixel screen is 409.8 and becomes 409.
  sourceWidth_ = static_cast<int>(sourceSize.x * screenWidth);
  sourceHeight_ = static_cast<int>(sourceSize.y * screenHeight);
  lensWidth_ = static_cast<int>(lensSize.x * screenWidth);
  lensHeight_ = static_cast<int>(lensSize.y * screenHeight);
  sourceTarget_ = AcquireZoomTarget(sourceWidth_, sourceHeight_);
  lensTarget_ = AcquireZoomTarget(lensWidth_, lensHeight_);
  // One target is no use without the other, so a half-successful Setup gives back the one it got.
  if (!sourceTarget_ || !lensTarget_) {
    ReleaseTargets();
    return;
  }
  sourceExtent_ = ZoomExtent(sourceWidth_, sourceHeight_);
  lensExtent_ = ZoomExtent(lensWidth_, lensHeight_);
}

void VFXZoom::SetGrid(std::unique_ptr<VFXVertGrid> grid, GridLayout layout, int cellsX, int cellsY) {
  grid_ = std::move(grid);
  if (grid_ && layout == GridLayout::kResize) grid_->SetGridSize(cellsX, cellsY);
}

// Setup lays the mask over the whole lens again, so a centre set before it is lost.
void VFXZoom::SetMaskCentre(const Vec2& centre) { mask_.SetPosition(centre - mask_.GetSize() * 0.5f); }

void VFXZoom::ReleaseTargets() {
  if (lensTarget_) ReleaseImageCache(lensTarget_);
  if (sourceTarget_) ReleaseImageCache(sourceTarget_);
  // Clearing the pointers lets a second call pass harmlessly, as when the destructor follows a
  // failed Setup.
  lensTarget_ = nullptr;
  sourceTarget_ = nullptr;
}

bool VFXZoom::HasMaskPicture() const { return mask_.HasImage() || mask_.GetInstance() != nullptr; }

void VFXZoom::Update(float dt) {
  if (!sourceTarget_ || !lensTarget_) return;
  if (grid_) grid_->Update(dt);
  // The grid has already advanced by dt here, so its motion keeps time even when the target cannot
  // be opened.
  if (!lensTarget_->BeginRender()) return;
  // Alpha starts at 0, so where the mask draws nothing the lens stays transparent.
  lensTarget_->Clear(0u);
  const bool masked = HasMaskPicture();
  if (masked) {
    SetZoomColourWrite(kZoomWriteAlpha);
    mask_.Render();
    // From here the source can change colour only, which keeps the alpha the mask has just
    // written.
    SetZoomColourWrite(kZoomWriteColour);
  }
  DrawSource();
  lensTarget_->EndRender();
  // The colour-only mask would otherwise stay in force for later drawing.
  if (masked) SetZoomColourWrite(kZoomWriteAll);
}

void VFXZoom::DrawSource() {
  if (!grid_) {
    DrawZoomQuad(*sourceTarget_, lensPosition_, lensSize_, sourceExtent_);
    return;
  }
  // Place, size and texture are handed over on every draw, so a grid installed after Setup, or
  // targets taken afresh, need no further wiring.
  grid_->SetPosition(lensPosition_);
  grid_->SetSize(lensSize_);
  grid_->SetImageCache(sourceTarget_, Vec2(0.0f, 0.0f), sourceExtent_);
  grid_->Render(Vec2(0.0f, 0.0f), 1.0f);
}

void VFXZoom::Render(const Vec2& /*origin*/, float /*scale*/) {
  if (lensTarget_) DrawZoomQuad(*lensTarget_, displayPosition_, lensSize_, lensExtent_);
}

void VFXZoom::LensDistortionHook(ScreenVertex* vertices, int count, VertexHookData* data) {
  // A null or differently typed data pointer casts to null, and the vertices are then left as they
  // are.
  const auto* distortion = dynamic_cast<const LensDistortion*>(data);
  if (!vertices || !distortion || count < 1) return;
  float minU = vertices[0].u, maxU = vertices[0].u, minV = vertices[0].v, maxV = vertices[0].v;
  for (int i = 1; i < count; ++i) {
    minU = std::min(minU, vertices[i].u);
    maxU = std::max(maxU, vertices[i].u);
    minV = std::min(minV, vertices[i].v);
    maxV = std::max(maxV, vertices[i].v);
  }
  const float centreU = (minU + maxU) * 0.5f, centreV = (minV + maxV) * 0.5f;
  const float reach = 0.5f * std::hypot(maxU - minU, maxV - minV);
  // All vertices share one texture point here, and f below would divide by zero.
  if (reach == 0.0f) return;
  const float g = distortion->strength;
  for (int i = 0; i < count; ++i) {
    const float du = vertices[i].u - centreU, dv = vertices[i].v - centreV;
    const float length = std::hypot(du, dv);
    // A vertex exactly in the middle has no direction to move in and stays put.
    if (length == 0.0f) continue;
    const float f = length / reach;
    // At f = 1 the g terms cancel and the corners stay fixed. With g = 0.1 and f = 0.5, k is
    // 0.0125 + 0.5 - 0.1 = 0.4125, so the vertex samples nearer the middle and the centre looks
    // larger.
    const float k = g * f * f * f + f - g;
    // A negative strength can push k past 1, and the clamp keeps the sample within the range the
    // vertices started with.
    vertices[i].u = std::clamp(centreU + du / length * k * reach, minU, maxU);
    vertices[i].v = std::clamp(centreV + dv / length * k * reach, minV, maxV);
  }
}

}  // namespace vfx
