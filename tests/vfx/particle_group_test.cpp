/*
 * Checks a particle group through its public calls, from birth and timed emission through update
 * and death to drawing and copying. Tests build a system from a Lua-style text or a bare group,
 * drive it with fixed time steps, and read particles straight from the pool. Timing matters: a
 * spent life frees its slot only in the next update, and drawing before that update still shows
 * the particle. The drawing tests read what the recording graphics captured, while random births
 * are checked against ranges or by reseeding the shared generator.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/dd_man.h"
#include "graphics/graphics.h"
#include "graphics/vertex.h"
#include "tests/support/quad_bounds.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/particles/particle_die.h"
#include "vfx/particles/particle_force.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using part2d::Part2DGroup;
using part2d::Part2DParticle;
using part2d::Part2DSystem;

// Vertices come out in pixels while particles live in fractions of the screen, so the expected
// boxes are multiplied by these two sizes. They have to agree with the screen size the fixture
// draws to.
constexpr float kGroupScreenWidth = 1366.0f;
constexpr float kGroupScreenHeight = 768.0f;

// Both components are checked without stopping the test, so one failure does not hide the other. A
// tolerance of 0 asks for exact equality.
void ExpectGroupVec(Vec2 actual, float x, float y, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, x, tolerance);
  EXPECT_NEAR(actual.y, y, tolerance);
}

// Colours are packed with alpha at shift 24, red at 16, green at 8 and blue at 0. For 0xFF7F0000 a
// shift of 16 gives 127.
int ColourChannel(uint32_t colour, int shift) { return static_cast<int>((colour >> shift) & 0xFFu); }

// Makes a particle end its life in the next update.
void EndLife(Part2DParticle* p) { p->life.remaining = 0.0f; }

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class Part2DGroupTest : public Part2DTest {};

// ---------------------------------------------------------------------------------------------
// Births

TEST_F(Part2DGroupTest, TheFreeSlotSearchStartsAtTheHintAndWraps) {
  auto system = MakeRestingSystem(4);
  Part2DGroup& g = *system->GetGroup(0);
  // SpawnParticle returns a pointer into the pool, so comparing addresses tells which slot was
  // used. An empty pool fills in index order.
  for (int i = 0; i < 4; ++i) ASSERT_EQ(g.SpawnParticle(Vec2()), &g.GetParticle(i));
  EXPECT_EQ(g.SpawnParticle(Vec2()), nullptr);  // full
  // Slots at both ends are emptied so that the order of the next two births shows where the search
  // began. The slots become free in the Update below, not here.
  EndLife(&g.GetParticle(0));
  EndLife(&g.GetParticle(3));
  g.Update(0.01f);
  ASSERT_EQ(g.GetLiveCount(), 2);
  EXPECT_EQ(g.SpawnParticle(Vec2()), &g.GetParticle(3));  // the hint, not the first dead slot
  EXPECT_EQ(g.SpawnParticle(Vec2()), &g.GetParticle(0));  // wrapped round
  EXPECT_EQ(g.SpawnParticle(Vec2()), nullptr);
  EXPECT_EQ(g.GetLiveCount(), 4);
}

TEST_F(Part2DGroupTest, SetVelocityRaisesSlowBirthsAndHeadsStillOnesDownRight) {
  // The direction always comes from the given velocity, even when the speed is raised: (0.3, -0.4)
  // has length 0.5 and keeps (0.6, -0.8) at speed 0.6. In the cases of length 0.001 or less the
  // direction is replaced, while the small length is still kept as the speed unless the least
  // speed is higher.
  struct Case {
    Vec2 velocity;
    float minSpeedMag;
    float speed;
    Vec2 direction;
  };
  // A least speed of -1 is below any length, so it switches the raising off.
  const Case cases[] = {
      {{-3.0f, 4.0f}, -1.0f, 5.0f, {-0.6f, 0.8f}},
      {{0.3f, -0.4f}, 0.6f, 0.6f, {0.6f, -0.8f}},        // raised to the least speed
      {{0.3f, -0.4f}, 0.5f, 0.5f, {0.6f, -0.8f}},        // equal: not above it
      {{0.3f, -0.4f}, 0.4f, 0.5f, {0.6f, -0.8f}},        // faster: kept
      {{-0.0004f, 0.0003f}, -1.0f, 0.0005f, {0.6f, 0.8f}},  // (1, 1.3333334) normalised
      {{-0.0004f, 0.0003f}, 0.01f, 0.01f, {0.6f, 0.8f}},
      {{-0.0008f, 0.0006f}, -1.0f, 0.001f, {0.6f, 0.8f}},
      {{0.0f, 0.0f}, -1.0f, 0.0f, {0.6f, 0.8f}},
  };
  // SetVelocity needs neither a system nor a pool, so a bare group and a particle on the stack are
  // enough. The setting is read at each call, which lets the loop change it between cases.
  Part2DGroup g(nullptr);
  for (const Case& c : cases) {
    g.Settings().minSpeedMag = c.minSpeedMag;
    Part2DParticle p;
    g.SetVelocity(&p, c.velocity);
    // The smallest speed here is 0.0005, so the tolerance has to be far finer than the one used
    // for directions.
    EXPECT_NEAR(p.speed, c.speed, 1e-6) << c.velocity.x << "," << c.velocity.y;
    ExpectGroupVec(p.direction, c.direction.x, c.direction.y);
  }
}

TEST_F(Part2DGroupTest, ABirthWithAVelocityTakesItAsItIs) {
  auto system = MakeRestingSystem(4, "MinSpeedMag = 0.5");
  Part2DGroup& g = *system->GetGroup(0);
  // The velocity has length 0.05, a tenth of MinSpeedMag, so any raising would show up as 0.5.
  Part2DParticle* p = g.SpawnParticleWithVelocity(Vec2(0.5f, 0.5f), Vec2(0.03f, -0.04f));
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->speed, 0.05f, 1e-6);  // no least speed
  ExpectGroupVec(p->direction, 0.6f, -0.8f);
  // A zero velocity gets the even diagonal here, not the (0.6, 0.8) that SetVelocity falls back
  // to.
  p = g.SpawnParticleWithVelocity(Vec2(0.5f, 0.5f), Vec2());
  EXPECT_EQ(p->speed, 0.0f);
  ExpectGroupVec(p->direction, std::sqrt(0.5f), std::sqrt(0.5f));
  EXPECT_EQ(g.SpawnParticle(Vec2())->speed, 0.5f);  // the random birth keeps it
}

TEST_F(Part2DGroupTest, TheSpawnCallbackSeesTheParticleCounted) {
  // The callback takes a plain pointer for its data, so what it sees has to be passed out through
  // this struct. It is declared before the system and therefore outlives the group that holds the
  // pointer. The count starts at -1 to tell a callback that never ran from one that saw an empty
  // group.
  struct Seen {
    Part2DGroup* group = nullptr;
    Part2DParticle* particle = nullptr;
    int liveCount = -1;
    int calls = 0;
  } seen;
  auto system = MakeRestingSystem(4);
  Part2DGroup& g = *system->GetGroup(0);
  seen.group = &g;
  g.SetSpawnCallback(
      [](Part2DParticle* p, void* data) {
        auto* s = static_cast<Seen*>(data);
        s->particle = p;
        // Read during the callback, not after the spawn: 1 means the newborn was counted before
        // the callback ran.
        s->liveCount = s->group->GetLiveCount();
        ++s->calls;
      },
      &seen);
  Part2DParticle* p = g.SpawnParticle(Vec2());
  EXPECT_EQ(seen.particle, p);
  EXPECT_EQ(seen.liveCount, 1);
  // Clearing the callback has to silence the next birth, so the call count stays at 1.
  g.SetSpawnCallback(nullptr, nullptr);
  g.SpawnParticle(Vec2());
  EXPECT_EQ(seen.calls, 1);
}

TEST_F(Part2DGroupTest, BirthsKeepToTheirRanges) {
  // The height ranges lie far from the width ranges, so a square particle in the first group can
  // only come from LockRect copying the width. In the second group the end size of 0.9 is far from
  // the start size, so a zero size change can only come from LockSize.
  auto system = MakeSystem(R"(Part2D = { {
    Image = "spark.png", MaxC = 40, LockRect = true, FuzzyBirth = { 0.1, 0.05 },
    Offset = { 0.2, 0 }, SizeFromMin = { 0.01, 0.5 }, SizeFromMax = { 0.02, 0.6 },
    SizeToMin = { 0.05, 0.9 }, SizeToMax = { 0.06, 0.9 }, Lifespan = { 2, 1 },
    MinSpeed = { 0.1, -0.2 }, MaxSpeed = { 0.2, -0.1 },
  }, { Image = "spark.png", MaxC = 40, LockSize = true, SizeFromMin = { 0.01, 0.5 },
       SizeFromMax = { 0.02, 0.6 }, SizeToMin = { 0.9, 0.9 }, SizeToMax = { 0.9, 0.9 } } })");
  Part2DGroup& g = *system->GetGroup(0);
  float shortest = 10.0f, longest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    const Part2DParticle* p = g.SpawnParticle(Vec2(0.5f, 0.5f));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->alive && !p->dying);
    EXPECT_EQ(p->animationTime, 0.0f);
    // Birth point 0.5 plus offset 0.2, give or take the fuzzy 0.1, makes 0.6 to 0.8. In y there is
    // no offset, so the range is 0.5 give or take 0.05.
    EXPECT_GE(p->position.x, 0.6f);
    EXPECT_LE(p->position.x, 0.8f);
    EXPECT_GE(p->position.y, 0.45f);
    EXPECT_LE(p->position.y, 0.55f);
    EXPECT_GE(p->startSize.x, 0.01f);
    EXPECT_LE(p->startSize.x, 0.02f);
    EXPECT_EQ(p->startSize.y, p->startSize.x);  // square
    EXPECT_EQ(p->sizeChange.y, p->sizeChange.x);
    // sizeChange is the difference between end and start size, so their sum is the end size. The
    // slack covers the rounding of that subtraction and addition.
    EXPECT_GE(p->startSize.x + p->sizeChange.x, 0.05f - 1e-6f);
    EXPECT_LE(p->startSize.x + p->sizeChange.x, 0.06f + 1e-6f);
    EXPECT_EQ(p->life.remaining, p->life.duration);
    shortest = std::min(shortest, p->life.duration);
    longest = std::max(longest, p->life.duration);
    // A particle stores its speed and a unit direction, so a velocity built from them may miss the
    // range by a rounding error.
    const Vec2 v = p->GetVelocity();
    EXPECT_GE(v.x, 0.1f - 1e-6f);
    EXPECT_LE(v.x, 0.2f + 1e-6f);
    EXPECT_GE(v.y, -0.2f - 1e-6f);
    EXPECT_LE(v.y, -0.1f + 1e-6f);
  }
  EXPECT_GE(shortest, 1.0f);  // the range is given high to low
  EXPECT_LE(longest, 2.0f);
  // Without this check a lifespan stuck at one value between 1 and 2 would pass the two range
  // checks.
  EXPECT_LT(shortest, longest);

  const Part2DParticle* kept = system->GetGroup(1)->SpawnParticle(Vec2());
  ExpectGroupVec(kept->sizeChange, 0.0f, 0.0f, 0.0f);
  EXPECT_GE(kept->startSize.y, 0.5f);  // not square
}

// ---------------------------------------------------------------------------------------------
// Rate emission

TEST_F(Part2DGroupTest, EmissionSpawnsWhileTheTimeExceedsTheRate) {
  struct Case {
    const char* name;
    float dt;
    bool catchUp;
    int births;
    float timeLeft;
  };
  // With a rate of 0.1, catching up takes 0.35 down to 0.25, 0.15 and 0.05, giving three births. A
  // single birth stops at 0.25 and keeps the rest for later calls. Time equal to the rate is kept
  // but not yet spent.
  const Case cases[] = {
      {"catch up", 0.35f, true, 3, 0.05f},
      {"one per call", 0.35f, false, 1, 0.25f},
      {"equal to the rate", 0.1f, true, 0, 0.1f},
  };
  for (const Case& c : cases) {
    // A new system for each case, because emission time left over from the last one would shift
    // the counts.
    auto system = MakeRestingSystem(10, "GenRate = 0.1");
    Part2DGroup& g = *system->GetGroup(0);
    EXPECT_EQ(g.Emit(c.dt, Vec2(0.2f, 0.3f), Vec2(0.1f, 0.2f), c.catchUp), c.births > 0)
        << c.name;
    EXPECT_EQ(g.GetLiveCount(), c.births) << c.name;
    EXPECT_NEAR(g.GetEmissionTime(), c.timeLeft, 1e-6) << c.name;
    for (int i = 0; i < c.births; ++i) {
      // The second argument to Emit is the low corner of the area and the third its size, so x
      // runs from 0.2 to 0.3 and y from 0.3 to 0.5. The births sit in slots 0 upwards because the
      // pool was empty.
      const Vec2 at = g.GetParticle(i).position;
      EXPECT_TRUE(at.x >= 0.2f && at.x <= 0.3f && at.y >= 0.3f && at.y <= 0.5f) << c.name;
    }
  }
}

TEST_F(Part2DGroupTest, AFullPoolStillConsumesTheEmissionTime) {
  auto system = MakeRestingSystem(2, "GenRate = 0.1");
  Part2DGroup& g = *system->GetGroup(0);
  g.SpawnParticle(Vec2());
  g.SpawnParticle(Vec2());
  // The result is true although nothing was born: it tells that a period was used up, not that a
  // particle appeared. Time drops to 0.05 as if three births had happened, so no burst is owed
  // once slots come free.
  EXPECT_TRUE(g.Emit(0.35f, Vec2(), Vec2(1.0f, 1.0f), true));
  EXPECT_EQ(g.GetLiveCount(), 2);
  EXPECT_NEAR(g.GetEmissionTime(), 0.05f, 1e-6);
}

TEST_F(Part2DGroupTest, ARateTooSmallToCountDropsTheTimeInsteadOfLoopingForever) {
  auto system = MakeRestingSystem(3, "GenRate = 1e-12");
  Part2DGroup& g = *system->GetGroup(0);
  // Neighbouring floats near 0.1 are about 7e-9 apart, so subtracting 1e-12 changes nothing and a
  // loop waiting for the time to fall would never end. One birth happens, then the time is set to
  // zero. The two slots left free show that the pool was not simply filled.
  EXPECT_TRUE(g.Emit(0.1f, Vec2(), Vec2(1.0f, 1.0f), true));
  EXPECT_EQ(g.GetLiveCount(), 1);
  EXPECT_EQ(g.GetEmissionTime(), 0.0f);
}

// A rate of a few nanoseconds once made catch up loop millions of times a frame, each birth
// into the full pool drawing its point at random: it must draw as many points as a rate that
// exactly fills the free slots.
TEST_F(Part2DGroupTest, CatchUpStopsWhenTheFreeSlotsAreFilled) {
  // Returns the next random number after one emission, which gives away how many numbers the
  // emission drew. At 3e-9 a frame holds over five million periods, and subtracting that rate from
  // 1/60 still changes the float, so the guard for uncountable rates does not apply. At 0.0041
  // exactly four periods fit, with about 0.00027 left.
  const auto nextDrawAfterEmission = [this](const char* rate) {
    auto system = MakeRestingSystem(5, std::string("GenRate = ") + rate);
    Part2DGroup& g = *system->GetGroup(0);
    // One slot of five is taken, leaving four for the emission to fill.
    g.SpawnParticle(Vec2());
    // Seeding comes after the first spawn, so numbers drawn by that birth do not affect the
    // comparison.
    Random::Instance().Seed(77);
    EXPECT_TRUE(g.Emit(1.0f / 60.0f, Vec2(), Vec2(1.0f, 1.0f), true)) << rate;
    EXPECT_EQ(g.GetLiveCount(), 5) << rate;
    // No backlog may remain: leftover time of a whole period or more would bring more births in
    // later frames.
    EXPECT_LT(g.GetEmissionTime(), std::stof(rate)) << rate;
    return Random::Instance().Next();
  };
  // 1/60 s holds four periods of 1/240 s and a bit.
  EXPECT_EQ(nextDrawAfterEmission("3e-9"), nextDrawAfterEmission("0.0041"));
}

TEST_F(Part2DGroupTest, GroupsWithoutImagePoolOrRateDoNotEmit) {
  // Each group fails for one reason: no image, no slots, a zero rate, a negative rate, and an
  // image that cannot be found.
  auto system = MakeSystem(R"(Part2D = {
    { GenRate = 0.1 },
    { Image = "spark.png", MaxC = 0, GenRate = 0.1 },
    { Image = "spark.png", GenRate = 0 },
    { Image = "spark.png", GenRate = -1 },
    { Image = "missing.png", GenRate = 0.1 },
  })");
  for (int i = 0; i < system->GetGroupCount(); ++i) {
    Part2DGroup& g = *system->GetGroup(i);
    EXPECT_FALSE(g.Emit(0.35f, Vec2(), Vec2(1.0f, 1.0f), true)) << i;
    // The time is not even collected, so a group that later becomes able to emit does not start
    // with a burst.
    EXPECT_EQ(g.GetEmissionTime(), 0.0f) << i;
    EXPECT_EQ(g.GetLiveCount(), 0) << i;
  }
  // Without an image a group still takes births.
  EXPECT_NE(system->GetGroup(0)->SpawnParticle(Vec2()), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Update and death

TEST_F(Part2DGroupTest, ForcesActBeforeTheParticlesMove) {
  auto system = MakeRestingSystem(4, "Forces = { { Type = 'linear', Force = { 0, 1 } } }");
  Part2DGroup& g = *system->GetGroup(0);
  Part2DParticle* p = g.SpawnParticleWithVelocity(Vec2(0.5f, 0.5f), Vec2(1.0f, 0.0f));
  // The force turns velocity (1, 0) into (1, 0.1), and 0.1 s of that moves the particle by (0.1,
  // 0.01). Moving first would leave y at 0.5.
  EXPECT_TRUE(g.Update(0.1f));
  ExpectGroupVec(p->position, 0.6f, 0.51f);  // moved with the velocity the force gave
  EXPECT_NEAR(p->life.remaining, 0.9f, 1e-6);
}

TEST_F(Part2DGroupTest, AParticleThatIsToDieStillMovesInThatUpdate) {
  auto system = MakeRestingSystem(4, "Forces = { { Type = 'killplane', Height = 0.8 } }");
  Part2DGroup& g = *system->GetGroup(0);
  // y grows downwards, so 0.81 is past the plane at 0.8. The second particle lies exactly on the
  // plane and is spared.
  Part2DParticle* below = g.SpawnParticleWithVelocity(Vec2(0.2f, 0.81f), Vec2(1.0f, 0.0f));
  Part2DParticle* on = g.SpawnParticleWithVelocity(Vec2(0.2f, 0.8f), Vec2(1.0f, 0.0f));
  g.Update(0.1f);
  EXPECT_FALSE(below->alive);
  // A dead particle's slot keeps its data until it is used again, so the pointer can still be
  // read. It moved from 0.2 to 0.3 before dying.
  ExpectGroupVec(below->position, 0.3f, 0.81f);
  EXPECT_TRUE(on->alive);
  EXPECT_EQ(g.GetLiveCount(), 1);
}

TEST_F(Part2DGroupTest, ParticlesDieWhenTheirLifeRunsOut) {
  auto system = MakeRestingSystem(4);
  Part2DGroup& g = *system->GetGroup(0);
  Part2DParticle* p = g.SpawnParticle(Vec2());
  EXPECT_TRUE(g.Update(0.6f));
  EXPECT_TRUE(p->alive);
  // The one second of life goes from 0.4 to below zero here. The result is still true because the
  // group had a live particle when the update began; the next call finds none and returns false.
  EXPECT_TRUE(g.Update(0.6f));
  EXPECT_FALSE(p->alive);
  EXPECT_EQ(g.GetLiveCount(), 0);
  EXPECT_FALSE(g.Update(0.1f));  // nothing live

  Part2DGroup bare(nullptr);  // no image
  bare.SetCapacity(2);
  bare.SpawnParticle(Vec2());
  // A live particle is not enough: without an image, Update reports false.
  EXPECT_FALSE(bare.Update(0.1f));
}

TEST_F(Part2DGroupTest, ADeathFeedsTheTriggerGroupWithTheDeadParticlesDirection) {
  // The first group triggers the second, the third names itself, and the fourth names an index
  // beyond the four groups.
  auto system = MakeSystem(R"(Part2D = {
    { Image = "spark.png", MaxC = 4, Lifespan = { 1, 1 }, TriggerIndex = 1 },
    { Image = "spark.png", MaxC = 4, Lifespan = { 1, 1 }, Offset = { 0.01, 0 } },
    { Image = "spark.png", MaxC = 4, Lifespan = { 1, 1 }, TriggerIndex = 2 },
    { Image = "spark.png", MaxC = 4, Lifespan = { 1, 1 }, TriggerIndex = 9 },
  })");
  Part2DGroup& source = *system->GetGroup(0);
  Part2DGroup& target = *system->GetGroup(1);
  // Moving at 2 for 0.1 s takes y from 0.5 to 0.7 before the particle dies, so the birth point
  // proves that death is handled after the move.
  EndLife(source.SpawnParticleWithVelocity(Vec2(0.5f, 0.5f), Vec2(0.0f, 2.0f)));
  // Only the source is updated, so the newborn is still exactly where it was placed.
  source.Update(0.1f);
  ASSERT_EQ(target.GetLiveCount(), 1);
  const Part2DParticle& born = target.GetParticle(0);
  ExpectGroupVec(born.position, 0.51f, 0.7f);  // where it died, plus the target's offset
  ExpectGroupVec(born.direction, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(born.speed, 1.0f);  // the length of the unit direction

  for (int index : {2, 3}) {  // its own index; beyond the groups
    Part2DGroup& g = *system->GetGroup(index);
    EndLife(g.SpawnParticle(Vec2(0.5f, 0.5f)));
    g.Update(0.1f);
    EXPECT_EQ(g.GetLiveCount(), 0) << index;
  }
  // The two deaths in the loop must not have reached this group either.
  EXPECT_EQ(target.GetLiveCount(), 1);
}

TEST_F(Part2DGroupTest, SpriteSetParticlesRunTheirAnimationInALoop) {
  auto system = MakeRestingSystem(4);
  Part2DGroup& g = *system->GetGroup(0);
  g.SetImage("spark_anim");  // 4 frames at 10 per second: 0.4 s
  Part2DParticle* p = g.SpawnParticle(Vec2());
  g.Update(0.15f);
  EXPECT_FLOAT_EQ(p->animationTime, 0.15f);
  g.Update(0.2f);
  EXPECT_FLOAT_EQ(p->animationTime, 0.35f);
  // 0.35 plus 0.1 passes the 0.4 s length. The time restarts at zero and the extra 0.05 is
  // dropped.
  g.Update(0.1f);
  EXPECT_EQ(p->animationTime, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Colour ramp

TEST_F(Part2DGroupTest, ThreeKeysShareTheTableAndTheTintIsMultipliedIn) {
  auto system = MakeSystem(
      "Part2D = { { Color = { { 1, 0, 0, 1 }, { 0, 1, 0, 1 }, { 0, 0, 1, 0.5 } } } }");
  // The tint is set after the groups are loaded, so the expected colours also need the tables to
  // be rebuilt by this call.
  system->SetColor(Vec4(0.5f, 1.0f, 1.0f, 1.0f));
  const Part2DGroup& g = *system->GetGroup(0);
  EXPECT_EQ(g.GetTableColour(0), 0xFF7F0000u);  // key 0 with half the red
  // Key 0 blends to key 1 over entries 0–84.
  EXPECT_NEAR(ColourChannel(g.GetTableColour(42), 16), 64, 1);
  // Entry 42 is 42/85 of the way to key 1: green is 0.494 × 255 = 126, and red is 0.506 × 127.5,
  // about 64.
  EXPECT_NEAR(ColourChannel(g.GetTableColour(42), 8), 126, 1);
  EXPECT_NEAR(ColourChannel(g.GetTableColour(84), 8), 252, 1);
  // Each key covers 85 entries, 256 / 3 rounded down, so key 1 stands unblended at entry 85.
  EXPECT_EQ(g.GetTableColour(85), 0xFF00FF00u);
  // One step before key 2 the blend is 84/85 complete: blue is 252 and alpha is almost down to its
  // half.
  EXPECT_NEAR(ColourChannel(g.GetTableColour(169), 0), 252, 1);
  EXPECT_NEAR(ColourChannel(g.GetTableColour(169), 24), 128, 1);
  // The last key has nothing to blend into and fills the rest of the table. Half alpha is 127.5,
  // cut to 0x7F.
  for (int i = 170; i < 256; ++i) ASSERT_EQ(g.GetTableColour(i), 0x7F0000FFu) << i;
}

TEST_F(Part2DGroupTest, ColourChannelsKeepTheirLowEightBits) {
  // Channels wrap instead of being clamped: 1.5 × 255 is 382, which leaves 126, and -255 leaves 1.
  // A key above 1 can therefore come out darker than a key of 1.
  auto system = MakeSystem("Part2D = { { Color = { { 1.5, 0, 0, 1 }, { -1, 0, 0, 1 } } } }");
  const Part2DGroup& g = *system->GetGroup(0);
  EXPECT_EQ(ColourChannel(g.GetTableColour(0), 16), 382 & 0xFF);
  EXPECT_EQ(ColourChannel(g.GetTableColour(255), 16), -255 & 0xFF);
  // Without keys the table is the tint.
  auto plain = MakeSystem("Part2D = { {} }");
  plain->SetColor(Vec4(1.0f, 0.0f, 1.0f, 0.5f));
  EXPECT_EQ(plain->GetGroup(0)->GetTableColour(200), 0x7FFF00FFu);
}

// ---------------------------------------------------------------------------------------------
// Drawing

TEST_F(Part2DGroupTest, AParticleIsOneQuadAlongItsMotionWithAnUnscaledStretch) {
  auto system = MakeRestingSystem(4, "StretchSpeed = 0.5");
  Part2DGroup& g = *system->GetGroup(0);
  // Motion straight down keeps the quad parallel to the screen edges, so its bounding box gives
  // the true width and length.
  g.SpawnParticleWithVelocity(Vec2(0.5f, 0.25f), Vec2(0.0f, 0.2f));
  // The first argument is subtracted before scaling: (0.5 - 0.1) × 2 = 0.8 and (0.25 - 0.05) × 2 =
  // 0.4. The length is 0.2 + 0.1 = 0.3, so y runs from 0.25 to 0.55; a scaled stretch would reach
  // from 0.2 to 0.6.
  EXPECT_TRUE(g.Render(Vec2(0.1f, 0.05f), 2.0f));
  ASSERT_EQ(graphics_.Draws().size(), 1u);
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  ASSERT_EQ(draw.vertices.size(), 6u);
  EXPECT_EQ(draw.primitiveKind, kPrimitiveTriangles);
  EXPECT_EQ(draw.texture, "spark.png");
  EXPECT_FALSE(draw.additive);
  // Centre (0.8, 0.4); 0.1 × 2 wide; 0.1 × 2 + 0.5 × 0.2 long (the stretch not doubled).
  ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, false), (0.8f - 0.1f) * kGroupScreenWidth, 0.25f * kGroupScreenHeight,
                (0.8f + 0.1f) * kGroupScreenWidth, 0.55f * kGroupScreenHeight, 0.01f);
  // A plain image is sampled 0.01 inside its edges, while a sprite set frame is drawn to its full
  // edges.
  ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, true), 0.01f, 0.01f, 0.99f, 0.99f, 1e-6f);
  for (const ScreenVertex& v : draw.vertices) {
    EXPECT_EQ(v.colour, 0xFFFFFFFFu);
    // The image's top edge leads.
    if (v.y > 0.5f * kGroupScreenHeight) {
      // The ends of the quad lie at 0.25 and 0.55 of the height, so only vertices of the leading
      // end get here.
      EXPECT_FLOAT_EQ(v.v, 0.01f);
    }
  }
}

TEST_F(Part2DGroupTest, TheColourFollowsTheLifeProgress) {
  auto system = MakeRestingSystem(4, "Color = { { 1, 0, 0, 1 }, { 0, 0, 1, 1 } }");
  Part2DGroup& g = *system->GetGroup(0);
  g.SpawnParticle(Vec2(0.5f, 0.5f));
  // No update runs before drawing, so this particle is still live and has a progress of 1, which
  // picks the end of the colour table. The other has just been born and picks entry 0.
  EndLife(g.SpawnParticle(Vec2(0.5f, 0.5f)));  // at the end of its life
  ASSERT_TRUE(g.Render(Vec2(), 1.0f));
  const std::vector<ScreenVertex>& v = graphics_.Draws()[0].vertices;
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0].colour, 0xFFFF0000u);
  // Six vertices make one particle, so index 6 begins the second one in the same draw.
  EXPECT_EQ(v[6].colour, 0xFF0000FFu);
}

TEST_F(Part2DGroupTest, SpriteSetParticlesDrawTheFrameOfTheirTime) {
  auto system = MakeRestingSystem(4);
  Part2DGroup& g = *system->GetGroup(0);
  g.SetImage("spark_anim");
  // 0.25 s at 10 frames per second falls in frame 2, counting from 0. Each of the four frames is a
  // quarter of the texture wide, so u runs from 0.5 to 0.75.
  g.SpawnParticle(Vec2(0.5f, 0.5f))->animationTime = 0.25f;  // frame 2 of 4
  ASSERT_TRUE(g.Render(Vec2(), 1.0f));
  const RecordingGraphics::Draw& draw = graphics_.Draws()[0];
  EXPECT_EQ(draw.texture, "anim.png");
  ExpectQuadBox(QuadBoundsOf(draw.vertices, 0, true), 0.5f, 0.0f, 0.75f, 1.0f, 1e-6f);
}

TEST_F(Part2DGroupTest, ABatchIsDrawnOnceItHolds19994Vertices) {
  // 3332 particles make 19992 vertices, just short of the limit, and one more makes 19998 and
  // triggers the draw. The other 67 of the 3400 go out in a second draw after the loop.
  auto system = MakeRestingSystem(3400);
  Part2DGroup& g = *system->GetGroup(0);
  for (int i = 0; i < 3400; ++i) ASSERT_NE(g.SpawnParticle(Vec2(0.5f, 0.5f)), nullptr);
  ASSERT_TRUE(g.Render(Vec2(), 1.0f));
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_EQ(graphics_.Draws()[0].vertices.size(), 3333u * 6u);  // 19998: the first at 19994 or more
  EXPECT_EQ(graphics_.Draws()[1].vertices.size(), 67u * 6u);
  // The second batch needs the same texture as the first.
  EXPECT_EQ(graphics_.Draws()[1].texture, "spark.png");
}

TEST_F(Part2DGroupTest, AdditiveBlendingIsOnForTheGroupAlone) {
  auto system = MakeRestingSystem(4, "Additive = true");
  Part2DGroup& g = *system->GetGroup(0);
  g.SpawnParticle(Vec2(0.5f, 0.5f));
  ASSERT_TRUE(g.Render(Vec2(), 1.0f));
  EXPECT_TRUE(graphics_.Draws()[0].additive);
  // The destination blend has to be back to normal after the group, or whatever is drawn next
  // would be additive too.
  EXPECT_EQ(graphics_.RenderState(kRenderDestBlend), kBlendInverseSourceAlpha);
}

TEST_F(Part2DGroupTest, NothingIsDrawnWithoutLiveParticlesOrImage) {
  // The first group has an image but no particle, and the second gets a particle but has no image.
  auto system = MakeSystem("Part2D = { { Image = 'spark.png' }, { } }");
  EXPECT_FALSE(system->GetGroup(0)->Render(Vec2(), 1.0f));
  system->GetGroup(1)->SpawnParticle(Vec2(0.5f, 0.5f));
  EXPECT_FALSE(system->GetGroup(1)->Render(Vec2(), 1.0f));
  EXPECT_TRUE(graphics_.Draws().empty());
}

TEST_F(Part2DGroupTest, DebugDrawingShowsTheBirthBoxAndTheForces) {
  auto system = MakeRestingSystem(
      4, "RenderDebug = true, FuzzyBirth = { 0.1, 0.05 }, Offset = { 0.1, 0 }, Forces = { "
         "{ Type = 'linear', Force = { 0, 1 } }, { Type = 'path' } }");
  // The birth box is placed from the system's position, so the particle spawned at (0.5, 0.5) does
  // not affect it.
  system->SetPosition(Vec2(0.3f, 0.4f));
  Part2DGroup& g = *system->GetGroup(0);
  EXPECT_FALSE(g.RenderDebug(Vec2(), 1.0f));  // no live particle
  g.SpawnParticle(Vec2(0.5f, 0.5f));
  // With the setting on, Render does the debug drawing as well, so RenderDebug needs no separate
  // call.
  ASSERT_TRUE(g.Render(Vec2(0.2f, 0.2f), 2.0f));
  const dd::DDMan& debug = dd::DDMan::Instance();
  // The debug lists belong to a shared instance, so exact counts hold only if they are empty when
  // the test starts.
  ASSERT_EQ(debug.GetBoxes().size(), 1u);
  // Birth point ((0.3, 0.4) + (0.1, 0) − (0.2, 0.2)) × 2 = (0.4, 0.4), half extent × 2.
  ExpectGroupVec(debug.GetBoxes()[0].a, 0.2f, 0.3f);
  ExpectGroupVec(debug.GetBoxes()[0].b, 0.6f, 0.5f);
  EXPECT_EQ(debug.GetBoxes()[0].colour, 0xFFFF0000u);
  ASSERT_EQ(debug.GetLines().size(), 1u);  // the path draws nothing
  ExpectGroupVec(debug.GetLines()[0].from, 0.4f, 0.4f);
  // The arrow starts at the birth point and follows the force; a force of length 1 is 0.1 long at
  // this scale.
  ExpectGroupVec(debug.GetLines()[0].to, 0.4f, 0.5f);
  EXPECT_TRUE(debug.GetLines()[0].arrow);
}

// ---------------------------------------------------------------------------------------------
// Copying

TEST_F(Part2DGroupTest, CopyingGivesAnotherSystemAnEqualGroupOfItsOwn) {
  // Nearly all the numbers differ from one another, so a copy that mixed up two settings would be
  // noticed.
  auto source = MakeSystem(R"(Part2D = { {
    Image = "spark_anim", MaxC = 7, Additive = true, LockRect = false, LockSize = true,
    RenderDebug = true, FuzzyBirth = { 0.1, 0.2 }, SizeFromMin = { 0.01, 0.02 },
    SizeFromMax = { 0.03, 0.04 }, SizeToMin = { 0.05, 0.06 }, SizeToMax = { 0.07, 0.08 },
    Lifespan = { 3, 4 }, MinSpeed = { 0.1, 0.2 }, MaxSpeed = { 0.3, 0.4 },
    Offset = { 0.5, 0.6 }, MinSpeedMag = 0.2, StretchSpeed = 0.3, GenRate = 0.4,
    IsSecondary = true, TriggerIndex = 3,
    Color = { { 1, 0, 0, 1 }, { 0, 0, 1, 1 } },
    PartDie = { Type = "part_direction", Group = 2, Probability = 0.75 },
    Forces = { { Type = "linear", Force = { 0.25, 0.5 } }, { Type = "killplane", Height = 0.9 } },
  } })");
  Part2DGroup& from = *source->GetGroup(0);
  // Gives the source a live particle and 0.05 s of emission time, below its rate of 0.4, so the
  // zeros expected in the copy mean that running state stays behind.
  from.SpawnParticle(Vec2());
  from.Emit(0.05f, Vec2(), Vec2(), false);

  // Declared before the copy so that it is destroyed after it, since the group keeps a pointer to
  // its system.
  Part2DSystem other;
  other.SetColor(Vec4(0.5f, 1.0f, 1.0f, 1.0f));
  Part2DGroup to(&other);
  from.CopyTo(to);

  const part2d::Part2DGroupSettings& s = to.Settings();
  EXPECT_TRUE(s.additive);
  EXPECT_FALSE(s.lockRect);
  EXPECT_TRUE(s.lockSize);
  // The source has this switched on, but CopyTo leaves it off in the copy.
  EXPECT_FALSE(s.renderDebug);
  ExpectGroupVec(s.fuzzyBirth, 0.1f, 0.2f);
  ExpectGroupVec(s.sizeFromMin, 0.01f, 0.02f);
  ExpectGroupVec(s.sizeFromMax, 0.03f, 0.04f);
  ExpectGroupVec(s.sizeToMin, 0.05f, 0.06f);
  ExpectGroupVec(s.sizeToMax, 0.07f, 0.08f);
  ExpectGroupVec(s.lifespan, 3.0f, 4.0f);
  ExpectGroupVec(s.minSpeed, 0.1f, 0.2f);
  ExpectGroupVec(s.maxSpeed, 0.3f, 0.4f);
  ExpectGroupVec(s.offset, 0.5f, 0.6f);
  EXPECT_FLOAT_EQ(s.minSpeedMag, 0.2f);
  EXPECT_FLOAT_EQ(s.stretchSpeed, 0.3f);
  EXPECT_FLOAT_EQ(s.genRate, 0.4f);
  EXPECT_TRUE(s.isSecondary);
  EXPECT_EQ(s.triggerIndex, 3);
  EXPECT_EQ(to.GetImageName(), "spark_anim");
  EXPECT_NE(to.GetSprite().GetInstance(), nullptr);
  EXPECT_EQ(to.GetCapacity(), 7);
  EXPECT_EQ(to.GetLiveCount(), 0);
  EXPECT_EQ(to.GetEmissionTime(), 0.0f);
  EXPECT_EQ(to.GetName(), "GROUP_1");
  ASSERT_EQ(to.GetColourCount(), 2);
  EXPECT_EQ(to.GetTableColour(0), 0xFF7F0000u);  // baked with the other system's tint
  ASSERT_NE(to.GetPartDie(), nullptr);
  EXPECT_STREQ(to.GetPartDie()->GetTypeName(), "part_direction");
  EXPECT_EQ(to.GetPartDie()->GetGroup(), 2);
  EXPECT_EQ(to.GetPartDie()->GetPercent(), 75);
  // The copied death action is bound to the new system, not to the one it was copied from.
  EXPECT_EQ(to.GetPartDie()->GetSystem(), &other);
  ASSERT_EQ(to.GetForceCount(), 2);
  // Different addresses show that the forces are cloned. A shared force would tie the two groups
  // together.
  EXPECT_NE(to.GetForce(0), from.GetForce(0));
  // The cast is unchecked and relies on the forces keeping their order, linear first and kill
  // plane second.
  ExpectGroupVec(static_cast<const part2d::P2DForceLinear*>(to.GetForce(0))->force, 0.25f, 0.5f);
  EXPECT_FLOAT_EQ(static_cast<const part2d::P2DForceKillPlane*>(to.GetForce(1))->height, 0.9f);
}

}  // namespace
