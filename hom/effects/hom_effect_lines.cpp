/*
 * Emits particles along a curve read from the params. Start takes the particle system, builds the
 * spline and turns its length into the duration of one pass; Update then picks a point by the
 * timer's progress or at random, emits there and advances the system.
 */
#include "hom/effects/hom_effect_lines.h"

#include <algorithm>
#include <string>

#include "core/param_set.h"
#include "core/random.h"
#include "vfx/particles/particle_system.h"

namespace hom {

// The placement matters little here, since Start and Update are both overridden and choose the
// points themselves.
HOMLineEffect::HOMLineEffect(const EffectInfo* record, Motion motion, Repeat repeat)
    : HOMParticleEffect(record, kEmits, Placement::kPoint),
      moving_(motion == Motion::kTravelling),
      looping_(repeat == Repeat::kLooping) {}

void HOMLineEffect::Start() {
  if (!TakeSystem()) return;
  const num::ParamSet params(GetParams());
  for (int i = 0;; ++i) {
    const float x = params.GetFloat("x" + std::to_string(i), -1.0f);
    const float y = params.GetFloat("y" + std::to_string(i), -1.0f);
    // A missing coordinate reads as -1, so the list ends at the first gap or negative value: with
    // x2 absent, x3 and y3 are never read.
    if (x < 0.0f || y < 0.0f) break;
    spline_.AddNode(Vec2(x, y));
  }
  if (spline_.GetNodeCount() < 2) {
    Finish();
    return;
  }
  // The lower bound keeps the division below finite for a zero or negative speed. A curve of
  // length 1 at speed 0.5 takes 2 s.
  const float speed = std::max(params.GetFloat("speed", 0.5f), kMinSpeed);
  SetDuration(spline_.GetLength() / speed);
  // A line plays no start sound.
}

void HOMLineEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  if (IsFinished() || !System()) return;
  Timer().Update(deltaTime);
  if (Timer().IsDone()) {
    if (!looping_) {
      Finish();
      return;
    }
    // The timer restarts even while the line is stopping, so a looping line is ended by the
    // particle check below and not by its pass.
    RestartTimer();
  }
  if (!IsStopping()) {
    const float t = moving_ ? Timer().GetProgress() : Random::Instance().RangeFloat(0.0f, 1.0f);
    System()->Emit(deltaTime, spline_.GetPoint(t, math::SPLINE_FRACTION), Vec2(), true);
  }
  System()->Update(deltaTime);
  if (IsStopping()) EndWhenParticlesDie();
}

}  // namespace hom
