// The environment's kinds: the winds, the spawners' timing and seeding, the movements' forces and
// turns, the behaviours toward neighbours and the mouse pointer, and the names the factory knows.
#include "minigames/ambient/hom_environment_kinds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/math_angle.h"
#include "core/log.h"
#include "tests/minigames/ambient/ambient_room.h"
#include "ui/input/mouse_manager.h"

namespace {

using hom::EnvironmentForceKind;
using hom::HOMEnvironmentFactory;

// Gives each test an environment that adds no force or critter of its own, so what a test measures
// comes from the kinds it creates. Forces, movements and spawners are made through the factory and
// stepped by the test itself, not by the environment.
class HOMEnvironmentKindsTest : public AmbientRoomTest {
 protected:
  // AddLayer works on the base class's room and layers, which are ready by now. environment_ is
  // taken from owner_, so owner_ has to stay declared before it.
  HOMEnvironmentKindsTest() : owner_(AddLayer("still", "still")), environment_(EnvironmentOf(owner_)) {}

  std::unique_ptr<hom::HOMEnvironmentSpawner> MakeSpawner(const std::string& kind, const std::string& params) {
    // The result is used without a null check, so the kind and critter name must be ones the
    // factory gives a spawner for. An unknown kind is fine, since it falls back to a generator.
    auto spawner = HOMEnvironmentFactory::Instance().CreateSpawner(kind, environment_, "leaf");
    spawner->Read(params);
    return spawner;
  }
  // The times of the spawns over the seconds, stepped by dt.
  static std::vector<float> SpawnTimes(hom::HOMEnvironmentSpawner& spawner, float seconds, float dt) {
    std::vector<float> times;
    // Rounded, because the division can land just below a whole number and a plain cast would then
    // lose the last step. For example 1.5 s in steps of 0.001 s must give 1500.
    const int steps = static_cast<int>(std::lround(seconds / dt));
    // Counting from 1 stamps a spawn with the end of the step that produced it. Multiplying i by
    // dt also avoids the error that adding up dt would gather.
    for (int i = 1; i <= steps; ++i) {
      spawner.Update(dt);
      while (spawner.TakeSpawn()) times.push_back(static_cast<float>(i) * dt);
    }
    return times;
  }
  // Registers the critter under owner_, which lets a test clear it again with
  // RemoveCritters(owner_). The reference is valid only until then.
  hom::HOMEnvironmentCritter& Place(const char* record, const Vec2& at) {
    return *environment_.SpawnCritter(Critter(record), at, &owner_);
  }
  std::unique_ptr<hom::HOMEnvironmentMovement> Behavior(const std::string& kind, hom::HOMEnvironmentCritter& critter,
                                                        const std::string& params = "") {
    auto behavior = HOMEnvironmentFactory::Instance().CreateBehavior(kind, critter);
    // An unknown kind gives null, which is passed on to the caller instead of being set up.
    if (behavior) behavior->Setup(params);
    return behavior;
  }

  hom::HOMItemEnvironment& owner_;
  hom::HOMEnvironment& environment_;
};

TEST_F(HOMEnvironmentKindsTest, TheFactoryKnowsItsNamesWithoutCaseAndFallsBackForSpawnersOnly) {
  const HOMEnvironmentFactory& factory = HOMEnvironmentFactory::Instance();
  hom::HOMEnvironmentCritter& critter = Place("leaf", Vec2(0.5f, 0.5f));
  for (const char* name : {"wind", "WIND_random"}) EXPECT_NE(factory.CreateForce(name, environment_), nullptr) << name;
  // "default" is a known word for spawners, but for forces and movements it means none.
  EXPECT_EQ(factory.CreateForce("default", environment_), nullptr);
  for (const char* name : {"linear", "propel", "Freefall"}) {
    EXPECT_NE(factory.CreateMovement(name, critter), nullptr) << name;
  }
  EXPECT_EQ(factory.CreateMovement("default", critter), nullptr);
  for (const char* name : {"avoider", "attractor", "avoid_mouse", "attract_mouse", "pusher", "puller"}) {
    EXPECT_NE(factory.CreateBehavior(name, critter), nullptr) << name;
  }
  // Movements and behaviours have separate name lists, although both kinds share one base class.
  EXPECT_EQ(factory.CreateBehavior("linear", critter), nullptr);
  EXPECT_NE(dynamic_cast<hom::HOMEnvironmentGenerator*>(factory.CreateSpawner("nonsense", environment_, "leaf").get()),
            nullptr);
  // The fallback covers the kind only: without a critter name there is no spawner.
  EXPECT_EQ(factory.CreateSpawner("seed", environment_, ""), nullptr);
}

TEST_F(HOMEnvironmentKindsTest, GeneratorsSpawnAtTheirRateAtMostOncePerUpdate) {
  // The parameter is a rate: per second for "generator" (1 / 4 = 0.25 s), per minute for
  // "generator_slow" (60 / 4 = 15 s). Zero, negative, unreadable and missing rates give one second
  // for both.
  const struct {
    const char* kind;
    const char* params;
    float interval;
  } cases[] = {{"generator", "4", 0.25f},      {"default", "4", 0.25f}, {"generator_slow", "4", 15.0f},
               {"generator", "0", 1.0f},       {"generator", "-2", 1.0f}, {"generator", "abc", 1.0f},
               {"generator_slow", "", 1.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " '" + c.params + "'");
    auto spawner = MakeSpawner(c.kind, c.params);
    // Four and a half intervals leave half an interval of room, so the fourth spawn still counts
    // when it comes late and a fifth cannot slip in. Each interval is cut into 50 steps, which
    // makes 225 updates.
    const std::vector<float> times = SpawnTimes(*spawner, 4.5f * c.interval, c.interval / 50.0f);
    ASSERT_EQ(times.size(), 4u);
    // The timer restarts from its interval, so each spawn may come up to a step late.
    const float dt = c.interval / 50.0f;
    // The lateness adds up from spawn to spawn, so the tolerance grows with the index. The fourth
    // spawn may be six steps off.
    for (size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], (i + 1) * c.interval, (i + 1) * 1.5f * dt);
  }
  auto spawner = MakeSpawner("generator", "4");
  // At 0.25 s per spawn, three seconds would hold twelve, but three long updates give three:
  // missed spawns are not made up.
  EXPECT_EQ(SpawnTimes(*spawner, 3.0f, 1.0f).size(), 3u);
  EXPECT_FALSE(spawner->IsFinished());
}

TEST_F(HOMEnvironmentKindsTest, RandomGeneratorSpawnsBurstsAtDrawnIntervalsThenRests) {
  for (const char* params : {"", "spawn[(3, 3)]"}) {
    SCOPED_TRACE(params);
    const int burst = params[0] ? 3 : 1;
    auto spawner = MakeSpawner("randomgen", params);
    const float dt = 0.001f;
    const std::vector<float> times = SpawnTimes(*spawner, 20.0f, dt);
    // Six spawns make at least two whole bursts of three, so the rest between bursts is checked
    // too.
    ASSERT_GE(times.size(), 6u);
    float last = 0.0f;
    for (size_t i = 0; i < times.size(); ++i) {
      const float gap = times[i] - last;
      last = times[i];
      // Each burst's first spawn comes after a rest of 1–2 s (none before the first).
      const bool afterRest = i > 0 && i % burst == 0;
      // The spawn interval of 0.1 to 0.3 s is waited out after the rest as well, so the two add up
      // to 1.1 to 2.3 s. Two steps of slack cover the rounding to whole updates.
      EXPECT_GE(gap, (afterRest ? 1.1f : 0.1f) - 2 * dt) << i;
      EXPECT_LE(gap, (afterRest ? 2.3f : 0.3f) + 2 * dt) << i;
    }
  }
}

TEST_F(HOMEnvironmentKindsTest, ASeedPlantsItsCountInsideItsBoundsAtOnceAndIsRemoved) {
  hom::HOMItemEnvironment& seeded = AddLayer("seeded", "seeded");
  hom::HOMEnvironment& environment = EnvironmentOf(seeded);
  ASSERT_EQ(environment.GetSpawnerCount(), 1u);
  // Planting needs no time to pass: an update of zero seconds places all three critters and
  // removes the finished spawner.
  environment.Update(0.0f);
  EXPECT_EQ(environment.GetSpawnerCount(), 0u);
  ASSERT_EQ(environment.GetCritters().size(), 3u);
  for (const auto& entry : environment.GetCritters()) {
    const Vec2& at = entry.spawnPosition;
    EXPECT_TRUE(at.x >= 0.2f && at.x <= 0.4f && at.y >= 0.3f && at.y <= 0.6f) << at.x << ", " << at.y;
  }
  // A second update shows that the seed is really gone and plants nothing more.
  environment.Update(0.0f);
  EXPECT_EQ(environment.GetCritters().size(), 3u);
}

TEST_F(HOMEnvironmentKindsTest, WindBlowsSteadilyAndRandomWindInGustsOfDrawnLengths) {
  auto wind = HOMEnvironmentFactory::Instance().CreateForce("wind", environment_);
  wind->Read("force[(0.5, -1)]");
  Vec2 force;
  EXPECT_EQ(wind->GetForce(&force), EnvironmentForceKind::kAbsolute);
  ExpectAmbientNear(force, Vec2(0.5f, -1.0f));

  auto gusts = HOMEnvironmentFactory::Instance().CreateForce("wind_random", environment_);
  // The active range is written with its larger number first and is still taken as 0.2 to 0.5 s.
  gusts->Read("force[(2, 0)], active[(0.5, 0.2)], passive[(3, 4)]");
  const float dt = 0.001f;
  std::vector<std::pair<bool, float>> phases;  // blowing, seconds
  // 40000 steps of 1 ms are 40 s. A gust and a pause last 4.5 s together at most, so more than the
  // six phases asked for below fit in.
  for (int i = 0; i < 40000; ++i) {
    const EnvironmentForceKind kind = gusts->GetForce(&force);
    const bool blowing = kind == EnvironmentForceKind::kAbsolute;
    if (blowing) {
      ExpectAmbientNear(force, Vec2(2.0f, 0.0f));
    } else {
      EXPECT_EQ(kind, EnvironmentForceKind::kNone);
    }
    // A change between blowing and calm opens a new phase. The force is read before the update, so
    // each step counts toward the phase it began in.
    if (phases.empty() || phases.back().first != blowing) phases.push_back({blowing, 0.0f});
    phases.back().second += dt;
    gusts->Update(dt);
  }
  ASSERT_GE(phases.size(), 6u);
  // The first and last phases are cut; the others lie in their ranges.
  for (size_t i = 1; i + 1 < phases.size(); ++i) {
    const auto& [blowing, seconds] = phases[i];
    EXPECT_GE(seconds, (blowing ? 0.2f : 3.0f) - 2 * dt) << i;
    EXPECT_LE(seconds, (blowing ? 0.5f : 4.0f) + 2 * dt) << i;
  }
  // The first phase may have been under way already, so it has an upper bound but no lower one.
  EXPECT_LE(phases.front().second, phases.front().first ? 0.5f + dt : 4.0f + dt);
}

// A phase changes at the end of the step that reaches its length, and time beyond that is dropped.
// The ramp reaches 1.25 s and gives the full -2. The hold then runs 0.25 and 0.55 s, still
// blowing. The rest runs 0.3 and 0.6 s with no force. The new ramp starts from zero, so 0.5 s
// gives half the force, -1.
TEST_F(HOMEnvironmentKindsTest, PropelRampsHoldsRestsAndStartsAgain) {
  hom::HOMEnvironmentCritter& critter = Place("leaf", Vec2(0.5f, 0.5f));
  auto propel = HOMEnvironmentFactory::Instance().CreateMovement("propel", critter);
  propel->Setup("force[(0, -2)], attack[1], sustain[0.5], delay[0.5]");
  const struct {
    float dt;
    EnvironmentForceKind kind;
    float y;
  } steps[] = {{0.25f, EnvironmentForceKind::kAbsolute, -0.5f}, {0.5f, EnvironmentForceKind::kAbsolute, -1.5f},
               {0.5f, EnvironmentForceKind::kAbsolute, -2.0f},  {0.25f, EnvironmentForceKind::kAbsolute, -2.0f},
               {0.3f, EnvironmentForceKind::kAbsolute, -2.0f},  {0.3f, EnvironmentForceKind::kNone, 0.0f},
               {0.3f, EnvironmentForceKind::kNone, 0.0f},       {0.5f, EnvironmentForceKind::kAbsolute, -1.0f}};
  int index = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(index++);
    Vec2 force;
    // Starts away from zero to show that the call writes the angle itself.
    float angle = 5.0f;
    EXPECT_EQ(propel->ComputeForce(step.dt, &force, &angle), step.kind);
    ExpectAmbientNear(force, Vec2(0.0f, step.y));
    EXPECT_EQ(angle, 0.0f);
  }
}

TEST_F(HOMEnvironmentKindsTest, FreefallTurnsAtItsSpeedOrAtARateDrawnOnce) {
  hom::HOMEnvironmentCritter& critter = Place("leaf", Vec2(0.5f, 0.5f));
  // Returns the turn per second after two equal steps. Both have to turn by the same angle, so a
  // random rate is drawn once and then kept. The force starts at (3, 3) to show that freefall
  // clears it.
  const auto spin = [&critter](const std::string& params) {
    auto freefall = HOMEnvironmentFactory::Instance().CreateMovement("freefall", critter);
    freefall->Setup(params);
    EXPECT_FALSE(freefall->FacesForce());
    Vec2 force(3.0f, 3.0f);
    float first = 0.0f, second = 0.0f;
    EXPECT_EQ(freefall->ComputeForce(0.5f, &force, &first), EnvironmentForceKind::kAdditive);
    freefall->ComputeForce(0.5f, &force, &second);
    ExpectAmbientNear(force, Vec2());
    EXPECT_EQ(first, second);
    return first / 0.5f;
  };
  EXPECT_FLOAT_EQ(spin("speed[10], nonrandom"), 10.0f);
  std::vector<float> drawn;
  // Three draws at the default speed, then one where "random" after "nonrandom" turns drawing on
  // again.
  for (const char* params : {"", "", "", "speed[10], nonrandom, random"}) drawn.push_back(spin(params));
  // The speed is the limit in both directions: 45 by default, 10 for the last entry.
  for (size_t i = 0; i < 3; ++i) EXPECT_LE(std::fabs(drawn[i]), 45.0f);
  EXPECT_NE(drawn[0], drawn[1]);
  EXPECT_LE(std::fabs(drawn[3]), 10.0f);
  // A rate of exactly 10 would mean that "nonrandom" had won.
  EXPECT_NE(std::fabs(drawn[3]), 10.0f);
}

// A "linear" critter floats with "nogravity"; an "avoider" that finds a neighbour replaces the
// linear force for the step.
TEST_F(HOMEnvironmentKindsTest, LinearMovementFloatsAndAnAvoidersForceReplacesIt) {
  hom::EnvironmentCritterInfo floater = *Critter("leaf");
  floater.Movement = "linear[force[(1, 0)], nogravity]";
  hom::HOMEnvironmentCritter& critter = *environment_.SpawnCritter(&floater, Vec2(0.5f, 0.5f), &owner_);
  // Gravity is passed as 10 and would add 5 downward in half a second. With "nogravity" just the
  // force counts: 1 for 0.5 s gives 0.5 to the right.
  critter.Step(0.5f, Vec2(), 10.0f, 0.0f);
  ExpectAmbientNear(critter.GetVelocity(), Vec2(0.5f, 0.0f));

  // Based on "flock" because its CollideSelf lets critters of the same record find each other as
  // neighbours.
  hom::EnvironmentCritterInfo avoiding = *Critter("flock");
  avoiding.Movement = "linear[force[(1, 0)]]";
  avoiding.Behaviors = {"avoider"};
  // Placed far from the other two, so its avoider finds nobody and the linear force stays in
  // effect.
  hom::HOMEnvironmentCritter& lone = *environment_.SpawnCritter(&avoiding, Vec2(0.1f, 0.1f), &owner_);
  hom::HOMEnvironmentCritter& crowded = *environment_.SpawnCritter(&avoiding, Vec2(0.5f, 0.8f), &owner_);
  environment_.SpawnCritter(&avoiding, Vec2(0.5f, 0.8f + crowded.GetRadius()), &owner_);
  lone.Step(1.0f, Vec2(), 0.0f, 0.0f);
  crowded.Step(1.0f, Vec2(), 0.0f, 0.0f);
  ExpectAmbientNear(lone.GetVelocity(), Vec2(1.0f, 0.0f));
  // The neighbour one radius below, half the range away: pushed up by half the strength.
  ExpectAmbientNear(crowded.GetVelocity(), Vec2(0.0f, -0.5f));
}

// Two critters of one flock half the range (twice the radius) apart, the second to the right.
TEST_F(HOMEnvironmentKindsTest, BehavioursSteerTheCritterOrItsNeighbourByTheirRule) {
  // The strength is 2 and the distance half the range. There avoider and pusher work with half the
  // strength, 1, while attractor and puller work with twice the strength, 4. The first two steer
  // their own critter, the last two the neighbour.
  const struct {
    const char* kind;
    Vec2 own;        // the force the behaviour gives its critter
    Vec2 neighbour;  // the impulse the neighbour gets
  } cases[] = {{"avoider", {-1, 0}, {0, 0}},   {"attractor", {4, 0}, {0, 0}},   {"pusher", {0, 0}, {1, 0}},
               {"puller", {0, 0}, {-4, 0}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    hom::HOMEnvironmentCritter& critter = Place("flock", Vec2(0.3f, 0.3f));
    const float range = 2.0f * critter.GetRadius();
    hom::HOMEnvironmentCritter& other = Place("flock", Vec2(0.3f + 0.5f * range, 0.3f));
    auto behavior = Behavior(c.kind, critter, "2");
    // Starts at a value no case expects, so pusher and puller have to write the zero for their own
    // critter.
    Vec2 force(9.0f, 9.0f);
    float angle = 0.0f;
    behavior->ComputeForce(0.1f, &force, &angle);
    ExpectAmbientNear(force, c.own);
    ExpectAmbientNear(other.GetForces().Total(), c.neighbour);
    // Clears the pair, since the next case uses the same places and would otherwise find extra
    // neighbours.
    environment_.RemoveCritters(owner_);
  }
}

TEST_F(HOMEnvironmentKindsTest, ACritterWithoutRadiusNeitherSteersNorMovesItsNeighbours) {
  hom::HOMEnvironmentCritter& other = Place("flock", Vec2(0.31f, 0.3f));
  // Made without its picture: no radius.
  auto bare = hom::HOMEnvironmentCritterFactory::Instance().Create("sprite", environment_, Critter("flock"));
  ASSERT_EQ(bare->GetRadius(), 0.0f);
  bare->SetPosition(Vec2(0.3f, 0.3f));
  // Pointer and neighbour are both within 0.01 of the critter, so a lack of nearness cannot
  // explain why nothing happens.
  input::MouseManager::Instance().MouseMove(0, Vec2(0.305f, 0.3f));
  for (const char* kind : {"avoider", "attractor", "pusher", "puller", "avoid_mouse", "attract_mouse"}) {
    auto behavior = Behavior(kind, *bare);
    Vec2 force;
    float angle = 0.0f;
    EXPECT_EQ(behavior->ComputeForce(0.1f, &force, &angle), EnvironmentForceKind::kNone) << kind;
    ExpectAmbientNear(force, Vec2());
  }
  EXPECT_TRUE(other.GetForces().IsEmpty());
  // The mouse manager is shared by the whole process, so the pointer goes back to the origin for
  // later tests.
  input::MouseManager::Instance().MouseMove(0, Vec2());
}

TEST_F(HOMEnvironmentKindsTest, MouseBehavioursActOnlyWithinRange) {
  hom::HOMEnvironmentCritter& critter = Place("leaf", Vec2(0.5f, 0.5f));
  // The behaviours' default range, twice the radius. The cases measure in it, so they hold
  // whatever size the picture has.
  const float range = 2.0f * critter.GetRadius();
  const struct {
    const char* kind;
    float mouseDistance;  // in ranges, to the right of the critter
    float expectedX;      // sign of the force: −1 away from the pointer, +1 toward it, 0 none
  } cases[] = {{"avoid_mouse", 0.5f, -1}, {"attract_mouse", 0.5f, 1}, {"avoid_mouse", 1.5f, 0},
               {"attract_mouse", 1.5f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " at " + std::to_string(c.mouseDistance));
    input::MouseManager::Instance().MouseMove(0, Vec2(0.5f + c.mouseDistance * range, 0.5f));
    auto behavior = Behavior(c.kind, critter);
    Vec2 force;
    float angle = 0.0f;
    const EnvironmentForceKind kind = behavior->ComputeForce(0.1f, &force, &angle);
    // Within range the pointer's force is meant to replace the others; outside it the behaviour
    // reports none at all.
    EXPECT_EQ(kind, c.expectedX == 0 ? EnvironmentForceKind::kNone : EnvironmentForceKind::kSetAbsolute);
    // The difference of the two comparisons is the sign of x: -1, 0 or 1. The strength is left
    // open here.
    EXPECT_EQ((force.x > 0) - (force.x < 0), static_cast<int>(c.expectedX));
    EXPECT_FLOAT_EQ(force.y, 0.0f);
  }
  input::MouseManager::Instance().MouseMove(0, Vec2());
}

TEST_F(HOMEnvironmentKindsTest, NeighboursAreThoseTheCritterMeetsWithinRangePlusTheirRadius) {
  hom::HOMEnvironmentCritter& self = Place("flock", Vec2(0.5f, 0.5f));
  const float radius = self.GetRadius();
  // Reach is the search range plus the neighbour's radius. This one lies just inside at 0.99 of
  // the radius, the next just outside at 1.01.
  hom::HOMEnvironmentCritter& near = Place("flock", Vec2(0.5f + 0.1f + radius * 0.99f, 0.5f));
  Place("flock", Vec2(0.5f + 0.1f + radius * 1.01f, 0.5f));
  Place("leaf", Vec2(0.5f, 0.5f));  // of another record without CollideOther
  std::vector<hom::HOMEnvironmentCritter*> found;
  // The searching critter is passed along, so it is not reported although it sits at distance
  // zero.
  EXPECT_TRUE(environment_.FindNeighbours(self.GetPosition(), 0.1f, &found, &self));
  EXPECT_EQ(found, std::vector<hom::HOMEnvironmentCritter*>{&near});
  // Without a list the call merely answers whether there is a neighbour.
  EXPECT_TRUE(environment_.FindNeighbours(self.GetPosition(), 0.1f, nullptr, &self));
  EXPECT_FALSE(environment_.FindNeighbours(Vec2(0.0f, 0.0f), 0.1f, nullptr, &self));
}

// A seed count of 1e10 would plant ten billion critters, and a burst drawn from 1e30 is beyond
// the int: both are held at 1000 creatures with one BADDATA line naming the environment, the
// spawner and the key; a rest or interval of 1e30 s at an hour.
TEST_F(HOMEnvironmentKindsTest, AHostileSeedOrBurstCountIsHeldAtAThousandWithOneLine) {
  // The second row draws its count from 0 to 1000 after clamping, so any number in between is
  // right; seed, min and max each log a line. The last row is within bounds and has to stay
  // silent.
  const struct {
    const char* params;
    size_t fewest, most;
    int lines;
  } seeds[] = {{"seed[(1e10, 1e10)]", 1000, 1000, 1},
               {"seed[(-1e30, 1e30)], min[(-1e30, 0)], max[(0, 1e30)]", 0, 1000, 3},
               {"seed[(2, 2)]", 2, 2, 0}};
  for (const auto& c : seeds) {
    SCOPED_TRACE(c.params);
    log_.Clear();
    // Removes the critters of the previous case, which the counts below would otherwise include.
    environment_.Shutdown();
    auto spawner = MakeSpawner("seed", c.params);
    spawner->Update(0.0f);
    EXPECT_TRUE(spawner->IsFinished());
    EXPECT_GE(environment_.GetCritters().size(), c.fewest);
    EXPECT_LE(environment_.GetCritters().size(), c.most);
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/environment.lua: still seed spawner of leaf: "), c.lines);
  }
  log_.Clear();
  auto burst = MakeSpawner("randomgen", "spawn[(1e30, 1e30)], time[(0.0001, 0.0001)], delay[(1e30, 1e30)]");
  // The interval of 0.0001 s is shorter than a step, so one critter comes with each update. 1500
  // updates leave room beyond the 1000, and the hour of rest keeps a second burst out.
  EXPECT_EQ(SpawnTimes(*burst, 1.5f, 0.001f).size(), 1000u) << "one burst, then a rest of an hour";
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/environment.lua: still randomgen spawner of leaf: \"spawn\""), 1);
  EXPECT_EQ(log_.Count(MSG_BADDATA, "\"delay\" (1e+30, 1e+30) is outside 0 to 3600; using (3600, 3600)"), 1);
}

// A movement's force, spin and phase times and a behaviour's strength far out of range are held
// to their bounds with one BADDATA line naming the critter, the kind and the key. (A single
// number of the parameters is read up to an exponent, so 10^30 is written out.)
TEST_F(HOMEnvironmentKindsTest, HostileMovementAndBehaviourNumbersAreHeldWithOneLine) {
  hom::HOMEnvironmentCritter& critter = Place("leaf", Vec2(0.5f, 0.5f));
  // Clamping shows in the result: a freefall speed held at 360000 turns 360 in 0.001 s. A hugely
  // negative attack is held so that the ramp is over at once and the first step has the full
  // force.
  const struct {
    const char* kind;
    const char* params;
    Vec2 force;
    float angle;
    const char* line;
  } cases[] = {
      {"linear", "force[(1e30, -1e30)]", Vec2(10000.0f, -10000.0f), 0.0f, "leaf linear: \"force\""},
      {"freefall", "speed[1000000000000000000000000000000], nonrandom", Vec2(), 360.0f, "leaf freefall: \"speed\""},
      {"propel", "force[(0, -1)], attack[-1000000000000000000000000000000]", Vec2(0.0f, -1.0f), 0.0f, "leaf propel: \"attack\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " " + c.params);
    // Cleared before the movement is made and set up, so the count covers this case alone.
    log_.Clear();
    auto movement = HOMEnvironmentFactory::Instance().CreateMovement(c.kind, critter);
    ASSERT_NE(movement, nullptr);
    movement->Setup(c.params);
    Vec2 force;
    float angle = 0.0f;
    movement->ComputeForce(0.001f, &force, &angle);
    ExpectAmbientNear(force, c.force);
    EXPECT_NEAR(angle, c.angle, 1e-3f);
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("infos/environment_critters.lua: ") + c.line), 1);
  }
  log_.Clear();
  EXPECT_NE(Behavior("avoider", critter, "1e30"), nullptr);
  // A behaviour's line names no kind, just the critter and the word "behaviour", so it is matched
  // differently from the movements above.
  EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/environment_critters.lua: leaf behaviour: \"strength\" 1e+30 is outside"), 1);
}

}  // namespace
