#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hom/data/hom_data.h"

// The player's reading matter: journal entries, help topics and story summaries. Each table
// merges the entries that share a key into one record whose pages follow the file's order. A
// missing key reads as empty text; nothing here logs. Main thread only.

namespace hom {

struct JournalPageInfo {
  std::string title;
  std::string body;
  std::string image;
  std::string caption;
  // The page's layout panel.
  std::string layout;
  // Free text for the entry kind.
  std::string customData;
};

// One journal entry, found (and named in saves) by its ID.
struct JournalInfo {
  std::string id;
  // The entry kind the journal builds; empty or unknown means its default kind.
  std::string type;
  std::string group;
  // Never empty. Type and Group come from the first entry of the ID alone.
  std::vector<JournalPageInfo> pages;
};

class JournalData : public HOMDataTable<JournalData, JournalInfo> {
 public:
  JournalData() : HOMDataTable(tables::kJournal) {}
  void LoadData() override;

  // Every page layout of the file once (compared without case), spelled and ordered as first
  // seen; the journal loads "ui/" + name + ".ui" for each.
  std::vector<std::string> LayoutNames() const { return layoutNames_; }

 private:
  std::vector<std::string> layoutNames_;
};

enum class HelpKind { kTopic, kPage };

struct HelpPageInfo {
  std::string title;
  std::string text;
  std::string image;
  // The index of the entry in the file's table, from 0, counting skipped entries too.
  int32_t position = 0;
  // The first entry of a Title makes its topic; later ones its pages.
  HelpKind kind = HelpKind::kTopic;
};

// A help topic, found by its Title.
struct HelpInfo : HelpPageInfo {
  // The topic's layout panel, from its first entry alone.
  std::string layout;
  std::vector<HelpPageInfo> pages;
};

class HelpData : public HOMDataTable<HelpData, HelpInfo> {
 public:
  HelpData() : HOMDataTable(tables::kHelp) {}
  void LoadData() override;

  // The topics in file order.
  std::vector<const HelpInfo*> Topics() const { return topics_; }
  // Every topic layout once (compared without case), spelled and ordered as first seen.
  std::vector<std::string> LayoutNames() const { return layoutNames_; }

 private:
  std::vector<const HelpInfo*> topics_;
  std::vector<std::string> layoutNames_;
};

struct StorySummaryInfo {
  std::string name;
  // From the first entry of the Name alone.
  std::string image;
  std::string title;
  // One "Text" per entry of the Name, in file order; empty for an entry without one.
  std::vector<std::string> texts;
};

class StorySummaryData : public HOMDataTable<StorySummaryData, StorySummaryInfo> {
 public:
  StorySummaryData() : HOMDataTable(tables::kStorySummary) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

}  // namespace hom
