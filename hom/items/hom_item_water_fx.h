#pragma once

#include <string>

#include "core/math_counter.h"
#include "hom/items/hom_item.h"

namespace hom {

class HOMItemFactory;
class HOMWaterFX;
class HOMWaterObject;

// The item kind "waterfx": starts the room's water effect "water[params]" over the whole screen,
// ripples it where the first pointer presses (and, while it is held, every disturb interval)
// and switches it off while the item is not visible. The room owns the effect and may end it at
// any time, so the item keeps only the water object's identity and finds the effect through the
// room whenever it needs it; once the room no longer has it the item does nothing. Main thread
// only.
class HOMItemWaterFX : public HOMItem {
 public:
  static constexpr float kDefaultDisturbInterval = 0.25f;

  explicit HOMItemWaterFX(HOMRoom* room);

  void Init(const std::string& name, const std::string& image, int x, int y, int width, int height, int layer,
            const std::string& params) override;
  // Feeds the water the pointer; the common item update does not run.
  void Update(float dt) override;
  void Draw(const Vec2& position, const Vec2& offset, float zoom) override;
  bool HitTest(const Vec2& /*point*/) override { return false; }
  void SetImage(const std::string& /*name*/) override {}
  std::string GetTypeName() const override { return "water"; }
  // The water object while the room still runs its effect, else null.
  void* GetEffectObject() override;
  bool ContributesToBounds() override { return false; }

  // The next update disturbs the water at once.
  void ExpireDisturbTimer() { disturbTimer_.remaining = -1.0f; }
  const Vec2& GetLastOffset() const { return lastOffset_; }
  bool IsJustStarted() const { return justStarted_; }

 private:
  // The room's running water effect of this item, or null once the room ended it.
  HOMWaterFX* FindEffect();
  // Ripples at the first pointer when it was just pressed or the timer ran out.
  void Disturb(HOMWaterObject& water, float dt);

  // Identifies the effect among the room's; never followed without asking the room first.
  const void* waterKey_ = nullptr;
  math::Counter disturbTimer_{kDefaultDisturbInterval};
  Vec2 lastOffset_;
  bool justStarted_ = false;
};

void RegisterWaterFXItemKind(HOMItemFactory& factory);

}  // namespace hom
