/*
 * Parses text fields into typed lists and looks entries up by hash. Each list's Parse runs through
 * ParseInto, which splits the text into items and hands each to a small converter; bracketed items
 * are further split into name and value. Assigning a string to a HashedName computes its hash, so
 * lookups compare integers only. HashedNameGroup goes the other way round, opening the bracket
 * before splitting what is inside.
 */
#include "core/hashed_lists.h"

#include <algorithm>
#include <cstdio>

#include "core/string_utils.h"

namespace num {

namespace {

// Name before the first '[' and value up to the last ']'; the value keeps its inner blanks.
std::pair<std::string, std::string> SplitItem(const std::string& item) {
  return SplitBrackets(item, '[', ']');
}

template <typename List, typename MakeEntry>
void ParseInto(List& list, const std::string& text, MakeEntry make) {
  // Parsing replaces the old contents, so pointers obtained from Find before it are no longer
  // valid.
  list.clear();
  for (const std::string& item : SplitListItems(text)) list.push_back(make(item));
}

}  // namespace

std::vector<std::string> SplitListItems(const std::string& text) {
  return Tokenize(text, ",|", true);
}

void HashedNameList::Parse(const std::string& text) {
  ParseInto(*this, text, [](const std::string& item) { return HashedName(item); });
}

bool HashedNameList::Contains(const HashedName& name) const {
  // Comparing hashes ignores case. It also lets an empty name match an empty entry, as both carry
  // -1, unlike HashedName's own operator==, which never matches an empty name.
  return std::any_of(rbegin(), rend(),
                     [&](const HashedName& entry) { return entry.GetHash() == name.GetHash(); });
}

std::string HashedNameList::ToString() const {
  std::string result;
  for (const HashedName& entry : *this) {
    if (!result.empty()) result += ", ";
    result += entry.GetName();
  }
  return result;
}

void IntList::Parse(const std::string& text) {
  ParseInto(*this, text, [](const std::string& item) { return ReadInt(item); });
}

void IntList::Sort() { std::stable_sort(begin(), end()); }

void StringList::Parse(const std::string& text) {
  ParseInto(*this, text, [](const std::string& item) { return item; });
}

void HashedValueList::Parse(const std::string& text) { ParseInto(*this, text, ParseItem); }

HashedValue HashedValueList::ParseItem(const std::string& item) {
  const auto parts = SplitItem(item);
  HashedValue entry;
  entry.name = parts.first;
  entry.value = ReadInt(parts.second);
  return entry;
}

const HashedValue* HashedValueList::Find(const HashedName& name) const {
  // Searching from the back lets a later duplicate override an earlier one: "a[1], a[2]" finds 2.
  for (auto it = rbegin(); it != rend(); ++it) {
    if (it->name.GetHash() == name.GetHash()) return &*it;
  }
  return nullptr;
}

std::string HashedValueList::FormatItem(const HashedValue& entry) {
  char text[256];
  // The precision keeps an over-long name inside the buffer together with "[value]".
  std::snprintf(text, sizeof(text), "%.*s[%i]", 240, entry.name.GetName().c_str(), entry.value);
  return text;
}

void HashedPairList::Parse(const std::string& text) {
  ParseInto(*this, text, [](const std::string& item) {
    const auto parts = SplitItem(item);
    HashedPair entry;
    entry.name = parts.first;
    // The value is hashed as well here, whereas HashedTextList keeps it as plain text.
    entry.value = parts.second;
    return entry;
  });
}

void HashedTextList::Parse(const std::string& text) {
  ParseInto(*this, text, [](const std::string& item) {
    const auto parts = SplitItem(item);
    HashedText entry;
    entry.name = parts.first;
    entry.value = parts.second;
    return entry;
  });
}

const HashedText* HashedTextList::Find(const std::string& name) const {
  const HashedName key(name);
  for (auto it = rbegin(); it != rend(); ++it) {
    if (it->name.GetHash() == key.GetHash()) return &*it;
  }
  return nullptr;
}

void HashedNameGroup::Parse(const std::string& text) {
  // The whole text is one item, since its commas belong to the values. "Name[a, b|c]" gives the
  // name "Name" and, from "a, b|c", three values.
  const auto parts = SplitItem(Trim(text));
  name = parts.first;
  values.Parse(parts.second);
}

}  // namespace num
