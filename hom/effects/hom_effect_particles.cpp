/*
 * Runs a particle system as an effect, either as one burst or as steady emission. TakeSystem gets
 * the system from the cache and measures the longest particle life, which decides when emission
 * must end; derived classes with their own Start call it first. Expire and Kill only mark the
 * effect as stopping, and a later Update finishes it once no particle is alive.
 */
#include "hom/effects/hom_effect_particles.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/room_presentation_data.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace hom {

namespace {

Vec2 RandomPointOf(Vec2 corner, Vec2 size) {
  Random& random = Random::Instance();
  return Vec2(corner.x + random.RangeFloat(0.0f, 1.0f) * size.x, corner.y + random.RangeFloat(0.0f, 1.0f) * size.y);
}

}  // namespace

HOMParticleEffect::HOMParticleEffect(const EffectInfo* record, Trigger trigger, Placement placement)
    : HOMEffect(record), trigger_(trigger), placement_(placement) {}

HOMParticleEffect::~HOMParticleEffect() {
  // The pointer is null when TakeSystem was never called or failed, and then there is nothing to
  // give back.
  if (system_) part2d::Part2DCache::Instance().Release(std::move(system_));
}

bool HOMParticleEffect::TakeSystem() {
  const EffectInfo* record = GetRecord();
  if (!record) {
    Finish();
    return false;
  }
  system_ = part2d::Part2DCache::Instance().Acquire(record->File, 0);
  if (!system_) {
    LOG_WARNING("Unable to load part2d effect " << record->File << " !!!");
    Finish();
    return false;
  }
  // Surplus Items are ignored, and groups beyond the last item keep their own image.
  const int images = std::min(static_cast<int>(record->Items.size()), system_->GetGroupCount());
  for (int i = 0; i < images; ++i) system_->GetGroup(i)->SetImage(record->Items[static_cast<size_t>(i)]);
  for (int i = 0; i < system_->GetGroupCount(); ++i) {
    longestLife_ = std::max(longestLife_, system_->GetGroup(i)->Settings().lifespan.y);
  }
  return true;
}

void HOMParticleEffect::Start() {
  if (!TakeSystem()) return;
  // A burst treats kTrail like kPoint, as there is no path yet at the start.
  const bool point = placement_ != Placement::kRectangle;
  const Vec2 centre = GetPosition() + GetSize() * 0.5f;
  if (trigger_) {
    for (int i = 0; i < system_->GetGroupCount(); ++i) {
      part2d::Part2DGroup* group = system_->GetGroup(i);
      // Each group is filled to its capacity in one go, since a burst gets no later emission.
      for (int n = group->GetCapacity(); n > 0; --n) {
        group->SpawnParticle(point ? centre : RandomPointOf(GetPosition(), GetSize()));
      }
    }
  } else if (GetRecord()->Duration > 0.0f) {
    SetDuration(GetRecord()->Duration);
  }
  // The trail begins here, so the first emission does not stretch from a default position.
  lastEmit_ = GetPosition();
  HOMEffect::Start();
}

void HOMParticleEffect::Expire() {
  stopping_ = true;
  // With a longest life of 1.2 s, 5 s remaining is cut to 1.2, while 0.4 stays as it is.
  Timer().remaining = std::min(Timer().remaining, longestLife_);
}

void HOMParticleEffect::Restart() {
  stopping_ = false;
  HOMEffect::Restart();
}

void HOMParticleEffect::Kill() {
  if (system_) system_->Reset();
  Expire();
}

// A burst counts as endless whatever its Duration, because its particles and not the timer decide
// its end.
bool HOMParticleEffect::IsEndless() const { return trigger_ || !GetRecord() || GetRecord()->Duration < 0.0f; }

void HOMParticleEffect::Emit(float deltaTime) {
  const Vec2 position = GetPosition();
  switch (placement_) {
    case Placement::kTrail: {
      const float r = Random::Instance().RangeFloat(0.0f, 1.0f);
      const Vec2 at = lastEmit_ + (position - lastEmit_) * r + GetSize() * 0.5f;
      // lastEmit_ moves on only when Emit returns true; until then the stretch to pick from keeps
      // growing, so a fast move leaves no gap in the trail.
      if (system_->Emit(deltaTime, at, Vec2(), true)) lastEmit_ = position;
      break;
    }
    case Placement::kPoint:
      system_->Emit(deltaTime, position + GetSize() * 0.5f, Vec2(), true);
      break;
    case Placement::kRectangle:
      system_->Emit(deltaTime, position, GetSize(), true);
      break;
  }
}

// Needs a system: callers check for null first.
bool HOMParticleEffect::EndWhenParticlesDie() {
  if (system_->HasLiveParticles()) return false;
  Stop();
  Finish();
  return true;
}

void HOMParticleEffect::Update(float deltaTime) {
  HOMEffect::Update(deltaTime);
  if (IsFinished() || !system_) return;
  // Emission ends early enough for the last particles to die as the timer runs out.
  if (!trigger_ && !stopping_ && (IsEndless() || Timer().remaining > longestLife_)) Emit(deltaTime);
  system_->Update(deltaTime);
  // The check follows the system's update, so particles that died in this step already count as
  // gone.
  if (stopping_ || trigger_) EndWhenParticlesDie();
}

void HOMParticleEffect::Render(Vec2 origin, float scale) {
  if (system_) system_->Render(origin + GetOffset(), scale);
}

}  // namespace hom
