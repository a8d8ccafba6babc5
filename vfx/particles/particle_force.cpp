/*
 * Implements the forces that push, turn, confine or kill a group's particles. CreateForce picks
 * the class by name, Read fills in its parameters, and Apply then changes the live particles in
 * place, so a later force in the list sees what an earlier one did. Forces keep nothing between
 * updates: Apply is const and works from the particle, the parameters and, for some kinds, the
 * time step. A kill only sets the dying flag and leaves the slot alive for the rest of the update.
 */
#include "vfx/particles/particle_force.h"

#include <cmath>
#include <cstdint>

#include "core/string_utils.h"
#include "graphics/dd_man.h"
#include "script/scripthelper.h"
#include "script/write_lua.h"
#include "vfx/particles/particle.h"

namespace part2d {
namespace {

// By kind number.
constexpr const char* kForceNames[] = {"linear",   "attractor", "path",   "killplane",
                                       "sphereex", "steer",     "barrier"};
// By law and by action, as they are written; read without case.
constexpr const char* kLawNames[] = {"constant", "Linear", "InvLinear", "InvSqr"};
// The order has to match P2DForceSphereEx::Action, because the position FindName returns is stored
// as the action: "bounce" at 1 is kBounce.
constexpr const char* kActionNames[] = {"move", "bounce", "kill"};

constexpr uint32_t kRed = 0xFFFF0000u;
constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kSphereColour = 0x0050FF00u;
// The closed path's half swing uses this constant, not pi: data is tuned to it.
constexpr float kClosePathHalfTurn = 3.14f;

// The index of the name among names, compared without case; -1 when absent.
template <size_t N>
int FindName(const char* const (&names)[N], const std::string& name) {
  // Both sides are lowered, since the tables themselves hold mixed case: "INVSQR" finds "InvSqr"
  // at 3.
  const std::string lower = ToLower(name);
  for (size_t i = 0; i < N; ++i) {
    if (ToLower(names[i]) == lower) return static_cast<int>(i);
  }
  return -1;
}

template <size_t N>
const char* NameAt(const char* const (&names)[N], int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index. A number outside
  // the table gets the first name, so an attractor law of 7 is written as "constant".
  return index >= 0 && static_cast<size_t>(index) < N ? names[index] : names[0];
}

// The direction follows v unless v is zero, which leaves the particle its old heading.
void TurnTo(Part2DParticle& particle, Vec2 v) {
  // The length test also prevents a division by zero, so the direction stays a unit vector when a
  // force exactly cancels the motion.
  const float length = v.Length();
  if (length > 0.0f) particle.direction = v / length;
}

// Speed and direction from a velocity.
void SetVelocity(Part2DParticle& particle, Vec2 v) {
  // The speed comes out zero or positive even if it was negative before: direction (0, 1) at speed
  // -2 has velocity (0, -2), stored back as direction (0, -1) at speed 2.
  particle.speed = v.Length();
  TurnTo(particle, v);
}

// Calls act on each live particle of the pool.
template <typename Act>
void ForEachLive(Part2DParticle* pool, int count, Act act) {
  for (int i = 0; i < count; ++i) {
    // A dying particle is still alive here, so the forces after a kill go on acting on it. A
    // return inside act ends the work for that particle only.
    if (pool[i].alive) act(pool[i]);
  }
}

}  // namespace

const char* P2DForce::GetKindName() const { return NameAt(kForceNames, kind_); }

void P2DForce::Write(WriteLua& writer) const {
  writer.BeginTable("");
  // Taken from the array that CreateForce searches, so a written type is found again on loading.
  writer.WriteString("Type", GetKindName());
  WriteKeys(writer);
  writer.EndTable(true);
}

// The path and steer forces inherit this empty version.
void P2DForce::RenderDebug(Vec2) const {}

std::unique_ptr<P2DForce> CreateForce(const std::string& name) {
  // The index of the name doubles as the Kind number, and -1 falls through to null. A new kind
  // needs its name at the index of its number and a case here.
  switch (FindName(kForceNames, name)) {
    case P2DForce::kLinear:
      return std::make_unique<P2DForceLinear>();
    case P2DForce::kAttractor:
      return std::make_unique<P2DForceAttractor>();
    case P2DForce::kPath:
      return std::make_unique<P2DForcePath>();
    case P2DForce::kKillPlane:
      return std::make_unique<P2DForceKillPlane>();
    case P2DForce::kSphereEx:
      return std::make_unique<P2DForceSphereEx>();
    case P2DForce::kSteer:
      return std::make_unique<P2DForceSteer>();
    case P2DForce::kBarrier:
      return std::make_unique<P2DForceBarrier>();
    default:
      return nullptr;
  }
}

// --- Linear ----------------------------------------------------------------------------------

void P2DForceLinear::Read(const luaplus::LuaObject& table) {
  // The default for a file without the key, which differs from the (0, -9.8) of a force that has
  // not been read.
  force = script::GetVec2(table, "Force", Vec2(0.0f, -0.98f));
}

void P2DForceLinear::WriteKeys(WriteLua& writer) const { writer.WriteVec2("Force", force); }

void P2DForceLinear::RenderDebug(Vec2 offset) const {
  dd::DDMan::Instance().AddLine2D(offset, offset + force * 0.1f, kRed, true);
}

void P2DForceLinear::Apply(Vec2, Part2DParticle* pool, int count, float dt) const {
  // The sum is made on the velocity because speed and direction are stored apart. Direction (1, 0)
  // at speed 3 with a step of (0, -4) gives velocity (3, -4), that is speed 5 and direction (0.6,
  // -0.8).
  const Vec2 step = force * dt;
  ForEachLive(pool, count, [&](Part2DParticle& p) { SetVelocity(p, p.GetVelocity() + step); });
}

// The copy constructor carries the kind and all parameters, so a field added to the class is
// cloned with no change here. The same holds for the other kinds.
std::unique_ptr<P2DForce> P2DForceLinear::Clone() const {
  return std::make_unique<P2DForceLinear>(*this);
}

// --- Attractor -------------------------------------------------------------------------------

void P2DForceAttractor::Read(const luaplus::LuaObject& table) {
  offset = script::GetVec2(table, "Offset", Vec2());
  magnitude = script::GetFloat(table, "Magnitude", 1.0f);
  const int law = FindName(kLawNames, script::GetString(table, "AttractorType", "Constant"));
  // An unknown law name keeps the law the force already had, which is kConstant on a new one.
  if (law >= 0) attractorType = law;
}

void P2DForceAttractor::WriteKeys(WriteLua& writer) const {
  writer.WriteVec2("Offset", offset);
  writer.WriteFloat("Magnitude", magnitude);
  writer.WriteString("AttractorType", NameAt(kLawNames, attractorType));
}

void P2DForceAttractor::RenderDebug(Vec2 at) const {
  // The circle shows the strength, not a reach: Apply pulls at any distance.
  dd::DDMan::Instance().AddCircle2D(at + offset, magnitude * 0.1f, kWhite, false,
                                    Vec2(1.0f, 1.0f));
}

void P2DForceAttractor::Apply(Vec2 systemPosition, Part2DParticle* pool, int count,
                              float dt) const {
  const Vec2 centre = systemPosition + offset;
  // A negative magnitude turns the pull into a push away from the centre.
  const float k = magnitude * dt;
  ForEachLive(pool, count, [&](Part2DParticle& p) {
    Vec2 d = centre - p.position;
    const float distance = d.Length();
    // Each law sets the length of d, which starts out as the distance. At distance 2 the lengths
    // are 1 for constant, 2 for linear, 0.5 for inverse linear and 0.25 for inverse square.
    switch (attractorType) {
      case kConstant:
        d.Normalize();
        break;
      case kLinearLaw:
        break;
      case kInvLinear:
      case kInvSqr: {
        // At the centre itself the inverse laws have no direction: no pull.
        if (distance <= 0.0f) return;
        const float inverse = 1.0f / distance;
        // One more power of the inverse than the law's name suggests, because d still has the
        // distance as its length.
        d *= attractorType == kInvLinear ? inverse * inverse : inverse * inverse * inverse;
        break;
      }
      default:
        return;
    }
    SetVelocity(p, p.GetVelocity() + d * k);
  });
}

std::unique_ptr<P2DForce> P2DForceAttractor::Clone() const {
  return std::make_unique<P2DForceAttractor>(*this);
}

// --- Path ------------------------------------------------------------------------------------

void P2DForcePath::Read(const luaplus::LuaObject& table) {
  speed = script::GetFloat(table, "Speed", 1.0f);
  amplitude = script::GetFloat(table, "Amplitude", 1.0f);
  closePath = script::GetBool(table, "ClosePath", false);
  minSpeed = script::GetFloat(table, "MinSpeed", 0.0f);
}

void P2DForcePath::WriteKeys(WriteLua& writer) const {
  writer.WriteFloat("Speed", speed);
  writer.WriteFloat("Amplitude", amplitude);
  writer.WriteInt("ClosePath", closePath ? 1 : 0);
  writer.WriteFloat("MinSpeed", minSpeed);
}

void P2DForcePath::Apply(Vec2, Part2DParticle* pool, int count, float) const {
  ForEachLive(pool, count, [&](Part2DParticle& p) {
    const float t = p.GetProgress();
    // The force's speed is the angle in radians reached at the end of the life: about 6.28 makes
    // one full swing to both sides, while the default 1 stops at sin(1), about 0.84.
    float swing = std::sin(t * speed);
    // This second sine is an envelope: 0 at birth, about 1 at half the life and nearly 0 again at
    // the end.
    if (closePath) swing *= std::sin(t * kClosePathHalfTurn);
    const float sideways = swing * amplitude;
    // Raised before the turn, which is scaled by the speed: a particle at rest would hand TurnTo a
    // zero vector and keep its heading.
    if (minSpeed > p.speed) p.speed = minSpeed;
    Vec2 heading = p.direction;
    heading.Normalize();
    const Vec2 side(heading.y, -heading.x);
    // Only the direction of the sum is used, so the swing does not speed the particle up. Heading
    // (1, 0) with sideways 1 turns by 45 degrees to about (0.71, -0.71).
    TurnTo(p, heading * p.speed + side * (p.speed * sideways));
  });
}

std::unique_ptr<P2DForce> P2DForcePath::Clone() const {
  return std::make_unique<P2DForcePath>(*this);
}

// --- Kill plane ------------------------------------------------------------------------------

void P2DForceKillPlane::Read(const luaplus::LuaObject& table) {
  height = script::GetFloat(table, "Height", 0.0f);
}

void P2DForceKillPlane::WriteKeys(WriteLua& writer) const { writer.WriteFloat("Height", height); }

void P2DForceKillPlane::RenderDebug(Vec2 offset) const {
  dd::DDMan::Instance().AddLine2D(Vec2(-1.0f, height), offset + Vec2(1.0f, height), kWhite,
                                  false);
}

void P2DForceKillPlane::Apply(Vec2, Part2DParticle* pool, int count, float) const {
  ForEachLive(pool, count, [&](Part2DParticle& p) {
    // The height is compared with the particle's own y, without the system's position; a particle
    // exactly at the height lives.
    if (p.position.y > height) p.dying = true;
  });
}

std::unique_ptr<P2DForce> P2DForceKillPlane::Clone() const {
  return std::make_unique<P2DForceKillPlane>(*this);
}

// --- Sphere ----------------------------------------------------------------------------------

void P2DForceSphereEx::SetRadius(float radius) {
  magnitude = radius;
  // Apply tests with the square but places particles with magnitude, so writing magnitude alone
  // would make the two disagree.
  radiusSquared = radius * radius;
}

void P2DForceSphereEx::Read(const luaplus::LuaObject& table) {
  offset = script::GetVec2(table, "Offset", Vec2());
  SetRadius(script::GetFloat(table, "Magnitude", 0.1f));
  bounceForce = script::GetFloat(table, "BounceForce", 0.9f);
  const int found = FindName(kActionNames, script::GetString(table, "Action", "Move"));
  // Unlike the attractor's law, an unknown action does not keep the old value but becomes a move.
  action = found >= 0 ? found : kMove;
}

void P2DForceSphereEx::WriteKeys(WriteLua& writer) const {
  writer.WriteVec2("Offset", offset);
  writer.WriteFloat("Magnitude", magnitude);
  writer.WriteFloat("BounceForce", bounceForce);
  writer.WriteString("Action", NameAt(kActionNames, action));
}

void P2DForceSphereEx::RenderDebug(Vec2 at) const {
  dd::DDMan::Instance().AddCircle2D(at + offset, magnitude, kSphereColour, false,
                                    Vec2(1.0f, 1.0f));
}

void P2DForceSphereEx::Apply(Vec2 systemPosition, Part2DParticle* pool, int count,
                             float) const {
  const Vec2 centre = systemPosition + offset;
  ForEachLive(pool, count, [&](Part2DParticle& p) {
    const Vec2 toCentre = centre - p.position;
    // Squared lengths avoid a square root. The test is strict, so a particle exactly on the
    // surface is left alone: with radius 0.5, a distance of 0.5 compares 0.25 with 0.25.
    if (!(radiusSquared > Vec2::Dot(toCentre, toCentre))) return;
    if (action == kKill) {
      p.dying = true;
      return;
    }
    Vec2 n = toCentre;
    n.Normalize();
    // n points inwards, so subtracting it puts the particle on the side it was on: 0.5 right of
    // the centre with radius 1 becomes 1 right of it.
    p.position = centre - n * magnitude;
    // A move ends here with speed and direction untouched.
    if (action != kBounce) return;
    // The mirror image of the old direction, stored reversed with a negative speed.
    Vec2 mirrored = n * (2.0f * Vec2::Dot(p.direction, n)) - p.direction;
    // The length is taken before Normalize makes it 1. Direction (0.6, 0.8) at speed 2 with n (0,
    // 1) mirrors to (-0.6, 0.8); a bounce force of 0.9 gives speed -1.8, so the velocity is (1.08,
    // -1.44): x goes on, y is reversed.
    p.speed = -(mirrored.Length() * bounceForce * p.speed);
    mirrored.Normalize();
    p.direction = mirrored;
  });
}

std::unique_ptr<P2DForce> P2DForceSphereEx::Clone() const {
  return std::make_unique<P2DForceSphereEx>(*this);
}

// --- Steer -----------------------------------------------------------------------------------

void P2DForceSteer::Read(const luaplus::LuaObject& table) {
  steeringForce = script::GetFloat(table, "SteeringForce", 1.0f);
  maxSpeed = script::GetFloat(table, "MaxSpeed", 1.0f);
  destination = script::GetVec2(table, "Destination", Vec2());
}

void P2DForceSteer::WriteKeys(WriteLua& writer) const {
  writer.WriteFloat("SteeringForce", steeringForce);
  writer.WriteFloat("MaxSpeed", maxSpeed);
  writer.WriteVec2("Destination", destination);
}

void P2DForceSteer::Apply(Vec2, Part2DParticle* pool, int count, float dt) const {
  const float k = dt * steeringForce;
  ForEachLive(pool, count, [&](Part2DParticle& p) {
    // This points away from the destination, and the subtraction below makes up for it. With the
    // destination at (0, 0), a particle at (2, 0), velocity (0, 1), maxSpeed 1 and k 0.5, the new
    // heading is along (-0.5, 1.5), leaning towards the destination.
    Vec2 desired = p.position - destination;
    desired.Normalize();
    desired *= maxSpeed;
    const Vec2 v = p.GetVelocity();
    TurnTo(p, v - (desired - v) * k);
    // Set rather than capped: slower particles are brought up to maxSpeed as well. It comes last
    // because the turn needs the old velocity.
    p.speed = maxSpeed;
  });
}

std::unique_ptr<P2DForce> P2DForceSteer::Clone() const {
  return std::make_unique<P2DForceSteer>(*this);
}

// --- Barrier ---------------------------------------------------------------------------------

void P2DForceBarrier::Read(const luaplus::LuaObject& table) {
  force = script::GetFloat(table, "Force", 0.5f);
  left = script::GetFloat(table, "Left", -1.0f);
  right = script::GetFloat(table, "Right", 2.0f);
  top = script::GetFloat(table, "Top", -1.0f);
  bottom = script::GetFloat(table, "Bottom", 2.0f);
}

// The keys have to match those in Read, or a saved value would come back as its default.
void P2DForceBarrier::WriteKeys(WriteLua& writer) const {
  writer.WriteFloat("Force", force);
  writer.WriteFloat("Left", left);
  writer.WriteFloat("Right", right);
  writer.WriteFloat("Top", top);
  writer.WriteFloat("Bottom", bottom);
}

void P2DForceBarrier::RenderDebug(Vec2) const {
  dd::DDMan::Instance().AddBox2D(Vec2(left, top), Vec2(right, bottom), kRed, false);
}

namespace {

// Clamps one coordinate into [low, high]; true when it turned the direction away from the wall.
bool Confine(float* position, float* direction, float low, float high) {
  // The position is clamped in any case, but the direction flips only when it points out. With low
  // -1, position -1.2 and direction -0.5 become -1 and 0.5 with true; a direction of 0.5 stays and
  // gives false, so a particle already coming back loses no speed.
  if (*position < low) {
    *position = low;
    if (*direction < 0.0f) {
      *direction = -*direction;
      return true;
    }
  } else if (*position > high) {
    *position = high;
    if (*direction > 0.0f) {
      *direction = -*direction;
      return true;
    }
  }
  return false;
}

}  // namespace

void P2DForceBarrier::Apply(Vec2, Part2DParticle* pool, int count, float) const {
  ForEachLive(pool, count, [&](Part2DParticle& p) {
    // Both axes are confined before the results are combined; calling Confine inside the || would
    // skip the y walls after a bounce in x. In a corner, speed 4 with force 0.5 becomes 2, not 1.
    const bool bouncedX = Confine(&p.position.x, &p.direction.x, left, right);
    const bool bouncedY = Confine(&p.position.y, &p.direction.y, top, bottom);
    // One loss of speed per update, even after two walls.
    if (bouncedX || bouncedY) p.speed *= force;
  });
}

std::unique_ptr<P2DForce> P2DForceBarrier::Clone() const {
  return std::make_unique<P2DForceBarrier>(*this);
}

}  // namespace part2d
