#pragma once

#include "core/vec.h"
#include "hom/rooms/hom_room.h"

// A room whose scroll and layer bounds are the test's.
class BoundedRoom : public hom::HOMRoom {
 public:
  void GetLimits(Vec2* min, Vec2* max) const override {
    *min = scrollMin;
    *max = scrollMax;
  }
  void GetLayerBounds(Vec2* min, Vec2* max) const override {
    *min = layerMin;
    *max = layerMax;
  }

  Vec2 scrollMin{0.0f, 0.0f};
  Vec2 scrollMax{1.0f, 1.0f};
  Vec2 layerMin{0.0f, 0.0f};
  Vec2 layerMax{1.0f, 1.0f};
};
