#include "script/state_cache.h"

#include "tests/script/script_fixture.h"

namespace {

using script::StateCache;
using Lines = std::vector<std::string>;

int g_progressCalls = 0;
void CountProgress() { ++g_progressCalls; }

int g_registrations = 0;
bool RegisterCallback(void (*callback)()) {
  g_registrations += callback != nullptr ? 1 : 0;
  return true;
}

int ValueIn(script::LuaState* state) { return script::ToInt(script::GetGlobal(state, "Value"), -1); }

// Each test has a cache of its own: caching, once switched on, stays on for the cache's life.
class StateCacheTest : public ScriptTest {
 protected:
  void TearDown() override {
    StateCache::SetShutdownRegistrar(nullptr);
    StateCache::SetProgressHook(nullptr);
    ScriptTest::TearDown();
  }

  StateCache cache_;
};

TEST_F(StateCacheTest, CacheOffHandsOutFreshStates) {
  ASSERT_FALSE(cache_.IsEnabled());
  Write("a.lua", "A = 1\n");
  script::LuaState* first = cache_.GetState("a.lua");
  script::LuaState* second = cache_.GetState("a.lua");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(cache_.Entries().Count(), 0u);
  cache_.Release(first);
  cache_.Release(second);
  EXPECT_EQ(cache_.GetState("missing.lua"), nullptr);
  EXPECT_EQ(cache_.GetState("missing.lua"), nullptr);
  EXPECT_EQ(log_.Count("Unable to load script file missing.lua"), 2);
  EXPECT_TRUE(cache_.Reload("a.lua"));
  EXPECT_TRUE(cache_.ClearUnused(false));
  cache_.Preload(".", "lua");
  EXPECT_EQ(cache_.Entries().Count(), 0u);
}

TEST_F(StateCacheTest, CacheOnSharesStatesAndRemembersFailures) {
  StateCache::SetShutdownRegistrar(RegisterCallback);
  g_registrations = 0;
  cache_.Enable();
  Write("a.lua", "A = 1\n");

  script::LuaState* first = cache_.GetState("a.lua");
  script::LuaState* second = cache_.GetState("a.lua");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(g_registrations, 1);  // the shutdown clean-up is registered once
  const StateCache::LuaStateCache* record = cache_.Entries().Find("a.lua");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->referenceCount, 2);
  // A compiled name shares its source's record.
  EXPECT_EQ(cache_.GetState("a.luac"), first);
  EXPECT_EQ(record->referenceCount, 3);
  for (int i = 0; i < 3; ++i) cache_.Release(first);
  EXPECT_EQ(record->referenceCount, 0);
  EXPECT_EQ(cache_.Entries().Find("a.lua")->state, first);

  log_.Clear();
  EXPECT_EQ(cache_.GetState("bad.lua"), nullptr);
  EXPECT_EQ(All(), (Lines{"7:Unable to load script file bad.lua", "2:Unable to load script bad.lua!"}));
  log_.Clear();
  Write("bad.lua", "Now = 'fine'\n");  // not tried again
  EXPECT_EQ(cache_.GetState("bad.lua"), nullptr);
  EXPECT_EQ(All(), Lines{"2:Unable to load script bad.lua!"});

  log_.Clear();
  script::LuaState* stranger = script::CreateState(false);
  cache_.Release(stranger);
  EXPECT_EQ(At(MSG_WARNING), Lines{"Could not find the state to release!!!"});
  EXPECT_EQ(g_registrations, 1);
}

TEST_F(StateCacheTest, AReleaseBeyondTheReferencesLeavesTheCountAtZero) {
  cache_.Enable();
  Write("b.lua", "Value = 2\n");
  script::LuaState* b = cache_.GetState("b.lua");
  cache_.Release(b);
  cache_.Release(b);
  EXPECT_EQ(cache_.Entries().Find("b.lua")->referenceCount, 0);
  EXPECT_EQ(At(MSG_WARNING), Lines{"State of b.lua released more often than taken"});
  // Still cached and usable, and the next reader takes one reference.
  EXPECT_EQ(cache_.GetState("b.lua"), b);
  EXPECT_EQ(ValueIn(b), 2);
  EXPECT_EQ(cache_.Entries().Find("b.lua")->referenceCount, 1);
  cache_.Release(b);
}

// A forced clear runs at shutdown while readers may still hold states: each state is destroyed
// once, by its last holder's release (under the address sanitizer a second destruction or a read
// of a destroyed state fails the test).
TEST_F(StateCacheTest, AForcedClearLeavesHeldStatesToTheirHolders) {
  cache_.Enable();
  Write("held.lua", "Value = 7\n");
  Write("idle.lua", "Value = 1\n");
  script::LuaState* held = cache_.GetState("held.lua");
  ASSERT_EQ(cache_.GetState("held.lua"), held);  // two holders
  cache_.GetState("idle.lua", true);

  log_.Clear();
  EXPECT_FALSE(cache_.ClearUnused(false));
  EXPECT_EQ(At(MSG_WARNING), Lines{"Cannot clear state held.lua, still open!!!"});
  EXPECT_EQ(cache_.Entries().Count(), 1u);
  EXPECT_EQ(cache_.Entries().Find("held.lua")->state, held);

  log_.Clear();
  EXPECT_TRUE(cache_.ClearUnused(true));
  EXPECT_EQ(At(MSG_ERROR), Lines{"Warning!!! Forced clear state held.lua, still open!!!"});
  EXPECT_EQ(cache_.Entries().Count(), 0u);
  EXPECT_EQ(cache_.DetachedCount(), 1u);

  EXPECT_EQ(ValueIn(held), 7);
  cache_.Release(held);
  EXPECT_EQ(ValueIn(held), 7);  // the second holder still reads it
  cache_.Release(held);
  EXPECT_EQ(cache_.DetachedCount(), 0u);
  EXPECT_TRUE(At(MSG_WARNING).empty());

  // The file runs afresh for the next reader.
  script::LuaState* again = cache_.GetState("held.lua");
  EXPECT_EQ(ValueIn(again), 7);
  EXPECT_EQ(cache_.Entries().Find("held.lua")->referenceCount, 1);
  cache_.Release(again);
}

TEST_F(StateCacheTest, CachePreloadsAFolderAndReloads) {
  cache_.Enable();
  StateCache::SetProgressHook(CountProgress);
  Write("layouts/one.lua", "Value = 1\n");
  Write("layouts/two.lua", "Value = 2\n");
  Write("layouts/skip.txt", "not a script\n");
  g_progressCalls = 0;
  cache_.Preload("layouts", "lua");
  EXPECT_EQ(g_progressCalls, 2);
  ASSERT_EQ(cache_.Entries().Count(), 2u);
  const StateCache::LuaStateCache* one = cache_.Entries().Find("layouts/one.lua");
  ASSERT_NE(one, nullptr);
  EXPECT_EQ(one->referenceCount, 0);

  Write("layouts/one.lua", "Value = 10\n");
  ASSERT_TRUE(cache_.Reload("layouts/one.lua"));
  script::LuaState* state = cache_.GetState("layouts/one.lua");
  EXPECT_EQ(ValueIn(state), 10);

  log_.Clear();
  EXPECT_FALSE(cache_.Reload("nothing.lua"));
  EXPECT_FALSE(cache_.Reload("layouts/one.lua"));
  Write("layouts/two.lua", "Value = = 2\n");
  EXPECT_FALSE(cache_.Reload("layouts/two.lua"));
  EXPECT_EQ(At(MSG_WARNING),
            (Lines{"File nothing.lua does not exist in cache, no need to reload!!!",
                   "Unable to reload layouts/one.lua !!! File still in use!!!",
                   "Failed to properly reload file layouts/two.lua !!!"}));
  cache_.Release(state);
  EXPECT_TRUE(cache_.ClearUnused(false));
}

// Reload finds a record by the key GetState stores it under, so an editor that saved the
// compiled twin reloads the shared record.
TEST_F(StateCacheTest, ReloadByTheCompiledNameReloadsTheSourcesRecord) {
  cache_.Enable();
  Write("puzzle.lua", "Value = 1\n");
  cache_.GetState("puzzle.lua", true);
  Write("puzzle.luac", "Value = 2\n");
  ASSERT_TRUE(cache_.Reload("puzzle.luac"));
  EXPECT_EQ(cache_.Entries().Count(), 1u);
  script::LuaState* state = cache_.GetState("puzzle.lua");
  EXPECT_EQ(ValueIn(state), 2);
  cache_.Release(state);
}

}  // namespace
