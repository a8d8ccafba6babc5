#pragma once

#include "hom/data/room_presentation_data.h"
#include "hom/effects/hom_room_fx.h"
#include "vfx/effects/vfx_snow.h"

namespace hom {

// The room effect "snow[record]": snow of the record of "infos/snow.lua" (its wind, flakes per
// layer, speed and one layer per sprite), already falling when the room shows: the record's
// "StartTime" is run beforehand in 0.1-second steps. Stop lets the last flakes fall, then it ends.
class HOMRoomSnow : public HOMRoomFX {
 public:
  static constexpr float kWarmUpStep = 0.1f;
  static constexpr float kLayerMinSize = 0.5f;
  static constexpr float kLayerMaxSize = 1.0f;

  explicit HOMRoomSnow(HOMRoom* room, const SnowData& table = SnowData::Instance());

  // Finished for an unknown record.
  void OnStart() override;
  void Update(float seconds) override;
  void Render(const Vec2& origin, float scale) override;
  void Stop() override { snow_.SetCycling(false); }
  const void* GetEffectObject() const override { return &snow_; }

  vfx::VFXSnow& GetSnow() { return snow_; }

 private:
  const SnowData& table_;
  vfx::VFXSnow snow_;
};

}  // namespace hom
