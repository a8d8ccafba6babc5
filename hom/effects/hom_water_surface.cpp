/*
 * Works in one of two modes, chosen once in the constructor by usesRenderTargets_: a ripple grid
 * that refracts a captured picture, or a faint sprite. With the grid, the owner's frame runs
 * BeginCapture, the items' drawing, an optional LimitToCapturedArea and EndCapture, followed by
 * Update and Render. Random ripples take the same path through Disturb as the pointer's.
 */
#include "hom/effects/hom_water_surface.h"

#include <algorithm>
#include <utility>

#include "core/random.h"
#include "graphics/graphics.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

// The grid reaches a little past the screen, so that its edge never shows.
const Vec2 kWaterSurfaceGridSize(1.1f, 1.1f);

// Clamped before the cast, as converting a negative float to an unsigned type is undefined: -5
// gives 0, 300 gives 255, and 127.9 is cut to 127.
uint32_t WaterSurfaceChannel(float level) { return static_cast<uint32_t>(std::clamp(level, 0.0f, 255.0f)); }

// The fallback picture's colour: the entry's (white without one) at the faint alpha.
uint32_t FallbackColour(const WaterInfo* info) {
  // 0.1 * 255 is 25.5, cut to 25, so the colour without an entry is 0x19FFFFFF.
  const uint32_t alpha = static_cast<uint32_t>(HOMWaterSurface::kFallbackAlpha * 255.0f);
  if (!info) return alpha << 24 | 0x00FFFFFFu;
  return alpha << 24 | WaterSurfaceChannel(info->ColorR) << 16 | WaterSurfaceChannel(info->ColorG) << 8 |
         WaterSurfaceChannel(info->ColorB);
}

}  // namespace

HOMWaterSurface::HOMWaterSurface(HOMRoom* room, const std::string& name, const WaterData& table)
    : room_(room), info_(table.FindOrFallback(name)), name_(name) {
  Graphics* graphics = Graphics::Instance();
  usesRenderTargets_ = graphics && graphics->RenderTargetsSupported();
  // Without an entry both the grid and the fallback picture stay empty, and the other methods test
  // for that.
  if (!info_) return;
  if (!usesRenderTargets_) {
    fallback_.Load(info_->Surface, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), false);
    return;
  }
  auto grid = std::make_unique<vfx::VFXWater>(Vec2(0.0f, 0.0f), kWaterSurfaceGridSize);
  // The grid logs why it failed; the surface stays without one and is not ready.
  if (!grid->Create(info_->Width, info_->Height, info_->Surface)) return;
  grid->SetColourBases(info_->ColorR, info_->ColorG, info_->ColorB);
  // Handed over only after Create has succeeded, so a grid_ that is not null is one that was
  // created.
  grid_ = std::move(grid);
  if (info_->RandomWave) RestartRippleCounter();
}

HOMWaterSurface::~HOMWaterSurface() = default;

bool HOMWaterSurface::IsReady() const { return grid_ && grid_->IsReady(); }

void HOMWaterSurface::RestartRippleCounter() {
  // Reads info_ unchecked: the constructor and MakeRandomRipple, its callers, have both tested it
  // before.
  rippleCounter_ = math::Counter(Random::Instance().RangeFloat(info_->IntervalMin, info_->IntervalMax));
}

bool HOMWaterSurface::BeginCapture() {
  if (!usesRenderTargets_ || !grid_ || !grid_->BeginCapture(Vec2(0.0f, 0.0f), 1.0f)) return false;
  // Set only once the grid has opened its target. EndCapture and LimitToCapturedArea do nothing
  // without it, so the grid's begin and end calls stay paired.
  capturing_ = true;
  return true;
}

void HOMWaterSurface::EndCapture() {
  if (!usesRenderTargets_ || !capturing_) return;
  grid_->EndCapture();
  capturing_ = false;
}

void HOMWaterSurface::LimitToCapturedArea(const Vec2& min, const Vec2& max) {
  if (capturing_) grid_->LimitToCapturedArea(min, max);
}

void HOMWaterSurface::Disturb(bool pressed, const Vec2& point, CheckItems checkItems) {
  if (!usesRenderTargets_ || !grid_ || !info_) return;
  HOMRoom* room = room_.Get();
  if (checkItems == CheckItems::kYes && room) {
    const HOMItem* top = room->HitTestItems(point, HitOrder::kTopmostFirst);
    // Lower layers lie in front. With the water on layer 5, a topmost item on layer 3 shields the
    // water, while one on layer 5 or 8 lets the ripple through.
    if (top && top->GetLayer() < GetLayer()) return;
  }
  grid_->Disturb(point, pressed ? info_->WavePowerPressed : info_->WavePowerIdle);
}

bool HOMWaterSurface::GetDisturbInterval(float* seconds) const {
  // On false the caller's value is left untouched.
  if (!info_) return false;
  *seconds = info_->WaveTime;
  return true;
}

void HOMWaterSurface::Update(float dt) {
  if (!usesRenderTargets_) {
    fallback_.UpdateFrame(dt);
    return;
  }
  if (grid_) grid_->Update(dt, Vec2(0.0f, 0.0f));
  MakeRandomRipple(dt);
}

// Makes one weak ripple each time the counter runs out, at a random point within the room's scroll
// limits.
void HOMWaterSurface::MakeRandomRipple(float dt) {
  if (!info_ || !info_->RandomWave || !room_.Get()) return;
  rippleCounter_.Update(dt);
  if (!rippleCounter_.IsDone()) return;
  Vec2 low;
  Vec2 high;
  room_->GetScrollLimits(&low, &high);
  Disturb(false, Random::Instance().RangeVec2(low, high), CheckItems::kYes);
  // Restarts even when Disturb dropped the ripple because an item covered the point, so that turn
  // is lost and not tried again in the next frame.
  RestartRippleCounter();
}

void HOMWaterSurface::Render(const Vec2& offset, float scale) {
  if (usesRenderTargets_) {
    if (grid_) grid_->Render(offset, scale);
    return;
  }
  if (!fallback_.HasImage() && !fallback_.GetInstance()) return;
  // The picture moves against the view: an offset of 0.2 at scale 2 puts it at -0.4, and its size
  // of 2 by 2 keeps it in step with the zoom.
  fallback_.SetPosition(Vec2(-offset.x * scale, -offset.y * scale));
  fallback_.SetSize(Vec2(scale, scale));
  fallback_.SetColour(FallbackColour(info_));
  fallback_.Render();
}

}  // namespace hom
