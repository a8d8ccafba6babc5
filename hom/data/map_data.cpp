/*
 * Loads the maps, their areas and the areas' tasks, and answers which area a room or item belongs
 * to and whether an area has something to do. Maps and areas keep their file order, which decides
 * the first match in a search and gives each area its position. Tasks are grouped under the area's
 * name, and their state is worked out on each question from checkpoints, global hints or saved
 * keywords, so nothing is cached.
 */
#include "hom/data/map_data.h"

#include <strings.h>

#include <memory>
#include <utility>

#include "core/hash_name.h"
#include "core/string_utils.h"
#include "hom/data/checkpoint_hooks.h"
#include "hom/data/hint_data.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

using script::GetString;
using script::LuaObject;

void MapData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<MapInfo>();
  info->name = GetString(entry, "Name", "");
  info->room = GetString(entry, "Room", "");
  info->keywords = GetString(entry, "Keywords", "");
  info->subgame = GetString(entry, "Subgame", "");
  info->chapters = Tokenize(GetString(entry, "Chapter", ""), ",;|", true);
  // The incomplete record is freed on return, before it can take a place in the file order.
  if (info->name.empty() || info->room.empty()) return;
  const std::string name = info->name;
  Append(name, std::move(info));
}

bool MapAreaInfo::ContainsRoom(const std::string& room) const {
  return startRoom.Contains(room, nullptr) || StringVectorContainsNoCase(rooms, room.c_str());
}

void MapAreaData::LoadData() {
  // Cleared first because it points at a record of the previous load, and ParseEntry only sets it
  // while it is null.
  firstArea_ = nullptr;
  FileOrderedTable::LoadData();
}

void MapAreaData::ParseEntry(const LuaObject& entry) {
  auto info = std::make_unique<MapAreaInfo>();
  info->name = GetString(entry, "Name", "");
  info->map = GetString(entry, "Map", "");
  // The signed cast must match the one in CollectByMap, which compares these values and not the
  // names.
  info->mapHash = info->map.empty() ? -1 : static_cast<int32_t>(HashName(info->map, true));
  info->unlock = GetString(entry, "Unlock", "");
  info->item = GetString(entry, "Item", "");
  info->lockedItem = GetString(entry, "ItemLocked", "");
  info->currentItem = GetString(entry, "ItemCurrent", "");
  info->tasksItem = GetString(entry, "ItemTasks", "");
  info->textItem = GetString(entry, "ItemText", "");
  info->icon = GetString(entry, "Icon", "");
  info->startRoom.Parse(GetString(entry, "StartRoom", ""), HOMStrKeywordSet::ParseMode::Replace);
  info->rooms = Tokenize(GetString(entry, "Rooms", ""), ",|", true);
  info->activeText.Parse(GetString(entry, "ActiveText", ""), HOMStrKeywordSet::ParseMode::Replace);
  info->lockedText.Parse(GetString(entry, "LockedText", ""), HOMStrKeywordSet::ParseMode::Replace);
  if (info->name.empty() || info->map.empty() || info->item.empty()) return;
  // Set only after the required keys are checked, so a dropped entry can't become the first area.
  if (firstArea_ == nullptr) firstArea_ = info.get();
  // Taken before Append, so the first stored area gets 0 and the third gets 2, which is saved
  // under 250 + 2 = 252. Dropped entries take no number; completing one later would shift every
  // area behind it and its saved state.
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
      // Unset optional names are skipped, otherwise an empty item name would match an area that
      // lacks one of them.
      if (!name->empty() && strcasecmp(name->c_str(), item.c_str()) == 0) return area;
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
    // The caller's vector is not cleared, so the returned count covers only what this call added.
    areas.push_back(area);
    ++count;
  }
  return count;
}

void MapTaskData::ParseEntry(const LuaObject& entry) {
  const std::string name = GetString(entry, "Name", "");
  if (name.empty()) return;
  FindOrAddRecord(name, &MapTaskInfo::name)
      .tasks.push_back({GetString(entry, "ActiveKeyword", ""), GetString(entry, "DoneKeyword", ""),
                        GetString(entry, "GlobalHint", ""), GetString(entry, "Checkpoint", "")});
}

bool MapTaskData::HasOpenTask(const MapAreaInfo& area) const {
  HOMGameRMS* store = HOMGameRMS::Instance();
  const MapTaskInfo* group = Find(area.name);
  // Without a store the answer is false even for tasks that depend on a checkpoint or a hint
  // alone.
  if (store == nullptr || group == nullptr) return false;
  for (const MapTaskInfo::Task& task : group->tasks) {
    if (IsOpen(task, *store)) return true;
  }
  return false;
}

bool MapTaskData::IsOpen(const MapTaskInfo::Task& task, HOMGameRMS& store) const {
  // The first source that is set decides alone: a task with a checkpoint never looks at its hint
  // or keywords.
  if (!task.checkpoint.empty()) return CheckpointHooks::Instance().IsOpen(task.checkpoint);
  if (!task.globalHint.empty()) return IsCurrentGlobalHint(task.globalHint);
  // An empty condition fails: a task without ActiveKeyword is never open.
  constexpr auto kAll = HOMGameRMS::KeywordMatch::All;
  // A done keyword that holds closes the task even while the active one holds too.
  return !store.TestKeywords(task.doneKeyword, kAll, nullptr) &&
         store.TestKeywords(task.activeKeyword, kAll, nullptr);
}

// The hint stored under the name stands at the cursor.
bool MapTaskData::IsCurrentGlobalHint(const std::string& name) const {
  // Chosen at each call rather than in the constructor, so building this table does not touch the
  // shared hint table.
  const GlobalHintData& hints = globalHints_ ? *globalHints_ : GlobalHintData::Instance();
  const GlobalHintInfo* hint = hints.Find(name);
  // Compares record addresses, not names. The null test keeps an unknown name from equalling an
  // empty cursor position.
  return hint != nullptr && hints.GetByIndex(hints.GetCursor()) == hint;
}

}  // namespace hom
