#pragma once

#include "hom/effects/hom_effect_particles.h"

namespace hom {

// Six sparkle emitters circling the target rectangle. With enter and leave the ring shrinks in
// from radius 1 to its target radius, spinning fast until it arrives, and widens away when the
// effect expires; without, it grows from 0.09 and its particles live out at the end. The oval
// kind follows the target's aspect. Params: "SpeedFactor", "RadiusFactor" (radius change per
// second), "DisableEnterLeave", "MinTargetRadius".
class HOMHintEffect : public HOMParticleEffect {
 public:
  enum class EnterLeave { kAnimated, kNone };
  enum class Shape { kCircle, kOval };

  HOMHintEffect(const EffectInfo* record, EnterLeave enterLeave, Shape shape);

  void Start() override;
  void Update(float deltaTime) override;

  float GetRadius() const { return radius_; }
  float GetTargetRadius() const { return targetRadius_; }
  float GetAngle() const { return angle_; }
  bool IsEntering() const { return entering_; }

 private:
  void FindTargetRadius();
  // Moves the radius towards its target, or away when leaving.
  void MoveRadius(float deltaTime);
  void EmitRing(float deltaTime);

  float radius_ = 1.0f;
  float targetRadius_ = 0.09f;
  float angle_ = 0.0f;
  float phase_ = 0.0f;
  float speedFactor_ = 1.0f;
  float radiusFactor_ = 1.0f;
  float minTargetRadius_ = 0.09f;
  bool entering_ = true;
  bool noEnterLeave_;
  bool oval_;
  Vec2 startSize_;
};

}  // namespace hom
