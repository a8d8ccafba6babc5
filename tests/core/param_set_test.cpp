/*
 * Feeds short parameter texts to ParamSet and StringSet and checks what the getters hand back.
 * Most cases pass a default that the text could not produce, so a stored value can be told from a
 * missing one. ParamSet turns items into flags, numbers, two-component vectors or strings, and a
 * getter of the wrong type returns its default. StringSet keeps one default string plus strings
 * selected by a bracketed type. LogCapture collects the warnings that StringSet emits while it
 * parses.
 */
#include "core/param_set.h"
#include "core/string_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "tests/support/log_capture.h"

namespace num {
namespace {

// The empty item between the two commas adds nothing, so the text yields six flags: sync, a, b, c,
// x and y.
TEST(ParamSetTest, FlagsIgnoreCaseAndSplitAtEveryDelimiter) {
  ParamSet params("sync, a:b|c, x,,y");
  EXPECT_TRUE(params.GetBool("SYNC", false));
  for (const char* name : {"a", "b", "c", "x", "y"}) EXPECT_TRUE(params.GetBool(name, false)) << name;
  EXPECT_EQ(params.Count(), 6u);
  EXPECT_FALSE(params.GetBool("missing", false));
}

TEST(ParamSetTest, NumbersFollowTheRoundingMode) {
  struct Case {
    const char* text;
    int rounding;
    float f;
    int i;
  } cases[] = {
      {"speed[1.5]", ParamSet::ROUND_TRUNCATE, 1.5f, 1},
      {"speed[1.5]", ParamSet::ROUND_NEAREST, 1.5f, 2},
      {"speed[1.5]", ParamSet::ROUND_CEILING, 1.5f, 2},
      {"speed[-1.5]", ParamSet::ROUND_NEAREST, -1.5f, -1},
      {"speed[-1.5]", ParamSet::ROUND_TRUNCATE, -1.5f, -1},
      {"speed[3]", ParamSet::ROUND_TRUNCATE, 3.0f, 3},
      {"speed[3abc]", ParamSet::ROUND_TRUNCATE, 3.0f, 3},
      {"speed[abc]", ParamSet::ROUND_TRUNCATE, 0.0f, 0},
      {"speed[.5]", ParamSet::ROUND_TRUNCATE, 0.0f, 0},
      {"speed[0.5]", ParamSet::ROUND_NEAREST, 0.5f, 1},
      {"speed[1,2]", ParamSet::ROUND_TRUNCATE, 1.0f, 1},
      // Beyond the int range the whole number holds the range's nearest end.
      {"speed[3000000000]", ParamSet::ROUND_TRUNCATE, 2147483647.0f, INT_MAX},
      {"speed[-1000000000000000000000000000000]", ParamSet::ROUND_NEAREST, -2147483648.0f,
       INT_MIN},
      {"speed[9999999999999999999999999999999999999999999.25]", ParamSet::ROUND_CEILING,
       HUGE_VALF, INT_MAX},
  };
  for (const Case& c : cases) {
    ParamSet params(c.text, c.rounding);
    // A default of -99 shows that a result of 0 was really parsed.
    EXPECT_FLOAT_EQ(params.GetFloat("speed", -99.0f), c.f) << c.text;
    EXPECT_EQ(params.GetInt("speed", -99), c.i) << c.text;
    EXPECT_EQ(params.GetString("speed", "none"), "none") << c.text;
  }
}

TEST(ParamSetTest, VectorsAndQuotedStrings) {
  // Commas inside brackets or quotes do not split items. The three-component vector is dropped
  // entirely, without even leaving a flag, so the count is 3 and not 4.
  ParamSet params("pos[(0.5, 0.25)], alt[(1; 2)], bad[(1, 2, 3)], label['Hello, world']");
  EXPECT_FLOAT_EQ(params.GetVec2("pos", Vec2(9, 9)).x, 0.5f);
  EXPECT_FLOAT_EQ(params.GetVec2("pos", Vec2(9, 9)).y, 0.25f);
  EXPECT_FLOAT_EQ(params.GetVec2("alt", Vec2(9, 9)).y, 2.0f);
  EXPECT_FLOAT_EQ(params.GetVec2("bad", Vec2(9, 9)).x, 9.0f);
  EXPECT_EQ(params.FindTyped("bad", ParamSet::TYPE_VEC2), nullptr);
  EXPECT_EQ(params.GetString("label", ""), "Hello, world");
  EXPECT_EQ(params.Count(), 3u);
}

TEST(ParamSetTest, FirstOccurrenceWinsAndTypesBlockEachOther) {
  // Names match without regard to case, so X[3] is a duplicate of x[1], and the string for y meets
  // the number already stored as Y.
  ParamSet params("x[1], x[2], X[3], Y[1], y['s']");
  EXPECT_EQ(params.GetInt("x", 0), 1);
  EXPECT_EQ(params.GetInt("y", 0), 1);
  EXPECT_EQ(params.GetString("y", "none"), "none");

  params.SetInt("x", 7, true);
  EXPECT_EQ(params.GetInt("x", 0), 7);
  params.SetString("x", "text", true);  // another type blocks even with overwrite
  EXPECT_EQ(params.GetInt("x", 0), 7);
  // A float may replace an int because both are numbers; GetInt then truncates 2.75 to 2.
  params.SetFloat("x", 2.75f, true);
  EXPECT_EQ(params.GetInt("x", 0), 2);
}

// An item with no usable name or no closing bracket becomes a flag named by its whole text, while
// a[] loses its empty brackets and becomes the flag a.
TEST(ParamSetTest, MalformedItemsBecomeFlags) {
  ParamSet params("[5], a[], b[c");
  EXPECT_TRUE(params.GetBool("[5]", false));
  EXPECT_TRUE(params.GetBool("a", false));
  EXPECT_TRUE(params.GetBool("b[c", false));
}

TEST(ParamSetTest, UnbalancedBracketsAndQuotesParseWithoutHarm) {
  for (const char* text : {"a['unclosed, b", "a[(1, 2], c", "x]], [[y", "q[']", "p[(]", "((((", "'''"}) {
    ParamSet params(text);
    EXPECT_LE(params.Count(), 3u) << text;
  }
  ParamSet params("q[']");
  // The default of -1 proves that q exists as a number with value 0.
  EXPECT_EQ(params.GetInt("q", -1), 0);  // a lone quote is no string
}

TEST(ParamSetTest, StringsOnlyKeepsValuesAsWritten) {
  ParamSet params;
  params.ParseStrings("n[42], m[ 4 ]", false);
  EXPECT_EQ(params.GetString("n", ""), "42");
  // The spaces inside the brackets belong to the value.
  EXPECT_EQ(params.GetString("m", ""), " 4 ");
  params.Parse("k[5]", false);  // the mode ends with the call
  EXPECT_EQ(params.GetInt("k", 0), 5);
}

TEST(ParamSetTest, CopiesAreIndependent) {
  ParamSet original("a[1], b['x']", ParamSet::ROUND_NEAREST);
  ParamSet copy(original);
  original.Parse("c", true);
  EXPECT_EQ(copy.GetInt("a", 0), 1);
  EXPECT_EQ(copy.GetString("b", ""), "x");
  copy.SetFloat("f", 0.5f, false);
  // Under truncation 0.5 would give 0, so the 1 can come only from the copied mode.
  EXPECT_EQ(copy.GetInt("f", 0), 1);  // rounding mode copied
  EXPECT_FALSE(copy.GetBool("c", false));
}

TEST(StringSetTest, BasePlaceholderUsesTheDefaultWhenAsked) {
  // The placeholder resolves to base.png although that default stands later in the list, and it
  // does so whatever the second argument of Get is. That argument decides whether an unknown type
  // falls back to the default.
  StringSet set("%BASE%_over[hover], base.png, down.png[down], %BASE%[empty]");
  EXPECT_EQ(set.Get("hover", true), "base.png_over");
  EXPECT_EQ(set.Get("HOVER", false), "base.png_over");
  EXPECT_EQ(set.Get("down", true), "down.png");
  EXPECT_EQ(set.Get("unknown", true), "base.png");
  EXPECT_EQ(set.Get("unknown", false), "");
  EXPECT_EQ(set.Get("empty", true), "");
}

TEST(StringSetTest, DuplicatesAreRefusedWithWarnings) {
  // The capture must exist before the set, since the warnings come from its constructor.
  LogCapture log;
  StringSet set("a.png, b.png, x[t], y[T]");
  EXPECT_EQ(set.GetDefault(), "a.png");
  EXPECT_EQ(set.Get("t", false), "x");
  EXPECT_TRUE(log.Contains("Warning!! String set already has default 'a.png', ignoring new default "
                           "'b.png' !!  [MSG_WARNING]\n"));
  EXPECT_TRUE(log.Contains("Warning!! String set already has type for 'y[T]', ignoring!!"));
}

}  // namespace
}  // namespace num
