/*
 * The tests ask line-breaking rules whether a line may break before a given character, and let
 * FindBreak walk back from a candidate position to the nearest permitted one. One rule treats text
 * as Latin words, the other applies Japanese kinsoku restrictions, and the Rules singleton picks
 * between them by language name. The character class tests cover the letter and digit checks on
 * their own.
 */
#include "ui/text/lang_rules.h"

#include <clocale>
#include <string>

#include <gtest/gtest.h>

#include "ui/text/char_class.h"

namespace {

// The index names the character that would start the next line: 5 in "well-known" is the k, so the
// hyphen stays on the upper line.
struct BreakCase {
  const char* name;
  std::wstring text;
  int index;
  bool allowed;
};

void ExpectBreaks(const lang::RuleData& rule, const std::vector<BreakCase>& cases) {
  for (const BreakCase& c : cases) {
    EXPECT_EQ(rule.CanBreakAt(c.text, c.index), c.allowed) << c.name;
  }
}

// The installed rule is recognised by its dynamic type. The whole name has to match, ignoring
// case: "JAPANESE" selects kinsoku, "japanese_x" does not. The singleton keeps the last language
// set here.
TEST(LangRulesTest, SetLanguageInstallsKinsokuOnlyForJapanese) {
  lang::Rules& rules = lang::Rules::Instance();
  rules.SetLanguage("JAPANESE");
  EXPECT_NE(dynamic_cast<const lang::Rule_KinsokuShori*>(rules.GetRule()), nullptr);
  EXPECT_EQ(rules.GetLanguage(), "JAPANESE");
  rules.SetLanguage("german");
  EXPECT_NE(dynamic_cast<const lang::Rule_GenericLatin*>(rules.GetRule()), nullptr);
  rules.SetLanguage("japanese_x");
  EXPECT_NE(dynamic_cast<const lang::Rule_GenericLatin*>(rules.GetRule()), nullptr);
}

TEST(LangRulesTest, LatinKeepsWordsNumbersAndDashesTogether) {
  const lang::Rule_GenericLatin rule;
  // Index 0 and the index just past the text are both allowed, although neither lies between two
  // characters.
  ExpectBreaks(rule, {
                         {"after the hyphen of well-known", L"well-known", 5, true},
                         {"before the hyphen of well-known", L"well-known", 4, false},
                         {"after an en dash", L"1990\u20132000", 5, true},
                         {"before an en dash", L"1990\u20132000", 4, false},
                         {"inside 2012", L"2012", 2, false},
                         {"inside word", L"word", 1, false},
                         {"after a space", L"a word", 2, true},
                         {"before a space", L"a word", 1, true},
                         {"letter after digit", L"3rd", 1, true},
                         {"accented letters", L"caf\u00e9s", 4, false},
                         {"Cyrillic letters", L"\u0434\u0430", 1, false},
                         {"full-width digits", L"\uFF11\uFF12", 1, false},
                         {"line start", L"word", 0, true},
                         {"end of text", L"word", 4, true},
                     });
}

TEST(LangRulesTest, KinsokuKeepsForbiddenCharactersOffLineEnds) {
  const lang::Rule_KinsokuShori rule;
  ExpectBreaks(rule, {
                         {"ideographic full stop at line start", L"\u3042\u3002", 1, false},
                         {"ideographic full stop even at index 0", L"\u3002", 0, false},
                         {"small katakana tsu at line start", L"\u30AB\u30C3", 1, false},
                         {"small hiragana ya at line start", L"\u304D\u3083", 1, false},
                         {"opening corner bracket at line end", L"\u300C\u3042", 1, false},
                         {"after a closing corner bracket", L"\u300D\u3042", 1, true},
                         {"two ellipses", L"\u2026\u2026", 1, false},
                         {"ellipsis after a kana", L"\u3042\u2026", 1, true},
                         {"kanji and kanji", L"\u6F22\u5B57", 1, false},
                         {"katakana and katakana", L"\u30AB\u30BF", 1, false},
                         {"hiragana and hiragana", L"\u3072\u3089", 1, false},
                         {"ideograph then ne-ru", L"\u5BDD\u306D\u308B", 1, false},
                         {"ideograph then ne alone", L"\u5BDD\u306D", 1, true},
                         {"ideograph then ne and another kana", L"\u5BDD\u306D\u3042", 1, true},
                         {"kanji then hiragana", L"\u6F22\u3042", 1, true},
                         {"digit then kanji", L"3\u6F22", 1, false},
                         {"full-width digit then kana", L"\uFF13\u3042", 1, false},
                         {"kana then digit", L"\u30427", 1, false},
                         {"line start", L"\u3042", 0, true},
                     });
}

TEST(LangRulesTest, FindBreakSearchesBackFromTheCandidate) {
  const lang::Rule_GenericLatin latin;
  // Positions 8 and 7 lie inside "world", so the search stops at 6, just after the space.
  EXPECT_EQ(latin.FindBreak(L"hello world", 0, 8), 6);
  EXPECT_EQ(latin.FindBreak(L"hello world", 0, 6), 6);
  EXPECT_EQ(latin.FindBreak(L"well-known", 0, 8), 5);
  // Nothing allowed after the line start: the candidate stays.
  EXPECT_EQ(latin.FindBreak(L"hello world", 6, 9), 9);
  EXPECT_EQ(latin.FindBreak(L"hello", 3, 3), 3);

  const lang::Rule_KinsokuShori kinsoku;
  const std::wstring kanji = L"\u6F22\u5B57\u6F22\u5B57\u6F22\u5B57";
  // No break is allowed between two kanji, so the search finds nothing and the candidate 4 comes
  // back.
  EXPECT_EQ(kinsoku.FindBreak(kanji, 0, 4), 4);
  // Positions 3 and 2 are between kanji; 1 is between a kana and a kanji and is the first one
  // allowed.
  EXPECT_EQ(kinsoku.FindBreak(L"\u3042\u6F22\u5B57\u6F22", 0, 3), 1);
}

TEST(LangRulesTest, CharacterClassesIgnoreTheLocale) {
  // The plain "C" locale is set so that a check relying on the C library's locale tables would
  // show up on the non-ASCII cases.
  std::setlocale(LC_ALL, "C");
  EXPECT_TRUE(lang::IsLetter(L'a'));
  EXPECT_TRUE(lang::IsLetter(L'Z'));
  EXPECT_TRUE(lang::IsLetter(0x00E9));
  EXPECT_TRUE(lang::IsLetter(0x4E00));
  EXPECT_TRUE(lang::IsLetter(0x3042));
  EXPECT_FALSE(lang::IsLetter(L' '));
  EXPECT_FALSE(lang::IsLetter(L'-'));
  EXPECT_FALSE(lang::IsLetter(L'5'));
  EXPECT_FALSE(lang::IsLetter(0x3002));
  // The first value past 16 bits is never a letter.
  EXPECT_FALSE(lang::IsLetter(0x10000));
  EXPECT_TRUE(lang::IsDigit(L'0'));
  EXPECT_TRUE(lang::IsDigit(L'9'));
  EXPECT_TRUE(lang::IsDigit(0xFF10));
  EXPECT_TRUE(lang::IsDigit(0x0663));
  // Superscript two looks numeric but is not a decimal digit, unlike the full-width and
  // Arabic-Indic digits above.
  EXPECT_FALSE(lang::IsDigit(0x00B2));
  EXPECT_FALSE(lang::IsDigit(L'a'));
  EXPECT_FALSE(lang::IsDigit(0));
}

}  // namespace
