#include "hom/data/map_data.h"

#include <strings.h>

#include "core/hash_name.h"
#include "core/string_utils.h"
#include "hom/data/map_task_hooks.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

using script::LuaObject;

std::string GetText(const LuaObject& entry, const char* key) {
  return script::GetString(entry, key, "");
}

bool EqualsNoCase(const std::string& a, const std::string& b) {
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool IsTaskOpen(const MapTaskInfo::Task& task, HOMGameRMS& store) {
  if (!task.checkpoint.empty()) return MapTaskHooks::Instance().IsCheckpointOpen(task.checkpoint);
  if (!task.globalHint.empty()) return MapTaskHooks::Instance().IsCurrentGlobalHint(task.globalHint);
  // An empty condition fails: a task without ActiveKeyword is never open.
  constexpr auto kAll = HOMGameRMS::KeywordMatch::All;
  return !store.TestKeywords(task.doneKeyword, kAll, nullptr) &&
         store.TestKeywords(task.activeKeyword, kAll, nullptr);
}

}  // namespace

void MapData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<MapInfo>();
  info->name = GetText(entry, "Name");
  info->room = GetText(entry, "Room");
  info->keywords = GetText(entry, "Keywords");
  info->subgame = GetText(entry, "Subgame");
  info->chapters = Tokenize(GetText(entry, "Chapter"), ",;|", true);
  if (info->name.empty() || info->room.empty()) return;
  const std::string name = info->name;
  Append(name, std::move(info));
}

bool MapAreaInfo::ContainsRoom(const std::string& room) const {
  return startRoom.Contains(room, nullptr) || StringVectorContainsNoCase(rooms, room.c_str());
}

void MapAreaData::LoadData() {
  firstArea_ = nullptr;
  FileOrderedTable::LoadData();
}

void MapAreaData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<MapAreaInfo>();
  info->name = GetText(entry, "Name");
  info->map = GetText(entry, "Map");
  info->mapHash = info->map.empty() ? -1 : static_cast<int32_t>(HashName(info->map, true));
  info->unlock = GetText(entry, "Unlock");
  info->item = GetText(entry, "Item");
  info->lockedItem = GetText(entry, "ItemLocked");
  info->currentItem = GetText(entry, "ItemCurrent");
  info->tasksItem = GetText(entry, "ItemTasks");
  info->textItem = GetText(entry, "ItemText");
  info->icon = GetText(entry, "Icon");
  info->startRoom.Parse(GetText(entry, "StartRoom"), HOMStrKeywordSet::ParseMode::Replace);
  info->rooms = Tokenize(GetText(entry, "Rooms"), ",|", true);
  info->activeText.Parse(GetText(entry, "ActiveText"), HOMStrKeywordSet::ParseMode::Replace);
  info->lockedText.Parse(GetText(entry, "LockedText"), HOMStrKeywordSet::ParseMode::Replace);
  if (info->name.empty() || info->map.empty() || info->item.empty()) return;
  if (firstArea_ == nullptr) firstArea_ = info.get();
  info->position = static_cast<int32_t>(InFileOrder().size());
  const std::string name = info->name;
  Append(name, std::move(info));
}

const MapAreaInfo* MapAreaData::FindByRoom(const std::string& room) const {
  for (const MapAreaInfo* area : InFileOrder()) {
    if (area->ContainsRoom(room)) return area;
  }
  return nullptr;
}

const MapAreaInfo* MapAreaData::FindByItem(const std::string& item) const {
  for (const MapAreaInfo* area : InFileOrder()) {
    for (const std::string* name : {&area->item, &area->currentItem, &area->lockedItem,
                                    &area->tasksItem, &area->textItem}) {
      if (!name->empty() && EqualsNoCase(*name, item)) return area;
    }
  }
  return nullptr;
}

int MapAreaData::CollectByMap(const std::string& map,
                              std::vector<const MapAreaInfo*>& areas) const {
  const int32_t hash = static_cast<int32_t>(HashName(map, true));
  int count = 0;
  for (const MapAreaInfo* area : InFileOrder()) {
    if (area->mapHash != hash) continue;
    areas.push_back(area);
    ++count;
  }
  return count;
}

void MapTaskData::ParseEntry(const LuaObject& entry) {
  const std::string name = GetText(entry, "Name");
  if (name.empty()) return;
  MapTaskInfo* group = Find(name);
  if (group == nullptr) {
    auto made = std::make_unique<MapTaskInfo>();
    made->name = name;
    if (!AddRecord(name, std::move(made))) return;
    group = Find(name);
  }
  group->tasks.push_back({GetText(entry, "ActiveKeyword"), GetText(entry, "DoneKeyword"),
                          GetText(entry, "GlobalHint"), GetText(entry, "Checkpoint")});
}

bool MapTaskData::HasOpenTask(const MapAreaInfo& area) const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const MapTaskInfo* group = Find(area.name);
  if (store == nullptr || group == nullptr) return false;
  for (const MapTaskInfo::Task& task : group->tasks) {
    if (IsTaskOpen(task, *store)) return true;
  }
  return false;
}

}  // namespace hom
