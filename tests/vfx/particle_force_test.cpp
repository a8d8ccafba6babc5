/*
 * Tests forces and die behaviours at the level of single particles. Moving builds a particle with
 * a known position, heading and speed, a force's Apply changes it for one time step, and the
 * result is compared with numbers worked out by hand. In these coordinates y grows downwards, and
 * a particle's velocity is its direction times its speed, which may be negative. Later tests cover
 * how forces are created, copied, written and drawn for debugging. The die behaviours run on a
 * loaded system, because a death spawns into another group of it.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/random.h"
#include "graphics/dd_man.h"
#include "script/write_lua.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/particles/particle.h"
#include "vfx/particles/particle_die.h"
#include "vfx/particles/particle_force.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using part2d::CreateForce;
using part2d::P2DForce;
using part2d::P2DForceAttractor;
using part2d::P2DForceBarrier;
using part2d::P2DForceKillPlane;
using part2d::P2DForceLinear;
using part2d::P2DForcePath;
using part2d::P2DForceSphereEx;
using part2d::P2DForceSteer;
using part2d::Part2DGroup;
using part2d::Part2DParticle;
using part2d::Part2DSystem;

// The order is that of the kind numbers, since the factory test expects entry i to make a force of
// kind i. The clone test indexes it in the same way, so its Lua list must keep this order too.
constexpr const char* kKindNames[] = {"linear",   "attractor", "path",   "killplane",
                                      "sphereex", "steer",     "barrier"};

// The looser default of 1e-5 leaves room for the square roots and divisions in the force formulas.
void ExpectVec(Vec2 actual, float x, float y, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
}

// A live particle at a position moving with a velocity, living 1 s.
Part2DParticle Moving(Vec2 position, Vec2 direction, float speed) {
  // The direction is stored as given, so callers must pass a vector of length 1 if the speed is to
  // be the true one.
  Part2DParticle p;
  p.alive = true;
  p.position = position;
  p.direction = direction;
  p.speed = speed;
  // With remaining equal to duration the particle is at the start of its life. Tests of forces
  // that depend on age lower remaining afterwards.
  p.life.duration = p.life.remaining = 1.0f;
  return p;
}

class Part2DForceTest : public Part2DTest {};

// ---------------------------------------------------------------------------------------------
// Forces

TEST_F(Part2DForceTest, ALinearForceAddsItsPullOverTheStep) {
  // The velocity (1, 0) gains (0, 0.5) × 0.1 and becomes (1, 0.05), whose length is the square
  // root of 1.0025. The force then has to split this back into a speed and a direction of length
  // 1.
  P2DForceLinear linear;
  linear.force = Vec2(0.0f, 0.5f);
  Part2DParticle p = Moving(Vec2(), Vec2(1.0f, 0.0f), 1.0f);
  linear.Apply(Vec2(), &p, 1, 0.1f);
  EXPECT_NEAR(p.speed, std::sqrt(1.0025f), 1e-6);
  EXPECT_GT(p.direction.y, 0.0f);  // turned down slightly
  EXPECT_NEAR(p.direction.Length(), 1.0f, 1e-6);
  // A pull that stops the particle leaves it its heading.
  linear.force = Vec2(-10.0f, 0.0f);
  // A step of 0.1 adds (-1, 0) to (1, 0.05), which leaves (0, 0.05): the forward motion is gone
  // and the small downward part remains.
  linear.Apply(Vec2(), &p, 1, 0.1f);
  EXPECT_NEAR(p.speed, 0.05f, 1e-5);
  // The exact opposite of the velocity, applied over a step of 1, brings the particle to rest. A
  // zero vector has no direction to normalise, so the old heading must be kept and not be replaced
  // by zero or by NaN.
  linear.force = Vec2(-p.speed * p.direction.x, -p.speed * p.direction.y);
  const Vec2 heading = p.direction;
  linear.Apply(Vec2(), &p, 1, 1.0f);
  EXPECT_NEAR(p.speed, 0.0f, 1e-6);
  ExpectVec(p.direction, heading.x, heading.y);
}

TEST_F(Part2DForceTest, AttractorLawsPullByTheirPowerOfTheDistance) {
  struct Case {
    int law;
    float pull;  // the velocity gained towards the centre, 2 away, with magnitude × dt = 0.5
  };
  // At distance 2 the gain of 0.5 is taken as it is, multiplied by 2, divided by 2 or divided by
  // 4. The distance must not be 1, where all four laws would agree.
  const Case cases[] = {{P2DForceAttractor::kConstant, 0.5f},
                        {P2DForceAttractor::kLinearLaw, 1.0f},
                        {P2DForceAttractor::kInvLinear, 0.25f},
                        {P2DForceAttractor::kInvSqr, 0.125f}};
  for (const Case& c : cases) {
    P2DForceAttractor attractor;
    attractor.attractorType = c.law;
    attractor.offset = Vec2(1.0f, 0.0f);
    attractor.magnitude = 2.0f;
    // Starts at rest, so the velocity after the call is exactly what the attractor added. The
    // particle lies to the right of the centre, hence the negative x expected.
    Part2DParticle p = Moving(Vec2(3.5f, 1.0f), Vec2(0.0f, 1.0f), 0.0f);
    attractor.Apply(Vec2(0.5f, 1.0f), &p, 1, 0.25f);  // centre (1.5, 1)
    ExpectVec(p.GetVelocity(), -c.pull, 0.0f);
  }
}

// At the centre there is no direction to pull in, and the inverse laws would divide by zero, so
// the particle must come through unchanged under each law. The offset (0.1, 0.1) on the system
// position (0.2, 0.3) puts the centre exactly on the particle.
TEST_F(Part2DForceTest, AnAttractorAddsNothingAtItsCentre) {
  for (int law : {0, 1, 2, 3, 7}) {
    P2DForceAttractor attractor;
    attractor.attractorType = law;
    attractor.offset = Vec2(0.1f, 0.1f);
    Part2DParticle p = Moving(Vec2(0.3f, 0.4f), Vec2(1.0f, 0.0f), 0.5f);
    attractor.Apply(Vec2(0.2f, 0.3f), &p, 1, 0.5f);
    EXPECT_FLOAT_EQ(p.speed, 0.5f) << law;
    ExpectVec(p.direction, 1.0f, 0.0f);
  }
  // An unknown law does nothing anywhere.
  P2DForceAttractor odd;
  // This particle is well away from the centre, so it is the unknown law and not a zero distance
  // that leaves it alone.
  odd.attractorType = 7;
  Part2DParticle p = Moving(Vec2(0.9f, 0.9f), Vec2(1.0f, 0.0f), 0.5f);
  odd.Apply(Vec2(), &p, 1, 0.5f);
  EXPECT_FLOAT_EQ(p.speed, 0.5f);
}

// Below means a larger y, and the test is strict: 0.81 is past the plane at 0.8, while a particle
// exactly on it lives on. Apply marks the particle as dying, the flag that the checks here look
// at.
TEST_F(Part2DForceTest, AKillPlaneFlagsParticlesBelowIt) {
  P2DForceKillPlane plane;
  plane.height = 0.8f;
  Part2DParticle pool[] = {Moving(Vec2(0.1f, 0.81f), Vec2(1.0f, 0.0f), 1.0f),
                           Moving(Vec2(0.1f, 0.8f), Vec2(1.0f, 0.0f), 1.0f)};
  plane.Apply(Vec2(5.0f, -5.0f), pool, 2, 0.1f);  // the system position plays no part
  EXPECT_TRUE(pool[0].dying);
  EXPECT_FALSE(pool[1].dying);
}

// The bounce turns the motion round through the sign of the speed. A particle moving right at
// speed 1 gets speed -0.5, and with its heading still (1, 0) that is a velocity of (-0.5, 0). Code
// that reads the speed must therefore cope with negative values.
TEST_F(Part2DForceTest, ASphereBouncesParticlesBackWithANegativeSpeed) {
  P2DForceSphereEx sphere;
  sphere.offset = Vec2(0.5f, 0.5f);
  sphere.SetRadius(0.1f);
  sphere.bounceForce = 0.5f;
  sphere.action = P2DForceSphereEx::kBounce;
  Part2DParticle p = Moving(Vec2(0.45f, 0.5f), Vec2(1.0f, 0.0f), 1.0f);
  sphere.Apply(Vec2(), &p, 1, 0.1f);
  ExpectVec(p.position, 0.4f, 0.5f);  // pushed out on its own side
  EXPECT_FLOAT_EQ(p.speed, -0.5f);
  ExpectVec(p.GetVelocity(), -0.5f, 0.0f);  // heading away at half speed
  // The first bounce left the particle on the surface at x = 0.4, so it has to be put back inside
  // for a second hit. The sign then flips again: -0.5 × -0.5 = 0.25.
  p.position = Vec2(0.45f, 0.5f);
  sphere.Apply(Vec2(), &p, 1, 0.1f);
  EXPECT_FLOAT_EQ(p.speed, 0.25f);

  // A glancing hit keeps the part along the surface.
  Part2DParticle glancing = Moving(Vec2(0.5f, 0.45f), Vec2(0.6f, 0.8f), 1.0f);
  sphere.Apply(Vec2(), &glancing, 1, 0.1f);
  ExpectVec(glancing.position, 0.5f, 0.4f);
  // The surface normal here is vertical. The part along the surface keeps its sign, 0.6 becoming
  // 0.3, while the part into the sphere is reversed, 0.8 becoming -0.4. Both are halved by
  // bounceForce.
  ExpectVec(glancing.GetVelocity(), 0.3f, -0.4f);
}

TEST_F(Part2DForceTest, ASphereMovesOrKillsWhatIsInsideItAndNothingElse) {
  P2DForceSphereEx sphere;
  sphere.offset = Vec2(0.1f, 0.0f);
  sphere.SetRadius(0.1f);
  // The first particle is about 0.078 from the centre and so within the radius of 0.1. The second
  // is 0.15 away and must stay as it is under both actions.
  Part2DParticle pool[] = {Moving(Vec2(0.55f, 0.56f), Vec2(1.0f, 0.0f), 1.0f),
                           Moving(Vec2(0.5f, 0.65f), Vec2(1.0f, 0.0f), 1.0f)};
  sphere.action = P2DForceSphereEx::kMove;
  sphere.Apply(Vec2(0.4f, 0.5f), pool, 2, 0.1f);  // centre (0.5, 0.5)
  EXPECT_NEAR((pool[0].position - Vec2(0.5f, 0.5f)).Length(), 0.1f, 1e-6);
  EXPECT_GT(pool[0].position.x, 0.5f);
  // Moving pushes the particle out to the surface along its own side and leaves its speed alone,
  // unlike a bounce.
  EXPECT_FLOAT_EQ(pool[0].speed, 1.0f);
  ExpectVec(pool[1].position, 0.5f, 0.65f);  // outside
  sphere.action = P2DForceSphereEx::kKill;
  // The move left the particle on the surface, so it goes back inside before the kill is tried. A
  // kill flags it where it is, without pushing it out.
  pool[0].position = Vec2(0.52f, 0.5f);
  sphere.Apply(Vec2(0.4f, 0.5f), pool, 2, 0.1f);
  EXPECT_TRUE(pool[0].dying);
  ExpectVec(pool[0].position, 0.52f, 0.5f);
  EXPECT_FALSE(pool[1].dying);

  // Made by the factory and never read, a sphere catches nothing.
  std::unique_ptr<P2DForce> made = CreateForce("sphereex");
  // The particle sits exactly on the centre of a sphere with radius 0, which the strict inside
  // test must not count as a hit. The factory's bounce factor is 0, so a hit would have stopped
  // the particle.
  Part2DParticle centred = Moving(Vec2(), Vec2(1.0f, 0.0f), 1.0f);
  made->Apply(Vec2(), &centred, 1, 0.1f);
  EXPECT_FLOAT_EQ(centred.speed, 1.0f);
  ExpectVec(centred.position, 0.0f, 0.0f);
}

// The first particle is past the left and the bottom wall at once. Both components of its heading
// are turned, but its speed drops once, from 1 to 0.5, and not twice to 0.25.
TEST_F(Part2DForceTest, ABarrierHitOnTwoWallsCostsSpeedOnce) {
  P2DForceBarrier barrier;
  barrier.force = 0.5f;
  barrier.left = 0.0f;
  barrier.right = 1.0f;
  barrier.top = 0.0f;
  barrier.bottom = 1.0f;
  Part2DParticle pool[] = {Moving(Vec2(-0.1f, 1.2f), Vec2(-0.6f, 0.8f), 1.0f),
                           Moving(Vec2(1.1f, 0.5f), Vec2(-1.0f, 0.0f), 1.0f),
                           Moving(Vec2(0.5f, -0.1f), Vec2(0.0f, -1.0f), 1.0f)};
  barrier.Apply(Vec2(), pool, 3, 0.1f);
  ExpectVec(pool[0].position, 0.0f, 1.0f);
  ExpectVec(pool[0].direction, 0.6f, -0.8f);
  EXPECT_FLOAT_EQ(pool[0].speed, 0.5f);
  // Already heading back in: put on the wall, not slowed.
  ExpectVec(pool[1].position, 1.0f, 0.5f);
  ExpectVec(pool[1].direction, -1.0f, 0.0f);
  EXPECT_FLOAT_EQ(pool[1].speed, 1.0f);
  // Past the top wall and moving up: only the vertical part is turned, and one wall costs the same
  // speed as two did above.
  ExpectVec(pool[2].direction, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(pool[2].speed, 0.5f);
}

TEST_F(Part2DForceTest, AClosedPathStillSwingsAtTheEndOfALifeFor314IsNotPi) {
  P2DForcePath path;
  path.speed = 1.5707964f;  // sin(t × speed) = 1 at the end of the life
  // The large amplitude makes the small remainder measurable. On an open path a swing of 100 would
  // turn the particle almost fully sideways.
  path.amplitude = 100.0f;
  path.closePath = true;
  Part2DParticle p = Moving(Vec2(), Vec2(1.0f, 0.0f), 1.0f);
  p.life.remaining = 0.0f;  // life progress 1
  path.Apply(Vec2(), &p, 1, 0.1f);
  // sin(3.14) × 100 ≈ 0.16 sideways; with pi it would be about 0.00001.
  EXPECT_LT(p.direction.y, -0.15f);
  // The sideways part is about 0.159 before normalising. Dividing by the new length, about 1.013,
  // gives 0.157, inside these two bounds.
  EXPECT_GT(p.direction.y, -0.17f);
  EXPECT_FLOAT_EQ(p.speed, 1.0f);
  EXPECT_NEAR(p.direction.Length(), 1.0f, 1e-6);
}

// Two edge cases of the same force. A newborn particle has no swing yet, so its rise from 0.1 to
// 0.5 comes from minSpeed alone. A still particle halfway through its life would swing, but with
// no motion to turn it keeps its heading.
TEST_F(Part2DForceTest, APathRaisesTheSpeedAndKeepsAStillParticlesHeading) {
  P2DForcePath path;
  path.minSpeed = 0.5f;
  Part2DParticle slow = Moving(Vec2(), Vec2(0.0f, 1.0f), 0.1f);  // at birth: no swing
  path.Apply(Vec2(), &slow, 1, 0.1f);
  EXPECT_FLOAT_EQ(slow.speed, 0.5f);
  ExpectVec(slow.direction, 0.0f, 1.0f);
  path.minSpeed = 0.0f;
  Part2DParticle still = Moving(Vec2(), Vec2(0.6f, 0.8f), 0.0f);
  still.life.remaining = 0.5f;
  path.Apply(Vec2(), &still, 1, 0.1f);
  ExpectVec(still.direction, 0.6f, 0.8f);
}

// The destination is a fixed point and not relative to the system, so the far-off system position
// must have no effect. The speed goes up from 1 to 2, which means that maxSpeed is the speed given
// and not just a cap.
TEST_F(Part2DForceTest, SteeringTurnsTowardsTheDestinationAtTheGivenSpeed) {
  P2DForceSteer steer;
  steer.destination = Vec2(0.5f, 0.0f);
  steer.maxSpeed = 2.0f;
  Part2DParticle p = Moving(Vec2(0.5f, 0.5f), Vec2(1.0f, 0.0f), 1.0f);
  steer.Apply(Vec2(9.0f, 9.0f), &p, 1, 0.5f);
  EXPECT_LT(p.direction.y, 0.0f);  // up, towards the destination
  // One step turns the particle part of the way, so some of its old motion to the right has to
  // remain.
  EXPECT_GT(p.direction.x, 0.0f);
  EXPECT_NEAR(p.direction.Length(), 1.0f, 1e-6);
  EXPECT_FLOAT_EQ(p.speed, 2.0f);
}

// Forces are handed the whole pool, free slots included, and have to skip the dead ones
// themselves. A sphere of radius 0 or a plane below the particle would pass without that check, so
// both are first set to catch it.
TEST_F(Part2DForceTest, ForcesLeaveDeadSlotsAlone) {
  for (const char* name : kKindNames) {
    std::unique_ptr<P2DForce> force = CreateForce(name);
    if (auto* sphere = dynamic_cast<P2DForceSphereEx*>(force.get())) sphere->SetRadius(5.0f);
    if (auto* plane = dynamic_cast<P2DForceKillPlane*>(force.get())) plane->height = -5.0f;
    Part2DParticle dead = Moving(Vec2(0.5f, 0.5f), Vec2(1.0f, 0.0f), 1.0f);
    dead.alive = false;
    force->Apply(Vec2(), &dead, 1, 0.5f);
    ExpectVec(dead.position, 0.5f, 0.5f);
    ExpectVec(dead.direction, 1.0f, 0.0f);
    EXPECT_FLOAT_EQ(dead.speed, 1.0f) << name;
    EXPECT_FALSE(dead.dying) << name;
  }
}

// ---------------------------------------------------------------------------------------------
// Factory and copies

TEST_F(Part2DForceTest, TheFactoryMakesTheSevenKindsByName) {
  // Ties a name to its number and back again. A new kind must keep kKindNames and the numbers in
  // step.
  for (int kind = 0; kind < 7; ++kind) {
    std::unique_ptr<P2DForce> force = CreateForce(kKindNames[kind]);
    ASSERT_NE(force, nullptr) << kKindNames[kind];
    EXPECT_EQ(force->GetKind(), kind);
    EXPECT_STREQ(force->GetKindName(), kKindNames[kind]);
  }
  EXPECT_EQ(CreateForce("KillPlane")->GetKind(), P2DForce::kKillPlane);
  // An unknown or empty name gives null and no default force, so callers have to check the result.
  EXPECT_EQ(CreateForce("gravity"), nullptr);
  EXPECT_EQ(CreateForce(""), nullptr);
}

// These are the values of a force that was created but never read from a table. Reading has
// different defaults: a linear force without keys gets -0.98 there and -9.8 here.
TEST_F(Part2DForceTest, MadeForcesHoldTheirFactoryValues) {
  const auto linear = CreateForce("linear");
  ExpectVec(static_cast<P2DForceLinear&>(*linear).force, 0.0f, -9.8f);
  // The owning pointer needs a name of its own. Taking the reference straight from the call would
  // leave it dangling at the end of the statement.
  const auto attractorMade = CreateForce("attractor");
  const auto& attractor = static_cast<P2DForceAttractor&>(*attractorMade);
  ExpectVec(attractor.offset, 0.0f, 0.0f);
  EXPECT_EQ(attractor.attractorType, P2DForceAttractor::kConstant);
  EXPECT_EQ(attractor.magnitude, 1.0f);
  const auto pathMade = CreateForce("path");
  const auto& path = static_cast<P2DForcePath&>(*pathMade);
  EXPECT_EQ(path.speed, 1.0f);
  EXPECT_EQ(path.amplitude, 1.0f);
  EXPECT_FALSE(path.closePath);
  EXPECT_EQ(path.minSpeed, 0.0f);
  EXPECT_EQ(static_cast<P2DForceKillPlane&>(*CreateForce("killplane")).height, 0.0f);
  const auto sphereMade = CreateForce("sphereex");
  const auto& sphere = static_cast<P2DForceSphereEx&>(*sphereMade);
  EXPECT_EQ(sphere.magnitude, 0.0f);
  EXPECT_EQ(sphere.radiusSquared, 0.0f);
  EXPECT_EQ(sphere.bounceForce, 0.0f);
  EXPECT_EQ(sphere.action, P2DForceSphereEx::kBounce);
  const auto steerMade = CreateForce("steer");
  const auto& steer = static_cast<P2DForceSteer&>(*steerMade);
  EXPECT_EQ(steer.steeringForce, 1.0f);
  EXPECT_EQ(steer.maxSpeed, 1.0f);
  ExpectVec(steer.destination, 0.0f, 0.0f);
  const auto barrierMade = CreateForce("barrier");
  const auto& barrier = static_cast<P2DForceBarrier&>(*barrierMade);
  EXPECT_EQ(barrier.force, 0.5f);
  EXPECT_EQ(barrier.left, -1.0f);
  EXPECT_EQ(barrier.right, 2.0f);
  EXPECT_EQ(barrier.top, -1.0f);
  EXPECT_EQ(barrier.bottom, 2.0f);
}

// AddForce returns a plain pointer to a force that the group keeps, or null for an unknown name,
// in which case nothing is added.
TEST_F(Part2DForceTest, AGroupAddsAndRemovesForces) {
  Part2DGroup g(nullptr);
  P2DForce* first = g.AddForce("Linear");
  P2DForce* second = g.AddForce("BARRIER");
  EXPECT_EQ(g.AddForce("wind"), nullptr);
  ASSERT_EQ(g.GetForceCount(), 2);
  EXPECT_EQ(g.GetForce(1), second);
  // Lives on the stack and was never added, so RemoveForce has to leave it alone and neither drop
  // nor delete anything.
  P2DForceLinear stranger;
  g.RemoveForce(&stranger);
  EXPECT_EQ(g.GetForceCount(), 2);
  g.RemoveForce(first);
  ASSERT_EQ(g.GetForceCount(), 1);
  // The list closes up after a removal, so indices held from before are no longer valid.
  EXPECT_EQ(g.GetForce(0), second);
  EXPECT_EQ(g.ReadForce(script::LuaObject()), nullptr);
  EXPECT_EQ(g.GetForceCount(), 1);
}

// Comparing the written text checks the keys of all seven kinds without naming their fields one by
// one.
TEST_F(Part2DForceTest, AClonedForceWritesTheSameTable) {
  auto system = MakeSystem(R"(Part2D = { { Forces = {
    { Type = "linear", Force = { 0.1, 0.2 } },
    { Type = "attractor", Offset = { 0.3, 0.4 }, Magnitude = 2, AttractorType = "InvSqr" },
    { Type = "path", Speed = 3, Amplitude = 0.5, ClosePath = true, MinSpeed = 0.1 },
    { Type = "killplane", Height = 0.8 },
    { Type = "sphereex", Offset = { 0.5, 0.6 }, Magnitude = 0.2, BounceForce = 0.7 },
    { Type = "steer", SteeringForce = 2, MaxSpeed = 0.3, Destination = { 0.7, 0.8 } },
    { Type = "barrier", Force = 0.6, Left = 0.1, Right = 0.9, Top = 0.2, Bottom = 0.95 },
  } } })");
  const Part2DGroup& g = *system->GetGroup(0);
  ASSERT_EQ(g.GetForceCount(), 7);
  for (int i = 0; i < 7; ++i) {
    const std::unique_ptr<P2DForce> clone = g.GetForce(i)->Clone();
    EXPECT_EQ(clone->GetKind(), g.GetForce(i)->GetKind());
    WriteLua original;
    WriteLua copy;
    ASSERT_TRUE(original.Open("original.lua"));
    ASSERT_TRUE(copy.Open("copy.lua"));
    g.GetForce(i)->Write(original);
    clone->Write(copy);
    // Both writers are closed before the files are read, so that nothing is left waiting in a
    // buffer.
    ASSERT_TRUE(original.Close());
    ASSERT_TRUE(copy.Close());
    const std::string text = ReadFileBytes(dir_.File("original.lua"));
    // Two empty files would be equal too, so the text must first be shown to hold the expected
    // kind.
    EXPECT_NE(text.find(std::string("Type = \"") + kKindNames[i]), std::string::npos) << text;
    EXPECT_EQ(ReadFileBytes(dir_.File("copy.lua")), text);
  }
  // The squared radius is not among the written keys, so a clone that lost it would pass the text
  // comparison. It is checked directly: 0.2 squared is 0.04.
  EXPECT_NEAR(static_cast<P2DForceSphereEx&>(*g.GetForce(4)->Clone()).radiusSquared, 0.04f, 1e-6);
}

// The queue keeps shapes by type in the order they were drawn, so the order of the list below
// decides the indices. Path and steer draw nothing, which is why seven forces give five shapes.
TEST_F(Part2DForceTest, ForcesQueueTheirDebugShapes) {
  const Vec2 at(0.2f, 0.3f);
  P2DForceLinear linear;
  linear.force = Vec2(0.0f, 1.0f);
  P2DForceAttractor attractor;
  attractor.offset = Vec2(0.1f, 0.0f);
  attractor.magnitude = 2.0f;
  P2DForceKillPlane plane;
  plane.height = 0.6f;
  P2DForceSphereEx sphere;
  sphere.offset = Vec2(0.1f, 0.1f);
  sphere.SetRadius(0.05f);
  P2DForceBarrier barrier;
  barrier.left = 0.1f;
  barrier.top = 0.2f;
  barrier.right = 0.9f;
  barrier.bottom = 0.95f;
  const auto path = CreateForce("path");
  const auto steer = CreateForce("steer");
  for (const P2DForce* force : std::vector<const P2DForce*>{&linear, &attractor, &plane, &sphere,
                                                            &barrier, path.get(), steer.get()}) {
    force->RenderDebug(at);
  }
  const dd::DDMan& debug = dd::DDMan::Instance();
  ASSERT_EQ(debug.GetLines().size(), 2u);
  ExpectVec(debug.GetLines()[0].from, 0.2f, 0.3f);
  // The arrow shows a tenth of the force: (0, 1) × 0.1 added to (0.2, 0.3) ends at (0.2, 0.4).
  ExpectVec(debug.GetLines()[0].to, 0.2f, 0.4f);
  EXPECT_TRUE(debug.GetLines()[0].arrow);
  EXPECT_EQ(debug.GetLines()[0].colour, 0xFFFF0000u);
  ExpectVec(debug.GetLines()[1].from, -1.0f, 0.6f);
  ExpectVec(debug.GetLines()[1].to, 1.2f, 0.9f);
  EXPECT_FALSE(debug.GetLines()[1].arrow);
  EXPECT_EQ(debug.GetLines()[1].colour, 0xFFFFFFFFu);
  ASSERT_EQ(debug.GetCircles().size(), 2u);
  ExpectVec(debug.GetCircles()[0].centre, 0.3f, 0.3f);
  // An attractor is drawn at the same scale, magnitude 2 giving a radius of 0.2. The sphere below
  // is drawn at its true radius.
  EXPECT_FLOAT_EQ(debug.GetCircles()[0].radius, 0.2f);
  EXPECT_EQ(debug.GetCircles()[0].colour, 0xFFFFFFFFu);
  ExpectVec(debug.GetCircles()[1].centre, 0.3f, 0.4f);
  EXPECT_FLOAT_EQ(debug.GetCircles()[1].radius, 0.05f);
  EXPECT_EQ(debug.GetCircles()[1].colour, 0x0050FF00u);
  ASSERT_EQ(debug.GetBoxes().size(), 1u);
  // The corners equal the barrier's own limits, without the system position added, because
  // barriers work in fixed coordinates.
  ExpectVec(debug.GetBoxes()[0].a, 0.1f, 0.2f);
  ExpectVec(debug.GetBoxes()[0].b, 0.9f, 0.95f);
}

// ---------------------------------------------------------------------------------------------
// Die behaviours

class PartDieTest : public Part2DTest {
 protected:
  // Group 0 dies into group "Group" of the die behaviour; group 1 takes births with the fixed
  // random speed (0.5, 0.25) and an offset of (0.01, 0).
  void SetUp() override {
    // The base has to run first, since it registers the image that the groups below name.
    Part2DTest::SetUp();
    system_ = MakeSystem(R"(Part2D = {
      { Image = "spark.png", MaxC = 300, Lifespan = { 1, 1 } },
      { Image = "spark.png", MaxC = 300, Lifespan = { 1, 1 }, Offset = { 0.01, 0 },
        MinSpeed = { 0.5, 0.25 }, MaxSpeed = { 0.5, 0.25 } },
    })");
  }

  Part2DGroup& Source() { return *system_->GetGroup(0); }
  Part2DGroup& Target() { return *system_->GetGroup(1); }

  // Members of a derived class are destroyed before those of its base, so the system goes away
  // while the fixture's recording renderer still exists.
  std::unique_ptr<Part2DSystem> system_;
};

// Seeding, peeking at the next number and seeding again makes any draw visible: had the behaviour
// taken one, the CRand call after the death would return a later number. At 100 percent no draw
// may happen, or the random sequence would shift for other code that uses it.
TEST_F(PartDieTest, RebirthSpawnsWhereTheParticleDiedWithoutARandomDrawAtFullChance) {
  part2d::PartDie die(system_.get(), 1, 100);
  CRandSeed(7);
  const int next = CRand();
  CRandSeed(7);
  die.OnParticleDeath(Moving(Vec2(0.3f, 0.4f), Vec2(1.0f, 0.0f), 1.0f));
  EXPECT_EQ(CRand(), next);  // nothing was drawn
  ASSERT_EQ(Target().GetLiveCount(), 1);
  // The dead particle's position (0.3, 0.4) plus the target group's Offset (0.01, 0).
  ExpectVec(Target().GetParticle(0).position, 0.31f, 0.4f);
  EXPECT_FLOAT_EQ(Target().GetParticle(0).speed, std::sqrt(0.3125f));  // its own random speed
}

TEST_F(PartDieTest, TheChanceDecidesEachDeath) {
  struct Case {
    int percent;
    int minimum;
    int maximum;
  };
  // At 50 percent, 200 deaths give 100 births on average with a spread of about 7, so 70 to 130
  // leaves a margin of four times that. A percentage above 100 acts as certain. The pool of 300
  // has room for all 200 births, so a full pool cannot hide one.
  for (const Case& c : {Case{0, 0, 0}, Case{50, 70, 130}, Case{150, 200, 200}}) {
    // Clears the births of the case before, which would otherwise be counted again.
    Target().Reset();
    part2d::PartDie die(system_.get(), 1, c.percent);
    for (int i = 0; i < 200; ++i) die.OnParticleDeath(Moving(Vec2(), Vec2(1.0f, 0.0f), 1.0f));
    EXPECT_GE(Target().GetLiveCount(), c.minimum) << c.percent;
    EXPECT_LE(Target().GetLiveCount(), c.maximum) << c.percent;
  }
}

TEST_F(PartDieTest, AGroupOutOfRangeOrNoSystemSpawnsNothing) {
  // The system has groups 0 and 1, so 2 is the first index past the end. Neither this nor a
  // missing system may crash or fall back to another group.
  for (int group : {2, -1}) {
    part2d::PartDie die(system_.get(), group, 100);
    die.OnParticleDeath(Moving(Vec2(), Vec2(1.0f, 0.0f), 1.0f));
  }
  part2d::PartDie detached(nullptr, 0, 100);
  detached.OnParticleDeath(Moving(Vec2(), Vec2(1.0f, 0.0f), 1.0f));
  EXPECT_EQ(Source().GetLiveCount(), 0);
  EXPECT_EQ(Target().GetLiveCount(), 0);
}

TEST_F(PartDieTest, DirectionReadsTheTargetsSpeedInTheDeadParticlesFrame) {
  part2d::PartDieDirection die(system_.get(), 1, 100);
  // Moving down at speed 2: across its motion is (1, 0), so u = (0.5, 0.25) gives
  // (1, 0) × 0.5 × 2 + (0, 1) × −0.25 × 2 = (1, −0.5).
  die.OnParticleDeath(Moving(Vec2(0.3f, 0.3f), Vec2(0.0f, 1.0f), 2.0f));
  ASSERT_EQ(Target().GetLiveCount(), 1);
  const Part2DParticle& born = Target().GetParticle(0);
  // The dead particle's speed of 2 scales the result, and the target's y is counted against the
  // direction of motion, so a positive 0.25 sends the new particle back up.
  ExpectVec(born.GetVelocity(), 1.0f, -0.5f);
  ExpectVec(born.position, 0.31f, 0.3f);
}

// With a pool of one, the rebirth can succeed only if the dying particle's slot is freed before
// its behaviour runs. The pointer p stays usable because the new particle takes the same slot.
TEST_F(PartDieTest, ADeathInTheGroupReachesItsBehaviourAndMayRefillTheSameGroup) {
  auto system = MakeSystem(R"(Part2D = { { Image = "spark.png", MaxC = 1, Lifespan = { 1, 1 },
    PartDie = { Type = "part_rebirth", Group = 0 } } })");
  Part2DGroup& g = *system->GetGroup(0);
  Part2DParticle* p = g.SpawnParticleWithVelocity(Vec2(0.5f, 0.5f), Vec2(1.0f, 0.0f));
  p->life.remaining = 0.0f;
  g.Update(0.1f);
  ASSERT_EQ(g.GetLiveCount(), 1);  // reborn into the slot it left
  EXPECT_TRUE(p->alive);
  // The particle moved once more before it died, 0.5 + 1 × 0.1 = 0.6, and that is where the new
  // one starts. Its life is still the full 1 s, so it was not aged in the update that created it.
  ExpectVec(p->position, 0.6f, 0.5f);
  EXPECT_FLOAT_EQ(p->life.remaining, 1.0f);
}

TEST_F(PartDieTest, ClonesKeepTheTypeGroupAndPercentForAnotherSystem) {
  Part2DSystem other;
  part2d::PartDie rebirth(system_.get(), 1, 40);
  // Neither system has a group 2. Cloning copies the number as it is, and the range matters only
  // when a particle dies.
  part2d::PartDieDirection direction(system_.get(), 2, 100);
  for (const part2d::PartDie* original : {static_cast<const part2d::PartDie*>(&rebirth),
                                          static_cast<const part2d::PartDie*>(&direction)}) {
    const std::unique_ptr<part2d::PartDie> clone = part2d::ClonePartDie(original, &other);
    ASSERT_NE(clone, nullptr);
    // The clone is made through a base pointer, so an equal type name shows that the derived kind
    // was kept.
    EXPECT_STREQ(clone->GetTypeName(), original->GetTypeName());
    EXPECT_EQ(clone->GetGroup(), original->GetGroup());
    EXPECT_EQ(clone->GetPercent(), original->GetPercent());
    EXPECT_EQ(clone->GetSystem(), &other);
  }
  EXPECT_EQ(part2d::ClonePartDie(nullptr, &other), nullptr);
}

}  // namespace
