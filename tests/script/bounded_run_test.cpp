// A file the player's machine can change runs within bounds of instructions and memory.
#include "script/bounded_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "script/state_holder.h"
#include "tests/script/script_fixture.h"

namespace {

using script::StateHolder;

// A stopped run has to look like a damaged file to the caller: Load returns false, and the general
// load error is logged beside the line that names the bound.
TEST_F(ScriptTest, APlayerEditableFileThatRunsPastItsBoundsFailsAsADamagedOneQuickly) {
  struct Case {
    const char* what;
    const char* text;
    bool loads;
    const char* line;  // the ERROR line of the bound, or null
  };
  // The tail call in f reuses its stack frame, so no stack overflow ends that loop and the
  // instruction bound has to. The doubling string is the reverse: it needs few instructions, but
  // 25 doublings of one byte already make 32 MB, well before the 40 asked for.
  const Case cases[] = {
      {"plain settings", "Config = { SaveFile = 'mine' }", true, nullptr},
      {"an endless loop", "while true do end Config = { SaveFile = 'mine' }", false,
       "config.ini ran past its bound of 10000000 instructions (an endless loop?) and was stopped"},
      {"an endless loop in a function", "local function f() return f() end f()", false, "config.ini ran past its bound"},
      {"a string that doubles", "local s = 'x' for i = 1, 40 do s = s .. s end", false,
       "config.ini asked for more than 32 MB and was stopped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("config.ini", c.text);
    log_.Clear();
    StateHolder holder;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(holder.Load("config.ini", StateHolder::Source::kPlayerEditable), c.loads);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    if (c.line) {
      EXPECT_TRUE(log_.Contains(MSG_ERROR, c.line)) << c.line;
      EXPECT_TRUE(log_.Contains(MSG_ERROR, "Unable to load Script from config.ini!"));
    } else {
      EXPECT_EQ(holder.GetObjectString("", "Config", "SaveFile"), "mine");
    }
  }
}

// The bounds are the run's only: what the state does later is not counted against them.
TEST_F(ScriptTest, ABoundedRunLeavesTheStateUnbounded) {
  Write("config.ini", "function Count(n) local total = 0 for i = 1, n do total = total + i end return total end");
  StateHolder holder;
  ASSERT_TRUE(holder.Load("config.ini", StateHolder::Source::kPlayerEditable));
  // One thousand instructions cannot cover 100000 loop passes, so the run below must be stopped.
  const script::RunBounds tight{1000, size_t{1} << 20};
  EXPECT_FALSE(script::RunWithinBounds(holder.GetState(), "tight", tight,
                                       [&] { return holder.GetState()->DoString("Count(100000)"); }));
  // This needs far more than the tight bounds allowed: 23 doublings give a string of 8 MB against
  // 1 MB, and the loop makes three million passes. It succeeds only if both limits were lifted
  // when the bounded run ended.
  EXPECT_TRUE(holder.GetState()->DoString("local s = 'x' for i = 1, 23 do s = s .. s end Count(3000000)"));
}

}  // namespace
