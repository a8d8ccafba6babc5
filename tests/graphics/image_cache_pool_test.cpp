/*
 * Checks how the pool hands out, takes back, limits and expires image caches, without a graphics
 * device. CountingPool overrides the factory and the clock, so a test decides which creations fail
 * and what time it is, while the selection logic under test is the real one. Caches move from the
 * free list to the used list on Acquire and back on Release, and the pool keeps them, so the tests
 * go on reading a cache after releasing it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/image_cache.h"
#include "tests/support/log_capture.h"

namespace {

// A cache without a device: creation succeeds or fails as the pool's test says, and every call
// of interest is counted.
class CountingCache : public ImageCache {
 public:
  explicit CountingCache(bool createSucceeds) : createSucceeds_(createSucceeds) {}
  // The size is stored before the outcome is known, so Recreate can repeat the same request even
  // after a failure.
  bool Create(uint32_t width, uint32_t height, uint32_t depth) override {
    width_ = width;
    height_ = height;
    depth_ = depth;
    hasDeviceObjects = createSucceeds_;
    return createSucceeds_;
  }
  void Clear(uint32_t colour) override { clears.push_back(colour); }
  // Drops just the device side. The size fields stay, because Recreate needs them.
  void Release() override {
    hasDeviceObjects = false;
    ++releases;
  }
  bool Recreate() override { return Create(width_, height_, depth_); }
  void FreeBackup() override { ++backupFrees; }
  void Bind(int) override {}

  bool hasDeviceObjects = false;
  int releases = 0;
  int backupFrees = 0;
  std::vector<uint32_t> clears;

 private:
  bool createSucceeds_;
};

class CountingPool : public ImageCachePool {
 public:
  // freeOnRelease comes first because it is what most tests vary; the idle time and the free limit
  // matter to the expiry test alone.
  explicit CountingPool(bool freeOnRelease = false, float maxIdle = -1.0f, uint32_t maxFree = 0)
      : ImageCachePool(maxIdle, maxFree, true, freeOnRelease) {}
  ImageCache* NewCache() override {
    ++made;
    // The outcome is fixed before the counter goes down: with failures at 2, the next two caches
    // fail to create and the third succeeds.
    const bool succeeds = failures == 0;
    if (failures > 0) --failures;
    return new CountingCache(succeeds);
  }
  // Time stands still unless a test sets it, so idle times are exact numbers.
  float Now() const override { return now; }

  int failures = 0;
  int made = 0;
  float now = 0.0f;
};

// The downcast holds because the pools in these tests make their caches in CountingPool::NewCache.
// The fixed file, function and line reappear in the tags that the tests compare.
CountingCache* Acquire(ImageCachePool& pool, int width, int height, int depth = 32) {
  return static_cast<CountingCache*>(pool.Acquire(width, height, depth, "menu.cpp", "Menu::Draw", 42));
}

const std::string& Tag(ImageCache* cache) { return cache->GetTag(); }

// A free cache that is larger than the request keeps its real size, so the caller must scale its
// texture coordinates: 800 / 1024 = 0.78125 and 600 / 1024 = 0.5859375. It still holds its
// previous picture, hence the clear to 0 and the invalid content flag.
TEST(ImageCachePoolTest, LargerFreeCacheServesWithItsUvScaleAndIsCleared) {
  CountingPool pool;
  pool.Reserve(1, 1024, 1024, 32);
  ASSERT_EQ(pool.GetFree().size(), 1u);
  const std::string reserved = Tag(pool.GetFree()[0]);
  // rfind with position 0 tests for a prefix. The line number that follows it is left out, so
  // moving code about does not break the test.
  EXPECT_EQ(reserved.rfind("[1024x1024x32] image_cache : ", 0), 0u) << reserved;
  EXPECT_NE(reserved.find(" (ImageCachePool::Reserve) New"), std::string::npos) << reserved;
  CountingCache* cache = Acquire(pool, 800, 600);
  ASSERT_NE(cache, nullptr);
  EXPECT_EQ(pool.made, 1);
  EXPECT_EQ(cache->GetUVScale(Vec2(1, 1)), Vec2(0.78125f, 0.5859375f));
  EXPECT_EQ(Tag(cache), "[1024x1024x32] menu.cpp : 42 (Menu::Draw) Reused");
  EXPECT_EQ(cache->clears, std::vector<uint32_t>{0});
  EXPECT_FALSE(cache->IsContentValid());
  EXPECT_EQ(pool.GetUsed().size(), 1u);
  EXPECT_TRUE(pool.GetFree().empty());
}

TEST(ImageCachePoolTest, ExactSizeThenSmallestLargerAreaThenNewOfTheSameDepth) {
  CountingPool pool;
  // Smallest first: a larger free cache would serve the later reservations.
  pool.Reserve(1, 512, 512, 16);
  pool.Reserve(1, 1024, 768, 32);
  pool.Reserve(1, 1024, 1024, 32);
  ASSERT_EQ(pool.made, 3);

  // The 512 x 512 cache is too small for 600 x 500 and has the wrong depth, which leaves the two
  // larger ones to compare by area.
  CountingCache* larger = Acquire(pool, 600, 500);
  EXPECT_EQ(larger->GetHeight(), 768u);  // 1024 × 768 beats 1024 × 1024

  CountingCache* exact = Acquire(pool, 512, 512, 16);
  EXPECT_EQ(exact->GetDepth(), 16u);
  EXPECT_EQ(exact->GetUVScale(Vec2(1, 1)), Vec2(1, 1));

  CountingCache* fresh = Acquire(pool, 1024, 1024, 16);  // only a 32-bit one is free
  EXPECT_EQ(pool.made, 4);
  EXPECT_EQ(Tag(fresh), "[1024x1024x16] menu.cpp : 42 (Menu::Draw) New");
  EXPECT_EQ(pool.GetFree().size(), 1u);
  // Three caches are in use and one is free, so the peak counts both lists together.
  EXPECT_EQ(pool.GetPeak(), 4);
}

// Release gives up the backup copy in both modes, but the device objects just with freeOnRelease.
// Keeping them makes reuse cheap; dropping them saves memory.
TEST(ImageCachePoolTest, ReleaseKeepsDeviceObjectsUnlessFreeOnRelease) {
  for (bool freeOnRelease : {false, true}) {
    CountingPool pool(freeOnRelease);
    CountingCache* cache = Acquire(pool, 64, 64);
    pool.Release(cache);
    EXPECT_EQ(cache->hasDeviceObjects, !freeOnRelease);
    EXPECT_EQ(cache->backupFrees, 1);
    // A second release of the same cache must not list it twice.
    pool.Release(cache);
    EXPECT_EQ(pool.GetFree().size(), 1u);
    pool.Release(nullptr);
    EXPECT_EQ(pool.ReuseCache(nullptr, "f", "g", 1, Vec2(1, 1)), nullptr);
  }
}

// The free 32 x 32 cache cannot serve 128 x 128, so a new one is made and fails. The pool then
// logs its status, releases the device objects of the free caches and tries once more. One failure
// is thus survived; two use up both tries, giving null and one error line.
TEST(ImageCachePoolTest, FailedCreationFlushesFreeTargetsAndRetriesOnce) {
  CountingPool pool;
  CountingCache* idle = Acquire(pool, 32, 32);
  pool.Release(idle);
  {
    LogCapture log;
    pool.failures = 1;
    CountingCache* cache = Acquire(pool, 128, 128);
    ASSERT_NE(cache, nullptr);
    EXPECT_TRUE(log.Contains("Render Cache status"));
    EXPECT_FALSE(idle->hasDeviceObjects);
    EXPECT_FALSE(log.Contains("Unable to create cache even after flushing old memory buffers..."));
  }
  {
    LogCapture log;
    pool.failures = 2;
    EXPECT_EQ(Acquire(pool, 256, 256), nullptr);
    EXPECT_EQ(log.Count("Unable to create cache even after flushing old memory buffers..."), 1);
  }
  // With freeOnRelease the free caches have already given up their device objects, and the pool
  // stops after one attempt.
  CountingPool noRetry(true);
  noRetry.failures = 1;
  EXPECT_EQ(Acquire(noRetry, 64, 64), nullptr);
  EXPECT_EQ(noRetry.made, 1);
}

// Two caches of 256 x 256 x 4 = 262144 bytes make 524288, below the limit of 600000. A third would
// reach 786432 and is refused, with the three figures logged.
TEST(ImageCachePoolTest, ThresholdComparesBytes) {
  CountingPool pool;
  Acquire(pool, 256, 256);  // 262144 bytes
  EXPECT_EQ(pool.GetUsed()[0]->GetMemorySize(), 256 * 256 * 4);
  pool.SetMemoryThreshold(600000, false);
  // 262144 + 262144 bytes fit; counted in bits they would not.
  EXPECT_NE(Acquire(pool, 256, 256), nullptr);
  LogCapture log;
  EXPECT_EQ(Acquire(pool, 256, 256), nullptr);
  EXPECT_TRUE(log.Contains("Image Cache memory threshold reached!!"));
  EXPECT_TRUE(log.Contains("Cur  : 524288 bytes"));
  EXPECT_TRUE(log.Contains("Max  : 600000 bytes"));
  EXPECT_TRUE(log.Contains("Req  : 262144 bytes"));
  // With true as second argument the same limit no longer refuses the request, so the total may
  // pass it.
  pool.SetMemoryThreshold(600000, true);
  EXPECT_NE(Acquire(pool, 256, 256), nullptr);
  int used, freeCount, usedMemory, freeMemory;
  pool.GetCounts(&used, &freeCount, &usedMemory, &freeMemory);
  EXPECT_EQ(used, 3);
  EXPECT_EQ(usedMemory, 3 * 262144);
}

// At time 10, a and c have been idle for 10 seconds against a limit of 5, while b was used 1
// second ago. The request takes b, the exact size, although c would be large enough too.
TEST(ImageCachePoolTest, IdleFreeCachesExpireDuringARequest) {
  CountingPool pool(false, 5.0f, 1);
  CountingCache* a = Acquire(pool, 16, 16);
  CountingCache* b = Acquire(pool, 32, 32);
  CountingCache* c = Acquire(pool, 48, 48);
  a->SetLastUsedTime(0.0f);
  b->SetLastUsedTime(9.0f);
  c->SetLastUsedTime(0.0f);
  for (CountingCache* cache : {a, b, c}) pool.Release(cache);
  pool.now = 10.0f;
  CountingCache* got = Acquire(pool, 32, 32);
  EXPECT_EQ(got, b);
  EXPECT_TRUE(pool.GetFree().empty());  // a and c were idle for 10 seconds
}

TEST(ImageCachePoolTest, StatusLinesDescribeEveryCache) {
  CountingPool pool;
  CountingCache* cache = Acquire(pool, 8, 8);
  // Rendering is begun and left open on purpose, so that the status line has a lock to show. The
  // expected text stops before the time of last use.
  cache->BeginRender();
  LogCapture log;
  pool.LogStatus();
  EXPECT_TRUE(log.Contains("Used : 1"));
  EXPECT_TRUE(log.Contains("Free : 0"));
  EXPECT_TRUE(log.Contains("Peak : 1"));
  EXPECT_TRUE(log.Contains("Target #0 : [8x8x32] menu.cpp : 42 (Menu::Draw) New : Locks[1/0], Last Used"));
}

}  // namespace
