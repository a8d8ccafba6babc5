#pragma once

#include <memory>
#include <string>

#include "vfx/background/bg_element.h"

namespace part2d {
class Part2DSystem;
}

namespace background {

// A particle system ("PartSys", the ".p2d" file, taken from the particle cache) emitting inside
// the element's rectangle. With a "StartTime" above 0 its first update, and the first after every
// reset, runs the system ahead in steps of 0.01 s for about that long, so that the effect is
// already under way when first seen.
class BGPartSys : public BGElement {
 public:
  // Pre-warming stops after this many steps (100 seconds of effect), however large "StartTime".
  static constexpr int kMaxPreWarmSteps = 10000;

  explicit BGPartSys(BGScene* scene);
  // Gives the system back to the cache.
  ~BGPartSys() override;

  void Render(Vec2 camera, float zoom) override;
  void Update(float dt) override;
  // The common keys, then its own; then the system is taken and its pre-warm armed.
  void Read(const luaplus::LuaObject& table) override;
  void Write(WriteLua& writer) const override;
  // Every particle dies; the pre-warm is armed again.
  void Reset() override;
  std::string GetResourceName() const override { return file_; }
  // The common fields and the file, with its system.
  void CopyFrom(const BGElement& other) override;

  // Names the file, gives the old system back and takes a new one; null when the file is
  // invalid.
  part2d::Part2DSystem* SetSystemFile(const std::string& name);
  part2d::Part2DSystem* GetSystem() const { return system_.get(); }
  float GetStartTime() const { return startTime_; }
  void SetStartTime(float seconds) { startTime_ = seconds; }

 private:
  // One step of the system: its update, its place at the element's centre and its emission.
  void Step(float dt);
  // The steps of 0.01 s that run the system ahead by "StartTime".
  void PreWarm();

  std::unique_ptr<part2d::Part2DSystem> system_;
  std::string file_;
  float startTime_ = -1.0f;
  bool preWarmPending_ = false;
};

}  // namespace background
