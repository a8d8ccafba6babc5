/*
 * Builds one record per installed language pack and fills in its text-rendering properties in two
 * passes. The constructor first reads each pack's own entry in the FONTS table of a Lua file, then
 * lets packs that lack one copy from a related pack. The records belong to the ordered list, while
 * the name lookup only borrows pointers to them. One manager serves the process, so a fonts file
 * source has to be installed before the first Instance call to affect that scan.
 */
#include "ui/text/lang_manager.h"

#include <algorithm>

#include "core/directory_list.h"
#include "core/string_utils.h"
#include "script/scripthelper.h"
#include "script/state_cache.h"

namespace lang {
namespace {

constexpr const char* kPackPattern = "localization/*.bin";
constexpr const char* kDefaultFontsFile = "fonts/fonts.lua";

LangManager::FontsFileSource g_fontsFileSource = nullptr;

std::string FontsFile() { return g_fontsFileSource ? g_fontsFileSource() : kDefaultFontsFile; }

struct EastAsianDefault {
  const char* baseLanguage;
  int charSet;
};

// Used when an East Asian language's entry names no character set.
constexpr EastAsianDefault kEastAsianDefaults[] = {
    {"korean", 129}, {"chinese", 134}, {"taiwanese", 136}, {"japanese", 128}};
constexpr int kEastAsianLineSpace = 2;

// Matches on the base language, not the pack name: an entry with BaseLanguage "Korean" gets
// character set 129 and line space 2. Without a match both values stay as they were.
void ApplyEastAsianDefault(LangManager::LangInfo& info) {
  const std::string base = ToLower(info.baseLanguage);
  for (const EastAsianDefault& entry : kEastAsianDefaults) {
    if (base == entry.baseLanguage) {
      info.charSet = entry.charSet;
      info.lineSpace = kEastAsianLineSpace;
      return;
    }
  }
}

void ApplyFontEntry(const script::LuaObject& entry, LangManager::LangInfo& info) {
  info.eastAsian = ToLower(script::GetString(entry, "MapTo", "")).find("eastasia") !=
                   std::string::npos;
  // Must precede the character-set choice below, because the East Asian default is looked up by
  // the base language set here.
  const std::string base = script::GetString(entry, "BaseLanguage", "");
  if (!base.empty()) {
    info.baseLanguage = base;
  }
  // -1 stands for an absent CharSet. An explicit one also decides the line space, which is then 0
  // unless LineSpace is given, even for an East Asian language.
  const int charSet = script::GetInt(entry, "CharSet", -1);
  if (charSet != -1) {
    info.charSet = charSet;
    info.lineSpace = script::GetInt(entry, "LineSpace", 0);
  } else if (info.eastAsian) {
    ApplyEastAsianDefault(info);
  }
}

std::unique_ptr<LangManager>& ProcessManager() {
  static std::unique_ptr<LangManager> manager;
  return manager;
}

}  // namespace

void LangManager::SetFontsFileSource(FontsFileSource source) { g_fontsFileSource = source; }

LangManager& LangManager::Instance() {
  std::unique_ptr<LangManager>& manager = ProcessManager();
  if (!manager) manager = std::make_unique<LangManager>();
  return *manager;
}

// The new manager is complete before the assignment destroys the old one.
void LangManager::Rescan() { ProcessManager() = std::make_unique<LangManager>(); }

void LangManager::Forget() { ProcessManager().reset(); }

LangManager::LangManager() {
  util::DirectoryList packs;
  packs.Scan(kPackPattern);
  std::vector<LangInfo*> pending;
  for (int i = 0; i < packs.GetCount(); ++i) {
    const std::string title = packs.GetTitle(i);
    auto info = std::make_unique<LangInfo>();
    info->name = title;
    info->baseLanguage = title;
    info->file = packs.GetPath(i);
    byName_.InsertBorrowed(title, info.get());
    if (ReadFontInfo(*info) == FontEntry::kMissing) {
      pending.push_back(info.get());
    }
    ordered_.push_back(std::move(info));
  }
  // Runs after the scan because a donor may come later in the list than the pack that needs it.
  InheritFontInfo(pending);
}

std::string LangManager::GetBaseLanguage(const std::string& name) const {
  const LangInfo* info = Find(name);
  return info ? info->baseLanguage : name;
}

LangManager::FontEntry LangManager::ReadFontInfo(LangInfo& info) {
  info.name = ToLower(info.name);
  info.baseLanguage = info.name;
  info.charSet = 1;
  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.GetState(FontsFile());
  if (state == nullptr) {
    return FontEntry::kNoFile;
  }
  FontEntry result = FontEntry::kNoFile;
  {
    // The inner block ends the Lua objects' lifetime before the state they refer to is released.
    const script::LuaObject fonts = script::GetGlobal(state, "FONTS");
    if (fonts.IsTable()) {
      const script::LuaObject entry = script::GetField(fonts, info.name.c_str());
      if (entry.IsTable()) {
        ApplyFontEntry(entry, info);
        result = FontEntry::kRead;
      } else {
        result = FontEntry::kMissing;
      }
    }
  }
  cache.Release(state);
  return result;
}

// A language without an entry of its own (english_us) takes the properties of the first
// language with one whose name is a shorter part of its name (english).
void LangManager::InheritFontInfo(const std::vector<LangInfo*>& pending) {
  const auto isPending = [&pending](const LangInfo* info) {
    return std::find(pending.begin(), pending.end(), info) != pending.end();
  };
  for (LangInfo* info : pending) {
    // Scan order decides, not the longest match. Pending packs never donate, even once filled in;
    // without a donor a pack keeps its own name as base and character set 1.
    for (const auto& donor : ordered_) {
      if (!isPending(donor.get()) && donor->name.size() < info->name.size() &&
          info->name.find(donor->name) != std::string::npos) {
        info->baseLanguage = donor->baseLanguage;
        info->charSet = donor->charSet;
        info->lineSpace = donor->lineSpace;
        info->eastAsian = donor->eastAsian;
        break;
      }
    }
  }
}

}  // namespace lang
