#pragma once

#include "core/vec.h"
#include "hom/items/hom_drag_item.h"

// The game's held item: an item let go far enough from its slot flies home wobbling (two swings
// of up to 15 degrees each way) instead of spinning. Made once by the system options. Main thread
// only.
class MF2DragItem : public hom::HOMDragItem {
 public:
  static constexpr int kWobbleTurns = 2;
  static constexpr float kWobbleDegrees = 15.0f;

  // Two swings with the spin asked for, none otherwise.
  void OnFlightStarted(hom::HOMDragFlight& flight, hom::FlightSpin spin) override;
  // The flight at its progress: position, scale and opacity between its ends, turned by the
  // wobble.
  void RenderFlight(hom::HOMDragFlight& flight, const Vec2& cameraPosition, float zoom) override;

  // Degrees of the wobble of that many swings at a progress from 0 to 1; 0 without swings.
  static float WobbleAngle(int turns, float progress);
};
