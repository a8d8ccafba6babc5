#include "hom/effects/hom_effect_hints.h"

#include <algorithm>
#include <cmath>

#include "core/param_set.h"
#include "hom/hom_sys_opt.h"
#include "vfx/particles/particle_system.h"

namespace hom {

namespace {

constexpr int kEmitters = 6;
constexpr float kEmitterTurn = 1.047f;  // a sixth of a turn
// Width over height of the 800 × 600 reference screen.
constexpr float kReferenceAspect = 800.0f / 600.0f;

bool ReducesEmission() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options && options->ReducesParticleEmission();
}

}  // namespace

HOMHintEffect::HOMHintEffect(const EffectInfo* record, EnterLeave enterLeave, Shape shape)
    : HOMParticleEffect(record, kEmits, Placement::kPoint),
      noEnterLeave_(enterLeave == EnterLeave::kNone),
      oval_(shape == Shape::kOval) {}

void HOMHintEffect::Start() {
  HOMParticleEffect::Start();
  if (IsFinished()) return;
  const num::ParamSet params(GetParams());
  speedFactor_ = params.GetFloat("SpeedFactor", 1.0f);
  radiusFactor_ = params.GetFloat("RadiusFactor", 1.0f);
  noEnterLeave_ = params.GetBool("DisableEnterLeave", noEnterLeave_);
  minTargetRadius_ = params.GetFloat("MinTargetRadius", 0.09f);
  // Without the shrink-in the ring starts small, at the radius it was made with.
  if (noEnterLeave_) radius_ = targetRadius_;
  FindTargetRadius();
  startSize_ = GetSize();
}

void HOMHintEffect::FindTargetRadius() {
  const Vec2 size = GetSize();
  targetRadius_ = 0.6f * (oval_ ? size.x : std::min(size.x, size.y));
  // The height in width units of the reference screen.
  const float height = 0.75f * size.y;
  const float least = size.x > height || height <= 0.0f ? minTargetRadius_ : size.x / height * minTargetRadius_;
  targetRadius_ = std::max(targetRadius_, least);
}

void HOMHintEffect::MoveRadius(float deltaTime) {
  const float step = deltaTime * radiusFactor_;
  if (IsStopping()) {
    radius_ += step;  // the ring widens and leaves
  } else if (radius_ > targetRadius_) {
    radius_ = std::max(radius_ - step, targetRadius_);
    if (radius_ == targetRadius_ && !noEnterLeave_) entering_ = false;
  } else {
    radius_ = std::min(radius_ + step, targetRadius_);
  }
}

void HOMHintEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  if (IsFinished() || !System()) return;
  System()->Update(deltaTime);
  // An endless hint stays until its owner removes it; only a timed one leaves by itself.
  if (!IsStopping() && !IsEndless() && Timer().remaining < LongestLife()) Expire();
  if (IsStopping() && noEnterLeave_) return;
  MoveRadius(deltaTime);
  angle_ += deltaTime * speedFactor_ * (entering_ ? 4.0f : 2.5f);
  phase_ += deltaTime * speedFactor_ * 3.0f;
  EmitRing(deltaTime);
}

void HOMHintEffect::EmitRing(float deltaTime) {
  float k = oval_ ? kReferenceAspect : 1.0f;
  if (oval_ && startSize_.x > 0.0f) k *= startSize_.y / startSize_.x * 0.75f;
  const float reach = radius_ + 0.01f * std::sin(phase_);
  const float step = ReducesEmission() ? deltaTime * 0.5f : deltaTime;
  const Vec2 centre = GetPosition() + startSize_ * 0.5f;
  for (int i = 0; i < kEmitters; ++i) {
    const float a = angle_ + static_cast<float>(i) * kEmitterTurn;
    // Each emitter a sixth of a turn on from the last, on the ellipse of scale k.
    const Vec2 v(std::sin(a) * reach, std::cos(a) * k * reach);
    System()->Emit(step, centre + v, Vec2(), true);
  }
}

}  // namespace hom
