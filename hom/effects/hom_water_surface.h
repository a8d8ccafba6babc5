#pragma once

#include <memory>
#include <string>

#include "core/math_counter.h"
#include "core/vec.h"
#include "hom/data/water_data.h"
#include "hom/effects/hom_water_fx.h"
#include "hom/scene_refs.h"
#include "ui/ui_sprite.h"
#include "vfx/effects/vfx_water.h"

namespace hom {

class HOMRoom;

// The water behind a rippling area of a room, from its entry of "infos/water.lua" ("old_style"
// for names without one): a ripple grid over the whole screen that refracts what its owner
// captures into it, random ripples of its own and disturbances from the pointer and from moving
// creatures. Without render targets it shows the entry's picture faintly instead; with neither
// entry nor "old_style" it does nothing. The room effect "water" owns it. Main thread only.
class HOMWaterSurface : public HOMWaterObject {
 public:
  static constexpr float kFallbackAlpha = 0.1f;

  // The room (may be null) owns the surface through its water effect and outlives it.
  HOMWaterSurface(HOMRoom* room, const std::string& name, const WaterData& table = WaterData::Instance());
  ~HOMWaterSurface() override;

  // True when the grid has its render target, heights and vertices.
  bool IsReady() const;
  // Whether the renderer gave render targets when the surface was made: the surface then
  // refracts what its owner captures, else it shows its faint picture.
  bool UsesRenderTargets() const { return usesRenderTargets_; }
  // Opens the grid's render target for the owner to draw into; false without one.
  virtual bool BeginCapture();
  virtual void EndCapture();
  // During a capture: the owner drew nothing outside the rectangle (normalised units), so that
  // the grid leaves out the cells that could only show the cleared target. Nothing when the
  // entry's Surface picture fills the capture anyway.
  void LimitToCapturedArea(const Vec2& min, const Vec2& max);
  void Render(const Vec2& offset, float scale) override;
  virtual void Update(float dt);

  // Nothing without render targets, grid or entry; with checkItems, nothing either where the
  // topmost item under the point lies on a layer below the surface's.
  void Disturb(bool pressed, const Vec2& point, CheckItems checkItems) override;
  // The entry's "WaveTime".
  bool GetDisturbInterval(float* seconds) const override;

  const WaterInfo* GetInfo() const { return info_; }
  const std::string& GetName() const { return name_; }
  // Null without render targets or after a failed create.
  vfx::VFXWater* GetGrid() const { return grid_.get(); }
  const math::Counter& GetRippleCounter() const { return rippleCounter_; }

 private:
  void RestartRippleCounter();
  void MakeRandomRipple(float dt);

  RoomRef room_;
  std::unique_ptr<vfx::VFXWater> grid_;
  const WaterInfo* info_;
  std::string name_;
  math::Counter rippleCounter_{0.0f};
  bool capturing_ = false;
  ui::UISprite fallback_;
  bool usesRenderTargets_ = false;
};

}  // namespace hom
