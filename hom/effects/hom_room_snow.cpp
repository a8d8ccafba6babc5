/*
 * Sets up the snow from a table record in OnStart, runs it ahead, and then passes Update and
 * Render on to it. The effect ends when the snow reports that it has finished.
 */
#include "hom/effects/hom_room_snow.h"

namespace hom {

HOMRoomSnow::HOMRoomSnow(HOMRoom* room, const SnowData& table) : HOMRoomFX(room), table_(table) {}

void HOMRoomSnow::OnStart() {
  const SnowInfo* info = table_.Find(GetParams());
  if (!info) {
    SetFinished();
    return;
  }
  snow_.SetWind(info->WindDirection);
  // Has to come before the layers, which each take this count; zero or less keeps the snow's own
  // default.
  if (info->Intensity > 0) snow_.SetDefaultFlakeCount(info->Intensity);
  snow_.SetDensity(info->Speed);
  for (const std::string& sprite : info->Sprites) {
    snow_.AddLayer(sprite, snow_.GetDefaultFlakeCount(), kLayerMinSize, kLayerMaxSize);
  }
  if (info->StartTime <= 0.0f) return;
  int steps = 0;
  // A StartTime of 0.25 takes three steps, since 0.2 is still below it after two.
  do {
    Update(kWarmUpStep);
    ++steps;
  } while (kWarmUpStep * static_cast<float>(steps) < info->StartTime);
}

void HOMRoomSnow::Update(float seconds) {
  snow_.Update(seconds);
  if (snow_.IsFinished()) SetFinished();
}

void HOMRoomSnow::Render(const Vec2& origin, float scale) { snow_.Render(origin, scale); }

}  // namespace hom
