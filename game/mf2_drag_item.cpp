/*
 * Draws an item's flight: the start hook stores a swing count in the flight, and each frame turns
 * it and the timer's progress into a rotation beside the interpolated position, scale and opacity.
 */
#include "game/mf2_drag_item.h"

#include <cmath>
#include <cstdint>

#include "ui/ui_sprite.h"

namespace {

constexpr float kWobbleTwoPi = 6.28318f;

float LerpFlight(float from, float to, float t) { return from + (to - from) * t; }

}  // namespace

void MF2DragItem::OnFlightStarted(hom::HOMDragFlight& flight, hom::FlightSpin spin) {
  flight.spins = spin == hom::FlightSpin::kSpin ? kWobbleTurns : 0;
}

float MF2DragItem::WobbleAngle(int turns, float progress) {
  if (turns < 1) return 0.0f;
  // With 2 turns, progress 0.125 gives +15 degrees and 0.375 gives -15; whole turns end near 0, so
  // the item lands upright.
  return kWobbleDegrees * std::sin(kWobbleTwoPi * static_cast<float>(turns) * progress);
}

void MF2DragItem::RenderFlight(hom::HOMDragFlight& flight, const Vec2& /*cameraPosition*/, float zoom) {
  const float t = flight.timer.GetProgress();
  const float scale = LerpFlight(flight.startScale, flight.endScale, t);
  const float alpha = LerpFlight(flight.startAlpha, flight.endAlpha, t);
  if (ui::UISprite* picture = flight.visual.picture.get()) {
    picture->SetRotation(WobbleAngle(flight.spins, t));
    // The cast truncates: alpha 0.5 becomes 127 in the top byte, above plain white.
    picture->SetColour((static_cast<uint32_t>(alpha * 255.0f) << 24) | 0x00FFFFFFu);
  }
  DrawVisual(flight.visual, flight.start + (flight.end - flight.start) * t, flight.size * scale, zoom);
}
