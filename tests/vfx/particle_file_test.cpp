/*
 * Takes particle systems through reading, checking and writing. Lua text enters either through
 * ReadText and MakeSystem, which parse a string, or through dir_.Write and Load, where a bare file
 * name resolves because the fixture makes the temporary folder the working folder. The Expect
 * helpers hold the values of kEverythingFile and the defaults of a group table, so the reading and
 * the writing tests measure against the same numbers. Saved files are either loaded into a second
 * system or compared as raw text. Load appends to the groups already held, so tests that need
 * exact group counts begin with a new system.
 */
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "script/scripthelper.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/particles/particle_die.h"
#include "vfx/particles/particle_force.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using part2d::P2DForce;
using part2d::Part2DGroup;
using part2d::Part2DGroupSettings;
using part2d::Part2DSystem;

// The three fixture files: a minimal group, a group with every key (and a plain second group
// for its trigger and die behaviour to name), and a file that does not run.
const char* const kMinimalFile = "Part2D = { { Image = 'spark.png' } }\n";

// The pairs differ from key to key (SizeFromMin ends at 0.04, SizeFromMax starts at 0.05), so a
// reader that swaps two neighbouring keys fails in ExpectEverything. Group and TriggerIndex count
// from 0, so 1 names the plain second table. A value changed here must be changed in
// ExpectEverything as well, and should keep to six decimals, since the same helper checks a saved
// copy.
const char* const kEverythingFile = R"(
Part2D = {
  {
    Image = "spark_anim", MaxC = 37, Additive = true, LockRect = 1, LockSize = true,
    RenderDebug = true,
    FuzzyBirth = { 0.01, 0.02 }, SizeFromMin = { 0.03, 0.04 }, SizeFromMax = { 0.05, 0.06 },
    SizeToMin = { 0.07, 0.08 }, SizeToMax = { 0.09, 0.11 }, Lifespan = { 0.5, 1.5 },
    MinSpeed = { -0.1, -0.2 }, MaxSpeed = { 0.3, 0.4 }, Offset = { 0.12, -0.13 },
    MinSpeedMag = 0.05, StretchSpeed = 0.25, GenRate = 0.125, IsSecondary = true,
    TriggerIndex = 1,
    Color = { { 1, 0, 0, 1 }, { 0, 1, 0, 0.5 }, { 0, 0, 1, 0 } },
    PartDie = { Type = "part_direction", Group = 1, Probability = 0.29 },
    Forces = {
      { Type = "linear", Force = { 0.1, 0.2 } },
      { Type = "attractor", Offset = { 0.3, 0.4 }, Magnitude = 2, AttractorType = "InvSqr" },
      { Type = "killplane", Height = 0.8 },
      { Type = "sphereex", Offset = { 0.5, 0.6 }, Magnitude = 0.2, BounceForce = 0.7,
        Action = "kill" },
      { Type = "path", Speed = 3, Amplitude = 0.5, ClosePath = true, MinSpeed = 0.1 },
      { Type = "steer", SteeringForce = 2, MaxSpeed = 0.3, Destination = { 0.7, 0.8 } },
      { Type = "barrier", Force = 0.6, Left = 0.1, Right = 0.9, Top = 0.2, Bottom = 0.95 },
    },
  },
  { Image = "spark.png" },
}
)";

// The outer brace is never closed, so Lua rejects the text while compiling and not even the table
// assignment runs.
const char* const kInvalidParticleFile = "Part2D = { { Image = 'spark.png' }\n";

// The tolerance of 1e-6 allows both for float rounding and for values that went through a file
// with six decimals. The key name is added to the failure text because the reported line lies in
// this helper and is the same for each caller.
void ExpectVec(Vec2 actual, float x, float y, const char* what) {
  EXPECT_NEAR(actual.x, x, 1e-6) << what;
  EXPECT_NEAR(actual.y, y, 1e-6) << what;
}

// Red, green, blue and alpha sit in x, y, z and w. The comparison allows a few units in the last
// place, which is enough because the colours compared here need no more than two decimals.
void ExpectColour(const Vec4& c, float r, float g, float b, float a) {
  EXPECT_FLOAT_EQ(c.x, r);
  EXPECT_FLOAT_EQ(c.y, g);
  EXPECT_FLOAT_EQ(c.z, b);
  EXPECT_FLOAT_EQ(c.w, a);
}

// Fetches a force as its concrete type, so that a test can read the fields of that kind. Because
// the function returns a value it cannot use ASSERT, which needs a void function. It records the
// failure and hands back a default-made force instead, so that the caller's following checks fail
// without dereferencing null.
template <typename Force>
const Force& ForceAt(const Part2DGroup& group, int index) {
  // The cast gives null for a force of another kind and also for a null pointer, so one check
  // covers both.
  const auto* force = dynamic_cast<const Force*>(group.GetForce(index));
  EXPECT_NE(force, nullptr) << "force " << index;
  // Static, so that the returned reference stays valid after the call. Each Force type the
  // template is used with gets its own instance.
  static const Force fallback;
  return force != nullptr ? *force : fallback;
}

// Every value of the first group of kEverythingFile except "RenderDebug".
void ExpectEverything(const Part2DSystem& system) {
  // A failed ASSERT leaves this helper but not the test that called it. It has to come first,
  // since the next line dereferences group 0.
  ASSERT_EQ(system.GetGroupCount(), 2);
  const Part2DGroup& g = *system.GetGroup(0);
  const Part2DGroupSettings& s = g.Settings();
  EXPECT_EQ(g.GetImageName(), "spark_anim");
  // The image names a sprite of the sprite set that the fixture registers and not a texture file,
  // so this also shows that the lookup by sprite name worked.
  EXPECT_NE(g.GetSprite().GetInstance(), nullptr);
  EXPECT_EQ(g.GetCapacity(), 37);
  EXPECT_TRUE(s.additive);
  EXPECT_TRUE(s.lockRect);
  EXPECT_TRUE(s.lockSize);
  ExpectVec(s.fuzzyBirth, 0.01f, 0.02f, "FuzzyBirth");
  ExpectVec(s.sizeFromMin, 0.03f, 0.04f, "SizeFromMin");
  ExpectVec(s.sizeFromMax, 0.05f, 0.06f, "SizeFromMax");
  ExpectVec(s.sizeToMin, 0.07f, 0.08f, "SizeToMin");
  ExpectVec(s.sizeToMax, 0.09f, 0.11f, "SizeToMax");
  ExpectVec(s.lifespan, 0.5f, 1.5f, "Lifespan");
  ExpectVec(s.minSpeed, -0.1f, -0.2f, "MinSpeed");
  ExpectVec(s.maxSpeed, 0.3f, 0.4f, "MaxSpeed");
  ExpectVec(s.offset, 0.12f, -0.13f, "Offset");
  EXPECT_NEAR(s.minSpeedMag, 0.05f, 1e-6);
  EXPECT_NEAR(s.stretchSpeed, 0.25f, 1e-6);
  EXPECT_NEAR(s.genRate, 0.125f, 1e-6);
  // The flags of this file are written in two ways, LockRect as 1 and the others as true. Both
  // must be read, since saved files hold 1 and 0.
  EXPECT_TRUE(s.isSecondary);
  EXPECT_EQ(s.triggerIndex, 1);

  // Guards the three indexed reads that follow, which would run past the end of a shorter colour
  // list.
  ASSERT_EQ(g.GetColourCount(), 3);
  ExpectColour(g.GetColours()[0], 1, 0, 0, 1);
  ExpectColour(g.GetColours()[1], 0, 1, 0, 0.5f);
  ExpectColour(g.GetColours()[2], 0, 0, 1, 0);

  ASSERT_NE(g.GetPartDie(), nullptr);
  EXPECT_STREQ(g.GetPartDie()->GetTypeName(), "part_direction");
  EXPECT_EQ(g.GetPartDie()->GetGroup(), 1);
  // The file gives 0.29 and the behaviour keeps a whole percentage. In double arithmetic 0.29 ×
  // 100 falls just below 29, so cutting that product down would give 28.
  EXPECT_EQ(g.GetPartDie()->GetPercent(), 29);
  // The behaviour must point at the system it was read into, because a death finds its target
  // group through that pointer. For a loaded copy this has to be the copy and not the system that
  // was saved.
  EXPECT_EQ(g.GetPartDie()->GetSystem(), &system);

  ASSERT_EQ(g.GetForceCount(), 7);
  ExpectVec(ForceAt<part2d::P2DForceLinear>(g, 0).force, 0.1f, 0.2f, "linear Force");
  const auto& attractor = ForceAt<part2d::P2DForceAttractor>(g, 1);
  ExpectVec(attractor.offset, 0.3f, 0.4f, "attractor Offset");
  EXPECT_FLOAT_EQ(attractor.magnitude, 2.0f);
  EXPECT_EQ(attractor.attractorType, part2d::P2DForceAttractor::kInvSqr);
  EXPECT_FLOAT_EQ(ForceAt<part2d::P2DForceKillPlane>(g, 2).height, 0.8f);
  const auto& sphere = ForceAt<part2d::P2DForceSphereEx>(g, 3);
  ExpectVec(sphere.offset, 0.5f, 0.6f, "sphere Offset");
  EXPECT_FLOAT_EQ(sphere.magnitude, 0.2f);
  // Derived while reading: Magnitude is the radius, and 0.2 × 0.2 gives 0.04. The squaring adds
  // rounding of its own, hence the tolerance.
  EXPECT_NEAR(sphere.radiusSquared, 0.04f, 1e-6);
  EXPECT_FLOAT_EQ(sphere.bounceForce, 0.7f);
  EXPECT_EQ(sphere.action, part2d::P2DForceSphereEx::kKill);
  const auto& path = ForceAt<part2d::P2DForcePath>(g, 4);
  EXPECT_FLOAT_EQ(path.speed, 3.0f);
  EXPECT_FLOAT_EQ(path.amplitude, 0.5f);
  EXPECT_TRUE(path.closePath);
  EXPECT_FLOAT_EQ(path.minSpeed, 0.1f);
  const auto& steer = ForceAt<part2d::P2DForceSteer>(g, 5);
  EXPECT_FLOAT_EQ(steer.steeringForce, 2.0f);
  EXPECT_FLOAT_EQ(steer.maxSpeed, 0.3f);
  ExpectVec(steer.destination, 0.7f, 0.8f, "steer Destination");
  const auto& barrier = ForceAt<part2d::P2DForceBarrier>(g, 6);
  EXPECT_FLOAT_EQ(barrier.force, 0.6f);
  EXPECT_FLOAT_EQ(barrier.left, 0.1f);
  EXPECT_FLOAT_EQ(barrier.right, 0.9f);
  EXPECT_FLOAT_EQ(barrier.top, 0.2f);
  EXPECT_FLOAT_EQ(barrier.bottom, 0.95f);
}

// The file defaults of a group table, for a group read from `{}` or a table of wrong types.
void ExpectFileDefaults(const Part2DGroup& g) {
  // These are the defaults of reading a table, which differ from those of a group made by its
  // constructor: here the pool is 100, lockRect is false and maxSpeed is (0.1, 0.01).
  const Part2DGroupSettings& s = g.Settings();
  EXPECT_EQ(g.GetCapacity(), 100);
  EXPECT_FALSE(s.additive);
  EXPECT_FALSE(s.lockRect);
  EXPECT_FALSE(s.lockSize);
  EXPECT_FALSE(s.renderDebug);
  ExpectVec(s.fuzzyBirth, 0, 0, "FuzzyBirth");
  ExpectVec(s.sizeFromMin, 0, 0, "SizeFromMin");
  ExpectVec(s.sizeFromMax, 0, 0, "SizeFromMax");
  ExpectVec(s.sizeToMin, 0.1f, 0.01f, "SizeToMin");
  ExpectVec(s.sizeToMax, 0.1f, 0.01f, "SizeToMax");
  ExpectVec(s.lifespan, 0.4f, 1.0f, "Lifespan");
  ExpectVec(s.minSpeed, 0, 0, "MinSpeed");
  ExpectVec(s.maxSpeed, 0.1f, 0.01f, "MaxSpeed");
  ExpectVec(s.offset, 0, 0, "Offset");
  EXPECT_FLOAT_EQ(s.minSpeedMag, -1.0f);
  EXPECT_FLOAT_EQ(s.stretchSpeed, 0.0f);
  // This is 1/60 of a second as a float. The comparison is too strict for a group loaded from a
  // saved file, where the value has become 0.016667.
  EXPECT_FLOAT_EQ(s.genRate, 0.016666668f);
  EXPECT_FALSE(s.isSecondary);
  EXPECT_EQ(s.triggerIndex, -1);
  EXPECT_EQ(g.GetImageName(), "");
  EXPECT_FALSE(g.HasImage());
  EXPECT_EQ(g.GetColourCount(), 0);
  EXPECT_EQ(g.GetForceCount(), 0);
  EXPECT_EQ(g.GetPartDie(), nullptr);
}

// A group without colour keys must still have its whole lookup table filled, with opaque white.
// ASSERT ends the loop at the first wrong entry, so a broken table does not print one failure for
// each index.
void ExpectWhiteTable(const Part2DGroup& g) {
  for (int i = 0; i < Part2DGroup::kColourTableSize; ++i) {
    ASSERT_EQ(g.GetTableColour(i), 0xFFFFFFFFu) << i;
  }
}

// Adds nothing to the fixture but gives these tests a suite name of their own.
class Part2DFileTest : public Part2DTest {};

// ---------------------------------------------------------------------------------------------
// Reading

TEST_F(Part2DFileTest, AnEmptyGroupTableTakesTheFileDefaultsWithAPoolOfDeadParticles) {
  auto system = MakeSystem("Part2D = { {} }");
  ASSERT_EQ(system->GetGroupCount(), 1);
  Part2DGroup& g = *system->GetGroup(0);
  ExpectFileDefaults(g);
  EXPECT_EQ(g.GetLiveCount(), 0);
  for (int i = 0; i < 100; ++i) EXPECT_FALSE(g.GetParticle(i).alive) << i;
  ExpectWhiteTable(g);
  // The name is made from the position in the system, counted from 1, so group 0 is GROUP_1.
  EXPECT_EQ(g.GetName(), "GROUP_1");
  EXPECT_EQ(g.GetSystem(), system.get());
}

// The constructor's values are not those of an empty table: lockRect is true, maxSpeed is zero and
// there is no pool until a capacity is set. Changing one set to match the other would alter either
// groups built by code or groups read from files.
TEST_F(Part2DFileTest, AGroupMadeByItsConstructorHasItsOwnDefaults) {
  Part2DGroup g(nullptr);
  EXPECT_EQ(g.GetCapacity(), 0);
  EXPECT_TRUE(g.Settings().lockRect);
  ExpectVec(g.Settings().maxSpeed, 0, 0, "MaxSpeed");
  ExpectVec(g.Settings().sizeToMax, 0.1f, 0.01f, "SizeToMax");
  EXPECT_FLOAT_EQ(g.Settings().genRate, 0.016666668f);
  EXPECT_EQ(g.Settings().triggerIndex, -1);
  EXPECT_EQ(g.GetEmissionTime(), 0.0f);
  EXPECT_EQ(g.GetName(), "GROUP_1");
  ExpectWhiteTable(g);
  EXPECT_EQ(g.SpawnParticle(Vec2()), nullptr);  // no pool
}

// renderDebug is checked here and not in ExpectEverything, because that helper also runs on a
// saved copy, where the flag is not kept.
TEST_F(Part2DFileTest, EveryKeyIsRead) {
  dir_.Write("everything.p2d", kEverythingFile);
  Part2DSystem system;
  ASSERT_TRUE(system.Load("everything.p2d"));
  EXPECT_EQ(system.GetName(), "everything.p2d");
  ExpectEverything(system);
  EXPECT_TRUE(system.GetGroup(0)->Settings().renderDebug);
  EXPECT_EQ(system.GetGroup(1)->GetName(), "GROUP_2");
}

// A wrong value costs its own key and nothing more. The number and the string at the head of the
// list make no group, so the third entry becomes group 0. A pair with three numbers or with one
// falls back as a whole, and an unknown force kind or die type is dropped.
TEST_F(Part2DFileTest, MistypedKeysAndEntriesTakeTheirDefaultsAndNothingElseChanges) {
  auto system = MakeSystem(R"(Part2D = { 5, "text", {
    MaxC = "many", Additive = "yes", LockRect = {}, FuzzyBirth = { 1, 2, 3 }, Lifespan = { 1 },
    MaxSpeed = { "a", "b" }, GenRate = "fast", TriggerIndex = true, Image = 7,
    Forces = { 3, { Type = "gravity" }, { Type = "killplane", Height = "low" } },
    PartDie = { Type = "part_explode" },
  }, {
    PartDie = "part_rebirth", Forces = "linear", Color = 1,
  } })");
  ASSERT_EQ(system->GetGroupCount(), 2);
  const Part2DGroup& g = *system->GetGroup(0);
  // Of the three entries the number and "gravity" are skipped. The kill plane stays although its
  // Height is a string, which shows that a bad value inside a known force does not discard the
  // force.
  ASSERT_EQ(g.GetForceCount(), 1);  // only the known kind, with its default height
  EXPECT_EQ(g.GetForce(0)->GetKind(), P2DForce::kKillPlane);
  EXPECT_EQ(static_cast<const part2d::P2DForceKillPlane*>(g.GetForce(0))->height, 0.0f);
  EXPECT_EQ(g.GetCapacity(), 100);
  EXPECT_FALSE(g.Settings().additive);
  // An empty table is no flag, so the result is the file default false and not the constructor's
  // true.
  EXPECT_FALSE(g.Settings().lockRect);
  ExpectVec(g.Settings().fuzzyBirth, 0, 0, "FuzzyBirth");
  ExpectVec(g.Settings().lifespan, 0.4f, 1.0f, "Lifespan");
  // Two strings: each component falls back to the default.
  ExpectVec(g.Settings().maxSpeed, 0.1f, 0.01f, "MaxSpeed");
  EXPECT_FLOAT_EQ(g.Settings().genRate, 0.016666668f);
  EXPECT_EQ(g.Settings().triggerIndex, -1);
  EXPECT_FALSE(g.HasImage());
  EXPECT_EQ(g.GetPartDie(), nullptr);
  // Here whole blocks have the wrong type: PartDie and Forces are strings and Color is a number.
  // Each counts as absent, which leaves no behaviour, no forces and no colours.
  ExpectFileDefaults(*system->GetGroup(1));
  ExpectWhiteTable(*system->GetGroup(1));
}

// A colour needs exactly four entries. With three or five the whole key becomes white, while four
// entries with one bad component keep the rest: { 0.5, 'x', 0.25, 0 } gives (0.5, 1, 0.25, 0). A
// bad key still takes its place in the list, so the count stays 3.
TEST_F(Part2DFileTest, ColourKeysOfAnotherLengthAreWhiteAndOddComponentsAreOne) {
  auto system =
      MakeSystem("Part2D = { { Color = { { 1, 0, 0 }, { 0.5, 'x', 0.25, 0 }, { 1, 0, 0, 0, 1 } } } }");
  const Part2DGroup& g = *system->GetGroup(0);
  ASSERT_EQ(g.GetColourCount(), 3);
  ExpectColour(g.GetColours()[0], 1, 1, 1, 1);
  ExpectColour(g.GetColours()[1], 0.5f, 1, 0.25f, 0);
  ExpectColour(g.GetColours()[2], 1, 1, 1, 1);
}

// The percentage is cut down and not rounded to the nearest, yet must survive the error of the
// multiplication. So 0.999 gives 99.9 and then 99, while 0.29 and 0.57, whose products in double
// arithmetic lie just under 29 and 57, must still give 29 and 57.
TEST_F(Part2DFileTest, ProbabilityBecomesAWholePercentage) {
  struct Case {
    const char* probability;
    int percent;
  };
  // Assigning nil in a Lua table leaves the key absent, so the last case tests a missing
  // Probability, which means certain.
  const Case cases[] = {{"0.5", 50}, {"0.999", 99}, {"1.0", 100}, {"0", 0},
                        {"0.29", 29}, {"0.57", 57},  {"nil", 100}};
  for (const Case& c : cases) {
    auto system = MakeSystem(std::string("Part2D = { { PartDie = { Probability = ") +
                             c.probability + " } } }");
    const part2d::PartDie* die = system->GetGroup(0)->GetPartDie();
    ASSERT_NE(die, nullptr) << c.probability;
    EXPECT_EQ(die->GetPercent(), c.percent) << c.probability;
    // The table holds neither Type nor Group, so each case also checks their defaults,
    // part_rebirth and group 0.
    EXPECT_STREQ(die->GetTypeName(), "part_rebirth") << c.probability;
    EXPECT_EQ(die->GetGroup(), 0);
  }
}

// Names match in any case, but a name that matches nothing has a fallback that depends on the key:
// "pull" becomes the constant law and "stick" becomes move. The forces are checked by index, so a
// new entry in the text shifts the numbers below.
TEST_F(Part2DFileTest, KindNamesAreReadWithoutRegardToCase) {
  auto system = MakeSystem(R"(Part2D = { { Forces = {
    { Type = "Attractor", AttractorType = "InvSqr" },
    { Type = "ATTRACTOR", AttractorType = "invsqr" },
    { Type = "attractor", AttractorType = "InvLinear" },
    { Type = "attractor", AttractorType = "Linear" },
    { Type = "attractor", AttractorType = "pull" },
    { Type = "SphereEx", Action = "BOUNCE" },
    { Type = "sphereex", Action = "Kill" },
    { Type = "sphereex", Action = "stick" },
    { Type = "sphereex" },
    { Magnitude = 3 },
  }, PartDie = { Type = "PART_DIRECTION" } } })");
  const Part2DGroup& g = *system->GetGroup(0);
  // All ten entries count, the last one too, since a table without Type is read as linear and not
  // skipped.
  ASSERT_EQ(g.GetForceCount(), 10);
  using Attractor = part2d::P2DForceAttractor;
  using Sphere = part2d::P2DForceSphereEx;
  EXPECT_EQ(ForceAt<Attractor>(g, 0).attractorType, Attractor::kInvSqr);
  EXPECT_EQ(ForceAt<Attractor>(g, 1).attractorType, Attractor::kInvSqr);
  EXPECT_EQ(ForceAt<Attractor>(g, 2).attractorType, Attractor::kInvLinear);
  EXPECT_EQ(ForceAt<Attractor>(g, 3).attractorType, Attractor::kLinearLaw);
  EXPECT_EQ(ForceAt<Attractor>(g, 4).attractorType, Attractor::kConstant);
  EXPECT_EQ(ForceAt<Sphere>(g, 5).action, Sphere::kBounce);
  EXPECT_EQ(ForceAt<Sphere>(g, 6).action, Sphere::kKill);
  EXPECT_EQ(ForceAt<Sphere>(g, 7).action, Sphere::kMove);
  EXPECT_EQ(ForceAt<Sphere>(g, 8).action, Sphere::kMove);
  // A sphere read from a table without values gets radius 0.1, bounce 0.9 and the move action.
  // CreateForce alone gives 0, 0 and bounce, so reading supplies defaults of its own.
  EXPECT_FLOAT_EQ(ForceAt<Sphere>(g, 8).magnitude, 0.1f);
  EXPECT_FLOAT_EQ(ForceAt<Sphere>(g, 8).bounceForce, 0.9f);
  // No "Type": a linear force with the file's default pull.
  ExpectVec(ForceAt<part2d::P2DForceLinear>(g, 9).force, 0.0f, -0.98f, "linear default");
  EXPECT_STREQ(g.GetPartDie()->GetTypeName(), "part_direction");
}

// Load and ReadTable answer different questions: Load is true when the file ran, even without a
// usable group, while ReadTable is true when the system holds a group afterwards.
TEST_F(Part2DFileTest, APart2DOfNumbersLoadsButReadsNoGroup) {
  const char* text = "Part2D = { 1, 2, 3 }\n";
  dir_.Write("numbers.p2d", text);
  Part2DSystem system;
  EXPECT_TRUE(system.Load("numbers.p2d"));
  EXPECT_EQ(system.GetGroupCount(), 0);
  // The same text that Load accepted gives false here, because the system still has no group.
  EXPECT_FALSE(ReadText(&system, text));
  // A file without the table loads too.
  dir_.Write("nothing.p2d", "x = 1\n");
  EXPECT_TRUE(system.Load("nothing.p2d"));
  EXPECT_EQ(system.GetName(), "nothing.p2d");
  // ReadTable answers for the whole system, groups read before included.
  ReadText(&system, kMinimalFile);
  EXPECT_TRUE(ReadText(&system, text));
}

// Positions carry on across files: one group from the first file and two from the second make
// three, and the last is named GROUP_3 although it came second in its own file. The system's name
// follows the latest load.
TEST_F(Part2DFileTest, LoadingAppendsToTheGroupsThere) {
  dir_.Write("minimal.p2d", kMinimalFile);
  dir_.Write("everything.p2d", kEverythingFile);
  Part2DSystem system;
  ASSERT_TRUE(system.Load("minimal.p2d"));
  ASSERT_TRUE(system.Load("everything.p2d"));
  ASSERT_EQ(system.GetGroupCount(), 3);
  EXPECT_EQ(system.GetName(), "everything.p2d");
  EXPECT_EQ(system.GetGroup(0)->GetImageName(), "spark.png");
  EXPECT_EQ(system.GetGroup(1)->GetImageName(), "spark_anim");
  EXPECT_EQ(system.GetGroup(2)->GetName(), "GROUP_3");
  // An index past the end or below zero gives null, so callers can probe without checking the
  // count first.
  EXPECT_EQ(system.GetGroup(3), nullptr);
  EXPECT_EQ(system.GetGroup(-1), nullptr);
}

// 2³¹ − 1 once made a pool the allocator could not give (an abort); the value is refused, the
// group keeps the file default and the groups after it still load.
TEST_F(Part2DFileTest, APoolAboveTheLimitIsRefusedAndTheFileDefaultTaken) {
  // Taken from the class and not written as a number, so that the cases just above and exactly at
  // the limit move with it.
  const int limit = Part2DGroup::kMaxCapacity;
  dir_.Write("huge.p2d", "Part2D = { { MaxC = 2147483647 }, { MaxC = " +
                             std::to_string(limit + 1) + " }, { MaxC = " +
                             std::to_string(limit) + " }, { MaxC = 7 } }");
  Part2DSystem system;
  ASSERT_TRUE(system.Load("huge.p2d"));
  ASSERT_EQ(system.GetGroupCount(), 4);
  // The two refused values become 100 and are not cut to the limit, while the limit itself is
  // accepted.
  const int expected[] = {100, 100, limit, 7};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(system.GetGroup(i)->GetCapacity(), expected[i]) << i;
  // Reads the last slot of the largest pool, which exists only if the full capacity was really
  // allocated.
  EXPECT_FALSE(system.GetGroup(2)->GetParticle(limit - 1).alive);
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "huge.p2d: \"MaxC\" 2147483647 is above"));
  EXPECT_TRUE(log_.Contains(MSG_BADDATA, "\"MaxC\" " + std::to_string(limit + 1) + " is above"));
  // Two refusals give two lines, so the accepted groups log nothing. The count is taken before
  // SetCapacity below, so that whatever the call logs cannot change it.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "\"MaxC\""), 2);
  // A capacity set by code keeps to the limit too.
  system.GetGroup(3)->SetCapacity(2147483647);
  // Unlike reading, which falls back to 100, the setter lowers the number to the limit.
  EXPECT_EQ(system.GetGroup(3)->GetCapacity(), limit);
}

// Covers text that does not compile and a file that is not there. Both must leave the earlier
// group and name untouched, so the name may change only after the file has run.
TEST_F(Part2DFileTest, AFileThatDoesNotRunIsLoggedAndChangesNothing) {
  dir_.Write("minimal.p2d", kMinimalFile);
  dir_.Write("invalid.p2d", kInvalidParticleFile);
  Part2DSystem system;
  ASSERT_TRUE(system.Load("minimal.p2d"));
  for (const char* path : {"invalid.p2d", "missing.p2d"}) {
    SCOPED_TRACE(path);
    // Lines from the pass before would otherwise count towards the single entry expected for this
    // path.
    log_.Clear();
    EXPECT_FALSE(system.Load(path));
    EXPECT_EQ(system.GetGroupCount(), 1);
    EXPECT_EQ(system.GetName(), "minimal.p2d");
    // The expected start includes the source position that the logger prints before the message,
    // so it must change together with that position.
    const std::string expected =
        std::string(".\\particle_system.cpp(120)> \t Error loading Particle system object ") + path;
    ExpectLogEntries("Error loading", MSG_ERROR, expected, 1);
  }
}

// ---------------------------------------------------------------------------------------------
// Writing

TEST_F(Part2DFileTest, AWrittenSystemReadsBackWithEveryKeyButRenderDebug) {
  // Loads, saves and loads again into a new system. Loading into the first one would append, and
  // group 0 would still be the original instead of the copy.
  dir_.Write("everything.p2d", kEverythingFile);
  Part2DSystem original;
  ASSERT_TRUE(original.Load("everything.p2d"));
  ASSERT_TRUE(original.SaveToFile("saved.p2d"));
  // Saving renames the system to the path it was saved under.
  EXPECT_EQ(original.GetName(), "saved.p2d");

  Part2DSystem copy;
  ASSERT_TRUE(copy.Load("saved.p2d"));
  ExpectEverything(copy);
  // The flag was true in the loaded file. It is absent from the saved text, so the copy gets the
  // default false.
  EXPECT_FALSE(copy.GetGroup(0)->Settings().renderDebug);
  // The plain group wrote its file defaults and reads them back ("%f" keeps six decimals).
  const Part2DGroup& plain = *copy.GetGroup(1);
  EXPECT_EQ(plain.GetImageName(), "spark.png");
  EXPECT_EQ(plain.GetCapacity(), 100);
  EXPECT_FALSE(plain.Settings().lockRect);
  ExpectVec(plain.Settings().maxSpeed, 0.1f, 0.01f, "MaxSpeed");
  // The value is saved as 0.016667, about 0.0000003 away from 1/60. That is within this tolerance
  // but not within the one of EXPECT_FLOAT_EQ, so ExpectFileDefaults cannot be used on this group.
  EXPECT_NEAR(plain.Settings().genRate, 1.0f / 60.0f, 1e-6);
  EXPECT_EQ(plain.Settings().triggerIndex, -1);
  EXPECT_EQ(plain.GetPartDie(), nullptr);

  // Written again, the text is the same.
  ASSERT_TRUE(copy.SaveToFile("again.p2d"));
  // Rounding happens once: 0.016667 read back prints as 0.016667 again, so a second save must not
  // drift from the first.
  EXPECT_EQ(ReadFileBytes(dir_.File("again.p2d")), ReadFileBytes(dir_.File("saved.p2d")));
}

// Fixes the saved format down to its spaces. Nearly all the numbers are binary fractions with at
// most four decimals, such as 0.0625, so their six printed decimals are exact. RenderDebug is set
// in the input on purpose, to show that it is missing from the output.
TEST_F(Part2DFileTest, TheWrittenTextHasItsKeysInOrder) {
  auto system = MakeSystem(R"(Part2D = { {
    Image = "spark.png", MaxC = 12, Additive = true, LockRect = false, LockSize = true,
    RenderDebug = true, FuzzyBirth = { 0.5, 0.25 }, SizeToMin = { 0.125, 0.0625 },
    Lifespan = { 2, 3 }, MaxSpeed = { 0.5, -0.5 }, Offset = { 0.75, 0 },
    MinSpeedMag = 0.5, StretchSpeed = 1.5, GenRate = 0.25, IsSecondary = true, TriggerIndex = 2,
    Color = { { 1, 0.5, 0, 1 }, { 0, 1, 0.25, 0.5 }, { 0, 0, 1, 0 } },
    PartDie = { Type = "part_rebirth", Group = 0, Probability = 0.5 },
    Forces = {
      { Type = "linear", Force = { 0, 0.5 } },
      { Type = "attractor", Offset = { 0.25, 0.5 }, Magnitude = 2, AttractorType = "invlinear" },
      { Type = "killplane", Height = 0.75 },
      { Type = "sphereex", Offset = { 0.5, 0.5 }, Magnitude = 0.25, BounceForce = 0.5,
        Action = "bounce" },
      { Type = "path", Speed = 3, Amplitude = 0.5, ClosePath = 1, MinSpeed = 0.125 },
      { Type = "steer", SteeringForce = 2, MaxSpeed = 0.25, Destination = { 0.5, 0.75 } },
      { Type = "barrier", Force = 0.5, Left = 0, Right = 1, Top = 0.25, Bottom = 0.75 },
    },
  } })");
  ASSERT_TRUE(system->SaveToFile("golden.p2d"));
  // The writer uses its own key order and not that of the input: StretchSpeed comes before
  // MinSpeedMag here. Keys the input left out appear with their defaults, such as SizeToMax, flags
  // become 1 or 0, and "invlinear" comes out as "InvLinear". The spaces after braces and the empty
  // last line belong to the format.
  const std::string expected =
      "Part2D = \n"
      "{ \n"
      "   { \n"
      "      Image = \"spark.png\",\n"
      "      MaxC = 12,\n"
      "      Additive = 1,\n"
      "      LockRect = 0,\n"
      "      LockSize = 1,\n"
      "      FuzzyBirth = { 0.500000, 0.250000 },\n"
      "      SizeFromMin = { 0.000000, 0.000000 },\n"
      "      SizeFromMax = { 0.000000, 0.000000 },\n"
      "      SizeToMin = { 0.125000, 0.062500 },\n"
      "      SizeToMax = { 0.100000, 0.010000 },\n"
      "      Lifespan = { 2.000000, 3.000000 },\n"
      "      MinSpeed = { 0.000000, 0.000000 },\n"
      "      MaxSpeed = { 0.500000, -0.500000 },\n"
      "      Offset = { 0.750000, 0.000000 },\n"
      "      StretchSpeed = 1.500000,\n"
      "      MinSpeedMag = 0.500000,\n"
      "      GenRate = 0.250000,\n"
      "      IsSecondary = 1,\n"
      "      TriggerIndex = 2,\n"
      "      Color = \n"
      "      { \n"
      "         { 1.000000, 0.500000, 0.000000, 1.000000 }, \n"
      "         { 0.000000, 1.000000, 0.250000, 0.500000 }, \n"
      "         { 0.000000, 0.000000, 1.000000, 0.000000 }, \n"
      "      }, \n"
      "      PartDie = \n"
      "      { \n"
      "         Type = \"part_rebirth\",\n"
      "         Group = 0,\n"
      "         Probability = 0.500000,\n"
      "      }, \n"
      "      Forces = \n"
      "      { \n"
      "         { \n"
      "            Type = \"linear\",\n"
      "            Force = { 0.000000, 0.500000 },\n"
      "         }, \n"
      "         { \n"
      "            Type = \"attractor\",\n"
      "            Offset = { 0.250000, 0.500000 },\n"
      "            Magnitude = 2.000000,\n"
      "            AttractorType = \"InvLinear\",\n"
      "         }, \n"
      "         { \n"
      "            Type = \"killplane\",\n"
      "            Height = 0.750000,\n"
      "         }, \n"
      "         { \n"
      "            Type = \"sphereex\",\n"
      "            Offset = { 0.500000, 0.500000 },\n"
      "            Magnitude = 0.250000,\n"
      "            BounceForce = 0.500000,\n"
      "            Action = \"bounce\",\n"
      "         }, \n"
      "         { \n"
      "            Type = \"path\",\n"
      "            Speed = 3.000000,\n"
      "            Amplitude = 0.500000,\n"
      "            ClosePath = 1,\n"
      "            MinSpeed = 0.125000,\n"
      "         }, \n"
      "         { \n"
      "            Type = \"steer\",\n"
      "            SteeringForce = 2.000000,\n"
      "            MaxSpeed = 0.250000,\n"
      "            Destination = { 0.500000, 0.750000 },\n"
      "         }, \n"
      "         { \n"
      "            Type = \"barrier\",\n"
      "            Force = 0.500000,\n"
      "            Left = 0.000000,\n"
      "            Right = 1.000000,\n"
      "            Top = 0.250000,\n"
      "            Bottom = 0.750000,\n"
      "         }, \n"
      "      }, \n"
      "   }, \n"
      "}\n"
      "\n";
  EXPECT_EQ(ReadFileBytes(dir_.File("golden.p2d")), expected);
}

// Reading ignores case but writing uses one fixed spelling for each law, so "INVSQR" comes out as
// "InvSqr" and "linear" as "Linear". A missing law is written out as "constant", in lower case.
TEST_F(Part2DFileTest, AttractorLawsAreWrittenInTheirOwnCase) {
  auto system = MakeSystem(R"(Part2D = { { Forces = {
    { Type = "attractor", AttractorType = "INVSQR" },
    { Type = "attractor", AttractorType = "linear" },
    { Type = "attractor" },
  } } })");
  ASSERT_TRUE(system->SaveToFile("laws.p2d"));
  const std::string text = ReadFileBytes(dir_.File("laws.p2d"));
  EXPECT_NE(text.find("AttractorType = \"InvSqr\""), std::string::npos);
  EXPECT_NE(text.find("AttractorType = \"Linear\""), std::string::npos);
  EXPECT_NE(text.find("AttractorType = \"constant\""), std::string::npos);
}

// The folder does not exist and saving does not create it. The name changes even though the save
// fails, unlike a failed Load, which keeps the old name.
TEST_F(Part2DFileTest, SavingWhereNoFileCanBeWrittenFails) {
  auto system = MakeSystem(kMinimalFile);
  EXPECT_FALSE(system->SaveToFile("no_such_folder/fx.p2d"));
  EXPECT_EQ(system->GetName(), "no_such_folder/fx.p2d");
}

// The particle editor's two range setters write their own keys and leave every other key as it
// was: the file written after a setter equals the file of the same keys set by hand.
TEST_F(Part2DFileTest, TheRangeSettersWriteExactlyTheirKeys) {
  dir_.Write("everything.p2d", kEverythingFile);
  // Each pair differs from what the file holds for the key it goes to, for example SizeFromMin
  // changes from (0.03, 0.04) to (0.01, 0.02). A setter that skipped a key would therefore leave
  // different text.
  const Vec2 a(0.01f, 0.02f), b(0.03f, 0.04f), c(0.05f, 0.06f), d(0.07f, 0.08f);
  struct Case {
    // Both ways of setting share one signature so that a single loop can run them. The lambdas
    // capture nothing, which is what lets them convert to plain function pointers, and the speed
    // case leaves its last two pairs unnamed because it has no use for them.
    const char* name;
    void (*viaSetter)(Part2DGroup& group, Vec2 a, Vec2 b, Vec2 c, Vec2 d);
    void (*byHand)(Part2DGroupSettings& s, Vec2 a, Vec2 b, Vec2 c, Vec2 d);
  };
  const Case cases[] = {
      {"sizes", [](Part2DGroup& g, Vec2 a1, Vec2 b1, Vec2 c1, Vec2 d1) { g.SetSizeRanges(a1, b1, c1, d1); },
       [](Part2DGroupSettings& s, Vec2 a1, Vec2 b1, Vec2 c1, Vec2 d1) {
         s.sizeFromMin = a1;
         s.sizeFromMax = b1;
         s.sizeToMin = c1;
         s.sizeToMax = d1;
       }},
      {"speeds", [](Part2DGroup& g, Vec2 a1, Vec2 b1, Vec2, Vec2) { g.SetSpeedRanges(a1, b1, 0.25f); },
       [](Part2DGroupSettings& s, Vec2 a1, Vec2 b1, Vec2, Vec2) {
         s.minSpeed = a1;
         s.maxSpeed = b1;
         s.minSpeedMag = 0.25f;
       }},
  };
  for (const Case& one : cases) {
    Part2DSystem viaSetter;
    Part2DSystem byHand;
    ASSERT_TRUE(viaSetter.Load("everything.p2d"));
    ASSERT_TRUE(byHand.Load("everything.p2d"));
    // Only group 0 is changed, but the comparison covers the whole file, so a setter that touched
    // the second group would show as well.
    one.viaSetter(*viaSetter.GetGroup(0), a, b, c, d);
    one.byHand(byHand.GetGroup(0)->Settings(), a, b, c, d);
    ASSERT_TRUE(viaSetter.SaveToFile("setter.p2d"));
    ASSERT_TRUE(byHand.SaveToFile("by_hand.p2d"));
    EXPECT_EQ(ReadFileBytes(dir_.File("setter.p2d")), ReadFileBytes(dir_.File("by_hand.p2d"))) << one.name;

    // Equal files alone would also result if the writer dropped these keys from both. Reading one
    // back proves that the new values reached the disk.
    Part2DSystem reread;
    ASSERT_TRUE(reread.Load("setter.p2d"));
    const Part2DGroupSettings& s = reread.GetGroup(0)->Settings();
    // Converted to a string because comparing two char pointers with == would compare addresses
    // and not text.
    if (std::string(one.name) == "sizes") {
      ExpectVec(s.sizeFromMin, a.x, a.y, "SizeFromMin");
      ExpectVec(s.sizeToMax, d.x, d.y, "SizeToMax");
    } else {
      ExpectVec(s.minSpeed, a.x, a.y, "MinSpeed");
      ExpectVec(s.maxSpeed, b.x, b.y, "MaxSpeed");
      EXPECT_NEAR(s.minSpeedMag, 0.25f, 1e-6f);
    }
  }
}

}  // namespace
