/*
 * The tests give a ProfanityFilter rules, each a list of words with one replacement, and check the
 * text that comes out. Rules run in the order they were added, each on the result of the one
 * before. The first group adds rules directly; the file group loads them from a Lua table in a
 * temporary folder and also checks what is logged when that fails.
 */
#include "ui/text/swear.h"

#include <string>

#include <gtest/gtest.h>

#include "core/log.h"
#include "tests/support/working_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace {

struct FilterCase {
  const char* name;
  std::wstring text;
  std::wstring expected;
};

TEST(ProfanityFilterTest, ReplacesListedWords) {
  ProfanityFilter filter;
  filter.AddRule({L"darn", L"heck"}, L"-");
  filter.AddRule({L"b?d"}, L"***");
  filter.AddRule({L"\u00e9t\u00e9"}, L"x");
  // A "?" stands for exactly one character, so "b?d" takes "b-d" but leaves "bd". Matches need no
  // word boundary, and case is ignored for ASCII letters only.
  const FilterCase cases[] = {
      {"each word becomes one dash", L"darn it, heck", L"- it, -"},
      {"every occurrence", L"darndarn", L"--"},
      {"upper case text", L"DARN and HeCk", L"- and -"},
      {"inside a longer word", L"undarnable", L"un-able"},
      {"wildcard", L"bad bid b-d bd", L"*** *** *** bd"},
      {"wildcard ignores case around it", L"BAD", L"***"},
      {"non-ASCII letter matches itself", L"\u00e9t\u00e9", L"x"},
      {"non-ASCII letter ignores its other case", L"\u00c9T\u00c9", L"\u00c9T\u00c9"},
      {"nothing to replace", L"clean text", L"clean text"},
      {"empty text", L"", L""},
  };
  for (const FilterCase& c : cases) {
    EXPECT_EQ(filter.Apply(c.text), c.expected) << c.name;
  }
}

TEST(ProfanityFilterTest, ListedWordsInUpperCaseMatchLowerCaseText) {
  ProfanityFilter filter;
  filter.AddRule({L"DARN"}, L"-");
  EXPECT_EQ(filter.Apply(L"darn"), L"-");
}

TEST(ProfanityFilterTest, ReplacementContainingItsWordTerminates) {
  ProfanityFilter filter;
  filter.AddRule({L"ass"}, L"[ASS]");
  filter.AddRule({L"a"}, L"aa");
  // The first rule gives "p[ASS]" without searching its own replacement again; the second then
  // turns the first A, matched regardless of case, into "aa".
  EXPECT_EQ(filter.Apply(L"pass"), L"p[aaSS]");
  EXPECT_EQ(filter.Apply(L"a"), L"aa");
}

// An ordinary rule searches again from the start after each replacement, so a replacement that
// completes a new occurrence with the text before it is replaced too.
TEST(ProfanityFilterTest, OrdinaryRulesSearchAgainFromTheStart) {
  ProfanityFilter filter;
  filter.AddRule({L"ab"}, L"b");
  EXPECT_EQ(filter.Apply(L"aab"), L"b");
  // The text shrinks step by step: "xaaab y", "xaab y", "xab y", "xb y".
  EXPECT_EQ(filter.Apply(L"xaaab y"), L"xb y");
}

// A replacement holds its word also when the word's "?" or letter case is what matches it.
TEST(ProfanityFilterTest, ReplacementMatchedThroughAWildcardTerminates) {
  ProfanityFilter filter;
  filter.AddRule({L"a?"}, L"AA");
  // "AA" itself matches "a?", so searching the replacement again would never end; each "ab" is
  // replaced once instead.
  EXPECT_EQ(filter.Apply(L"abab"), L"AAAA");
}

TEST(ProfanityFilterTest, RulesApplyInOrderToTheTextSoFar) {
  ProfanityFilter filter;
  // The dog made from cat is caught by the second rule as well, so both words end as dashes.
  filter.AddRule({L"cat"}, L"dog");
  filter.AddRule({L"dog"}, L"-");
  EXPECT_EQ(filter.Apply(L"cat dog"), L"- -");
}

TEST(ProfanityFilterTest, EmptyWordsAreDropped) {
  ProfanityFilter filter;
  // A rule left with no words is dropped entirely, while the next one keeps its "ab".
  filter.AddRule({L""}, L"x");
  filter.AddRule({L"", L"ab"}, L"x");
  ASSERT_EQ(filter.Rules().size(), 1u);
  EXPECT_EQ(filter.Rules()[0].words.size(), 1u);
  EXPECT_EQ(filter.Apply(L"cab"), L"cx");
}

TEST(ProfanityFilterTest, ApplyUtf8ConvertsBothWays) {
  ProfanityFilter filter;
  filter.AddRule({L"\u00fcbel"}, L"\u2013");
  // The literal is split because the b of "bel" would otherwise be read as another hex digit of
  // the \xbc escape.
  EXPECT_EQ(filter.ApplyUtf8("sehr \xc3\xbc" "bel"), "sehr \xe2\x80\x93");
}

class ProfanityFileTest : public ::testing::Test {
 protected:
  TempDir dir_;
  ScopedWorkingFolder folder_{dir_.Path()};
  LogCapture log_;
};

TEST_F(ProfanityFileTest, LoadsRulesFromTheSwearTable) {
  // Three of the six entries become rules; those with an empty From, no From or no table at all
  // are skipped. Inside a list, the empty word and the number 5 are dropped. A missing or
  // non-string To falls back to "-".
  dir_.Write("scripts/swear.lua",
             "Swear = {\n"
             "  { From = { 'darn', 'heck', '', 5 } },\n"
             "  { From = 'gosh', To = '#' },\n"
             "  { From = '\xc3\xa9t\xc3\xa9', To = 4 },\n"
             "  { From = '', To = 'x' },\n"
             "  { To = 'nothing' },\n"
             "  'not a table',\n"
             "}\n");
  ProfanityFilter filter;
  ASSERT_TRUE(filter.Load("scripts/swear.lua"));
  ASSERT_EQ(filter.Rules().size(), 3u);
  EXPECT_EQ(filter.Rules()[0].words, (std::vector<std::wstring>{L"darn", L"heck"}));
  EXPECT_EQ(filter.Rules()[0].replacement, L"-");
  EXPECT_EQ(filter.Rules()[1].replacement, L"#");
  EXPECT_EQ(filter.Rules()[2].words, std::vector<std::wstring>{L"\u00e9t\u00e9"});
  EXPECT_EQ(filter.Rules()[2].replacement, L"-");
  EXPECT_EQ(filter.Apply(L"Darn, GOSH"), L"-, #");

  // Loading again appends.
  ASSERT_TRUE(filter.Load("scripts/swear.lua"));
  EXPECT_EQ(filter.Rules().size(), 6u);
}

TEST_F(ProfanityFileTest, MissingOrBrokenFileLeavesTheListUnchanged) {
  ProfanityFilter filter;
  filter.AddRule({L"darn"}, L"-");
  EXPECT_FALSE(filter.Load("scripts/swear.lua"));
  EXPECT_EQ(log_.Count("Unable to load swear words scripts/swear.lua!"), 1);

  // The outer brace is never closed, so the script does not compile and "heck" must not reach the
  // list.
  dir_.Write("scripts/broken.lua", "Swear = { { From = 'heck' }\n");
  EXPECT_FALSE(filter.Load("scripts/broken.lua"));
  EXPECT_TRUE(log_.Contains("Unable to load swear words scripts/broken.lua!"));
  ASSERT_EQ(filter.Rules().size(), 1u);
  EXPECT_EQ(filter.Apply(L"heck darn"), L"heck -");

  // Only lines about swear words are held to the error level; other captured lines may have
  // another one.
  for (const LogCapture::Line& line : log_.Lines()) {
    if (line.text.find("swear words") != std::string::npos) {
      EXPECT_EQ(line.level, MSG_ERROR);
    }
  }
}

// A script that runs but has no table in Swear still counts as loaded.
TEST_F(ProfanityFileTest, FileWithoutSwearTableAddsNothing) {
  dir_.Write("scripts/swear.lua", "Swear = 3\n");
  ProfanityFilter filter;
  EXPECT_TRUE(filter.Load("scripts/swear.lua"));
  EXPECT_TRUE(filter.Rules().empty());
  EXPECT_EQ(filter.Apply(L"anything"), L"anything");
}

}  // namespace
