/*
 * Runs the one shared resource manager against small files in a temporary working folder. Tests
 * register creator functions by extension, ask for resources by name, and then check log text, use
 * counts and states. The creators set a release class that decides whether a sweep may unload a
 * resource, and the counting resource shows when an unload really happened. The manager outlives
 * each test, so the fixture resets it before and after.
 */
#include "graphics/resman.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/working_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

// A resource that is ready as soon as its bytes are in, and counts its unloads.
class CountingResource : public res::RVLResourceFile {
 public:
  explicit CountingResource(int releaseClass) { releaseClass_ = releaseClass; }
  void Create() override { state_ = res::kStateReady; }
  // The object itself survives an unload, so tests can still read the counter and the state
  // afterwards.
  void Unload() override {
    ++unloads;
    ReleaseBytes();
    state_ = res::kStateReleased;
  }
  int unloads = 0;
};

res::RVLResourceFile* MakeSweepable() { return new CountingResource(0); }
res::RVLResourceFile* MakeKept() { return new CountingResource(2); }
// Drives the failure where an extension is registered but its creator yields no resource.
res::RVLResourceFile* MakeNothing() { return nullptr; }

class ResManTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager.Reset();
    folder_.Write("art/a.txr", "aaaa");
    folder_.Write("art/b.txr", "bbbb");
    folder_.Write("art/k.keep", "kkkk");
  }
  void TearDown() override { manager.Reset(); }

  res::ResMan& manager = res::ResMan::Instance();
  // Must be declared before the working-folder scope, which takes its path. Destruction runs in
  // reverse, so that scope ends while the folder still exists.
  TempDir folder_;
  ScopedWorkingFolder inFolder_{folder_.Path()};
};

TEST_F(ResManTest, RegistrationMessages) {
  LogCapture log;
  manager.RegisterExtension(&MakeKept, "jpg");
  manager.RegisterExtension(&MakeSweepable, "jpg");
  EXPECT_EQ(log.Count("Register extension jpg in resource manager"), 1);
  // This message spells "register" in lower case, so it does not add to the count above.
  EXPECT_EQ(log.Count("Double register extension jpg in resource manager"), 1);
  // The second creator is the one in place.
  folder_.Write("x.jpg", "data");
  res::RVLResourceFile* resource = manager.Create("x.jpg");
  ASSERT_NE(resource, nullptr);
  EXPECT_EQ(resource->GetReleaseClass(), 0);
}

TEST_F(ResManTest, FailuresNameTheResource) {
  manager.RegisterExtension(&MakeSweepable, "txr");
  manager.RegisterExtension(&MakeNothing, "null");
  LogCapture log;
  EXPECT_EQ(manager.Create("art/noextension"), nullptr);
  EXPECT_TRUE(log.Contains("Unable to find loader function for resource art/noextension"));
  EXPECT_EQ(manager.Create("a.null"), nullptr);
  EXPECT_TRUE(log.Contains("Unable to find create resource a.null"));
  EXPECT_EQ(manager.Create("art/missing.txr"), nullptr);
  EXPECT_TRUE(log.Contains("Unable to load surface art/missing.txr"));
  EXPECT_TRUE(log.Contains("Error loading resource art/missing.txr"));
  // None of the three failed requests leaves an entry behind.
  EXPECT_EQ(manager.GetResourceCount(), 0u);
}

TEST_F(ResManTest, SharedByNameInAnyCase) {
  manager.RegisterExtension(&MakeSweepable, "txr");
  res::RVLResourceFile* first = manager.Acquire("Art/A.TXR");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager.Acquire("art/a.txr"), first);
  EXPECT_EQ(first->GetUseCount(), 2);
  EXPECT_EQ(first->GetName(), "art/a.txr");
  // The lowercased name is the key for sharing, while the path keeps the spelling of the first
  // request.
  EXPECT_EQ(first->GetPath(), "Art/A.TXR");
  EXPECT_EQ(first->GetExtension(), "txr");
  EXPECT_EQ(first->GetState(), res::kStateReady);
  EXPECT_EQ(manager.GetResourceCount(), 1u);
}

TEST_F(ResManTest, SweepUnloadsOnlyUnheldSweepableResources) {
  manager.RegisterExtension(&MakeSweepable, "txr");
  manager.RegisterExtension(&MakeKept, "keep");
  auto* held = static_cast<CountingResource*>(manager.Acquire("art/a.txr"));
  auto* loose = static_cast<CountingResource*>(manager.Acquire("art/b.txr"));
  auto* kept = static_cast<CountingResource*>(manager.Acquire("art/k.keep"));
  // Dropping the last use does not unload anything by itself; the resource stays ready until a
  // sweep.
  loose->RemoveUse();
  kept->RemoveUse();
  EXPECT_EQ(loose->GetState(), res::kStateReady);  // until the sweep
  manager.ReleaseUnused(false);
  EXPECT_EQ(held->unloads, 0);
  EXPECT_EQ(loose->unloads, 1);
  EXPECT_EQ(kept->unloads, 0);
  EXPECT_EQ(loose->GetState(), res::kStateReleased);
  // With true the sweep also takes resources still in use, but release class 2 is spared even
  // then.
  manager.ReleaseUnused(true);
  EXPECT_EQ(held->unloads, 1);
  EXPECT_EQ(kept->unloads, 0);
  manager.UnloadAll();
  EXPECT_EQ(kept->unloads, 1);
  EXPECT_EQ(manager.GetResourceCount(), 3u);  // unloading keeps the registration
}

TEST_F(ResManTest, StateDumpAndNames) {
  manager.RegisterExtension(&MakeSweepable, "txr");
  manager.Acquire("art/a.txr");
  manager.Acquire("art/b.txr");
  // Unloading by name ignores case and goes ahead although the resource is still held.
  manager.UnloadResource("ART/B.txr");
  LogCapture log;
  manager.DumpStates();
  EXPECT_TRUE(log.Contains("    art/a.txr  [1]  ready"));
  EXPECT_TRUE(log.Contains("    art/b.txr  [1]  released"));
  EXPECT_TRUE(log.Contains("    TOTAL RESOURCE STATES : "));
  EXPECT_TRUE(log.Contains("       - ready : 1"));
  EXPECT_TRUE(log.Contains("       - released : 1"));
  // A value outside the known states gets a fallback name.
  EXPECT_STREQ(res::GetResourceStateName(9), "unknown");
}

TEST_F(ResManTest, NameStartingWithSlashKeepsItsCase) {
  CountingResource resource(0);
  folder_.Write("Up.txr", "x");
  EXPECT_FALSE(resource.Open("/Up.txr"));  // absolute names are never read
  EXPECT_EQ(resource.GetName(), "/Up.txr");
  EXPECT_EQ(resource.GetState(), res::kStateFailed);
}

}  // namespace
