/*
 * Pins down the text helpers by their results: UTF-8 conversion, trimming, number and time
 * formatting, and the small parsers for tokens, brackets, number ranges and data paths. The tests
 * share no state and can run in any order. Much of their weight lies on odd input, where the
 * helpers return a defined value such as a replacement character, the whole text or an empty list.
 */
#include "core/string_utils.h"

#include <climits>

#include <gtest/gtest.h>

namespace {

using Tokens = std::vector<std::string>;

// Holds where wchar_t has 32 bits, as on Linux: U+1F600 must fit into one element, which makes
// four elements out of ten bytes.
TEST(StringUtils, Utf8AndWideRoundTripIncludingAstralCharacters) {
  EXPECT_EQ(L"", Utf8ToWide(""));
  EXPECT_EQ("", WideToUtf8(L""));
  // One, two, three and four bytes: 'A', 'é', '€' and U+1F600 beyond the basic plane.
  const std::string utf8 = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  const std::wstring wide = Utf8ToWide(utf8);
  ASSERT_EQ(4u, wide.size());
  EXPECT_EQ(static_cast<wchar_t>(0x1F600), wide[3]);
  EXPECT_EQ(utf8, WideToUtf8(wide));
}

// The lengths, 5000 characters and 9000 bytes, would show up any cut at a fixed buffer size.
TEST(StringUtils, ConversionsKeepLongTextsWhole) {
  const std::wstring wide(5000, L'x');
  EXPECT_EQ(std::string(5000, 'x'), WideToUtf8(wide));
  const std::string euros = [] {
    std::string text;
    for (int i = 0; i < 3000; ++i) text += "\xE2\x82\xAC";
    return text;
  }();
  EXPECT_EQ(std::wstring(3000, static_cast<wchar_t>(0x20AC)), Utf8ToWide(euros));
}

TEST(StringUtils, MalformedUtf8BecomesReplacementCharacters) {
  // A lone continuation byte, a cut-off sequence, an overlong '/' and an encoded surrogate.
  EXPECT_EQ(std::wstring(L"a\xFFFD" L"b"), Utf8ToWide("a\x80" "b"));
  // Each byte of a broken sequence gets its own replacement character: two for the cut-off euro
  // sign, three for the surrogate below.
  EXPECT_EQ(std::wstring(L"\xFFFD\xFFFD"), Utf8ToWide("\xE2\x82"));
  EXPECT_EQ(std::wstring(L"\xFFFD\xFFFD"), Utf8ToWide("\xC0\xAF"));
  EXPECT_EQ(std::wstring(L"\xFFFD\xFFFD\xFFFD"), Utf8ToWide("\xED\xA0\x80"));
  // 0x110000 is one past the last Unicode code point, so it is written as U+FFFD, whose UTF-8 form
  // is these three bytes.
  EXPECT_EQ("\xEF\xBF\xBD", WideToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))));
}

TEST(StringUtils, TrimAndLower) {
  EXPECT_EQ("a b", Trim(" \t a b\t "));
  EXPECT_EQ("a \t", TrimLeft("\t a \t"));
  EXPECT_EQ("\t a", TrimRight("\t a \t"));
  EXPECT_EQ("", Trim(" \t \t"));
  EXPECT_EQ("x\n", Trim("x\n"));  // only blanks and tabs count
  // Lowering touches ASCII letters only. The two bytes of 'É' pass through unchanged, which keeps
  // the UTF-8 valid.
  EXPECT_EQ("abc\xC3\x89z", ToLower("ABc\xC3\x89Z"));
}

TEST(StringUtils, NumberFormatting) {
  EXPECT_EQ("-42", IntToString(-42));
  EXPECT_EQ("1,234,567", IntToString(1234567, true));
  struct Case {
    int value;
    char separator;
    int group;
    const char* text;
  } cases[] = {
      {999, ',', 3, "999"},       {1000, ',', 3, "1,000"}, {100, ',', 3, "100"},
      {-1000, ',', 3, "-1,000"},  {0, ',', 3, "0"},        {1234567, 0, 3, "1234567"},
      {1234567, ',', 0, "1234567"}, {123456, '.', 2, "12.34.56"},
      {INT_MIN, ',', 3, "-2,147,483,648"},
  };
  // Groups are counted from the right, so 123456 in twos reads 12.34.56, and no separator appears
  // before the first digit or after the minus sign. A separator or group size of 0 turns grouping
  // off. INT_MIN is included because its magnitude, 2147483648, does not fit into an int.
  for (const Case& c : cases) {
    EXPECT_EQ(c.text, FormatGroupedInt(c.value, c.separator, c.group)) << c.value;
  }
  EXPECT_EQ("1:02:05", FormatTime(3725));
  EXPECT_EQ("0:00:45", FormatTime(45));
  EXPECT_EQ("23:59:59", FormatTime(86399));
  // Hours do not wrap at a day: 90000 / 3600 = 25.
  EXPECT_EQ("25:00:00", FormatTime(90000));
  EXPECT_EQ("x=7 y=ab", FormatString("x=%d y=%s", 7, "ab"));
  EXPECT_EQ(std::string(5000, 'q'), FormatString("%s", std::string(5000, 'q').c_str()));
}

TEST(StringUtils, IsNumberNeedsADigitAndAtMostOnePoint) {
  struct Case {
    const char* text;
    bool trim;
    // Lets a comma take the place of the point, but not at the front: ",5" fails where ".5"
    // passes.
    bool comma;
    bool expected;
  } cases[] = {
      {"", false, false, false},     {"12", false, false, true},   {"-12.5", false, false, true},
      {".5", false, false, true},    {"-", false, false, false},   {"1.2.3", false, false, false},
      {".", false, false, false},    {"-.", false, false, false},  {"5-", false, false, false},
      {"12,5", false, false, false}, {"12,5", false, true, true},  {",5", false, true, false},
      {" 7 ", false, false, false},  {" 7 ", true, false, true},   {"   ", true, false, false},
      {"1e5", false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.expected, IsNumber(c.text, c.trim, c.comma)) << '"' << c.text << '"';
  }
}

// Each character of the second argument is a delimiter by itself, and the flag trims blanks and
// tabs from the tokens. Empty tokens are dropped, also those that become empty through trimming,
// so the list can be shorter than the number of delimiters suggests.
TEST(StringUtils, Tokenize) {
  EXPECT_EQ((Tokens{"a", "b"}), Tokenize(",,a,,b,", ",", false));
  EXPECT_EQ((Tokens{}), Tokenize(",,,", ",", true));
  EXPECT_EQ((Tokens{"a", "b c"}), Tokenize(" a |\tb c ,", ",|", true));
  EXPECT_EQ((Tokens{" a ", " "}), Tokenize(" a , ", ",", false));
  EXPECT_EQ((Tokens{"x[1,2]", "y"}), Tokenize("x[1,2],y", ",", false, "[]"));
  EXPECT_EQ((Tokens{"x[1", "2]", "y"}), Tokenize("x[1,2],y", ",", false, ""));
  // Only the first pair found before the delimiter protects the token.
  EXPECT_EQ((Tokens{"f(a,b)[c", "d]"}), Tokenize("f(a,b)[c,d]", ",", false, "[]()"));
  // Only the first bracketed section of a token protects its delimiters.
  EXPECT_EQ((Tokens{"a[1,2]b[3", "4]"}), Tokenize("a[1,2]b[3,4]", ",", false, "[]"));
  // One protected section covers all the delimiters inside it, not just the first.
  EXPECT_EQ((Tokens{"n[1,2,3]"}), Tokenize("n[1,2,3]", ",", false, "[]"));
  // A section that is never closed keeps nothing together.
  EXPECT_EQ((Tokens{"a[x", "y"}), Tokenize("a[x y", " ", false, "[]"));
}

TEST(StringUtils, SplitBrackets) {
  using Split = std::pair<std::string, std::string>;
  // With nothing before the bracket the text comes back whole, bracket included.
  EXPECT_EQ(Split("[x]", ""), SplitBrackets("[x]", '[', ']'));
  // The split runs from the first opening bracket to the last closing one, so nested pairs stay in
  // the second part. "n[]" therefore gives an empty second part, just like a text that was not
  // split.
  EXPECT_EQ(Split("Name", "a[b]"), SplitBrackets("Name[a[b]]", '[', ']'));
  EXPECT_EQ(Split("n", ""), SplitBrackets("n[]", '[', ']'));
  EXPECT_EQ(Split("a]b[", ""), SplitBrackets("a]b[", '[', ']'));
  EXPECT_EQ(Split("k", "v"), SplitBrackets("k{v}", '{', '}'));
}

TEST(StringUtils, ParseNumberRanges) {
  using Ranges = std::vector<std::pair<int, int>>;
  // A reversed range is put in order, 9-7 becoming 7 to 9, and a single number becomes a pair of
  // equal ends.
  EXPECT_EQ((Ranges{{1, 1}, {3, 5}, {7, 9}}), ParseNumberRanges("1,3-5, 9-7"));
  // A '-' before the first digit is a sign and not a range. Stray characters such as the 'x' are
  // skipped.
  EXPECT_EQ((Ranges{{-4, -4}, {2, 2}, {6, 6}}), ParseNumberRanges("-4;2x|/6"));
  // "3-" has nothing after its '-', "1-2-3" a second '-': neither makes a pair.
  EXPECT_EQ((Ranges{{8, 8}}), ParseNumberRanges("3- 1-2-3 8"));
  // A number too large for an int is held at INT_MAX and does not wrap round.
  EXPECT_EQ((Ranges{{INT_MAX, INT_MAX}}), ParseNumberRanges("99999999999"));
}

TEST(StringUtils, MakeDataPathAndIsTerminated) {
  EXPECT_EQ("cutscenes/intro.lua", MakeDataPath("intro", "cutscenes/", "lua"));
  // The slash after the folder and the dot of the extension are added only where they are lacking,
  // so both spellings give the same kind of path.
  EXPECT_EQ("ui/intro.lua", MakeDataPath("intro", "ui", ".lua"));
  EXPECT_EQ("x/intro.ui", MakeDataPath("x/intro.ui", "ui/", "lua"));
  EXPECT_EQ("", MakeDataPath("", "ui/", "lua"));

  char terminated[4] = {'a', 0, 'b', 'c'};
  EXPECT_TRUE(IsTerminated(terminated, 4, true));
  EXPECT_EQ('a', terminated[0]);
  char open[3] = {'a', 'b', 'c'};
  EXPECT_FALSE(IsTerminated(open, 3, false));
  EXPECT_EQ('a', open[0]);
  // With the flag set, an open buffer is emptied by a zero in its first element, yet the result
  // still says it was not terminated. A terminated buffer is left as it was.
  EXPECT_FALSE(IsTerminated(open, 3, true));
  EXPECT_EQ(0, open[0]);
}

}  // namespace
