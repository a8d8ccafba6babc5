#pragma once

#include "core/vec.h"
#include "hom/effects/hom_room_fx.h"

namespace hom {

// Whether a disturbance is dropped when an item below the water's layer lies under the point.
enum class CheckItems { kNo, kYes };

// The rippling surface of a water room effect: the pointer disturbs it, and it draws the room
// picture through its ripples on its own drawing layer. This much is what the water item uses.
// Main thread only.
class HOMWaterObject {
 public:
  HOMWaterObject() = default;
  virtual ~HOMWaterObject() = default;
  HOMWaterObject(const HOMWaterObject&) = delete;
  HOMWaterObject& operator=(const HOMWaterObject&) = delete;

  // A ripple at the point (normalised screen units), stronger while the pointer's button is
  // pressed.
  virtual void Disturb(bool pressed, const Vec2& point, CheckItems checkItems) = 0;
  // The seconds its data asks between two disturbances; false when it has no data.
  virtual bool GetDisturbInterval(float* seconds) const = 0;
  virtual void Render(const Vec2& offset, float scale) = 0;

  int GetLayer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

 private:
  int layer_ = 0;
};

// The room effect "water[params]": runs one water object, which is also the object the room
// finds it by.
class HOMWaterFX : public HOMRoomFX {
 public:
  using HOMRoomFX::HOMRoomFX;

  static constexpr const char* kKeyword = "water";

  // Null until the effect has started.
  virtual HOMWaterObject* GetWater() = 0;
  const void* GetEffectObject() const override { return const_cast<HOMWaterFX*>(this)->GetWater(); }
};

}  // namespace hom
