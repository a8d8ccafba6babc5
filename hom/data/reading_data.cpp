#include "hom/data/reading_data.h"

#include <memory>
#include <utility>

#include "core/hash_name.h"

namespace hom {

namespace {

using script::LuaObject;

std::string GetText(const LuaObject& entry, const char* key) {
  return script::GetString(entry, key, "");
}

// Appends a non-empty name the list does not hold yet, compared without case.
void AddLayoutName(std::vector<std::string>& names, const std::string& name) {
  if (!name.empty() && !StringVectorContainsNoCase(names, name.c_str())) names.push_back(name);
}

JournalPageInfo ReadJournalPage(const LuaObject& entry) {
  JournalPageInfo page;
  page.title = GetText(entry, "Title");
  page.body = GetText(entry, "Body");
  page.image = GetText(entry, "Image");
  page.caption = GetText(entry, "Caption");
  page.layout = GetText(entry, "Layout");
  page.customData = GetText(entry, "CustomData");
  return page;
}

}  // namespace

void JournalData::LoadData() {
  layoutNames_.clear();
  ForEachEntry([this](const LuaObject& entry) {
    const std::string id = GetText(entry, "ID");
    if (id.empty()) return;
    JournalPageInfo page = ReadJournalPage(entry);
    AddLayoutName(layoutNames_, page.layout);
    if (JournalInfo* known = Find(id)) {
      known->pages.push_back(std::move(page));
      return;
    }
    auto info = std::make_unique<JournalInfo>();
    info->id = id;
    info->type = GetText(entry, "Type");
    info->group = GetText(entry, "Group");
    info->pages.push_back(std::move(page));
    AddRecord(id, std::move(info));
  });
}

void HelpData::LoadData() {
  topics_.clear();
  layoutNames_.clear();
  ForEachIndexedEntry([this](int position, const LuaObject& entry) {
    const std::string title = GetText(entry, "Title");
    if (title.empty()) return;
    HelpInfo* topic = Find(title);
    HelpPageInfo* made = nullptr;
    if (topic != nullptr) {
      made = &topic->pages.emplace_back();
      made->kind = HelpKind::kPage;
    } else {
      if (!AddRecord(title, std::make_unique<HelpInfo>())) return;
      topic = Find(title);
      topic->layout = GetText(entry, "Layout");
      AddLayoutName(layoutNames_, topic->layout);
      topics_.push_back(topic);
      made = topic;
    }
    made->title = title;
    made->text = GetText(entry, "Text");
    made->image = GetText(entry, "Image");
    made->position = position - 1;
  });
}

void StorySummaryData::ParseEntry(const LuaObject& entry) {
  const std::string name = GetText(entry, "Name");
  if (name.empty()) return;
  StorySummaryInfo* summary = Find(name);
  if (summary == nullptr) {
    auto info = std::make_unique<StorySummaryInfo>();
    info->name = name;
    info->image = GetText(entry, "Image");
    info->title = GetText(entry, "Title");
    if (!AddRecord(name, std::move(info))) return;
    summary = Find(name);
  }
  summary->texts.push_back(GetText(entry, "Text"));
}

}  // namespace hom
