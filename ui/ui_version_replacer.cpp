#include "ui/ui_version_replacer.h"

#include "core/string_utils.h"

UIVersionReplacer& UIVersionReplacer::Instance() {
  static UIVersionReplacer replacer;
  return replacer;
}

void UIVersionReplacer::AddTag(const std::string& tag, bool replaceAll) {
  if (replaceAll) tags_.Clear();
  if (tag.empty() || tags_.HasEntry(tag)) return;
  tags_.Insert(tag, new VersionEntry{tag});
}

bool UIVersionReplacer::HasTag(const std::string& tag) const {
  if (tag.size() > 1 && tag[0] == '!') return !tags_.HasEntry(tag.substr(1));
  return !tag.empty() && tags_.HasEntry(tag);
}

bool UIVersionReplacer::MatchVersion(const std::string& versions) const {
  for (const std::string& tag : Tokenize(versions, ",;|+", true)) {
    if (HasTag(tag)) return true;
  }
  return false;
}
