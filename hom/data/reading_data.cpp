/*
 * Groups script entries by ID, Title or Name, so that the first entry of a key creates the record
 * and later ones only add to it. Journal and help loads also gather side lists while they read,
 * which is why they override LoadData and clear those lists first. Story summaries need no such
 * list and are parsed entry by entry.
 */
#include "hom/data/reading_data.h"

#include <utility>

#include "core/hash_name.h"

namespace hom {

namespace {

using script::GetString;
using script::LuaObject;

// Appends a non-empty name the list does not hold yet, compared without case.
void AddLayoutName(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && !StringVectorContainsNoCase(names, name.c_str())) names.push_back(name);
}

JournalPageInfo ReadJournalPage(const LuaObject& entry) {
  JournalPageInfo page;
  page.title = GetString(entry, "Title", "");
  page.body = GetString(entry, "Body", "");
  page.image = GetString(entry, "Image", "");
  page.caption = GetString(entry, "Caption", "");
  page.layout = GetString(entry, "Layout", "");
  page.customData = GetString(entry, "CustomData", "");
  return page;
}

}  // namespace

void JournalData::LoadData() {
  layoutNames_.clear();
  ForEachEntry([this](const LuaObject& entry) {
    const std::string id = GetString(entry, "ID", "");
    if (id.empty()) return;
    JournalPageInfo page = ReadJournalPage(entry);
    // Must come before the page is moved into the journal below, which would leave its layout text
    // unspecified.
    AddLayoutName(layoutNames_, page.layout);
    JournalInfo* journal = Find(id);
    if (journal == nullptr) {
      journal = &FindOrAddRecord(id, &JournalInfo::id);
      journal->type = GetString(entry, "Type", "");
      journal->group = GetString(entry, "Group", "");
    }
    journal->pages.push_back(std::move(page));
  });
}

void HelpData::LoadData() {
  // The pointers are borrowed from the table's records, so they are good only as long as those
  // records live.
  topics_.clear();
  layoutNames_.clear();
  ForEachIndexedEntry([this](int position, const LuaObject& entry) {
    const std::string title = GetString(entry, "Title", "");
    if (title.empty()) return;
    HelpInfo* topic = Find(title);
    HelpPageInfo* made = nullptr;
    if (topic != nullptr) {
      made = &topic->pages.emplace_back();
      made->kind = HelpKind::kPage;
    } else {
      topic = &FindOrAddRecord(title, &HelpInfo::title);
      topic->layout = GetString(entry, "Layout", "");
      AddLayoutName(layoutNames_, topic->layout);
      topics_.push_back(topic);
      // A topic is its own first page through its HelpPageInfo base; the lines below therefore
      // fill either kind, and pages holds only the later entries.
      made = topic;
    }
    made->title = title;
    made->text = GetString(entry, "Text", "");
    made->image = GetString(entry, "Image", "");
    // The callback's position counts from 1: the third entry is stored as 2, even if the second
    // was skipped.
    made->position = position - 1;
  });
}

void StorySummaryData::ParseEntry(const LuaObject& entry) {
  const std::string name = GetString(entry, "Name", "");
  if (name.empty()) return;
  StorySummaryInfo* summary = Find(name);
  if (summary == nullptr) {
    summary = &FindOrAddRecord(name, &StorySummaryInfo::name);
    summary->image = GetString(entry, "Image", "");
    summary->title = GetString(entry, "Title", "");
  }
  summary->texts.push_back(GetString(entry, "Text", ""));
}

}  // namespace hom
