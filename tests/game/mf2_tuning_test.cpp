// The difficulty-tuned constants: which name each getter reads at which difficulty, and the
// defaults when the data has none.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "core/log.h"
#include "game/mf2_profile.h"
#include "game/mf2_tuning.h"
#include "script/script_constants.h"
#include "tests/game/game_tables_fixture.h"

namespace {

using MF2TuningTest = GameTablesTest;

// The table has gaps on purpose: a constant missing at one difficulty must give the built-in
// default, not the value of another difficulty.
TEST_F(MF2TuningTest, EachGetterReadsTheConstantOfTheDifficulty) {
  UseConstants(R"(
    { Name = "HO_TIMER_EASY", Data = 12 }, { Name = "HO_TIMER_HARD", Data = 30 },
    { Name = "HO_MAX_MISCLICK_COUNT_MEDIUM", Data = 7.9 },
    { Name = "HO_PENALTY_HARD", Data = 0 },
    { Name = "SHOW_GOALS_TIME_EASY", Data = 9 },
    { Name = "GLINT_TIMER_MEDIUM", Data = 20 })");
  struct Case {
    int difficulty;  // -1: no profile
    const char* what;
    // Holds plain getters as well as the lambdas that turn the integer misclick count into a
    // float, so one comparison serves all cases.
    std::function<float()> read;
    float expected;
  };
  // Difficulty 0 reads the _EASY name, 1 _MEDIUM and 2 _HARD; 5 and no profile fall back to _EASY,
  // which gives 12. Medium has no HO_TIMER, so it gives the default 15 and not easy's 12. 7.9
  // misclicks are cut to 7.
  const Case cases[] = {
      {2, "HO_TIMER hard", &GetHOTimer, 30.0f},
      {5, "HO_TIMER of an unknown difficulty reads easy", &GetHOTimer, 12.0f},
      {0, "HO_TIMER easy", &GetHOTimer, 12.0f},
      {-1, "HO_TIMER without a profile reads easy", &GetHOTimer, 12.0f},
      {1, "HO_TIMER medium, missing", &GetHOTimer, 15.0f},
      {1, "the misclicks truncated", [] { return static_cast<float>(GetHOMaxMisclickCount()); }, 7.0f},
      {0, "the misclicks, missing", [] { return static_cast<float>(GetHOMaxMisclickCount()); }, 10.0f},
      {2, "a penalty given as 0 is 0", &GetHOPenalty, 0.0f},
      {1, "the penalty, missing", &GetHOPenalty, 4.0f},
      {1, "GLINT_TIMER medium", &GetGlintTimer, 20.0f},
      {0, "a suffixed goals time is never read", &GetShowGoalsTime, 4.0f},
  };
  AddPlayer("ada");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.difficulty < 0) {
      DeselectPlayer();
    } else {
      // Selects the player again, since the case without a profile deselected it. This has to come
      // before the difficulty is set, which goes to the current profile.
      store_->GetHeader().currentProfile = 0;
      SetProfileValue(profile::kDifficulty, c.difficulty);
    }
    EXPECT_FLOAT_EQ(c.read(), c.expected);
  }
}

// The getters keep nothing between calls, so neither a new difficulty nor a reloaded table needs a
// refresh of any kind.
TEST_F(MF2TuningTest, EveryReadLooksTheConstantUpAfresh) {
  AddPlayer("ada");
  // The new player has not been given a difficulty, and the first read finds the _EASY value.
  UseConstants(R"({ Name = "SKIP_TIMER_EASY", Data = 8 }, { Name = "SKIP_TIMER_HARD", Data = 3 })");
  EXPECT_FLOAT_EQ(GetSkipTimer(), 8.0f);
  SetProfileValue(profile::kDifficulty, 2);
  EXPECT_FLOAT_EQ(GetSkipTimer(), 3.0f) << "a change of difficulty counts at the next read";
  UseConstants(R"({ Name = "SKIP_TIMER_HARD", Data = 6 })");
  EXPECT_FLOAT_EQ(GetSkipTimer(), 6.0f);
}

// An empty table, a missing file and a broken one all leave every getter at its default.
TEST_F(MF2TuningTest, WithoutUsableConstantsEveryGetterGivesItsDefault) {
  struct Getter {
    const char* name;
    std::function<float()> read;
    float expected;
  };
  // Ten getters with their defaults: 15 for five of the waits, 4 for the others and the penalty,
  // and 10 misclicks.
  const Getter getters[] = {
      {"GetHOTimer", &GetHOTimer, 15.0f},
      {"GetGlintTimer", &GetGlintTimer, 15.0f},
      {"GetHOPenalty", &GetHOPenalty, 4.0f},
      {"GetSkipTimer", &GetSkipTimer, 15.0f},
      {"GetHOMaxMisclickCount", [] { return static_cast<float>(GetHOMaxMisclickCount()); }, 10.0f},
      {"GetShowGoalsTime", &GetShowGoalsTime, 4.0f},
      {"GetShowHelpTime", &GetShowHelpTime, 4.0f},
      {"GetNPCHintTime", &GetNPCHintTime, 15.0f},
      {"GetGlobalHintTime", &GetGlobalHintTime, 4.0f},
      {"GetShowHintTime", &GetShowHintTime, 4.0f},
  };
  // Run in this order: the last entry deletes the file that the one before it wrote. Each has to
  // load again, because changing the file alone doesn't touch the constants already in memory.
  const std::function<void()> files[] = {
      [this] { UseConstants(""); },
      [this] {
        // The text breaks off inside the table, so it doesn't parse, and even the HO_TIMER_EASY it
        // names must not get through.
        Write("infos/constants.lua", "Constants = { { Name = 'HO_TIMER_EASY', Data = ");
        script::ScriptConstants::Instance().LoadData();
      },
      [this] {
        std::remove((GameFolder() + "/infos/constants.lua").c_str());
        script::ScriptConstants::Instance().LoadData();
      },
  };
  AddPlayer("ada");
  for (const auto& use : files) {
    use();
    for (const Getter& getter : getters) EXPECT_FLOAT_EQ(getter.read(), getter.expected) << getter.name;
  }
}

// Each timer held to 0 to an hour and a time that is not finite read as the default, with one
// BADDATA line naming the constant per read; a time inside the range reads as written.
TEST_F(MF2TuningTest, AHostileTimeIsHeldToItsRangeWithOneLine) {
  struct Case {
    const char* constant;
    // Put into the script without quotes, so the script works it out as a number: 1/0 is infinity
    // and 0/0 is a NaN.
    const char* data;
    std::function<float()> read;
    float expected;
  };
  // Finite values are clamped, -5 to 0 and 1e30 to 3600, but -1/0 gives the default 15 rather than
  // 0. Exactly 3600 is still in range.
  const Case cases[] = {
      {"SKIP_TIMER_EASY", "-5", &GetSkipTimer, 0.0f},
      {"SKIP_TIMER_EASY", "-1/0", &GetSkipTimer, 15.0f},
      {"SKIP_TIMER_EASY", "1e30", &GetSkipTimer, 3600.0f},
      {"HO_TIMER_EASY", "0/0", &GetHOTimer, 15.0f},
      {"GLINT_TIMER_EASY", "1/0", &GetGlintTimer, 15.0f},
      {"HO_PENALTY_EASY", "3e9", &GetHOPenalty, 3600.0f},
      {"SHOW_GOALS_TIME", "-0.5", &GetShowGoalsTime, 0.0f},
      {"NPC_HINT_TIME", "0/0", &GetNPCHintTime, 15.0f},
      {"SHOW_HINT_TIME", "3600", &GetShowHintTime, 3600.0f},
  };
  AddPlayer("ada");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.constant) + " = " + c.data);
    UseConstants(std::string("{ Name = \"") + c.constant + "\", Data = " + c.data + " }");
    // Cleared after loading, so the count below covers the single read that follows.
    log_.Clear();
    EXPECT_FLOAT_EQ(c.read(), c.expected);
    // The expected value alone can't tell: 3600 is also what 1e30 and 3e9 are clamped to, so the
    // written text is compared as well.
    const bool inRange = c.expected == 3600.0f && std::string(c.data) == "3600";
    EXPECT_EQ(log_.Count(MSG_BADDATA, std::string("infos/constants.lua: ") + c.constant + ": \"Data\""),
              inRange ? 0 : 1);
  }
}

// The misclick count of "infos/constants.lua" is truncated only once it is known to fit: an
// infinity or 3e9 is held at 1000, a NaN gives the default of 10.
TEST_F(MF2TuningTest, AHostileMisclickCountIsHeldToItsRangeWithOneLine) {
  // Unlike the timers, an infinity here goes to the nearer end, 1000 or 0, and just the NaN reads
  // as the default. The range check has to precede the cut to a whole number, as converting a
  // float that doesn't fit an int is undefined in C++.
  const struct {
    const char* data;
    int expected;
  } cases[] = {{"1/0", 1000}, {"-1/0", 0}, {"0/0", 10}, {"3e9", 1000}, {"-3e9", 0}, {"999.9", 999}};
  AddPlayer("ada");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.data);
    UseConstants(std::string(R"({ Name = "HO_MAX_MISCLICK_COUNT_EASY", Data = )") + c.data + " }");
    log_.Clear();
    EXPECT_EQ(GetHOMaxMisclickCount(), c.expected);
    // 999.9 lies below 1000, so it is cut to 999 without a log line; losing the fraction doesn't
    // count as bad data.
    const bool inRange = std::string(c.data) == "999.9";
    EXPECT_EQ(log_.Count(MSG_BADDATA, "infos/constants.lua: HO_MAX_MISCLICK_COUNT_EASY: \"Data\""), inRange ? 0 : 1);
  }
}

}  // namespace
