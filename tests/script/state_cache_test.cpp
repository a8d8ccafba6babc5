/*
 * Checks the cache of loaded script states, switched off and switched on. When off, each request
 * builds a new state that the caller must release; when on, requests for a file share one state
 * and a reference count decides whether it may be reloaded or cleared. The cache is a single
 * shared instance, so the tests rely on the fixture's reset before and after each one. Within a
 * test the order of takes and releases matters, because later checks depend on the counts.
 */
#include "script/state_cache.h"

#include "tests/script/script_fixture.h"

namespace {

using script::StateCache;
using Lines = std::vector<std::string>;

// The progress hook is a plain function without arguments, so its count has to live outside the
// test.
int g_progressCalls = 0;
void CountProgress() { ++g_progressCalls; }

// Keeps the callback that the cache registers, so that a test can play the application's shutdown
// by calling it.
void (*g_registeredCallback)() = nullptr;
bool RegisterCallback(void (*callback)()) {
  g_registeredCallback = callback;
  return true;
}

TEST_F(ScriptTest, CacheOffHandsOutFreshStates) {
  StateCache& cache = StateCache::Instance();
  ASSERT_FALSE(cache.IsEnabled());
  Write("a.lua", "A = 1\n");
  script::LuaState* first = cache.GetState("a.lua");
  script::LuaState* second = cache.GetState("a.lua");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(cache.Entries().Count(), 0u);
  cache.Release(first);
  cache.Release(second);
  EXPECT_EQ(cache.GetState("missing.lua"), nullptr);
  EXPECT_EQ(cache.GetState("missing.lua"), nullptr);
  // Failures are not remembered while the cache is off: two requests make two attempts and two log
  // lines.
  EXPECT_EQ(log_.Count("Unable to load script file missing.lua"), 2);
  // With nothing cached, reloading and clearing simply succeed, and a preload stores nothing.
  EXPECT_TRUE(cache.Reload("a.lua"));
  EXPECT_TRUE(cache.ClearUnused(false));
  cache.Preload(".", "lua");
  EXPECT_EQ(cache.Entries().Count(), 0u);
}

TEST_F(ScriptTest, CacheOnSharesStatesAndRemembersFailures) {
  StateCache& cache = StateCache::Instance();
  StateCache::SetShutdownRegistrar(RegisterCallback);
  cache.Enable();
  Write("a.lua", "A = 1\n");
  Write("b.lua", "B = 1\n");

  script::LuaState* first = cache.GetState("a.lua");
  script::LuaState* second = cache.GetState("a.lua");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(g_registeredCallback != nullptr, true);
  const StateCache::LuaStateCache* record = cache.Entries().Find("a.lua");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->referenceCount, 2);
  // A compiled name shares its source's record.
  EXPECT_EQ(cache.GetState("a.luac"), first);
  EXPECT_EQ(record->referenceCount, 3);
  cache.Release(first);
  cache.Release(first);
  cache.Release(first);
  EXPECT_EQ(record->referenceCount, 0);
  // A count of zero does not free anything; the state stays for the next request until it is
  // cleared.
  EXPECT_EQ(cache.Entries().Find("a.lua")->state, first);

  log_.Clear();
  EXPECT_EQ(cache.GetState("bad.lua"), nullptr);
  EXPECT_EQ(All(), (Lines{"7:Unable to load script file bad.lua", "2:Unable to load script bad.lua!"}));
  log_.Clear();
  Write("bad.lua", "Now = 'fine'\n");  // not tried again
  EXPECT_EQ(cache.GetState("bad.lua"), nullptr);
  // A remembered failure skips the attempt to read the file, so only the cache's own line is
  // logged, even though the file now exists.
  EXPECT_EQ(All(), Lines{"2:Unable to load script bad.lua!"});

  log_.Clear();
  script::LuaState* stranger = script::CreateState(false);
  cache.Release(stranger);
  EXPECT_EQ(At(MSG_WARNING), Lines{"Could not find the state to release!!!"});

  // Releasing more often than taken drives the count below zero: that record is unreferenced.
  script::LuaState* b = cache.GetState("b.lua");
  cache.Release(b);
  cache.Release(b);
  EXPECT_EQ(cache.Entries().Find("b.lua")->referenceCount, -1);

  log_.Clear();
  EXPECT_FALSE(cache.Reload("nothing.lua"));
  // This one reference is enough to block both the reload and the clearing of a.lua below.
  script::LuaState* held = cache.GetState("a.lua");
  EXPECT_FALSE(cache.Reload("a.lua"));
  EXPECT_EQ(At(MSG_WARNING),
            (Lines{"File nothing.lua does not exist in cache, no need to reload!!!",
                   "Unable to reload a.lua !!! File still in use!!!"}));

  log_.Clear();
  EXPECT_FALSE(cache.ClearUnused(false));
  EXPECT_EQ(At(MSG_WARNING), Lines{"Cannot clear state a.lua, still open!!!"});
  // The record of b.lua, at -1, counts as unused and is removed, while a.lua stays and makes the
  // call return false.
  EXPECT_EQ(cache.Entries().Count(), 1u);
  EXPECT_EQ(cache.Entries().Find("a.lua")->state, held);

  log_.Clear();
  // The forced clear drops a.lua although it is still referenced, so the pointer in held must not
  // be used from here on.
  g_registeredCallback();  // the application's shutdown: a forced clear
  EXPECT_EQ(At(MSG_ERROR), Lines{"Warning!!! Forced clear state a.lua, still open!!!"});
  EXPECT_EQ(cache.Entries().Count(), 0u);
}

TEST_F(ScriptTest, CachePreloadsAFolderAndReloads) {
  StateCache& cache = StateCache::Instance();
  cache.Enable();
  StateCache::SetProgressHook(CountProgress);
  Write("layouts/one.lua", "Value = 1\n");
  Write("layouts/two.lua", "Value = 2\n");
  Write("layouts/skip.txt", "not a script\n");
  g_progressCalls = 0;
  cache.Preload("layouts", "lua");
  StateCache::SetProgressHook(nullptr);
  // One call for each of the two matching files; the text file has another extension and is not
  // loaded.
  EXPECT_EQ(g_progressCalls, 2);
  ASSERT_EQ(cache.Entries().Count(), 2u);
  const StateCache::LuaStateCache* one = cache.Entries().Find("layouts/one.lua");
  ASSERT_NE(one, nullptr);
  // Preloading takes no reference, which is why the reload below is allowed.
  EXPECT_EQ(one->referenceCount, 0);

  Write("layouts/one.lua", "Value = 10\n");
  ASSERT_TRUE(cache.Reload("layouts/one.lua"));
  script::LuaState* state = cache.GetState("layouts/one.lua");
  // The global is a number and not a table, so a field lookup gives the default, while ToInt reads
  // the value itself.
  EXPECT_EQ(script::GetInt(script::GetGlobal(state, "Value"), "x", 0), 0);
  EXPECT_EQ(script::ToInt(script::GetGlobal(state, "Value"), 0), 10);

  log_.Clear();
  Write("layouts/two.lua", "Value = = 2\n");
  EXPECT_FALSE(cache.Reload("layouts/two.lua"));
  EXPECT_EQ(At(MSG_WARNING).back(), "Failed to properly reload file layouts/two.lua !!!");
  // This reference has to go back first, or the clear would find one.lua in use and return false.
  cache.Release(state);
  EXPECT_TRUE(cache.ClearUnused(false));
}

}  // namespace
