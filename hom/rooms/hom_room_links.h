#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/named_set.h"

namespace hom {

class ItemData;
class RoomData;
struct ItemInfo;
struct RoomInfo;

// One room of a room-links file: where it leads and which rooms lead to it.
struct RoomLinkInfo {
  struct Exit {
    const RoomInfo* room = nullptr;
    // The item through which the exit is taken; null when none is named or known.
    const ItemInfo* item = nullptr;
  };

  const RoomInfo* room = nullptr;
  // Rooms with an exit to this one, each once.
  std::vector<const RoomInfo*> enteredFrom;
  // In the file's order.
  std::vector<Exit> exits;
};

// Whether ContainsRoom asks for a record at all or for one with an exit.
enum class LinkPresence { kRecord, kWithExits };
// Whether GetExits keeps only exits into the file's own subgame.
enum class ExitScope { kSubgame, kAll };

// One room-links file ("precache/room_links*.lua"): for the rooms of one subgame, the rooms
// each leads to, and the rooms leading to each. Rooms and items are named by the tables given
// at construction, which outlive the set. Main thread only.
class HOMRoomLinks {
 public:
  HOMRoomLinks(const RoomData& rooms, const ItemData& items);
  ~HOMRoomLinks();
  HOMRoomLinks(const HOMRoomLinks&) = delete;
  HOMRoomLinks& operator=(const HOMRoomLinks&) = delete;

  // Reads the file's "RoomLinks" table: false when the file does not load or has no such
  // table. Unknown rooms (entries and exits) are skipped silently, the first entry of a room
  // wins, and an unknown "FromItem" leaves the exit without an item.
  bool Load(const std::string& file);
  // Deletes every record.
  void Clear();
  // Adds the record under the room's name; false, adding nothing, when the name is taken.
  bool Insert(const RoomInfo& room, std::unique_ptr<RoomLinkInfo> record);

  bool ContainsRoom(const RoomInfo* room, LinkPresence presence) const;
  // Appends the names of the room's exit targets in file order and answers how many it
  // appended (0 for a room without a record). Within the subgame scope only targets of this
  // file's subgame count; a list that held names on entry gets only names not yet in it.
  int GetExits(const RoomInfo* room, std::vector<std::string>& names, ExitScope scope) const;
  // Both subgame names empty, or both given and equal without regard to case.
  bool IsInSubgame(const RoomInfo* room) const;
  // Records the record's room among the rooms leading to each of its exits' targets that has
  // a record here.
  void AddIncomingLinks(const RoomLinkInfo& record);
  static bool HasIncoming(const RoomLinkInfo& record, const RoomInfo* room);

  // The record of the room of that name (case ignored), or null.
  const RoomLinkInfo* Find(const std::string& roomName) const { return records_.Find(roomName); }
  size_t Count() const { return records_.Count(); }
  const std::string& GetFile() const { return file_; }
  const std::string& GetSubgameId() const { return subgameId_; }
  bool IsDefaultSubgame() const { return isDefaultSubgame_; }
  bool IsLoaded() const { return loaded_; }

 private:
  const RoomData& rooms_;
  const ItemData& items_;
  num::NamedSet<RoomLinkInfo> records_;
  std::string file_;
  std::string subgameId_;
  bool isDefaultSubgame_ = false;
  bool loaded_ = false;
};

}  // namespace hom
