/*
 * Turns the entries of the room table into RoomInfo records. LoadData walks the entries and
 * ReadRoom fills one record, mostly by looping over two lists that pair a Lua key with a member.
 * The enter keyword is repaired before the first-time actions are judged, because those are kept
 * or dropped by the repaired result. The first record the table accepts is remembered as the
 * default room.
 */
#include "hom/data/room_data.h"

#include <memory>
#include <utility>

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/hom_sys_opt.h"

namespace hom {

namespace {

// Pairs a Lua key with the RoomInfo member it fills, so that one loop can read all listed fields
// of type T.
template <typename T>
using RoomField = std::pair<const char*, T RoomInfo::*>;

const RoomField<std::string> kRoomStrings[] = {
    {"File", &RoomInfo::File},           {"Layout", &RoomInfo::Layout},
    {"OnLoad", &RoomInfo::OnLoad},       {"OnEnter", &RoomInfo::OnEnter},
    {"Music", &RoomInfo::Music},         {"Ambient", &RoomInfo::Ambient},
    {"Footstep", &RoomInfo::Footstep},   {"Frame", &RoomInfo::Frame},
    {"EnterKeyword", &RoomInfo::EnterKeyword}, {"OnFirstLoad", &RoomInfo::OnFirstLoad},
    {"OnFirstEnter", &RoomInfo::OnFirstEnter},
};

// A missing key reads as false here, whatever initializer the member has; a flag that needs
// another default cannot go in this list.
const RoomField<bool> kRoomFlags[] = {
    {"UnmanagedAssets", &RoomInfo::UnmanagedAssets},
    {"DisableGenericSound", &RoomInfo::DisableGenericSound},
    {"Localized", &RoomInfo::Localized},
    {"CanScroll", &RoomInfo::CanScroll},
    {"CanMouseScroll", &RoomInfo::CanMouseScroll},
    {"EnableFailMsg", &RoomInfo::EnableFailMsg},
    {"EnableCombiHints", &RoomInfo::EnableCombiHints},
};

// The main mode of the system options; empty without them, as when a table is read outside a
// game.
std::string MainModeName() {
  HOMSysOpt* options = HOMSysOpt::Instance();
  return options ? options->GetMainModeName() : std::string();
}

// The enter keyword must be one plain name: value tags, lists and "!" are cut away, each with
// its own line.
void RepairEnterKeyword(std::string& keyword) {
  if (keyword.empty()) return;
  const auto [name, tags] = SplitBrackets(keyword, '[', ']');
  if (!tags.empty()) {
    LOG_BADDATA("Room enter keyword '" << keyword << "' should not contain value tags!!");
    keyword = name;
  }
  const std::vector<std::string> parts = Tokenize(keyword, ",;|", true);
  // Works on what the tag check left: "door|key" splits into two parts and becomes "door".
  if (parts.size() > 1) {
    LOG_BADDATA("Room enter keyword '" << keyword << "' should be singular!!");
    keyword = parts[0];
  }
  if (keyword.find('!') != std::string::npos) {
    LOG_BADDATA("Room enter keyword '" << keyword << "' should not contain '!' qualifier!!");
    // The whole keyword goes, not just the "!", so a room with "!door" also loses its first-time
    // actions in the next step.
    keyword.clear();
  }
}

// First-time actions count on the enter keyword's level, so without one they never run right.
void DropFirstTimeActionsWithoutKeyword(RoomInfo& room) {
  if (!room.EnterKeyword.empty()) return;
  const std::pair<std::string*, const char*> actions[] = {{&room.OnFirstLoad, "OnFirstLoad"},
                                                          {&room.OnFirstEnter, "OnFirstEnter"}};
  for (const auto& [field, key] : actions) {
    if (field->empty()) continue;
    LOG_BADDATA("Room '" << room.Name << "' must have a valid EnterKeyword in order to have "
                         << key << " actions!!");
    field->clear();
  }
}

std::unique_ptr<RoomInfo> ReadRoom(const script::LuaObject& entry) {
  auto info = std::make_unique<RoomInfo>();
  RoomInfo& room = *info;
  room.Name = script::GetString(entry, "Name", "");
  for (const auto& [key, field] : kRoomStrings) room.*field = script::GetString(entry, key, "");
  room.AmbientSet.Parse(script::GetString(entry, "AmbientSet", ""),
                        HOMStrKeywordSet::ParseMode::Replace);
  // The fallback is an ordinary argument, so MainModeName runs for each entry, even one that names
  // its own Subgame.
  room.Subgame = script::GetString(entry, "Subgame", MainModeName());
  for (const auto& [key, field] : kRoomFlags) room.*field = script::GetBool(entry, key, false);
  // The member's own initial value is the fallback, which keeps these two defaults in RoomInfo
  // alone.
  room.ScrollSpeed = script::GetFloat(entry, "ScrollSpeed", room.ScrollSpeed);
  room.ScrollThreshold = script::GetFloat(entry, "ScrollThreshold", room.ScrollThreshold);
  room.Precache = Tokenize(script::GetString(entry, "Precache", ""), ",", true);
  RepairEnterKeyword(room.EnterKeyword);
  DropFirstTimeActionsWithoutKeyword(room);
  return info;
}

}  // namespace

void RoomData::LoadData() {
  // Cleared first so that a load which stores nothing leaves null rather than a pointer from
  // before.
  defaultRoom_ = nullptr;
  ForEachEntry([this](const script::LuaObject& entry) {
    std::unique_ptr<RoomInfo> room = ReadRoom(entry);
    // The raw pointer and the name are taken now because room is empty once it has been moved into
    // the table.
    const RoomInfo* stored = room.get();
    const std::string name = room->Name;
    // A refused record must not become the default, since the table does not keep it. Later
    // accepted records leave the first choice alone.
    if (AddRecord(name, std::move(room)) && !defaultRoom_) defaultRoom_ = stored;
  });
}

}  // namespace hom
