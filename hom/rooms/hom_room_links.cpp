/*
 * Reads a room-links script into records keyed by room name and answers which rooms a room leads
 * to. Load first settles which subgame the file belongs to, then makes one record per known room
 * with its exits, and last turns those exits round to fill the lists of rooms leading in. GetExits
 * uses the subgame settled there to filter targets. The records point into the room and item
 * tables and own neither.
 */
#include "hom/rooms/hom_room_links.h"

#include <algorithm>
#include <utility>

#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/room_data.h"
#include "hom/hom_sys_opt.h"
#include "script/state_cache.h"

namespace hom {

namespace {

// The main game's subgame name; empty without system options.
std::string MainModeName() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetMainModeName() : std::string();
}

bool SameNoCase(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

// The array entries of a table that are tables themselves, in order. The count covers every
// key, so named keys beside the array only add indices that hold nothing.
template <typename Visit>
void ForEachTableAt(const script::LuaObject& table, Visit visit) {
  const int count = table.GetCount();
  for (int index = 1; index <= count; ++index) {
    // Lua arrays start at 1. With three entries and two named keys the count is 5, and indices 4
    // and 5 are passed over as no tables.
    const script::LuaObject entry = table.RawGetAt(index);
    if (entry.IsTable()) visit(entry);
  }
}

}  // namespace

HOMRoomLinks::HOMRoomLinks(const RoomData& rooms, const ItemData& items) : rooms_(rooms), items_(items) {}

HOMRoomLinks::~HOMRoomLinks() = default;

void HOMRoomLinks::Clear() { records_.Clear(); }

bool HOMRoomLinks::Insert(const RoomInfo& room, std::unique_ptr<RoomLinkInfo> record) {
  return records_.Insert(room.Name, std::move(record));
}

bool HOMRoomLinks::Load(const std::string& file) {
  // State from an earlier load goes first, so a failed load leaves an empty, unloaded set that
  // still knows the file's name.
  Clear();
  file_ = file;
  subgameId_.clear();
  isDefaultSubgame_ = false;
  loaded_ = false;

  script::StateCache& cache = script::StateCache::Instance();
  script::LuaState* state = cache.GetState(file);
  if (!state) return false;
  const script::LuaObject table = script::GetGlobal(state, "RoomLinks");
  if (!table.IsTable()) {
    cache.Release(state);
    return false;
  }

  const std::string mainMode = MainModeName();
  // "DefaultSubgame" wins over "SubgameID". A file that gives neither also counts as the main
  // game's, because the missing id falls back to the main mode's name.
  if (script::GetBool(table, "DefaultSubgame", false)) {
    subgameId_ = mainMode;
    isDefaultSubgame_ = true;
  } else {
    subgameId_ = script::GetString(table, "SubgameID", mainMode);
    isDefaultSubgame_ = SameNoCase(subgameId_, mainMode);
  }

  ForEachTableAt(table, [&](const script::LuaObject& entry) {
    const std::string name = script::GetString(entry, "Name", "");
    if (name.empty() || records_.HasEntry(name)) return;
    const RoomInfo* room = rooms_.Find(name);
    if (!room) return;
    auto record = std::make_unique<RoomLinkInfo>();
    record->room = room;
    // Taken before the move below: the record sits on the heap, so handing over its unique_ptr
    // does not shift it and the exits can still be added through this reference.
    RoomLinkInfo& added = *record;
    Insert(*room, std::move(record));
    ForEachTableAt(script::GetField(entry, "Exits"), [&](const script::LuaObject& exit) {
      const std::string target = script::GetString(exit, "Name", "");
      const RoomInfo* targetRoom = target.empty() ? nullptr : rooms_.Find(target);
      if (!targetRoom) return;
      const std::string item = script::GetString(exit, "FromItem", "");
      added.exits.push_back({targetRoom, item.empty() ? nullptr : items_.Find(item)});
    });
  });
  cache.Release(state);

  // A second pass, because an exit may lead to a room whose entry comes later in the file. If A
  // leads to B and B is listed after A, B has no record yet while A is being read.
  for (const auto& entry : records_) AddIncomingLinks(*entry.second);
  loaded_ = true;
  return true;
}

bool HOMRoomLinks::ContainsRoom(const RoomInfo* room, LinkPresence presence) const {
  if (!room) return false;
  const RoomLinkInfo* record = records_.Find(room->Name);
  if (!record) return false;
  return presence == LinkPresence::kRecord || !record->exits.empty();
}

int HOMRoomLinks::GetExits(const RoomInfo* room, std::vector<std::string>& names, ExitScope scope) const {
  if (!room) return 0;
  const RoomLinkInfo* record = records_.Find(room->Name);
  if (!record) return 0;
  // Fixed before the loop, so it reflects the caller's list and not names added here. With exits
  // B, B an empty list receives B twice and the answer is 2; a list holding C receives B once and
  // the answer is 1.
  const bool heldNames = !names.empty();
  int added = 0;
  for (const RoomLinkInfo::Exit& exit : record->exits) {
    const std::string& name = exit.room->Name;
    if (scope == ExitScope::kSubgame && !IsInSubgame(exit.room)) continue;
    if (heldNames && std::find(names.begin(), names.end(), name) != names.end()) continue;
    names.push_back(name);
    ++added;
  }
  return added;
}

bool HOMRoomLinks::IsInSubgame(const RoomInfo* room) const {
  if (!room) return false;
  // One empty name against a given one is no match; two empty names are.
  if (subgameId_.empty() || room->Subgame.empty()) return subgameId_.empty() && room->Subgame.empty();
  return SameNoCase(subgameId_, room->Subgame);
}

void HOMRoomLinks::AddIncomingLinks(const RoomLinkInfo& record) {
  for (const RoomLinkInfo::Exit& exit : record.exits) {
    RoomLinkInfo* target = records_.Find(exit.room->Name);
    if (target && !HasIncoming(*target, record.room)) target->enteredFrom.push_back(record.room);
  }
}

bool HOMRoomLinks::HasIncoming(const RoomLinkInfo& record, const RoomInfo* room) {
  // Compares addresses, not names: both sides point at the room table's own entries.
  return std::find(record.enteredFrom.begin(), record.enteredFrom.end(), room) != record.enteredFrom.end();
}

}  // namespace hom
