// The difficulty-tuned constants: which name each getter reads at which difficulty, and the
// defaults when the data has none.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "game/mf2_profile.h"
#include "game/mf2_tuning.h"
#include "script/script_constants.h"
#include "tests/game/game_tables_fixture.h"

namespace {

using MF2TuningTest = GameTablesTest;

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
    std::function<float()> read;
    float expected;
  };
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
      store_->GetHeader().currentProfile = 0;
      SetProfileValue(profile::kDifficulty, c.difficulty);
    }
    EXPECT_FLOAT_EQ(c.read(), c.expected);
  }
}

TEST_F(MF2TuningTest, EveryReadLooksTheConstantUpAfresh) {
  AddPlayer("ada");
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
  const std::function<void()> files[] = {
      [this] { UseConstants(""); },
      [this] {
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

}  // namespace
