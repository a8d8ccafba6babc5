#pragma once

#include "core/vec.h"

namespace part2d {

class Part2DSystem;

// Makes every group of one system emit at a fixed interval, at random offsets around the system's
// position; "IsSecondary" and "GenRate" play no part. The cutscene particle entries and the
// particle editor own one beside its system (the system is not owned). Main thread only.
class Part2DEmitter {
 public:
  // The values of the cutscenes' "VFXP2DEmitter" kinds: "follow" and "continuous" emit one
  // particle per group each interval (the owner moves the system), "burst" tops every group up
  // to its capacity once per interval. A type name that is none of these reads as kUnknown, which
  // emits as "follow" does.
  enum Kind { kFollow = 0, kBurst = 1, kContinuous = 2, kUnknown = 4 };

  explicit Part2DEmitter(Part2DSystem* system);
  virtual ~Part2DEmitter() = default;
  Part2DEmitter(const Part2DEmitter&) = delete;
  Part2DEmitter& operator=(const Part2DEmitter&) = delete;

  // Adds dt to the time and runs an emission step for each interval the time is above.
  virtual void Update(float dt);
  // Uniform per component between "GenMin" and "GenMax".
  Vec2 RandomOffset() const;

  // "GenTimeLim": seconds between emission steps; 0 or less turns the emitter off, and 0 itself
  // is logged as bad data.
  float GetGenTimeLim() const { return genTimeLim_; }
  void SetGenTimeLim(float seconds);
  // "GenMin" and "GenMax": the corners of the random offset from the system's position.
  Vec2 GetGenMin() const { return genMin_; }
  Vec2 GetGenMax() const { return genMax_; }
  void SetGenRange(Vec2 genMin, Vec2 genMax) {
    genMin_ = genMin;
    genMax_ = genMax;
  }
  Kind GetKind() const { return kind_; }
  void SetKind(Kind kind) { kind_ = kind; }
  // The particle editor's TAB: continuous → follow with the interval kept, follow → burst every
  // 2 s, burst → continuous every 0.01 s. Any other kind is left as it is.
  void NextMode();
  // Time gathered since the last emission step.
  float GetTime() const { return time_; }
  Part2DSystem* GetSystem() const { return system_; }

 private:
  // One emission step for every group of the system.
  void Step();

  float time_ = 0.0f;
  float genTimeLim_ = 0.01f;
  Vec2 genMin_;
  Vec2 genMax_;
  Kind kind_ = kContinuous;
  Part2DSystem* system_;
};

}  // namespace part2d
