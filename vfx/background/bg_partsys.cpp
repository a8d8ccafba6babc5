/*
 * Runs a cached particle system at the place of a background element. Read or CopyFrom takes the
 * system from the cache, Update steps it and Render draws it; without a system those two do
 * nothing. Reading and resetting arm the pre-warm, which the next update with time to spend
 * carries out.
 */
#include "vfx/background/bg_partsys.h"

#include "core/log.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_system.h"

namespace background {

namespace {
constexpr float kPreWarmStep = 0.01f;
}  // namespace

BGPartSys::BGPartSys(BGScene* scene) : BGElement(scene) {
  SetKind(kKindPartSys);
  size_ = Vec2(0.1f, 0.1f);
}

BGPartSys::~BGPartSys() { part2d::Part2DCache::Instance().Release(std::move(system_)); }

part2d::Part2DSystem* BGPartSys::SetSystemFile(const std::string& name) {
  file_ = name;
  part2d::Part2DCache& cache = part2d::Part2DCache::Instance();
  cache.Release(std::move(system_));
  // When this yields null the file name is still kept, so Write puts it back into the scene file.
  system_ = cache.Acquire(name, 0);
  return system_.get();
}

void BGPartSys::Step(float dt) {
  if (!system_) return;
  system_->Update(dt);
  system_->SetPosition(ScreenPos(SceneCamera(), SceneZoom()));
  system_->Emit(dt, pos_, size_, true);
  // The whole size serves as the radius, so the visibility box reaches twice as far as the
  // rectangle itself.
  radius_ = size_;
}

void BGPartSys::PreWarm() {
  // The total is kept in single precision, as it always was: a "StartTime" of 0.5 runs 51 steps.
  // Past about 2^17 seconds adding 0.01 no longer changes the total, so the steps are capped.
  float total = 0.0f;
  int steps = 0;
  bool more = true;
  while (more && steps < kMaxPreWarmSteps) {
    Step(kPreWarmStep);
    ++steps;
    // Tested before the total grows, so one step runs in any case: a "StartTime" of 0.015 takes
    // two.
    more = total + kPreWarmStep < startTime_;
    total += kPreWarmStep;
  }
  if (more) {
    LOG_BADDATA("Background particle system " << file_ << ": \"StartTime\" " << startTime_
                                              << " is too long; pre-warmed for " << kMaxPreWarmSteps
                                              << " steps only");
  }
}

void BGPartSys::Update(float dt) {
  if (!system_) return;
  // An update with no elapsed time leaves the pre-warm armed for a later one.
  if (preWarmPending_ && dt > 0.0f) {
    preWarmPending_ = false;
    if (startTime_ > 0.0f) PreWarm();
  }
  Step(dt);
}

void BGPartSys::Render(Vec2 camera, float zoom) {
  if (!system_) return;
  // Placed again because the camera or zoom may have changed since the last step.
  system_->SetPosition(ScreenPos(camera, zoom));
  system_->Render(camera, zoom);
}

void BGPartSys::Read(const luaplus::LuaObject& table) {
  BGElement::Read(table);
  file_ = script::GetString(table, "PartSys", "");
  startTime_ = script::GetFloat(table, "StartTime", -1.0f);
  SetSystemFile(file_);
  preWarmPending_ = startTime_ > 0.0f;
}

void BGPartSys::Write(WriteLua& writer) const {
  BGElement::Write(writer);
  writer.WriteString("PartSys", file_);
  writer.WriteFloat("StartTime", startTime_);
}

void BGPartSys::Reset() {
  if (system_) system_->Reset();
  preWarmPending_ = startTime_ > 0.0f;
}

void BGPartSys::CopyFrom(const BGElement& other) {
  BGElement::CopyFrom(other);
  if (const auto* particles = dynamic_cast<const BGPartSys*>(&other)) {
    SetSystemFile(particles->file_);
  }
}

}  // namespace background
