#pragma once

#include <memory>

#include "hom/effects/hom_effect.h"

namespace part2d {
class Part2DSystem;
}

namespace hom {

// A particle system from the particle cache ("File"), given back when the effect dies. A trigger
// effect bursts once at start and ends when its last particle dies; the others emit until their
// remaining time falls to the longest particle life, so the last particles die as the timer ends.
// "Items" replace the groups' images in order.
class HOMParticleEffect : public HOMEffect {
 public:
  enum Trigger : bool { kEmits = false, kBursts = true };
  // Where births fall: over the rectangle, at its centre, or along the path the centre moved.
  enum class Placement { kRectangle, kPoint, kTrail };

  HOMParticleEffect(const EffectInfo* record, Trigger trigger, Placement placement);
  ~HOMParticleEffect() override;

  void Start() override;
  // Stops emitting and lets the particles live out.
  void Expire() override;
  // Emits again, and the timer starts over.
  void Restart() override;
  // Every live particle dies, then Expire.
  void Kill() override;
  bool IsEndless() const override;
  bool HasActiveLoop() const override { return !trigger_; }
  void Update(float deltaTime) override;
  void Render(Vec2 origin, float scale) override;

  const part2d::Part2DSystem* GetSystem() const { return system_.get(); }

 protected:
  // Takes the record's system; false (logged, finished) when it does not load.
  bool TakeSystem();
  // Finishes the effect once no group has live particles; true when it did.
  bool EndWhenParticlesDie();
  part2d::Part2DSystem* System() { return system_.get(); }
  float LongestLife() const { return longestLife_; }
  bool IsStopping() const { return stopping_; }

 private:
  void Emit(float deltaTime);

  std::unique_ptr<part2d::Part2DSystem> system_;
  Vec2 lastEmit_;
  float longestLife_ = 0.0f;
  bool trigger_;
  Placement placement_;
  bool stopping_ = false;
};

}  // namespace hom
