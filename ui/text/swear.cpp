#include "ui/text/swear.h"

#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "script/scripthelper.h"

namespace {

wchar_t LowerAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c; }

// The caller makes sure the word fits in the text from pos on.
bool MatchesAt(const std::wstring& text, size_t pos, const std::wstring& word) {
  for (size_t i = 0; i < word.size(); ++i) {
    if (word[i] != L'?' && LowerAscii(word[i]) != LowerAscii(text[pos + i])) {
      return false;
    }
  }
  return true;
}

size_t FindWord(const std::wstring& text, size_t from, const std::wstring& word) {
  for (size_t pos = from; pos + word.size() <= text.size(); ++pos) {
    if (MatchesAt(text, pos, word)) {
      return pos;
    }
  }
  return std::wstring::npos;
}

// "From" is one word or an array of words; anything but a non-empty string is skipped.
std::vector<std::wstring> ReadWords(const script::LuaObject& from) {
  std::vector<std::wstring> words;
  const auto add = [&words](const script::LuaObject& value) {
    const std::string word = script::ToString(value, "");
    if (!word.empty()) {
      words.push_back(Utf8ToWide(word));
    }
  };
  if (from.IsTable()) {
    const int count = from.GetCount();
    for (int i = 1; i <= count; ++i) {
      add(from.RawGetAt(i));
    }
  } else {
    add(from);
  }
  return words;
}

}  // namespace

ProfanityFilter& ProfanityFilter::Instance() {
  static ProfanityFilter filter;
  return filter;
}

bool ProfanityFilter::Load(const std::string& file) {
  script::LuaState* state = script::CreateState(false);
  if (state == nullptr || !script::DoFile(state, file)) {
    LOG_ERROR("Unable to load swear words " << file << "!");
    script::DestroyState(state);
    return false;
  }
  const script::LuaObject list = script::GetGlobal(state, "Swear");
  const int count = list.IsTable() ? list.GetCount() : 0;
  for (int i = 1; i <= count; ++i) {
    const script::LuaObject entry = list.RawGetAt(i);
    if (entry.IsTable()) {
      AddRule(ReadWords(script::GetField(entry, "From")),
              Utf8ToWide(script::GetString(entry, "To", "-")));
    }
  }
  script::DestroyState(state);
  return true;
}

void ProfanityFilter::AddRule(std::vector<std::wstring> words, std::wstring replacement) {
  Rule rule;
  for (std::wstring& word : words) {
    if (!word.empty()) {
      rule.words.push_back(std::move(word));
    }
  }
  if (!rule.words.empty()) {
    rule.replacement = std::move(replacement);
    rules_.push_back(std::move(rule));
  }
}

// After each replacement the search starts again at the beginning, so that a replacement
// completing a new occurrence with the text before it is replaced too. A replacement that holds
// its own word would then be found for ever: for such a word the search goes on after it.
std::wstring ProfanityFilter::Apply(const std::wstring& text) const {
  std::wstring result = text;
  for (const Rule& rule : rules_) {
    for (const std::wstring& word : rule.words) {
      const bool selfContaining = FindWord(rule.replacement, 0, word) != std::wstring::npos;
      for (size_t pos = FindWord(result, 0, word); pos != std::wstring::npos;
           pos = FindWord(result, selfContaining ? pos + rule.replacement.size() : 0, word)) {
        result.replace(pos, word.size(), rule.replacement);
      }
    }
  }
  return result;
}

std::string ProfanityFilter::ApplyUtf8(const std::string& text) const {
  return WideToUtf8(Apply(Utf8ToWide(text)));
}
