#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/math_counter.h"
#include "core/vec.h"
#include "vfx/effects/sfx_softbody.h"

class WriteLua;

namespace luaplus {
class LuaObject;
}
namespace num {
class ParamSet;
}

namespace vfx {

// A force acting on a soft body's springs or points each physics step, read from a force table
// of a soft-body description. Its soft body owns it. Main thread only.
class SFXSoftbodyForce {
 public:
  using Points = std::vector<SFXSoftbody::POINT>;
  using Springs = std::vector<SFXSoftbody::SPRING>;

  // "wind" or "wave" (case ignored) for the body; null for any other type.
  static std::unique_ptr<SFXSoftbodyForce> Create(SFXSoftbody* softbody, const std::string& type);

  // The body may be null (the force then acts at full ramp).
  explicit SFXSoftbodyForce(SFXSoftbody* softbody) : softbody_(softbody) {}
  virtual ~SFXSoftbodyForce() = default;
  SFXSoftbodyForce(const SFXSoftbodyForce&) = delete;
  SFXSoftbodyForce& operator=(const SFXSoftbodyForce&) = delete;

  // Back to the start of its cycle.
  virtual void Reset() = 0;
  virtual void Update(float /*dt*/) {}
  virtual void ApplyToSprings(float /*dt*/, Springs& /*springs*/) {}
  virtual void ApplyToPoints(float /*dt*/, Points& /*points*/) {}
  // Its keys of a force table, then Reset.
  virtual void Read(const luaplus::LuaObject& table) = 0;
  // Its force table's keys, for tools that write descriptions.
  virtual void Write(WriteLua& writer) const = 0;
  // The running state as the soft-body cache records it.
  virtual void ReadState(const num::ParamSet& /*params*/) {}
  virtual void WriteState(num::ParamSet& /*params*/) const {}

 protected:
  // The body's ramp, 1 without a body.
  float Ramp() const;
  SFXSoftbody* Softbody() const { return softbody_; }

 private:
  SFXSoftbody* softbody_;
};

// Gusts of wind blowing to the right: each gust lasts a random time of the duration range at a
// random strength of the acceleration range, then a random pause of the delay range follows.
// With smoothening s a gust ramps in over its first s and out over its last s.
class SFXSoftbodyForceWind : public SFXSoftbodyForce {
 public:
  using SFXSoftbodyForce::SFXSoftbodyForce;

  void Reset() override;
  void Update(float dt) override;
  void ApplyToPoints(float dt, Points& points) override;
  void Read(const luaplus::LuaObject& table) override;
  void Write(WriteLua& writer) const override;
  // "Progress" (remaining, duration) and "Force" of a gust under way; an empty set keeps all.
  void ReadState(const num::ParamSet& params) override;
  void WriteState(num::ParamSet& params) const override;

  // The strength factor at the counter's present progress: 0 to 1.
  float GustFactor() const;

  Vec2 durationRange{0.1f, 1.0f};
  Vec2 delayRange{0.0f, 1.0f};
  Vec2 accelerationRange{0.01f, 0.1f};
  math::Counter counter{0.0f, 0.0f};
  float force = 0.0f;
  // -1 (off) or above 0 up to 0.5.
  float smoothening = -1.0f;
  bool active = false;
};

// A sine wave travelling along the body: each free point is lifted by
// sin((layout x × horizontal scale + time) × 2π) × amplitude, the last step's lift undone first,
// so the wave moves positions and never accumulates.
class SFXSoftbodyForceWave : public SFXSoftbodyForce {
 public:
  using SFXSoftbodyForce::SFXSoftbodyForce;

  void Reset() override;
  void ApplyToPoints(float dt, Points& points) override;
  void Read(const luaplus::LuaObject& table) override;
  void Write(WriteLua& writer) const override;

  float time = 0.0f;
  float amplitude = 0.1f;
  float horizontalScale = 0.1f;
  float timeScale = 1.0f;

 private:
  // One lift per point, made on first use.
  std::vector<float> previousOffsets_;
};

}  // namespace vfx
