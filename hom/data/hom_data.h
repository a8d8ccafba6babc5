#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "script/state_data_abstract.h"

namespace hom {

// Where a data table's records come from: an "infos" file and the global Lua table it defines.
struct DataTableSource {
  const char* file;
  const char* table;
};

// Every "infos" table of the framework. A table's records, key and reader are given with its
// class; the keyword file is read by the keyword store, not by a data table.
namespace tables {
inline constexpr DataTableSource kRoom{"infos/room.lua", "Room"};
inline constexpr DataTableSource kItems{"infos/items.lua", "Items"};
inline constexpr DataTableSource kItemStates{"infos/itemstates.lua", "ItemStates"};
inline constexpr DataTableSource kMinigames{"infos/minigames.lua", "Minigames"};
inline constexpr DataTableSource kTransitions{"infos/transitions.lua", "Transitions"};
inline constexpr DataTableSource kItemList{"infos/itemlist.lua", "ItemList"};
inline constexpr DataTableSource kItemAnim{"infos/itemanim.lua", "ItemAnim"};
inline constexpr DataTableSource kMinigameTransitions{"infos/minigame_transition.lua",
                                                      "MinigameTransitions"};
inline constexpr DataTableSource kCombiLockDisplay{"infos/combilockdisplay.lua",
                                                   "CombiLockDisplay"};
inline constexpr DataTableSource kLayoutItemLinks{"infos/layout_itemlinks.lua", "LayoutItemLinks"};
inline constexpr DataTableSource kMinigameIndicators{"infos/minigame_indicators.lua",
                                                     "MinigameIndicators"};
inline constexpr DataTableSource kJournal{"infos/journal.lua", "Journal"};
inline constexpr DataTableSource kHelp{"infos/help.lua", "Help"};
inline constexpr DataTableSource kStorySummary{"infos/story_summary.lua", "StorySummary"};
inline constexpr DataTableSource kGroups{"infos/groups.lua", "Groups"};
inline constexpr DataTableSource kCombinations{"infos/combinations.lua", "Combinations"};
inline constexpr DataTableSource kRecipe{"infos/recipe.lua", "Recipe"};
inline constexpr DataTableSource kPrerequisites{"infos/prerequisites.lua", "Prerequisites"};
inline constexpr DataTableSource kActions{"infos/actions.lua", "Actions"};
inline constexpr DataTableSource kActionTriggers{"infos/action_triggers.lua", "ActionTriggers"};
inline constexpr DataTableSource kActionSequence{"infos/action_sequence.lua", "ActionSequence"};
inline constexpr DataTableSource kHintActions{"infos/hintactions.lua", "HintActions"};
inline constexpr DataTableSource kHints{"infos/hints.lua", "Hints"};
inline constexpr DataTableSource kGlobalHints{"infos/globalhints.lua", "GlobalHints"};
inline constexpr DataTableSource kGoals{"infos/goals.lua", "Goals"};
inline constexpr DataTableSource kChapters{"infos/chapters.lua", "Chapters"};
inline constexpr DataTableSource kSounds{"infos/sounds.lua", "Sounds"};
inline constexpr DataTableSource kAmbientSFX{"infos/ambientsfx.lua", "AmbientSFX"};
inline constexpr DataTableSource kEffects{"infos/effects.lua", "Effects"};
inline constexpr DataTableSource kRoomFrame{"infos/room_frame.lua", "RoomFrame"};
inline constexpr DataTableSource kScroll{"infos/scroll.lua", "ScrollLayers"};
inline constexpr DataTableSource kZoom{"infos/zoom.lua", "Zoom"};
inline constexpr DataTableSource kSnow{"infos/snow.lua", "Snow"};
inline constexpr DataTableSource kActionEffects{"infos/action_effects.lua", "ActionEffects"};
inline constexpr DataTableSource kEyes{"infos/eyes.lua", "Eyes"};
inline constexpr DataTableSource kItemTextFormat{"infos/itemtextformat.lua", "ItemTextFormat"};
inline constexpr DataTableSource kWater{"infos/water.lua", "Water"};
inline constexpr DataTableSource kSoftbodies{"infos/softbodies.lua", "Softbodies"};
inline constexpr DataTableSource kCritter{"infos/critter.lua", "Critter"};
inline constexpr DataTableSource kVideoAnim{"infos/videoanim.lua", "VideoAnim"};
inline constexpr DataTableSource kVideoOverlay{"infos/video_overlay.lua", "VideoOverlay"};
inline constexpr DataTableSource kCursorFX{"infos/cursorfx.lua", "CursorFX"};
inline constexpr DataTableSource kMaps{"infos/maps.lua", "Maps"};
inline constexpr DataTableSource kMapArea{"infos/maparea.lua", "MapArea"};
inline constexpr DataTableSource kMapTasks{"infos/maptasks.lua", "MapTasks"};
inline constexpr DataTableSource kBook{"infos/book.lua", "Book"};
inline constexpr DataTableSource kBookItems{"infos/bookitems.lua", "BookItems"};
inline constexpr DataTableSource kBookPageItems{"infos/bookpageitems.lua", "BookPageItems"};
inline constexpr DataTableSource kSlaveActivators{"infos/slave_activators.lua", "SlaveActivators"};
}  // namespace tables

// The frame of every framework data table: Derived (a table of Info records) is read once from
// its source, the first time Instance is called, and lives until process exit; its records keep
// their addresses all that time. By default the entries at keys 1..N of the source's global go
// to Derived's ParseEntry, which stores each record with AddRecord (the first record of a key,
// compared without case, stays); a table that reads its file by itself overrides LoadData and
// walks the entries with ForEachEntry. A file that does not load leaves the table empty for the
// whole run. Main thread only.
template <typename Derived, typename Info>
class HOMDataTable : public script::StateDataAbstract<Info> {
 public:
  // The process's table, built and read on the first call.
  static Derived& Instance() {
    static Derived table;
    static const bool read = (table.Read(), true);
    (void)read;
    return table;
  }

  // Reads the source into the table and lets go of the Lua state. Instance does it once; a table
  // made directly (tests, tools) calls it itself.
  void Read() {
    this->LoadData();
    this->Close();
  }

  void LoadData() override { this->Load(source_.file, source_.table, true); }

  const DataTableSource& Source() const { return source_; }
  int Count() const { return static_cast<int>(this->Records().Count()); }

 protected:
  explicit HOMDataTable(const DataTableSource& source) : source_(source) {}

  // For tables with their own LoadData: empties the records, then runs the file and hands each
  // table entry at keys 1..N to read; false when the file did not load or defines no table.
  bool ForEachEntry(const std::function<void(const script::LuaObject& entry)>& read) {
    this->records_.Clear();
    return script::ForEachEntry(*this, source_.file, source_.table, read);
  }
  // The same, with each entry's position 1..N in the global.
  bool ForEachIndexedEntry(
      const std::function<void(int position, const script::LuaObject& entry)>& read) {
    this->records_.Clear();
    return script::ForEachIndexedEntry(*this, source_.file, source_.table, read);
  }
  // For tables that merge entries: the record stored under key (not empty), or a new one stored
  // there first, with key in its name field.
  Info& FindOrAddRecord(const std::string& key, std::string Info::*name) {
    if (Info* found = this->records_.Find(key)) return *found;
    auto added = std::make_unique<Info>();
    added.get()->*name = key;
    Info& record = *added;
    this->records_.Insert(key, std::move(added));
    return record;
  }

 private:
  DataTableSource source_;
};

}  // namespace hom
