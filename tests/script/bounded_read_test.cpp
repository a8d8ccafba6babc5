/*
 * Checks how numbers from a Lua table are held within a range, in a clamping form and in a
 * refusing form. Each check builds a small table in a fresh state, reads one key and compares both
 * the result and the number of log lines, since silence on absent keys is part of the contract.
 */
#include "script/bounded_read.h"

#include <gtest/gtest.h>

#include <string>

#include "core/log.h"
#include "script/scripthelper.h"
#include "tests/support/log_capture.h"

namespace {

const num::DataPlace kPlace{"infos/things.lua", "thing a"};

// A state holding "T = { <fields> }" while it lives.
class BoundedReadTest : public ::testing::Test {
 protected:
  ~BoundedReadTest() override {
    if (state_) script::DestroyState(state_);
  }

  // Each call destroys the previous state, so an object returned earlier must not be used after
  // the next call.
  script::LuaObject Table(const std::string& fields) {
    if (state_) script::DestroyState(state_);
    state_ = script::CreateState(false);
    EXPECT_TRUE(state_->DoString(("T = { " + fields + " }").c_str()));
    return script::GetGlobal(state_, "T");
  }

  script::LuaState* state_ = nullptr;
};

TEST_F(BoundedReadTest, KeysAreReadClampedAndAbsentOrOtherKindsGiveTheDefaultSilently) {
  // Numbers beyond the range move to the nearer limit with one log line, even 1e300, which no int
  // can hold. 0/0 has no nearer limit, so it gives the default 7 and is still logged.
  const struct {
    const char* fields;
    int value;
    int lines;
  } cases[] = {
      {"", 7, 0},
      {"N = 'many'", 7, 0},
      {"N = 12", 12, 0},
      {"N = 2147483647", 100, 1},
      {"N = -2147483648", 1, 1},
      {"N = 1e300", 100, 1},
      {"N = 0/0", 7, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fields);
    LogCapture log;
    EXPECT_EQ(script::GetBoundedInt(Table(c.fields), "N", 7, 1, 100, kPlace), c.value);
    EXPECT_EQ(log.Count(MSG_BADDATA, "infos/things.lua: thing a: \"N\""), c.lines);
  }
  LogCapture log;
  EXPECT_EQ(script::GetBoundedFloat(Table("T = 1e30"), "T", 2.0f, 0.0f, 300.0f, kPlace), 300.0f);
  // Negative infinity gives the default 2, not the lower limit 0. It and the clamped 1e30 are the
  // two lines counted below.
  EXPECT_EQ(script::GetBoundedFloat(Table("T = -1/0"), "T", 2.0f, 0.0f, 300.0f, kPlace), 2.0f);
  EXPECT_EQ(script::GetBoundedFloat(Table("T = 4.5"), "T", 2.0f, 0.0f, 300.0f, kPlace), 4.5f);
  EXPECT_EQ(log.Count(MSG_BADDATA, "\"T\""), 2);
}

TEST_F(BoundedReadTest, TheRefusingFormLeavesTheCallersValueAlone) {
  int id = 5;
  EXPECT_TRUE(script::GetIntInRange(Table(""), "UID", 0, 0, 1000, kPlace, &id));
  EXPECT_EQ(id, 0) << "absent: the default";
  EXPECT_TRUE(script::GetIntInRange(Table("UID = 1000"), "UID", 0, 0, 1000, kPlace, &id));
  EXPECT_EQ(id, 1000);
  LogCapture log;
  EXPECT_FALSE(script::GetIntInRange(Table("UID = 2147483647"), "UID", 0, 0, 1000, kPlace, &id));
  // The 1000 stored by the previous call survives the refusal.
  EXPECT_EQ(id, 1000);
  EXPECT_TRUE(log.Contains(MSG_BADDATA, "infos/things.lua: thing a: \"UID\" 2147483647 is outside 0 to 1000; refused"));
}

}  // namespace
