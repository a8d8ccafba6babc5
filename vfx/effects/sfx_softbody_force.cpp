/*
 * Makes wind and wave forces for a soft body and applies them to its points. Create picks the kind
 * from a type string, Read takes the settings from a Lua table and ends in Reset, and
 * ApplyToPoints then changes the point list it is given. Wind alters velocities and swaps between
 * gust and pause in Update. The wave moves positions directly and advances its own clock inside
 * ApplyToPoints, so each extra call in a step would also speed it up.
 */
#include "vfx/effects/sfx_softbody_force.h"

#include <strings.h>

#include <algorithm>
#include <cmath>

#include "core/param_set.h"
#include "core/random.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"

namespace vfx {

namespace {

constexpr float kSoftbodyWaveTurn = 6.28318f;
constexpr float kMaxWindSmoothening = 0.5f;

bool IsForceType(const std::string& type, const char* name) { return strcasecmp(type.c_str(), name) == 0; }

}  // namespace

std::unique_ptr<SFXSoftbodyForce> SFXSoftbodyForce::Create(SFXSoftbody* softbody, const std::string& type) {
  if (IsForceType(type, "wind")) return std::make_unique<SFXSoftbodyForceWind>(softbody);
  if (IsForceType(type, "wave")) return std::make_unique<SFXSoftbodyForceWave>(softbody);
  return nullptr;
}

float SFXSoftbodyForce::Ramp() const { return softbody_ ? softbody_->GetRamp() : 1.0f; }

// ---- wind ----

void SFXSoftbodyForceWind::Reset() {
  Random& random = Random::Instance();
  counter.duration = counter.remaining = random.RangeFloat(durationRange.x, durationRange.y);
  force = random.RangeFloat(accelerationRange.x, accelerationRange.y);
  active = true;
}

// One counter times both phases: when it runs out, a pause leads to Reset, which draws the next
// gust, and a gust leads to a pause with force 0. Time past the end is not carried into the next
// phase.
void SFXSoftbodyForceWind::Update(float dt) {
  counter.Update(dt);
  if (!counter.IsDone()) return;
  if (!active) {
    Reset();
    return;
  }
  counter.duration = counter.remaining = Random::Instance().RangeFloat(delayRange.x, delayRange.y);
  force = 0.0f;
  active = false;
}

// With smoothening 0.25, progress 0.1 gives 0.1 / 0.25 = 0.4, progress 0.5 gives 1 and progress
// 0.9 gives 0.4 again. The first return also keeps the -1 of a gust without ramps out of the
// divisions.
float SFXSoftbodyForceWind::GustFactor() const {
  if (smoothening <= 0.0f) return 1.0f;
  const float progress = counter.GetProgress();
  if (progress < smoothening) return progress / smoothening;
  if (progress > 1.0f - smoothening) return (1.0f - progress) / smoothening;
  return 1.0f;
}

void SFXSoftbodyForceWind::ApplyToPoints(float dt, Points& points) {
  if (!active) return;
  const float push = GustFactor() * Ramp() * force * dt;
  for (SFXSoftbody::POINT& point : points) point.velocity.x += push;
}

void SFXSoftbodyForceWind::Read(const luaplus::LuaObject& table) {
  durationRange = script::GetVec2(table, "Duration", Vec2(0.1f, 1.0f));
  delayRange = script::GetVec2(table, "Delay", Vec2(0.0f, 1.0f));
  accelerationRange = script::GetVec2(table, "Acceleration", Vec2(0.01f, 0.1f));
  const float smooth = script::GetFloat(table, "Smoothening", -1.0f);
  // The cap lets the two ramps meet at half the gust but never overlap: 0.8 becomes 0.5. Zero and
  // negative values all end up as -1.
  smoothening = smooth > 0.0f ? std::min(smooth, kMaxWindSmoothening) : -1.0f;
  Reset();
}

void SFXSoftbodyForceWind::Write(WriteLua& writer) const {
  writer.WriteString("Type", "wind");
  writer.WriteVec2("Duration", durationRange);
  writer.WriteVec2("Delay", delayRange);
  writer.WriteVec2("Acceleration", accelerationRange);
  if (smoothening > 0.0f) writer.WriteFloat("Smoothening", smoothening);
}

void SFXSoftbodyForceWind::ReadState(const num::ParamSet& params) {
  if (params.Count() == 0) return;
  const Vec2 progress = params.GetVec2("Progress", Vec2(counter.remaining, counter.duration));
  counter.remaining = progress.x;
  counter.duration = progress.y;
  force = params.GetFloat("Force", force);
  active = true;
}

void SFXSoftbodyForceWind::WriteState(num::ParamSet& params) const {
  // Starting from an empty set drops any old keys. A pause is therefore recorded as an empty set,
  // which ReadState ignores.
  params = num::ParamSet();
  if (!active) return;
  params.SetFloat("Force", force, true);
  params.SetVec2("Progress", counter.remaining, counter.duration, true);
}

// ---- wave ----

void SFXSoftbodyForceWave::Reset() {
  time = 0.0f;
  previousOffsets_.clear();
}

void SFXSoftbodyForceWave::ApplyToPoints(float dt, Points& points) {
  time += dt * timeScale;
  // Lifts are matched to points by index, so a changed point count starts them all again at 0.
  if (previousOffsets_.size() != points.size()) previousOffsets_.assign(points.size(), 0.0f);
  for (size_t i = 0; i < points.size(); ++i) {
    SFXSoftbody::POINT& point = points[i];
    if (point.pinned) continue;
    const float x = Softbody() ? Softbody()->GetLayoutPosition(point.column, point.row).x : point.startPosition.x;
    const float offset = std::sin((x * horizontalScale + time) * kSoftbodyWaveTurn) * amplitude;
    // Only the difference is added, which keeps what other forces did to the point: after a lift
    // of 0.10, a new offset of 0.08 moves it by -0.02.
    point.position.y += offset - previousOffsets_[i];
    previousOffsets_[i] = offset;
  }
}

void SFXSoftbodyForceWave::Read(const luaplus::LuaObject& table) {
  // A table without this key gives a flat wave, unlike the 0.1 of a wave that was never read.
  amplitude = script::GetFloat(table, "Amplitude", 0.0f);
  horizontalScale = script::GetFloat(table, "HorzScale", 0.0f);
  timeScale = script::GetFloat(table, "TimeScale", 1.0f);
  Reset();
}

void SFXSoftbodyForceWave::Write(WriteLua& writer) const {
  // The type goes with it, so that a written wave reads back as a wave.
  writer.WriteString("Type", "wave");
  writer.WriteFloat("Amplitude", amplitude);
  writer.WriteFloat("HorzScale", horizontalScale);
  writer.WriteFloat("TimeScale", timeScale);
}

}  // namespace vfx
