/*
 * Loads keyword tables from Lua text and checks the lookups, collected lists and log lines that
 * result. Each case builds a temporary folder, a log capture and a working-folder switch before
 * its KeywordData, so the relative path infos/keywords.lua resolves inside that folder and
 * messages logged during the load are counted. Collected pointers are compared by name only.
 */
#include "hom/save/keyword_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/working_folder.h"

namespace {

// Sorted, so expectations do not depend on the order in which the table hands out its entries.
std::vector<std::string> KeywordNames(const std::vector<const KeywordInfo*>& list) {
  std::vector<std::string> names;
  for (const KeywordInfo* info : list) names.push_back(info->name);
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KeywordDataTest, ReadsNamesLevelsAndFlagsAndKeepsTheFirstOfAName) {
  TempDir dir;
  LogCapture log;
  ScopedWorkingFolder folder(dir.Path());
  dir.Write("infos/keywords.lua", R"(Keywords = {
    { Name = "ch1", Level = 1, Global = 1 },
    { Name = "flag" },
    { Name = "CH1", Level = 6 },
    { Level = 9 },
    { Name = 5, Level = 9 },
    { Name = "ch3", Level = 3, Global = true },
  })");
  KeywordData table;
  EXPECT_EQ(table.GetState(), nullptr);
  // Mixed case still finds "ch1", and level 1 rather than 6 shows that the later "CH1" was dropped
  // as the same name.
  const KeywordInfo* ch1 = table.Find("Ch1");
  ASSERT_NE(ch1, nullptr);
  EXPECT_EQ(ch1->level, 1);
  EXPECT_TRUE(ch1->global);
  ASSERT_NE(table.Find("flag"), nullptr);
  EXPECT_EQ(table.Find("flag")->level, -1);
  EXPECT_FALSE(table.Find("flag")->global);
  // The dropped duplicate's Level still counts; nameless entries do not.
  EXPECT_EQ(table.GetHighestLevel(), 6);
  // One message for the whole table, although three named entries carry a Level.
  EXPECT_EQ(log.Count(MSG_COMMENT, "Keyword level usage detected!!"), 1);

  std::vector<const KeywordInfo*> levelled, all;
  table.CollectLevelled(levelled);
  table.CollectAll(all);
  EXPECT_EQ(KeywordNames(levelled), (std::vector<std::string>{"ch1", "ch3"}));
  EXPECT_EQ(KeywordNames(all), (std::vector<std::string>{"ch1", "ch3", "flag"}));
}

TEST(KeywordDataTest, AMissingOrBrokenFileLeavesTheTableEmpty) {
  const struct {
    const char* text;  // null: no file
    const char* error;
  } cases[] = {
      {nullptr, "Unable to load Script from infos/keywords.lua!"},
      {"Keywords = { { Name = ", "Unable to load Script from infos/keywords.lua!"},
      {"Keywords = 5", nullptr},
      {"Keywords = { { Name = \"a\", Level = 0 } }", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(none)");
    TempDir dir;
    LogCapture log;
    ScopedWorkingFolder folder(dir.Path());
    if (c.text) dir.Write("infos/keywords.lua", c.text);
    KeywordData table;
    EXPECT_EQ(table.GetHighestLevel(), 0);
    std::vector<const KeywordInfo*> levelled;
    table.CollectLevelled(levelled);
    EXPECT_TRUE(levelled.empty());
    // Two queries have run by now, so a count of 1 also shows that a failed load is not reported
    // again by the second.
    if (c.error) {
      EXPECT_EQ(log.Count(MSG_ERROR, c.error), 1);
    }
    // In the last row an explicit Level of 0 counts as no level: no message, and nothing collected
    // as levelled.
    EXPECT_EQ(log.Count(MSG_COMMENT, "Keyword level usage detected!!"), 0);
  }
}

}  // namespace
