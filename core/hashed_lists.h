#pragma once

#include <string>
#include <vector>

#include "core/hashed_name.h"

// Lists parsed once from one text field of a data table ("a, b|c", "Key[3], Other[5]") into
// entries whose names are already hashed, so later tests compare integers.
namespace num {

struct HashedValue {
  HashedName name;
  int value = 0;
};

struct HashedPair {
  HashedName name;
  HashedName value;
};

struct HashedText {
  HashedName name;
  std::string value;
};

class HashedNameList : public std::vector<HashedName> {
 public:
  void Parse(const std::string& text);
  bool Contains(const HashedName& name) const;
  // The names joined by ", ".
  std::string ToString() const;
};

class IntList : public std::vector<int> {
 public:
  void Parse(const std::string& text);
  void Sort();
};

class StringList : public std::vector<std::string> {
 public:
  void Parse(const std::string& text);
};

class HashedValueList : public std::vector<HashedValue> {
 public:
  void Parse(const std::string& text);
  static HashedValue ParseItem(const std::string& item);
  // The last entry with the name's hash, or null.
  const HashedValue* Find(const HashedName& name) const;
  // "Name[value]"; names too long for the 256-byte format buffer are cut to fit.
  static std::string FormatItem(const HashedValue& entry);
};

class HashedPairList : public std::vector<HashedPair> {
 public:
  void Parse(const std::string& text);
};

class HashedTextList : public std::vector<HashedText> {
 public:
  void Parse(const std::string& text);
  const HashedText* Find(const std::string& name) const;
};

// One bracketed group "Name[a, b|c]": a hashed name and its list of values.
class HashedNameGroup {
 public:
  void Parse(const std::string& text);

  HashedName name;
  StringList values;
};

// The splitting every list shares: items at "," and "|", trimmed, empty items dropped.
std::vector<std::string> SplitListItems(const std::string& text);

}  // namespace num
