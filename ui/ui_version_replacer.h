#pragma once

#include <string>

#include "core/named_set.h"

// The edition tags that are set: exactly one of "ce" (collector's edition), "deluxe" and "se",
// then "arc" and "pc" where the application uses platform tags. The application sets them once
// at start-up; panels, sound banks and data entries are matched against them afterwards.
// Names ignore case. Main thread only.
class UIVersionReplacer {
 public:
  struct VersionEntry {
    std::string tag;
  };

  static UIVersionReplacer& Instance();

  // With replaceAll every tag is dropped first; a tag already set is not added again.
  void AddTag(const std::string& tag, bool replaceAll);
  // "!name" (more than one character) answers whether name is not set; any other text whether
  // it is set.
  bool HasTag(const std::string& tag) const;
  // The list split at any of ",;|+" (each separator means "or"): true when HasTag holds for one
  // of its tags; false for an empty list.
  bool MatchVersion(const std::string& versions) const;

 private:
  num::NamedSet<VersionEntry> tags_{true, true};
};
