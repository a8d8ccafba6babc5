#pragma once

#include "core/spline2d.h"
#include "hom/effects/hom_effect_particles.h"

namespace hom {

// Particles emitted along a curve through the nodes x0, y0, x1, y1 … of the params (screen units),
// crossed in length ÷ "speed" seconds (speed in screen widths per second, 0.5 by default). A
// moving line emits at a point travelling along the curve, the others at random points of it; a
// looping line goes round again, the others end after one pass. Endless: the timer only paces the
// pass.
class HOMLineEffect : public HOMParticleEffect {
 public:
  enum class Motion { kRandomPoints, kTravelling };
  enum class Repeat { kOnce, kLooping };
  // One pixel of the 800-pixel-wide reference screen: the slowest a line goes.
  static constexpr float kMinSpeed = 1.0f / 800.0f;

  HOMLineEffect(const EffectInfo* record, Motion motion, Repeat repeat);

  void Start() override;
  bool IsEndless() const override { return true; }
  void Update(float deltaTime) override;

  int GetNodeCount() const { return spline_.GetNodeCount(); }

 private:
  math::Spline2D spline_{50};
  bool moving_;
  bool looping_;
};

}  // namespace hom
