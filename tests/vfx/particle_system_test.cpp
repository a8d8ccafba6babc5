/*
 * Exercises particle systems, their groups and the emitter that feeds them, and checks live
 * counts, positions, ramp colours, log entries and leftover time. Systems are mostly built from a
 * short script through the fixture, then driven by direct spawns, timed emission, bursts, fills or
 * emitter updates. Results are read back from the particle slots or from the recorded draw calls.
 * Groups marked as secondary are the recurring distinction: timed emission and bursts on the
 * system pass them over, while filling and the emitter reach them. Speeds are zero wherever
 * positions matter, so a particle is still where it was born when it is checked.
 */
#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/vfx/particle_fixture.h"
#include "vfx/particles/particle_die.h"
#include "vfx/particles/particle_emitter.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using part2d::Part2DEmitter;
using part2d::Part2DGroup;
using part2d::Part2DParticle;
using part2d::Part2DSystem;

// Two groups of resting particles on "spark.png": a primary one of 8 and a secondary one of 6.
const char* const kPrimaryAndSecondary = R"(Part2D = {
  { Image = "spark.png", MaxC = 8, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 }, GenRate = 0.1 },
  { Image = "spark.png", MaxC = 6, Lifespan = { 1, 1 }, MaxSpeed = { 0, 0 }, GenRate = 0.1,
    IsSecondary = true },
})";

// Every live particle of the group lies in the rectangle (edges included).
void ExpectLiveWithin(Part2DGroup& g, Vec2 lo, Vec2 hi) {
  // Walks the whole capacity instead of stopping at the live count, because live particles are not
  // assumed to fill the first slots. A group with nothing alive passes, so callers check the live
  // count as well.
  for (int i = 0; i < g.GetCapacity(); ++i) {
    const Part2DParticle& p = g.GetParticle(i);
    if (!p.alive) continue;
    EXPECT_GE(p.position.x, lo.x) << i;
    EXPECT_LE(p.position.x, hi.x) << i;
    EXPECT_GE(p.position.y, lo.y) << i;
    EXPECT_LE(p.position.y, hi.y) << i;
  }
}

class Part2DSystemTest : public Part2DTest {};

// ---------------------------------------------------------------------------------------------
// Groups

TEST_F(Part2DSystemTest, FromTheSixthAddedGroupOnEveryAdditionLogsAnError) {
  // The file name and the number are part of the compared text, so the message is pinned down to
  // its prefix.
  const std::string expected =
      ".\\particle_system.cpp(141)> You're creating a VERY VERY big particle system. Are you sure you "
      "know what you're doing?";
  Part2DSystem system;
  for (int n = 1; n <= 7; ++n) {
    SCOPED_TRACE("group " + std::to_string(n));
    // Clearing in each round makes the count below belong to one addition: rounds 1 to 5 expect no
    // entry, rounds 6 and 7 expect one each, not a running total of 1 and 2.
    log_.Clear();
    Part2DGroup* group = system.AddGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(system.GetGroup(n - 1), group);
    EXPECT_EQ(group->GetName(), "GROUP_" + std::to_string(n));
    EXPECT_EQ(group->GetCapacity(), 100);
    EXPECT_EQ(group->GetLiveCount(), 0);
    EXPECT_TRUE(group->Settings().lockRect);  // the constructor's defaults, not the file's
    ExpectLogEntries("VERY VERY", MSG_ERROR, expected, n > 5 ? 1 : 0);
  }
  EXPECT_EQ(system.GetGroupCount(), 7);
}

TEST_F(Part2DSystemTest, RemovingAGroupMovesTheLaterOnesDown) {
  Part2DSystem system;
  Part2DGroup* a = system.AddGroup();
  Part2DGroup* b = system.AddGroup();
  Part2DGroup* c = system.AddGroup();
  // This group names the system as its owner but was never added to it, so removal has to go by
  // the list and not by the owner. It lives on the stack, so RemoveGroup must not delete it
  // either.
  Part2DGroup stranger(&system);
  system.RemoveGroup(&stranger);
  system.RemoveGroup(nullptr);
  EXPECT_EQ(system.GetGroupCount(), 3);
  system.RemoveGroup(b);
  ASSERT_EQ(system.GetGroupCount(), 2);
  // The pointers a and c stay good while the list closes up: c moves from index 2 to 1, and index
  // 2, now one past the end, answers null.
  EXPECT_EQ(system.GetGroup(0), a);
  EXPECT_EQ(system.GetGroup(1), c);
  EXPECT_EQ(system.GetGroup(2), nullptr);
}

// ---------------------------------------------------------------------------------------------
// Cloning

TEST_F(Part2DSystemTest, ACloneIntoATargetReplacesItsGroupsAndKeepsItsPlaceAndTint) {
  dir_.Write("fire.p2d", R"(Part2D = {
    { Image = "spark.png", MaxC = 12, Color = { { 1, 1, 1, 1 } },
      PartDie = { Type = "part_rebirth", Group = 1 } },
    { Image = "spark_anim", MaxC = 3 },
  })");
  Part2DSystem source;
  ASSERT_TRUE(source.Load("fire.p2d"));
  // Place, tint and a live particle are given to the source so that each would show up in the
  // target if Clone copied it.
  source.SetPosition(Vec2(0.9f, 0.9f));
  source.SetColor(Vec4(1.0f, 0.0f, 0.0f, 0.5f));
  source.GetGroup(0)->SpawnParticle(Vec2());

  // The target starts with a group of its own, so the count of two below proves a replacement;
  // appending would give three.
  auto target = MakeRestingSystem(4);
  target->SetPosition(Vec2(0.25f, 0.75f));
  target->SetColor(Vec4(0.0f, 1.0f, 0.0f, 1.0f));
  EXPECT_EQ(&Part2DSystem::Clone(source, *target), target.get());

  EXPECT_EQ(target->GetName(), "fire.p2d");
  EXPECT_EQ(target->GetPosition().x, 0.25f);
  EXPECT_EQ(target->GetPosition().y, 0.75f);
  EXPECT_EQ(target->GetColor().y, 1.0f);
  ASSERT_EQ(target->GetGroupCount(), 2);
  const Part2DGroup& g = *target->GetGroup(0);
  EXPECT_EQ(g.GetCapacity(), 12);
  EXPECT_EQ(g.GetLiveCount(), 0);  // particles are not copied
  EXPECT_EQ(g.GetSystem(), target.get());
  // The ramp itself is white, so the entry equals the tint: alpha FF, red 00, green FF, blue 00.
  // Had the source's tint come along, it would be red at half alpha.
  EXPECT_EQ(g.GetTableColour(0), 0xFF00FF00u);  // the target's green tint
  ASSERT_NE(g.GetPartDie(), nullptr);
  // The effect acts within a system, so the copy must point at the target. Keeping the source's
  // pointer would tie the target to another system and its lifetime.
  EXPECT_EQ(g.GetPartDie()->GetSystem(), target.get());
  EXPECT_EQ(target->GetGroup(1)->GetImageName(), "spark_anim");
  EXPECT_EQ(target->GetGroup(1)->GetName(), "GROUP_2");
}

TEST_F(Part2DSystemTest, ACloneOfATintedSystemIntoANewOneHasWhiteRampsUntilItIsTinted) {
  // The ramp runs from opaque to clear white, so its first and last entries differ in alpha alone.
  auto source = MakeRestingSystem(4, "Color = { { 1, 1, 1, 1 }, { 1, 1, 1, 0 } }");
  source->SetPosition(Vec2(0.5f, 0.5f));
  source->SetColor(Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // Confirms that the source really holds a tinted ramp; otherwise the white entries of the copy
  // would prove nothing.
  ASSERT_EQ(source->GetGroup(0)->GetTableColour(0), 0xFFFF0000u);

  std::unique_ptr<Part2DSystem> copy = Part2DSystem::Clone(*source);
  ASSERT_EQ(copy->GetGroupCount(), 1);
  EXPECT_EQ(copy->GetPosition().x, 0.0f);
  EXPECT_EQ(copy->GetPosition().y, 0.0f);
  // With no target given, the copy starts at the origin and untinted. Its table is built from the
  // untinted colours: FFFFFFFF at the start, 00FFFFFF at the end, where only alpha has faded.
  EXPECT_EQ(copy->GetGroup(0)->GetTableColour(0), 0xFFFFFFFFu);
  EXPECT_EQ(copy->GetGroup(0)->GetTableColour(255), 0x00FFFFFFu);
  // Tinting multiplies the copy's white ramp by red and gives the same FFFF0000 as in the source,
  // so the base colours did arrive.
  copy->SetColor(Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  EXPECT_EQ(copy->GetGroup(0)->GetTableColour(0), 0xFFFF0000u);
}

// ---------------------------------------------------------------------------------------------
// Running

TEST_F(Part2DSystemTest, WithoutGroupsUpdateAnswersFalseAndRenderTrue) {
  Part2DSystem empty;
  // The answer of Update tells whether there are groups, not whether anything is alive. Render
  // counts having nothing to draw as success.
  EXPECT_FALSE(empty.Update(0.1f));
  EXPECT_TRUE(empty.Render(Vec2(), 1.0f));
  EXPECT_FALSE(empty.HasLiveParticles());
  auto system = MakeRestingSystem(4);
  EXPECT_TRUE(system->Update(0.1f));  // even with nothing alive
}

TEST_F(Part2DSystemTest, UpdateAndRenderRunEveryGroupInOrder) {
  auto system = MakeSystem(kPrimaryAndSecondary);
  system->GetGroup(0)->SpawnParticle(Vec2(0.5f, 0.5f));
  system->GetGroup(1)->SpawnParticle(Vec2(0.5f, 0.5f));
  // With no life left the particle dies in the next Update, which makes the secondary group's
  // update visible. The primary particle has a lifespan of 1 s and outlasts the 0.01 s step.
  system->GetGroup(1)->GetParticle(0).life.remaining = 0.0f;
  ASSERT_TRUE(system->Update(0.01f));
  EXPECT_EQ(system->GetGroup(0)->GetLiveCount(), 1);
  EXPECT_EQ(system->GetGroup(1)->GetLiveCount(), 0);  // the secondary group updated too
  // The secondary group needs a new particle to produce a draw. The two stand at different places
  // so that the order can be read from x: about 683 px for the first draw and 341.5 px for the
  // second. The tolerance of 40 px allows for a corner's offset from the centre and is far below
  // the gap.
  system->GetGroup(1)->SpawnParticle(Vec2(0.25f, 0.25f));
  ASSERT_TRUE(system->Render(Vec2(), 1.0f));
  ASSERT_EQ(graphics_.Draws().size(), 2u);
  EXPECT_NEAR(graphics_.Draws()[0].vertices[0].x, 0.5f * 1366.0f, 40.0f);
  EXPECT_NEAR(graphics_.Draws()[1].vertices[0].x, 0.25f * 1366.0f, 40.0f);
}

TEST_F(Part2DSystemTest, RateEmissionAndBurstsLeaveSecondaryGroupsEmpty) {
  auto system = MakeSystem(kPrimaryAndSecondary);
  Part2DGroup& primary = *system->GetGroup(0);
  Part2DGroup& secondary = *system->GetGroup(1);

  // 0.05 s is less than the 0.1 s interval, so nothing is born, but the time is kept. Together
  // with the next call it makes 0.35 s, clearly three intervals; 0.3 s alone would sit on the edge
  // of the third, where rounding decides.
  EXPECT_FALSE(system->Emit(0.05f, Vec2(0.2f, 0.2f), Vec2(0.1f, 0.1f), true));
  EXPECT_TRUE(system->Emit(0.3f, Vec2(0.2f, 0.2f), Vec2(0.1f, 0.1f), true));  // 0.35 s: three
  EXPECT_EQ(primary.GetLiveCount(), 3);
  // Emit takes a corner and a size: (0.2, 0.2) plus (0.1, 0.1) reaches to (0.3, 0.3).
  ExpectLiveWithin(primary, Vec2(0.2f, 0.2f), Vec2(0.3f, 0.3f));
  // The secondary group does not even gather time, so it has no births saved up for later.
  EXPECT_FLOAT_EQ(secondary.GetEmissionTime(), 0.0f);

  // The count goes 3 + 1 = 4, then + 2 = 6; of the next five only two find a free slot among the
  // 8.
  system->Burst(Vec2(0.6f, 0.6f));
  EXPECT_EQ(primary.GetLiveCount(), 4);
  system->BurstN(2, Vec2(0.6f, 0.6f));
  EXPECT_EQ(primary.GetLiveCount(), 6);
  system->BurstN(5, Vec2(0.6f, 0.6f));
  EXPECT_EQ(primary.GetLiveCount(), 8);  // full: the rest spawn nothing
  EXPECT_EQ(secondary.GetLiveCount(), 0);
  EXPECT_TRUE(system->HasLiveParticles());
}

TEST_F(Part2DSystemTest, AHugeBurstCountStopsOnceEveryPoolIsFull) {
  auto system = MakeSystem(kPrimaryAndSecondary);
  Part2DGroup& primary = *system->GetGroup(0);
  // The count a cursor effect once read unbounded: it spent seconds searching full pools.
  const auto start = std::chrono::steady_clock::now();
  // The loop must end once no group can take another particle, instead of running through the
  // whole count. The time bound is what catches a loop that carries on.
  system->BurstN(INT_MAX, Vec2(0.6f, 0.6f));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(primary.GetLiveCount(), primary.GetCapacity());
  // Burst answers false when no group could give birth.
  EXPECT_FALSE(system->Burst(Vec2(0.6f, 0.6f)));
  // A negative count must return as well and leave the pool as it is.
  system->BurstN(INT_MIN, Vec2(0.6f, 0.6f));
  EXPECT_EQ(primary.GetLiveCount(), primary.GetCapacity());
}

TEST_F(Part2DSystemTest, ABurstAlongALineGivesEachGroupItsOwnPointOfTheSegment) {
  auto system = MakeSystem(R"(Part2D = {
    { Image = "spark.png", MaxC = 8, MaxSpeed = { 0, 0 } },
    { Image = "spark.png", MaxC = 8, MaxSpeed = { 0, 0 }, IsSecondary = true },
    { Image = "spark.png", MaxC = 8, MaxSpeed = { 0, 0 } },
  })");
  const Vec2 a(0.1f, 0.2f);
  const Vec2 b(0.7f, 0.5f);
  // Each call gives every primary group one particle, so eight calls exactly fill their 8 slots
  // and the loop below can read all of them without testing for life.
  for (int i = 0; i < 8; ++i) system->BurstAlongLine(a, b);
  EXPECT_EQ(system->GetGroup(1)->GetLiveCount(), 0);
  float smallest = 1.0f;
  float largest = 0.0f;
  for (int index : {0, 2}) {
    Part2DGroup& g = *system->GetGroup(index);
    ASSERT_EQ(g.GetLiveCount(), 8);
    for (int i = 0; i < 8; ++i) {
      const Vec2 p = g.GetParticle(i).position;
      // Recovers from x how far along the segment the particle lies, then checks y against it: x =
      // 0.4 gives t = 0.3 / 0.6 = 0.5, so y must be 0.2 + 0.3 × 0.5 = 0.35. The division needs end
      // points with different x.
      const float t = (p.x - a.x) / (b.x - a.x);
      EXPECT_NEAR(p.y, a.y + (b.y - a.y) * t, 1e-5f);  // on the line
      EXPECT_GE(t, -1e-5f);
      EXPECT_LE(t, 1.0f + 1e-5f);
      smallest = std::min(smallest, t);
      largest = std::max(largest, t);
    }
  }
  EXPECT_LT(smallest, largest);  // each birth draws its own point
}

TEST_F(Part2DSystemTest, FillingReachesSecondaryGroupsAndStopsAtTheFreeSlots) {
  auto system = MakeSystem(kPrimaryAndSecondary);
  // Takes one slot beforehand, so filling adds seven here and not eight. The particle lies outside
  // the filled rectangle, which is why only the other group's positions are checked.
  system->GetGroup(0)->SpawnParticle(Vec2(0.9f, 0.9f));
  // Unlike Emit, Fill takes two opposite corners, in any order: x runs from 0.4 down to 0.2, y
  // from 0.1 up to 0.3.
  system->Fill(Vec2(0.4f, 0.1f), Vec2(0.2f, 0.3f));
  EXPECT_EQ(system->GetGroup(0)->GetLiveCount(), 8);
  EXPECT_EQ(system->GetGroup(1)->GetLiveCount(), 6);
  ExpectLiveWithin(*system->GetGroup(1), Vec2(0.2f, 0.1f), Vec2(0.4f, 0.3f));
  system->Reset();
  EXPECT_FALSE(system->HasLiveParticles());
  EXPECT_EQ(system->GetGroup(0)->GetLiveCount(), 0);
}

TEST_F(Part2DSystemTest, TheSpawnCallbackReachesEveryGroupUntilItIsCleared) {
  auto system = MakeSystem(kPrimaryAndSecondary);
  int calls = 0;
  // The lambda captures nothing; the counter reaches it through the data pointer, which has to
  // stay valid as long as the callback is set.
  system->SetSpawnCallback([](Part2DParticle*, void* data) { ++*static_cast<int*>(data); },
                           &calls);
  system->GetGroup(0)->SpawnParticle(Vec2());
  system->GetGroup(1)->SpawnParticle(Vec2());
  EXPECT_EQ(calls, 2);
  system->SetSpawnCallback(nullptr, nullptr);
  // Fills the 7 + 5 = 12 slots still free. The count staying at 2 shows that both groups dropped
  // the callback.
  system->Fill(Vec2(), Vec2(1.0f, 1.0f));
  EXPECT_EQ(calls, 2);
}

TEST_F(Part2DSystemTest, TheParticleLimitIsTheLargestOrTheSmallestPositiveCapacity) {
  struct Case {
    std::vector<int> capacities;
    int largest;
    int smallest;
  };
  // Zero capacities do not count towards the smallest: 0, 30, 10, 50 gives 10. Where no capacity
  // is positive, or there is no group, both limits are 0.
  const Case cases[] = {
      {{}, 0, 0},
      {{0, 30, 10, 50}, 50, 10},
      {{40}, 40, 40},
      {{0, 0}, 0, 0},
  };
  for (const Case& c : cases) {
    Part2DSystem system;
    // Replaces the default capacity of 100, which would otherwise be the answer in every case with
    // a group.
    for (int capacity : c.capacities) system.AddGroup()->SetCapacity(capacity);
    EXPECT_EQ(system.GetParticleLimit(Part2DSystem::Limit::kLargest), c.largest);
    EXPECT_EQ(system.GetParticleLimit(Part2DSystem::Limit::kSmallest), c.smallest);
  }
}

// ---------------------------------------------------------------------------------------------
// The emitter

class Part2DEmitterTest : public Part2DTest {
 protected:
  // The range is relative to the system's position: (0.5, 0.4) with offsets from (-0.1, 0) to
  // (0.1, 0.05) gives births between (0.4, 0.4) and (0.6, 0.45), the rectangle the tests below
  // expect.
  void SetUp() override {
    Part2DTest::SetUp();
    system_ = MakeSystem(kPrimaryAndSecondary);
    system_->SetPosition(Vec2(0.5f, 0.4f));
    emitter_ = std::make_unique<Part2DEmitter>(system_.get());
    emitter_->SetGenRange(Vec2(-0.1f, 0.0f), Vec2(0.1f, 0.05f));
  }

  int Live(int group) const { return system_->GetGroup(group)->GetLiveCount(); }

  // Declared before the emitter, which keeps a plain pointer to it: members are destroyed in
  // reverse order, so the emitter goes first.
  std::unique_ptr<Part2DSystem> system_;
  std::unique_ptr<Part2DEmitter> emitter_;
};

TEST_F(Part2DEmitterTest, ItStartsContinuousEveryHundredthOfASecond) {
  EXPECT_EQ(emitter_->GetKind(), Part2DEmitter::kContinuous);
  // Tests that leave the interval alone rely on this default when they count births.
  EXPECT_FLOAT_EQ(emitter_->GetGenTimeLim(), 0.01f);
  EXPECT_EQ(emitter_->GetTime(), 0.0f);
  EXPECT_EQ(emitter_->GetSystem(), system_.get());
}

TEST_F(Part2DEmitterTest, FollowAndContinuousGiveEveryGroupOneParticlePerInterval) {
  for (Part2DEmitter::Kind kind : {Part2DEmitter::kFollow, Part2DEmitter::kContinuous}) {
    system_->Reset();
    // A new emitter for each kind starts with no gathered time; the remainder of the first round
    // would shift the counts of the second.
    Part2DEmitter emitter(system_.get());
    emitter.SetGenRange(Vec2(-0.1f, 0.0f), Vec2(0.1f, 0.05f));
    emitter.SetKind(kind);
    // 0.035 s holds three intervals of 0.01 s. Each is taken off as it is emitted, and 0.005 s
    // stays for the next call.
    emitter.Update(0.035f);
    EXPECT_EQ(Live(0), 3) << kind;
    EXPECT_EQ(Live(1), 3) << kind;  // secondary groups too
    EXPECT_NEAR(emitter.GetTime(), 0.005f, 1e-6f) << kind;
    ExpectLiveWithin(*system_->GetGroup(1), Vec2(0.4f, 0.4f), Vec2(0.6f, 0.45f));
    emitter.Update(0.004f);  // 0.009: not above the interval
    EXPECT_EQ(Live(0), 3) << kind;
  }
}

TEST_F(Part2DEmitterTest, ABurstTopsEveryGroupUpOnceAndDropsTheRestOfTheTime) {
  emitter_->SetKind(Part2DEmitter::kBurst);
  system_->GetGroup(0)->SpawnParticle(Vec2());
  // The time would cover three intervals, but one burst already fills the pools, seven births in
  // group 0 and six in group 1, and the remaining time is set to 0 instead of 0.005.
  emitter_->Update(0.035f);
  EXPECT_EQ(Live(0), 8);
  EXPECT_EQ(Live(1), 6);
  EXPECT_EQ(emitter_->GetTime(), 0.0f);
  // Group 0 also holds the particle placed by hand, so only group 1 is checked for position.
  ExpectLiveWithin(*system_->GetGroup(1), Vec2(0.4f, 0.4f), Vec2(0.6f, 0.45f));
}

TEST_F(Part2DEmitterTest, ANegativeIntervalNeverEmitsAndIsNotReported) {
  // A negative interval is the silent way to turn the emitter off: 2.5 s pass without a birth or a
  // log entry, while zero is reported.
  emitter_->SetGenTimeLim(-0.01f);
  for (int i = 0; i < 5; ++i) emitter_->Update(0.5f);
  EXPECT_FALSE(system_->HasLiveParticles());
  EXPECT_FALSE(log_.Contains(MSG_BADDATA, "GenTimeLim"));
}

TEST_F(Part2DEmitterTest, AnIntervalOfZeroIsReportedAndTurnsTheEmitterOff) {
  emitter_->SetGenTimeLim(0.0f);
  // The entry is written when the interval is set, before any Update runs.
  EXPECT_EQ(log_.Count("GenTimeLim"), 1);
  EXPECT_TRUE(
      log_.Contains(MSG_BADDATA, "Particle emitter \"GenTimeLim\" of 0 turns the emitter off"));
  for (Part2DEmitter::Kind kind : {Part2DEmitter::kContinuous, Part2DEmitter::kBurst}) {
    emitter_->SetKind(kind);
    emitter_->Update(0.035f);  // returns: the step loop would never end
  }
  EXPECT_FALSE(system_->HasLiveParticles());
}

TEST_F(Part2DEmitterTest, AnIntervalTooSmallToLowerTheTimeEmitsOnceAndDropsIt) {
  // Near 0.035 neighbouring floats are about 4e-9 apart, so subtracting 1e-12 leaves the time
  // unchanged. The loop has to notice this, or it would emit without end.
  emitter_->SetGenTimeLim(1e-12f);
  emitter_->Update(0.035f);
  EXPECT_EQ(Live(0), 1);
  EXPECT_EQ(emitter_->GetTime(), 0.0f);
}

TEST_F(Part2DEmitterTest, WithoutASystemTheTimeStillGathers) {
  Part2DEmitter emitter(nullptr);
  // With no system nothing is emitted, and no interval is taken off either: the full 0.035 s
  // remains.
  emitter.Update(0.035f);
  EXPECT_FLOAT_EQ(emitter.GetTime(), 0.035f);
}

TEST_F(Part2DEmitterTest, NextModeStepsContinuousFollowBurstAndBackWithTheirIntervals) {
  emitter_->SetGenTimeLim(0.05f);
  struct Step {
    Part2DEmitter::Kind kind;
    float interval;
  };
  // Follow keeps whatever interval is set, first 0.05 and later 0.01. Burst brings its own 2 s and
  // continuous its own 0.01 s, so the 0.05 set above does not come back after a full cycle.
  const Step steps[] = {{Part2DEmitter::kFollow, 0.05f}, {Part2DEmitter::kBurst, 2.0f},
                        {Part2DEmitter::kContinuous, 0.01f}, {Part2DEmitter::kFollow, 0.01f}};
  for (const Step& step : steps) {
    emitter_->NextMode();
    EXPECT_EQ(emitter_->GetKind(), step.kind);
    EXPECT_FLOAT_EQ(emitter_->GetGenTimeLim(), step.interval) << step.kind;
  }
  emitter_->SetKind(Part2DEmitter::kUnknown);
  emitter_->NextMode();
  EXPECT_EQ(emitter_->GetKind(), Part2DEmitter::kUnknown) << "a kind outside the cycle stays";
}

}  // namespace
