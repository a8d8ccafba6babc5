// The tutorial's steps as read from "infos/tutorial.lua": conditions, lists, switches, levels,
// repeated names and broken files.
#include "tutorial/tutorial_data.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/data_folder.h"
#include "tests/support/log_capture.h"
#include "tutorial/run_state.h"

namespace {

using tutorial::TutorialData;
using tutorial::TutorialInfo;

// Each test writes its own small Lua file and reads it into a table of its own, apart from the
// process's shared table.
class TutorialDataTest : public ::testing::Test {
 protected:
  // A table read from a file whose "Tutorial" global is the Lua text given.
  std::unique_ptr<TutorialData> Read(const std::string& steps) {
    // The text given is only the table's value: "{ { Name = 'a' } }" is written as an assignment
    // of it to the global the reader looks for.
    data_.Write(TutorialData::kFile, std::string(TutorialData::kTable) + " = " + steps);
    auto table = std::make_unique<TutorialData>();
    table->Read();
    return table;
  }

  // Flattens each condition to "type=data" in the order read, so a whole list can be compared at
  // once and a wrong order fails too.
  static std::vector<std::string> Describe(const std::vector<TutorialInfo::Condition>& conditions) {
    std::vector<std::string> text;
    for (const TutorialInfo::Condition& condition : conditions) text.push_back(condition.type + "=" + condition.data);
    return text;
  }

  // Must be there before a table is read, since kFile is a relative path that leads into this
  // folder.
  DataFolder data_;
};

TEST_F(TutorialDataTest, ConditionSetsWinOverTheSingleKeysAndDropTokensWithoutData) {
  auto table = Read(R"({
    { Name = "both", ConditionSet = "popup_open[a] + gamestate[game]", ConditionType = "keyword", ConditionData = "k",
      EndConditionSet = "panel_hidden[p]" },
    { Name = "end_only", EndConditionSet = "popup_close[b]", ConditionType = "keyword", ConditionData = "k" },
    { Name = "bare", ConditionSet = "popup_open+popup_open[]+[x]+panel_visible[p]" },
    { Name = "single", ConditionType = "keyword", ConditionData = "k", EndConditionType = "room",
      EndConditionData = "" },
  })");
  // In "both" each set beats its single keys. In "end_only" a set for the end alone is enough to
  // silence the single start keys, so no start condition remains. "bare" drops a type without
  // brackets, one with empty brackets and brackets without a type, which leaves panel_visible=p.
  // In "single" the empty end data yields no end condition.
  const struct {
    const char* name;
    std::vector<std::string> start;
    std::vector<std::string> end;
  } cases[] = {
      {"both", {"popup_open=a", "gamestate=game"}, {"panel_hidden=p"}},
      {"end_only", {}, {"popup_close=b"}},
      {"bare", {"panel_visible=p"}, {}},
      {"single", {"keyword=k"}, {}},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.name);
    const TutorialInfo* info = table->Find(expected.name);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(Describe(info->conditions), expected.start);
    EXPECT_EQ(Describe(info->endConditions), expected.end);
  }
}

TEST_F(TutorialDataTest, ListsParamsAndABareNameWithItsDefaults) {
  auto table = Read(R"({
    { Name = "lists", WhiteList = "a, b;c", BlackList = "x / y|z", Params = "speed[2], label['hi']",
      TriggerParams = "nopopup", PauseGame = 1, DisableGame = true, DisableUI = 0, BlockNavigation = "yes" },
    { Name = "bare" },
  })");
  const TutorialInfo* lists = table->Find("LISTS");
  ASSERT_NE(lists, nullptr);
  // The two lists together cover the comma, semicolon, slash and bar as separators, and the blanks
  // around an entry are dropped.
  EXPECT_EQ(lists->whiteList, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(lists->blackList, (std::vector<std::string>{"x", "y", "z"}));
  EXPECT_EQ(lists->params.GetInt("speed", 0), 2);
  // The quotes inside the brackets are not part of the value: label['hi'] is read as hi.
  EXPECT_EQ(lists->params.GetString("label", ""), "hi");
  // A name without brackets counts as a switch that is on.
  EXPECT_TRUE(lists->triggerParams.GetBool("nopopup", false));
  // Numbers count as true when not zero; a string is the wrong type and takes the default.
  EXPECT_TRUE(lists->pauseGame);
  EXPECT_TRUE(lists->disableGame);
  EXPECT_FALSE(lists->disableUI);
  EXPECT_FALSE(lists->blockNavigation);

  const TutorialInfo* bare = table->Find("bare");
  ASSERT_NE(bare, nullptr);
  // The message position and the level use -1 for "not given", because 0 is a value a record may
  // ask for. The intervals use 0.
  EXPECT_EQ(bare->messageX, -1.0f);
  EXPECT_EQ(bare->messageY, -1.0f);
  EXPECT_EQ(bare->uiLevel, -1);
  EXPECT_EQ(bare->pollInterval, 0.0f);
  EXPECT_EQ(bare->repeatInterval, 0.0f);
  EXPECT_TRUE(bare->type.empty() && bare->next.empty() && bare->message.empty());
  EXPECT_TRUE(bare->conditions.empty() && bare->endConditions.empty());
  EXPECT_TRUE(bare->whiteList.empty() && bare->blackList.empty());
  EXPECT_EQ(bare->params.Count(), 0u);
  EXPECT_FALSE(bare->pauseGame || bare->disableGame || bare->disableUI || bare->blockNavigation || bare->disableAbort);
}

TEST_F(TutorialDataTest, WrongTypesTakeTheDefaults) {
  auto table = Read(R"({
    { Name = "wrong", MessageX = "left", UILevel = "two", PollInterval = {}, Next = false, PauseGame = "yes" },
  })");
  const TutorialInfo* info = table->Find("wrong");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->messageX, -1.0f);
  EXPECT_EQ(info->uiLevel, -1);
  EXPECT_EQ(info->pollInterval, 0.0f);
  EXPECT_EQ(info->next, "");
  EXPECT_FALSE(info->pauseGame);
  // The string "two" has fallen back to -1, and such a record does not count as having a level.
  EXPECT_FALSE(table->HasUILevel());
}

TEST_F(TutorialDataTest, TheLevelAndTriggerFlagsFollowTheRecords) {
  const struct {
    const char* steps;
    bool uiLevel;
    bool triggers;
  } cases[] = {
      {"{ { Name = 'a', UILevel = 0 } }", true, false},
      {"{ { Name = 'a', UILevel = -1 }, { Name = 'b' } }", false, false},
      {"{ { Name = 'a', TriggerData = 'k' } }", false, true},
      {"{ { Name = 'a', TriggerData = '' }, { Name = 'b', UILevel = 3, TriggerData = 'k' } }", true, true},
  };
  for (const auto& expected : cases) {
    SCOPED_TRACE(expected.steps);
    auto table = Read(expected.steps);
    EXPECT_EQ(table->HasUILevel(), expected.uiLevel);
    EXPECT_EQ(table->HasTriggers(), expected.triggers);
  }
}

TEST_F(TutorialDataTest, ARepeatedNameIsFoundAsTheEarlierRecordAndBothKeepTheirPlace) {
  auto table = Read(R"({
    "not a table",
    { Type = "default" },
    { Name = "", Type = "default" },
    { Name = "intro", Message = "first" },
    { Name = "middle" },
    { Name = "INTRO", Message = "second" },
  })");
  // The plain string, the record without a name and the one with an empty name are dropped, so
  // three of six entries remain.
  ASSERT_EQ(table->InFileOrder().size(), 3u);
  EXPECT_EQ(table->First(), table->Find("intro"));
  EXPECT_EQ(table->Find("intro")->message, "first");
  EXPECT_EQ(table->InFileOrder()[1]->name, "middle");
  EXPECT_EQ(table->InFileOrder()[2]->message, "second");
  // The lookup by name ignores case, so "intro" and "INTRO" share one entry there, though both
  // stand in the file order.
  EXPECT_EQ(table->Records().Count(), 2u);
}

TEST_F(TutorialDataTest, AMissingOrBrokenFileLeavesTheTableEmpty) {
  const struct {
    const char* label;
    const char* text;
  } cases[] = {
      {"broken", "Tutorial = { { Name = 'a' "},
      {"no table", "Tutorial = 3"},
      {"no global", "Other = { { Name = 'a' } }"},
  };
  for (const auto& broken : cases) {
    SCOPED_TRACE(broken.label);
    // Each row overwrites the file of the row before and is read into a new table, so nothing
    // carries over.
    data_.Write(TutorialData::kFile, broken.text);
    TutorialData table;
    table.Read();
    EXPECT_EQ(table.First(), nullptr);
    EXPECT_TRUE(table.InFileOrder().empty());
    EXPECT_EQ(table.Records().Count(), 0u);
  }
  // The last row's file must really be gone, or the read below would find a file and log no load
  // error.
  ASSERT_EQ(std::remove(TutorialData::kFile), 0);
  // Must exist before the read, as it can only hold lines logged while it is there.
  LogCapture log;
  TutorialData missing;
  missing.Read();
  EXPECT_EQ(missing.First(), nullptr);
  EXPECT_TRUE(log.Contains(MSG_ERROR, "Unable to load Script from infos/tutorial.lua!"));
}

// The process's table is read on first use and let go by the run's reset: the next run reads
// its own game's file, not the table of the run before.
TEST_F(TutorialDataTest, TheRunsResetLetsGoOfTheProcesssTableSoTheNextRunReadsItsOwn) {
  // An earlier test in the same process may have had the shared table read already. Without this
  // reset the first file below might never be looked at.
  tutorial::ResetTutorialState();
  data_.Write(TutorialData::kFile, "Tutorial = { { Name = 'first_run' } }");
  ASSERT_NE(TutorialData::Instance().First(), nullptr);
  EXPECT_EQ(TutorialData::Instance().First()->name, "first_run");
  data_.Write(TutorialData::kFile, "Tutorial = {}");
  // The file is already empty by now, so a step found here can only come from the table held in
  // memory.
  EXPECT_NE(TutorialData::Instance().First(), nullptr) << "kept for the rest of the run";
  tutorial::ResetTutorialState();
  EXPECT_EQ(TutorialData::Instance().First(), nullptr) << "the next run's own, empty table";
  // Lets go of the table read from this test's folder, so that later tests do not start with it.
  tutorial::ResetTutorialState();
}

TEST(TutorialInfoTest, WhiteAndBlackListsIgnoreCase) {
  TutorialInfo info;
  // An empty white list lets every name through, while an empty black list holds none back.
  EXPECT_TRUE(info.IsWhiteListed("key"));
  EXPECT_FALSE(info.IsBlackListed("key"));
  info.whiteList = {"Key", "lamp"};
  info.blackList = {"LAMP"};
  EXPECT_TRUE(info.IsWhiteListed("KEY"));
  EXPECT_FALSE(info.IsWhiteListed("rope"));
  // "lamp" stands on both lists and each question looks at its own list only. Which one wins is
  // settled by the tutorial's IsItemAllowed.
  EXPECT_TRUE(info.IsBlackListed("lamp"));
  EXPECT_FALSE(info.IsBlackListed("key"));
}

}  // namespace
