#include "vfx/particles/particle_emitter.h"

#include "core/log.h"
#include "core/random.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace part2d {

namespace {

constexpr float kNextModeBurstInterval = 2.0f;
constexpr float kNextModeContinuousInterval = 0.01f;

}  // namespace

Part2DEmitter::Part2DEmitter(Part2DSystem* system) : system_(system) {}

void Part2DEmitter::SetGenTimeLim(float seconds) {
  // An interval of 0 would make the step loop endless: it is bad data, and turns the emitter off
  // like a negative one.
  if (seconds == 0.0f) LOG_BADDATA("Particle emitter \"GenTimeLim\" of 0 turns the emitter off");
  genTimeLim_ = seconds;
}

void Part2DEmitter::NextMode() {
  switch (kind_) {
    case kContinuous:
      kind_ = kFollow;
      break;
    case kFollow:
      kind_ = kBurst;
      genTimeLim_ = kNextModeBurstInterval;
      break;
    case kBurst:
      kind_ = kContinuous;
      genTimeLim_ = kNextModeContinuousInterval;
      break;
    default:
      break;
  }
}

void Part2DEmitter::Update(float dt) {
  time_ += dt;
  if (system_ == nullptr || genTimeLim_ <= 0.0f) return;
  while (time_ > genTimeLim_) {
    const float before = time_;
    time_ -= genTimeLim_;
    // An interval too small to lower the time would never end the loop: the time left is dropped.
    if (time_ == before) time_ = 0.0f;
    Step();
  }
}

void Part2DEmitter::Step() {
  const Vec2 origin = system_->GetPosition();
  for (int i = 0; i < system_->GetGroupCount(); ++i) {
    Part2DGroup& group = *system_->GetGroup(i);
    if (kind_ != kBurst) {
      group.SpawnParticle(origin + RandomOffset());
      continue;
    }
    time_ = 0.0f;
    for (int n = group.GetCapacity() - group.GetLiveCount(); n > 0; --n) {
      group.SpawnParticle(origin + RandomOffset());
    }
  }
}

Vec2 Part2DEmitter::RandomOffset() const { return Random::Instance().RangeVec2(genMin_, genMax_); }

}  // namespace part2d
