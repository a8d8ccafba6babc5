#pragma once

#include <memory>

#include "hom/data/water_data.h"
#include "hom/effects/hom_water_fx.h"
#include "hom/effects/hom_water_surface.h"

namespace hom {

// The room effect "water[entry]": owns the water surface of the entry. Each frame it captures the
// room's items behind the surface (layers above the surface's) into the surface, which the water
// item draws refracted; the effect then draws the items in front (layers at or below it), so the
// room leaves its items to the effect while the surface works with render targets.
class HOMRoomWater : public HOMWaterFX {
 public:
  explicit HOMRoomWater(HOMRoom* room, const WaterData& table = WaterData::Instance());

  // Finished when the surface needs render targets and its grid could not be made.
  void OnStart() override;
  void Update(float seconds) override;
  void Render(const Vec2& origin, float scale) override;
  bool LetsRoomDrawItems() const override;
  HOMWaterObject* GetWater() override { return surface_.get(); }

  HOMWaterSurface* GetSurface() const { return surface_.get(); }
  // Whether this frame's capture reached the surface.
  bool IsDrawn() const { return drawn_; }

 private:
  const WaterData& table_;
  std::unique_ptr<HOMWaterSurface> surface_;
  bool drawn_ = false;
};

}  // namespace hom
