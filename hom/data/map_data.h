#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hom/data/file_ordered_table.h"
#include "hom/data/hom_data.h"
#include "hom/data/hom_strkeywordset.h"

class HOMGameRMS;

// The game's map as data: the maps ("infos/maps.lua"), the areas drawn on them
// ("infos/maparea.lua") and the tasks that mark an area as having something to do
// ("infos/maptasks.lua"). Each is read once, on first use; every key is a string, empty when
// missing, and an entry without its required keys is dropped silently. Main thread only.

namespace hom {

// A map: a room that shows a map picture.
struct MapInfo {
  std::string name;
  // The room the map screen loads.
  std::string room;
  // Keyword condition under which this is the current map; empty makes it the default map.
  std::string keywords;
  // The profile mode the map belongs to; empty for every mode.
  std::string subgame;
  // "Chapter" split at ",", ";" and "|"; empty for every chapter.
  std::vector<std::string> chapters;
};

// Needs Name and Room.
class MapData : public FileOrderedTable<MapData, MapInfo> {
 public:
  MapData() : FileOrderedTable(tables::kMaps) {}
  void ParseEntry(const script::LuaObject& entry) override;
};

// An area drawn on a map, with the map room's items that stand for it in each of its states.
struct MapAreaInfo {
  // Also the name of its task group in "MapTasks".
  std::string name;
  // The map (a "Maps" entry) the area lies on, and its HashName ignoring case.
  std::string map;
  int32_t mapHash = -1;
  // Keyword condition that keeps the area locked while it fails.
  std::string unlock;
  // Shown while the area is open and not the current one; clicking it travels there.
  std::string item;
  std::string lockedItem;
  std::string currentItem;
  // Shown while the area is open and has an open task.
  std::string tasksItem;
  // The text item that shows the area's text.
  std::string textItem;
  // The picture of the area's unlock popup.
  std::string icon;
  // The room where travelling to the area arrives.
  HOMStrKeywordSet startRoom;
  // "Rooms" split at "," and "|".
  std::vector<std::string> rooms;
  HOMStrKeywordSet activeText;
  HOMStrKeywordSet lockedText;
  // The area's place in the file order, from 0.
  int32_t position = 0;

  // True when a StartRoom value (guarded or default) or a Rooms entry is the room, ignoring case.
  bool ContainsRoom(const std::string& room) const;
};

// Needs Name, Map and Item.
//
// A saved profile keeps each area's state (closed, opened, travelled to) in the engine's
// per-profile integer value kFirstAreaStateValue + the area's position, so the order of the
// "MapArea" entries is part of the save format: areas are only ever added at the end.
class MapAreaData : public FileOrderedTable<MapAreaData, MapAreaInfo> {
 public:
  static constexpr int kFirstAreaStateValue = 250;

  MapAreaData() : FileOrderedTable(tables::kMapArea) {}
  void LoadData() override;
  void ParseEntry(const script::LuaObject& entry) override;

  // The first area of the file; null when there is none.
  const MapAreaInfo* FirstArea() const { return firstArea_; }
  // The first area in file order that contains the room; null when none does.
  const MapAreaInfo* FindByRoom(const std::string& room) const;
  // The first area in file order one of whose items (Item, ItemCurrent, ItemLocked, ItemTasks,
  // ItemText) is the item, ignoring case; null when none is.
  const MapAreaInfo* FindByItem(const std::string& item) const;
  // Appends every area on the map (named in any case), in file order; answers how many.
  int CollectByMap(const std::string& map, std::vector<const MapAreaInfo*>& areas) const;

 private:
  const MapAreaInfo* firstArea_ = nullptr;
};

class GlobalHintData;

// The tasks of one area, from every "MapTasks" entry of its name, in file order.
struct MapTaskInfo {
  // Open under the first of these that is set: the checkpoint is open (CheckpointHooks); the
  // global hint is the current one; DoneKeyword fails and ActiveKeyword holds.
  struct Task {
    std::string activeKeyword;
    std::string doneKeyword;
    std::string globalHint;
    std::string checkpoint;
  };

  std::string name;
  std::vector<Task> tasks;
};

class MapTaskData : public HOMDataTable<MapTaskData, MapTaskInfo> {
 public:
  // The current global hint comes from GlobalHintData::Instance, asked when first needed.
  MapTaskData() : HOMDataTable(tables::kMapTasks) {}
  // Asks the given global-hint table, which must outlive this one.
  explicit MapTaskData(const GlobalHintData& globalHints) : MapTaskData() {
    globalHints_ = &globalHints;
  }
  void ParseEntry(const script::LuaObject& entry) override;

  // True when a task of the area's group is open; false without a keyword store or a group.
  bool HasOpenTask(const MapAreaInfo& area) const;

 private:
  bool IsOpen(const MapTaskInfo::Task& task, HOMGameRMS& store) const;
  bool IsCurrentGlobalHint(const std::string& name) const;

  const GlobalHintData* globalHints_ = nullptr;
};

}  // namespace hom
