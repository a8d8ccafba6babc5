#pragma once

#include <memory>
#include <string>

#include "core/vec.h"

class WriteLua;
namespace luaplus {
class LuaObject;
}

namespace part2d {

struct Part2DParticle;

// A force a particle group applies, in list order, to its live particles at the start of every
// update. Positions are the particles' own coordinates; the forces that have a centre place it
// at the system's position plus their "Offset". Kinds are made by name (CreateForce) and read
// their parameters from a ".p2d" force table.
class P2DForce {
 public:
  // The kind numbers; the particle editor finds a group's linear force by its number.
  enum Kind {
    kLinear = 0,
    kAttractor = 1,
    kPath = 2,
    kKillPlane = 3,
    kSphereEx = 4,
    kSteer = 5,
    kBarrier = 6,
  };

  explicit P2DForce(Kind kind) : kind_(kind) {}
  virtual ~P2DForce() = default;

  Kind GetKind() const { return kind_; }
  // The "Type" the force is written with: "linear", "attractor", "path", "killplane",
  // "sphereex", "steer" or "barrier".
  const char* GetKindName() const;

  // Reads the kind's keys; a missing or mistyped key takes its file default.
  virtual void Read(const luaplus::LuaObject& table) = 0;
  // One unnamed nested table: "Type", then the kind's keys.
  void Write(WriteLua& writer) const;
  // Queues the force's debug shapes; offset is the group's birth point on screen. Some kinds
  // draw nothing.
  virtual void RenderDebug(Vec2 offset) const;
  // Acts on every live particle of the pool's count slots.
  virtual void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const = 0;
  // A new force of the same kind and parameters.
  virtual std::unique_ptr<P2DForce> Clone() const = 0;

 protected:
  P2DForce(const P2DForce&) = default;
  P2DForce& operator=(const P2DForce&) = default;
  virtual void WriteKeys(WriteLua& writer) const = 0;

 private:
  Kind kind_;
};

// The kind named, compared without case, with the values of a force just made; null for an
// unknown name.
std::unique_ptr<P2DForce> CreateForce(const std::string& name);

// A constant acceleration.
class P2DForceLinear : public P2DForce {
 public:
  P2DForceLinear() : P2DForce(kLinear) {}
  void Read(const luaplus::LuaObject& table) override;
  void RenderDebug(Vec2 offset) const override;
  void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const override;
  std::unique_ptr<P2DForce> Clone() const override;

  Vec2 force{0.0f, -9.8f};

 protected:
  void WriteKeys(WriteLua& writer) const override;
};

// A pull towards a centre, by one of four laws of the distance.
class P2DForceAttractor : public P2DForce {
 public:
  enum Law { kConstant = 0, kLinearLaw = 1, kInvLinear = 2, kInvSqr = 3 };

  P2DForceAttractor() : P2DForce(kAttractor) {}
  void Read(const luaplus::LuaObject& table) override;
  void RenderDebug(Vec2 offset) const override;
  void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const override;
  std::unique_ptr<P2DForce> Clone() const override;

  Vec2 offset;
  int attractorType = kConstant;  // a Law; any other number does nothing
  float magnitude = 1.0f;

 protected:
  void WriteKeys(WriteLua& writer) const override;
};

// A sideways swing over the particle's life; the speed is kept (raised to "MinSpeed").
class P2DForcePath : public P2DForce {
 public:
  P2DForcePath() : P2DForce(kPath) {}
  void Read(const luaplus::LuaObject& table) override;
  void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const override;
  std::unique_ptr<P2DForce> Clone() const override;

  float speed = 1.0f;
  float amplitude = 1.0f;
  bool closePath = false;  // the swing starts and ends at zero
  float minSpeed = 0.0f;

 protected:
  void WriteKeys(WriteLua& writer) const override;
};

// Particles below the height (greater y) die.
class P2DForceKillPlane : public P2DForce {
 public:
  P2DForceKillPlane() : P2DForce(kKillPlane) {}
  void Read(const luaplus::LuaObject& table) override;
  void RenderDebug(Vec2 offset) const override;
  void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const override;
  std::unique_ptr<P2DForce> Clone() const override;

  float height = 0.0f;

 protected:
  void WriteKeys(WriteLua& writer) const override;
};

// A sphere that pushes particles out to its surface, bounces them off it or kills them.
class P2DForceSphereEx : public P2DForce {
 public:
  enum Action { kMove = 0, kBounce = 1, kKill = 2 };

  P2DForceSphereEx() : P2DForce(kSphereEx) {}
  void Read(const luaplus::LuaObject& table) override;
  void RenderDebug(Vec2 offset) const override;
  void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const override;
  std::unique_ptr<P2DForce> Clone() const override;
  // Sets the radius ("Magnitude") together with its square, which the inside test uses.
  void SetRadius(float radius);

  Vec2 offset;
  float magnitude = 0.0f;
  float radiusSquared = 0.0f;  // 0 until a radius is set: the sphere then catches nothing
  float bounceForce = 0.0f;
  int action = kBounce;

 protected:
  void WriteKeys(WriteLua& writer) const override;
};

// Steers particles at a fixed speed, turning them by the steering force each second.
class P2DForceSteer : public P2DForce {
 public:
  P2DForceSteer() : P2DForce(kSteer) {}
  void Read(const luaplus::LuaObject& table) override;
  void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const override;
  std::unique_ptr<P2DForce> Clone() const override;

  float steeringForce = 1.0f;
  float maxSpeed = 1.0f;
  Vec2 destination;

 protected:
  void WriteKeys(WriteLua& writer) const override;
};

// Keeps particles inside a rectangle, bouncing them off its walls with a loss of speed.
class P2DForceBarrier : public P2DForce {
 public:
  P2DForceBarrier() : P2DForce(kBarrier) {}
  void Read(const luaplus::LuaObject& table) override;
  void RenderDebug(Vec2 offset) const override;
  void Apply(Vec2 systemPosition, Part2DParticle* pool, int count, float dt) const override;
  std::unique_ptr<P2DForce> Clone() const override;

  float force = 0.5f;  // speed factor of a bounce
  float left = -1.0f;
  float right = 2.0f;
  float top = -1.0f;
  float bottom = 2.0f;

 protected:
  void WriteKeys(WriteLua& writer) const override;
};

}  // namespace part2d
