#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace lang {

// The installed language packs ("localization/*.bin") with the text-rendering properties that
// the font description file gives each language.
class LangManager {
 public:
  struct LangInfo {
    std::string name;          // the pack's file title, lower-cased
    std::string baseLanguage;  // the language whose fonts this one uses
    std::string file;
    int charSet = -1;  // a Windows character-set number
    int lineSpace = 0;  // extra pixels between lines
    bool eastAsian = false;
  };

  // Where the font description file lies; the application installs its own answer.
  using FontsFileSource = std::string (*)();
  static void SetFontsFileSource(FontsFileSource source);

  // Built on first use from the packs in the working folder; rescanned only by Rescan.
  static LangManager& Instance();
  // Builds the process's manager again from the working folder's packs (tools and tests that
  // change the packs); references to the previous one must not be held.
  static void Rescan();
  // Drops the process's manager: the next Instance builds it from the working folder then.
  static void Forget();
  // Scans the packs and reads their font properties now.
  LangManager();
  LangManager(const LangManager&) = delete;
  LangManager& operator=(const LangManager&) = delete;

  // Ignoring case; null when not installed.
  const LangInfo* Find(const std::string& name) const { return byName_.Find(name); }
  // The base language of an installed language, else the name itself.
  std::string GetBaseLanguage(const std::string& name) const;

  // Every pack in the order found, also those whose title repeats another's in other case.
  int GetCount() const { return static_cast<int>(ordered_.size()); }
  const LangInfo& GetLanguage(int index) const { return *ordered_[index]; }

 private:
  enum class FontEntry { kRead, kMissing, kNoFile };
  static FontEntry ReadFontInfo(LangInfo& info);
  void InheritFontInfo(const std::vector<LangInfo*>& pending);

  std::vector<std::unique_ptr<LangInfo>> ordered_;
  num::NamedSet<LangInfo> byName_{num::EntryOwnership::kBorrowed};
};

}  // namespace lang
