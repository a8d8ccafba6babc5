/*
 * Checks how Part2DCache loads a particle file into a prototype, lends copies of it and takes them
 * back. Acquire hands over ownership and Release returns it, with the system's name deciding which
 * pool it joins. The use count of one animated sprite stands for the number of systems alive,
 * prototype included, so comparing it with the free count tells pooled systems from deleted ones.
 * The cache is a single shared instance, and the tests rely on it starting empty.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/vfx/particle_fixture.h"
#include "ui/sprite_set.h"
#include "vfx/particles/particle_cache.h"
#include "vfx/particles/particle_group.h"
#include "vfx/particles/particle_system.h"

namespace {

using part2d::Part2DCache;
using part2d::Part2DGroup;
using part2d::Part2DParticle;
using part2d::Part2DSystem;

// One resting group of 3 on the animated sprite, whose sprite-set entry counts the systems alive.
const char* const kFireFile =
    "Part2D = { { Image = 'spark_anim', MaxC = 3, MaxSpeed = { 0, 0 }, GenRate = 0.1 } }";
// The outer brace is never closed, so the file cannot be parsed.
const char* const kInvalidFile = "Part2D = { { Image = 'spark.png' }\n";

// The cache is emptied before and after every test (by the fixture's reset, while the renderer
// and sprites still exist).
class Part2DCacheTest : public Part2DTest {
 protected:
  void SetUp() override {
    Part2DTest::SetUp();
    dir_.Write("fire.p2d", kFireFile);
  }

  // Sprites holding the animated sprite: one per group of every system alive.
  static int AnimUses() { return ui::SpriteSet::Instance().Has("spark_anim")->GetUseCount(); }

  Part2DCache& cache_ = Part2DCache::Instance();
};

TEST_F(Part2DCacheTest, TheFirstRequestLoadsTheFileOnceAndEachDryPoolMakesCountCopies) {
  std::vector<std::unique_ptr<Part2DSystem>> held;
  held.push_back(cache_.Acquire("fire.p2d", 5));
  ASSERT_NE(held[0], nullptr);
  // Five copies are made and one is handed out at once, leaving four.
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 4);
  EXPECT_EQ(AnimUses(), 6);  // the prototype and five copies
  // Later copies come from the prototype, never from the file again.
  dir_.Write("fire.p2d", "Part2D = { { Image = 'spark.png', MaxC = 9 } }");
  for (int i = 1; i < 6; ++i) {
    // A count of 0 keeps the earlier 5. Requests 2 to 5 use up the four free copies; the sixth
    // finds none, makes five and takes one.
    held.push_back(cache_.Acquire("fire.p2d", 0));
    ASSERT_NE(held.back(), nullptr) << i;
  }
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 4);  // the sixth request made five more
  EXPECT_EQ(AnimUses(), 11);
  for (size_t i = 0; i < held.size(); ++i) {
    const Part2DSystem& system = *held[i];
    EXPECT_EQ(system.GetName(), "fire.p2d");
    ASSERT_EQ(system.GetGroupCount(), 1);
    // A capacity of 9 here would mean that the rewritten file had been read.
    EXPECT_EQ(system.GetGroup(0)->GetCapacity(), 3);
    // A copied group must point to its own system, not to the prototype it was copied from.
    EXPECT_EQ(system.GetGroup(0)->GetSystem(), &system);
    EXPECT_EQ(system.GetPosition().x, 0.0f);
    EXPECT_EQ(system.GetColor().x, 1.0f);
    for (size_t j = 0; j < i; ++j) EXPECT_NE(held[j].get(), held[i].get());
  }
  for (auto& system : held) cache_.Release(std::move(system));
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 10);
  EXPECT_EQ(AnimUses(), 11);  // pooled, not deleted
}

TEST_F(Part2DCacheTest, ACountOfZeroMakesOneCopyAtATime) {
  auto first = cache_.Acquire("fire.p2d", 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 0);
  auto second = cache_.Acquire("fire.p2d", 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 0);
  // A later count takes over for the next refill.
  cache_.Release(std::move(first));
  // The released copy serves this request, so nothing is made yet, but the 3 is remembered. The
  // fourth request finds the pool dry, makes three and leaves two.
  auto third = cache_.Acquire("fire.p2d", 3);
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 0);
  auto fourth = cache_.Acquire("fire.p2d", 0);
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 2);
}

TEST_F(Part2DCacheTest, NamesDifferingOnlyInCaseShareOneEntry) {
  auto first = cache_.Acquire("Fire.p2d", 2);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(cache_.GetFreeCount("FIRE.P2D"), 1);
  auto second = cache_.Acquire("FIRE.P2D", 0);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetName(), "Fire.p2d");  // the prototype's name
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 0);
  EXPECT_EQ(AnimUses(), 3);  // one prototype
  // The system carries the name "Fire.p2d", and Release still finds the entry that other spellings
  // reach.
  cache_.Release(std::move(second));
  EXPECT_EQ(cache_.GetFreeCount("fire.P2D"), 1);
}

TEST_F(Part2DCacheTest, AReleasedSystemComesBackWithoutParticlesEmissionTimeOrSpawnCallback) {
  auto system = cache_.Acquire("fire.p2d", 1);
  ASSERT_NE(system, nullptr);
  Part2DSystem* const address = system.get();
  int calls = 0;
  // The callback data points to a local of this test. A pooled system that kept it could later
  // write through a pointer whose target is gone.
  system->SetSpawnCallback([](Part2DParticle*, void* data) { ++*static_cast<int*>(data); },
                           &calls);
  system->SetPosition(Vec2(0.3f, 0.6f));
  system->SetColor(Vec4(1.0f, 0.0f, 0.0f, 1.0f));
  // At a GenRate of 0.1, 0.25 yields two particles and leaves a remainder of emission time, so
  // there is something for the cache to reset.
  system->Emit(0.25f, Vec2(), Vec2(1.0f, 1.0f), true);
  ASSERT_EQ(system->GetGroup(0)->GetLiveCount(), 2);
  ASSERT_GT(system->GetGroup(0)->GetEmissionTime(), 0.0f);
  ASSERT_EQ(calls, 2);

  cache_.Release(std::move(system));
  system = cache_.Acquire("fire.p2d", 0);
  // The pool held just this one copy, so the same address proves that it was reused and not
  // replaced by a fresh one.
  ASSERT_EQ(system.get(), address);
  const Part2DGroup& g = *system->GetGroup(0);
  EXPECT_FALSE(system->HasLiveParticles());
  EXPECT_EQ(g.GetEmissionTime(), 0.0f);
  // Position and colour are not reset, so whoever acquires a system has to set both. The colour
  // table still holds opaque red.
  EXPECT_EQ(system->GetPosition().x, 0.3f);  // travels with it
  EXPECT_EQ(g.GetTableColour(0), 0xFFFF0000u);
  // Spawns particles again; a callback left in place would raise calls above 2.
  system->Burst(Vec2());
  EXPECT_EQ(calls, 2);  // the last user's callback is gone
}

TEST_F(Part2DCacheTest, AFileThatDoesNotLoadIsReportedOnceAndThenRefusedSilently) {
  dir_.Write("broken.p2d", kInvalidFile);
  // One name has an unreadable file and the other has none; both must end in the same refusal.
  for (const std::string name : {"broken.p2d", "missing.p2d"}) {
    SCOPED_TRACE(name);
    log_.Clear();
    EXPECT_EQ(cache_.Acquire(name, 5), nullptr);
    const std::string expected =
        ".\\particle_cache.cpp(118)> Attempt to cache invalid part2d file " + name + " ! ";
    ExpectLogEntries("Attempt to cache", MSG_WARNING, expected, 1);
    EXPECT_TRUE(log_.Contains("Error loading Particle system object " + name));

    log_.Clear();
    // A valid file now exists under the name, so a null result shows that the failure itself is
    // remembered.
    dir_.Write(name, kFireFile);  // not tried again
    EXPECT_EQ(cache_.Acquire(name, 0), nullptr);
    // The streamed text is evaluated only when the check fails, which means that Lines() then has
    // a first entry.
    EXPECT_TRUE(log_.Lines().empty()) << log_.Lines()[0].text;
    EXPECT_EQ(cache_.GetFreeCount(name), 0);
  }
}

TEST_F(Part2DCacheTest, ReleasingASystemTheCacheDoesNotPoolDeletesIt) {
  dir_.Write("other.p2d", kFireFile);
  dir_.Write("broken.p2d", kInvalidFile);
  ASSERT_EQ(cache_.Acquire("broken.p2d", 0), nullptr);
  auto unknown = std::make_unique<Part2DSystem>();
  ASSERT_TRUE(unknown->Load("other.p2d"));
  auto namedAfterBroken = std::make_unique<Part2DSystem>();
  ASSERT_TRUE(namedAfterBroken->Load("other.p2d"));
  // Saving is how this system comes to carry the refused name. Release then meets an entry that
  // has no pool to join, unlike "other.p2d", which has no entry at all.
  ASSERT_TRUE(namedAfterBroken->SaveToFile("broken.p2d"));
  ASSERT_EQ(AnimUses(), 2);

  cache_.Release(std::move(unknown));
  EXPECT_EQ(AnimUses(), 1);
  cache_.Release(std::move(namedAfterBroken));
  EXPECT_EQ(AnimUses(), 0);
  cache_.Release(nullptr);
  EXPECT_EQ(cache_.GetFreeCount("other.p2d"), 0);
  EXPECT_EQ(cache_.GetFreeCount("broken.p2d"), 0);
}

TEST_F(Part2DCacheTest, ASystemLoadedBesideTheCacheUnderACachedNameJoinsThePool) {
  // The returned pointer is a temporary and deletes its system at the end of the statement. The
  // entry and its prototype remain, with no free copy.
  ASSERT_NE(cache_.Acquire("fire.p2d", 1), nullptr);  // given up at once: deleted by its owner
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 0);
  auto own = std::make_unique<Part2DSystem>();
  ASSERT_TRUE(own->Load("FIRE.p2d"));
  // Joining goes by name, not by origin: a system the cache never made is accepted, whatever the
  // case of its name.
  cache_.Release(std::move(own));
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 1);
}

TEST_F(Part2DCacheTest, ClearingDeletesPrototypesAndPooledCopiesButNotHeldOnes) {
  auto held = cache_.Acquire("fire.p2d", 3);
  // One prototype and three copies, of which one is held. Clear removes the other three, as the
  // held copy belongs to the caller.
  ASSERT_EQ(AnimUses(), 4);
  cache_.Clear();
  EXPECT_EQ(AnimUses(), 1);
  EXPECT_EQ(cache_.GetFreeCount("fire.p2d"), 0);
  cache_.Release(std::move(held));  // no entry now: deleted
  EXPECT_EQ(AnimUses(), 0);
}

}  // namespace
