/*
 * Checks a set of values chosen by keywords, written as "value[condition]" entries separated by
 * commas, where an entry without a condition is the default. Parsing splits the text into ordered
 * entries and one default and logs its warnings at that moment, so a LogCapture has to exist
 * before the set is built. GetValue asks the keyword store at each call, while Contains searches
 * the parsed entries alone.
 */
#include "hom/data/hom_strkeywordset.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/log.h"
#include "tests/support/keyword_store.h"
#include "tests/support/log_capture.h"

namespace {

using hom::HOMStrKeywordSet;
using ParseMode = HOMStrKeywordSet::ParseMode;

// The message quotes the text given to that one parse exactly, spaces and tabs included. After an
// append it names the appended piece, not the whole set.
std::string Warning(const std::string& text) {
  return "String-keyword set '" + text + "' has more than one default values!!";
}

TEST(HOMStrKeywordSetTest, TheLatestHoldingConditionWinsElseTheDefault) {
  ScopedKeywordStore keywords;
  // Both sets are built before a keyword is set and serve every case, so their answers must follow
  // the store as it changes.
  const HOMStrKeywordSet set("a, b[k1], c[k2]");
  const HOMStrKeywordSet noDefault("b[k1]");
  const struct {
    const char* keywords;
    const char* value;
    const char* noDefaultValue;
  } cases[] = {
      {"", "a", ""},
      {"k1", "b", "b"},
      {"k2", "c", ""},
      {"k1,k2", "c", "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keywords);
    // The store outlives the cases. Without this, k1 from the second case would still hold in the
    // third, and the set without a default would give "b" instead of "".
    keywords.Clear();
    keywords.Set(c.keywords);
    EXPECT_EQ(set.GetValue(), c.value);
    EXPECT_EQ(noDefault.GetValue(), c.noDefaultValue);
  }
}

TEST(HOMStrKeywordSetTest, ConditionsAreKeywordConditionsOfTheStore) {
  ScopedKeywordStore keywords;
  keywords.Set("night[2]");
  // "night" is held at level 2, so the plain condition holds and night[3] does not, whichever
  // entry comes last.
  const struct {
    const char* text;
    const char* value;
  } cases[] = {
      {"day, dusk[night], dark[night[3]]", "dusk"},
      {"day, dark[night[3]], dusk[night]", "dusk"},
      {"day, dark[!night]", "day"},
      {"day, dark[night;storm]", "day"},  // every listed keyword must hold
      {"day, dark[%night = 2 & !storm]", "dark"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(HOMStrKeywordSet(c.text).GetValue(), c.value);
  }
}

TEST(HOMStrKeywordSetTest, WithoutAKeywordStoreTheDefaultIsTheValue) {
  EXPECT_EQ(HOMStrKeywordSet("a, b[k1]").GetValue(), "a");
  EXPECT_EQ(HOMStrKeywordSet("b[k1]").GetValue(), "");
}

TEST(HOMStrKeywordSetTest, ParsingKeepsTheFirstDefaultAndWarnsOfEveryOther) {
  // In "a, b, c[k], d" the default is a, and b and d each cost one warning. In "v[k[2]]" the inner
  // brackets stay part of the condition. Blank pieces between commas vanish without a warning.
  const struct {
    const char* text;
    std::vector<std::pair<std::string, std::string>> entries;
    const char* defaultValue;
    int warnings;
  } cases[] = {
      {" forest_day ,\tforest_night[night] , forest_storm[storm_started]",
       {{"forest_night", "night"}, {"forest_storm", "storm_started"}}, "forest_day", 0},
      {"a, b, c[k], d", {{"c", "k"}}, "a", 2},
      {"a[], b", {}, "a", 1},  // empty brackets make a default
      {"[k], a", {}, "[k]", 1},  // a bracket at the start is part of the value
      {"v[k[2]]", {{"v", "k[2]"}}, "", 0},
      {" , ,", {}, "", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LogCapture log;
    const HOMStrKeywordSet set(c.text);
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& entry : set.Entries()) entries.emplace_back(entry.value, entry.condition);
    EXPECT_EQ(entries, c.entries);
    EXPECT_EQ(set.DefaultValue(), c.defaultValue);
    EXPECT_EQ(log.Count(MSG_WARNING, Warning(c.text)), c.warnings);
    // This count ignores level and wording, so a match with the one above means that no other
    // message about a set was logged.
    EXPECT_EQ(log.Count("String-keyword set"), c.warnings);
  }
}

TEST(HOMStrKeywordSetTest, ReplacingEmptiesTheSetAndAppendingKeepsIt) {
  LogCapture log;
  HOMStrKeywordSet set("a, b[k1]");
  set.Parse("c[k2]", ParseMode::Append);
  ASSERT_EQ(set.Entries().size(), 2u);
  // The appended entry goes behind the existing one. The order matters because the latest holding
  // condition wins.
  EXPECT_EQ(set.Entries()[1].value, "c");
  set.Parse("z", ParseMode::Append);
  EXPECT_EQ(set.DefaultValue(), "a");
  EXPECT_EQ(log.Count(MSG_WARNING, Warning("z")), 1);

  set.Parse("z, y[k3]", ParseMode::Replace);
  // "z" can become the default here because replacing removed "a" first; the append above had to
  // refuse it.
  EXPECT_EQ(set.DefaultValue(), "z");
  ASSERT_EQ(set.Entries().size(), 1u);
  EXPECT_EQ(set.Entries()[0].value, "y");
  set.Parse("", ParseMode::Replace);
  EXPECT_TRUE(set.Entries().empty());
  EXPECT_EQ(set.DefaultValue(), "");
}

TEST(HOMStrKeywordSetTest, ContainsIgnoresCaseAndAnswersTheFirstEntrysCondition) {
  const HOMStrKeywordSet set("Day, Dusk[k1], dusk[k2], DAY[k3]");
  // Contains takes the first matching entry, unlike GetValue, which prefers the last: "dusk"
  // answers k1, not k2.
  const struct {
    const char* value;
    std::optional<std::string> condition;
  } cases[] = {
      {"dusk", "k1"},
      {"DUSK", "k1"},
      {"day", "k3"},  // an entry is found before the default
      {"night", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    // A marker value, to show that a miss leaves the caller's string untouched.
    std::string condition = "unchanged";
    EXPECT_EQ(set.Contains(c.value, &condition), c.condition.has_value());
    EXPECT_EQ(condition, c.condition.value_or("unchanged"));
  }
  std::string condition = "x";
  EXPECT_TRUE(HOMStrKeywordSet("Day, Dusk[k1]").Contains("dAY", &condition));
  // A match on the default overwrites the string with an empty condition.
  EXPECT_EQ(condition, "");
  EXPECT_TRUE(set.Contains("Dusk", nullptr));
  // A set without a default reports "" as its DefaultValue but does not contain "".
  EXPECT_FALSE(HOMStrKeywordSet("b[k1]").Contains("", nullptr));
}

}  // namespace
