#pragma once

#include <string>

#include "core/named_set.h"

namespace num {

// Strings keyed by a type, with one default: "base.png, %BASE%_over[hover], down.png[down]".
// "%BASE%" in an entry stands for the default, substituted when asked.
class StringSet {
 public:
  struct StringSetNode {
    std::string text;
    std::string prefix;
    std::string suffix;
  };

  explicit StringSet(const std::string& text = "");
  StringSet(const StringSet& other);
  StringSet& operator=(const StringSet& other);

  void Parse(const std::string& text, bool clearFirst);
  void AddItem(const std::string& item);
  std::string Get(const std::string& type, bool useDefault) const;

  const std::string& GetDefault() const { return default_; }
  size_t Count() const { return entries_.Count(); }

 private:
  void CopyFrom(const StringSet& other);

  NamedSet<StringSetNode> entries_;
  std::string default_;
};

}  // namespace num
