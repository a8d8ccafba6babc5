/*
 * Turns a comma-separated list into one default string plus strings keyed by a bracketed type, and
 * answers lookups by type. Parse splits the list and AddItem files each piece; the first default
 * and the first string of a type win. Strings with the base marker are kept as the two parts
 * around it and joined with the default in Get, so the default may come later in the list than the
 * strings that use it.
 */
#include "core/string_set.h"

#include "core/log.h"
#include "core/string_utils.h"

namespace num {

namespace {
const char kBase[] = "%BASE%";
constexpr size_t kBaseLength = sizeof(kBase) - 1;
}  // namespace

StringSet::StringSet(const std::string& text) {
  if (!text.empty()) Parse(text, true);
}

StringSet::StringSet(const StringSet& other) { CopyFrom(other); }

StringSet& StringSet::operator=(const StringSet& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

void StringSet::CopyFrom(const StringSet& other) {
  entries_.Clear();
  default_ = other.default_;
  // Each node is cloned because the set owns its nodes. The stored hash is passed on as it is,
  // since the type names are not kept.
  for (const auto& [hash, node] : other.entries_) {
    entries_.InsertHash(hash, node ? std::make_unique<StringSetNode>(*node) : nullptr);
  }
}

void StringSet::Parse(const std::string& text, bool clearFirst) {
  if (clearFirst) {
    entries_.Clear();
    default_.clear();
  }
  if (text.empty()) return;
  for (const std::string& item : Tokenize(text, ",", true)) AddItem(item);
}

void StringSet::AddItem(const std::string& item) {
  if (item.empty()) return;
  const auto [text, type] = SplitBrackets(item, '[', ']');
  if (type.empty()) {
    if (!default_.empty()) {
      LOG_WARNING("Warning!! String set already has default '" << default_
                  << "', ignoring new default '" << text << "' !!");
      return;
    }
    default_ = text;
    return;
  }
  if (entries_.Find(type)) {
    LOG_WARNING("Warning!! String set already has type for '" << item << "', ignoring!!");
    return;
  }
  auto node = std::make_unique<StringSetNode>();
  // Only the first marker splits the text: "%BASE%_over" gives an empty prefix and the suffix
  // "_over", and a second marker would stay in the suffix as plain text.
  const size_t base = text.find(kBase);
  if (base == std::string::npos) {
    node->text = text;
  } else {
    node->prefix = text.substr(0, base);
    node->suffix = text.substr(base + kBaseLength);
  }
  entries_.Insert(type, std::move(node));
}

std::string StringSet::Get(const std::string& type, bool useDefault) const {
  if (!type.empty()) {
    if (const StringSetNode* node = entries_.Find(type)) {
      if (!node->prefix.empty() || !node->suffix.empty()) return node->prefix + default_ + node->suffix;
      return node->text;
    }
  }
  return useDefault ? default_ : std::string();
}

}  // namespace num
