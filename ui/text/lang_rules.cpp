#include "ui/text/lang_rules.h"

#include <algorithm>
#include <iterator>

#include "core/string_utils.h"
#include "ui/text/char_class.h"

namespace lang {
namespace {

// Never at the start of a line: closing brackets and quotes, small kana, prolonged-sound and
// iteration signs, hyphens, the wave dash, the ideographic comma and the stops and signs.
constexpr wchar_t kStartForbidden[] = {
    0x002C, 0x0029, 0x005D, 0xFF5D, 0x3001, 0x3015, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011,
    0x3019, 0x3017, 0x301F, 0x2019, 0x201D, 0xFF60, 0x00BB, 0x30FD, 0x30FE, 0x30FC, 0x30A1,
    0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6,
    0x3041, 0x3043, 0x3045, 0x3047, 0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095,
    0x3096, 0x31F0, 0x31F1, 0x31F2, 0x31F3, 0x31F4, 0x31F5, 0x31F6, 0x31F7, 0x31F8, 0x31F9,
    0x31FA, 0x31FB, 0x31FC, 0x31FD, 0x31FE, 0x31FF, 0x3005, 0x303B, 0x2010, 0x30A0, 0x2013,
    0x301C, 0x003F, 0x0021, 0x203C, 0x2047, 0x2048, 0x2049, 0x30FB, 0x003A, 0x003B, 0x3002,
    0x002E,
};
static_assert(std::size(kStartForbidden) == 78, "start-forbidden table");

// Never at the end of a line: opening brackets and quotes.
constexpr wchar_t kEndForbidden[] = {
    0x0028, 0x005B, 0xFF5B, 0x3014, 0x3008, 0x300A, 0x300C, 0x300E,
    0x3010, 0x3018, 0x3016, 0x301D, 0x2018, 0x201C, 0xFF5F, 0x00AB,
};
static_assert(std::size(kEndForbidden) == 16, "end-forbidden table");

// Never split between two of them: dashes, ellipses and the vertical repeat marks.
constexpr wchar_t kInseparable[] = {0x2014, 0x2026, 0x2025, 0x3033, 0x3034, 0x3035};

constexpr wchar_t kEnDash = 0x2013;

template <size_t N>
bool InTable(const wchar_t (&table)[N], wchar_t c) {
  return std::find(table, table + N, c) != table + N;
}

bool IsIdeograph(wchar_t c) { return c >= 0x4E00 && c <= 0x9FBF; }
bool IsKatakana(wchar_t c) { return c >= 0x30A0 && c <= 0x30FF; }
bool IsHiragana(wchar_t c) { return c >= 0x3040 && c <= 0x309F; }
bool IsDash(wchar_t c) { return c == L'-' || c == kEnDash; }

// The character at index, or 0 past the end: the end of the text is no character of any class.
wchar_t At(const std::wstring& text, int index) {
  return index >= 0 && index < static_cast<int>(text.size()) ? text[index] : 0;
}

}  // namespace

RuleData::~RuleData() = default;

int RuleData::FindBreak(const std::wstring& text, int lineStart, int candidate) const {
  for (int index = candidate; index > lineStart; --index) {
    if (CanBreakAt(text, index)) {
      return index;
    }
  }
  return candidate;
}

bool Rule_GenericLatin::CanBreakAt(const std::wstring& text, int index) const {
  if (index < 1) {
    return true;
  }
  const wchar_t cur = At(text, index);
  const wchar_t prev = At(text, index - 1);
  if (IsDash(prev)) {
    return true;
  }
  if (IsDash(cur)) {
    return false;
  }
  if (IsDigit(cur) && IsDigit(prev)) {
    return false;
  }
  return !(IsLetter(cur) && IsLetter(prev));
}

Rule_KinsokuShori::Rule_KinsokuShori() : words_{std::wstring{0x306D, 0x308B}} {}

bool Rule_KinsokuShori::CanBreakAt(const std::wstring& text, int index) const {
  const wchar_t cur = At(text, index);
  if (InTable(kStartForbidden, cur)) {
    return false;
  }
  if (index < 1) {
    return true;
  }
  const wchar_t prev = At(text, index - 1);
  if (InTable(kEndForbidden, prev)) {
    return false;
  }
  if (InTable(kInseparable, cur) && InTable(kInseparable, prev)) {
    return false;
  }
  if (IsDigit(cur) || IsDigit(prev)) {
    return false;
  }
  if ((IsIdeograph(cur) && IsIdeograph(prev)) || (IsKatakana(cur) && IsKatakana(prev)) ||
      (IsHiragana(cur) && IsHiragana(prev))) {
    return false;
  }
  return !(IsIdeograph(prev) && StartsWithWord(text, index));
}

// The words are kana, which have no case, so an exact comparison is a caseless one.
bool Rule_KinsokuShori::StartsWithWord(const std::wstring& text, int index) const {
  for (const std::wstring& word : words_) {
    if (text.size() - index >= word.size() && text.compare(index, word.size(), word) == 0) {
      return true;
    }
  }
  return false;
}

Rules& Rules::Instance() {
  static Rules rules;
  return rules;
}

void Rules::SetLanguage(const std::string& name) {
  language_ = name;
  if (ToLower(name) == "japanese") {
    rule_ = std::make_unique<Rule_KinsokuShori>();
  } else {
    rule_ = std::make_unique<Rule_GenericLatin>();
  }
}

}  // namespace lang
