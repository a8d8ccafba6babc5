#pragma once

#include <string>

#include "core/named_set.h"

class Clock;

namespace hom {

class HOMRoom;

// The kinds of resource a room uses; items write the name after a resource name in brackets.
enum ResourceKind { kResourceSprite = 0, kResourceBGScene = 1, kResourceVideo = 2, kResourceCharacter = 3 };

// "sprite", "bgscene", "video" or "character" in any case; 0 for an empty or unknown text.
int ResourceKindFromName(const std::string& name);
// The name of the kind; "sprite" for any other number.
const char* ResourceKindName(int kind);

// One resource a room uses.
struct RoomResourceEntry {
  std::string name;
  int kind = kResourceSprite;
};

// One room loaded at least once since its resources were last released.
struct RoomResourceRecord {
  std::string roomName;
  // Other rooms that finished loading since this one last loaded.
  int roomsSince = 0;
  bool flushed = false;
  num::NamedSet<RoomResourceEntry> resources;
};

// Remembers which resources each room used and releases the resources of rooms not visited for
// a while, through the caches that own them: pictures through the resource manager, background
// scenes through their cache, videos and characters through the cutscene caches. A room's
// resources go when the fourth other room finishes loading after it, except those the room
// being loaded lists too; rooms still loaded (stacked under others) are never aged.
//
// The system options install the process's manager at start-up (not owned) and their shutdown
// empties and takes it out; without one nothing is tracked. Main thread only.
class HOMRoomResMan {
 public:
  static constexpr int kRoomsToKeep = 4;
  // Seconds between two general releases of unused resources.
  static constexpr float kFlushPeriod = 300.0f;

  // Null takes the installed one out.
  static void Install(HOMRoomResMan* manager);
  // Null while none is installed.
  static HOMRoomResMan* Instance();

  // Times the general release of unused resources on the clock (the frame timer's system clock
  // unless a test gives its own).
  HOMRoomResMan();
  explicit HOMRoomResMan(Clock& clock);
  virtual ~HOMRoomResMan();
  HOMRoomResMan(const HOMRoomResMan&) = delete;
  HOMRoomResMan& operator=(const HOMRoomResMan&) = delete;

  // Called early in a room's load: a managed room gets a record, or its count starts again.
  virtual void BeginRoom(HOMRoom& room);
  // Notes a resource of a managed room that has a record; an entry keeps its first kind.
  virtual void AddResource(const std::string& name, HOMRoom* room, int kind);
  // Called near the end of a room's load: ages every other record and releases those that have
  // waited long enough, then, at most once a period, the unused resources of the manager.
  virtual void FinishRoom(HOMRoom& room);
  // FinishRoom releasing every other room not loaded now.
  void FlushOtherRooms(HOMRoom* room);
  // The room's resources go at the next room that finishes loading (its record counts
  // kFlushSoon rooms since); nothing during a room check or for a room without a record.
  static constexpr int kFlushSoon = 9999;
  void RequestRoomFlush(const HOMRoom& room);

  // Raised by the developer tools that load every room in bulk, for as long as they run: the
  // room calls then do nothing.
  void SetRoomCheckActive(bool active) { roomCheckActive_ = active; }
  bool IsRoomCheckActive() const { return roomCheckActive_; }

  const RoomResourceRecord* FindRecord(const std::string& roomName) const { return rooms_.Find(roomName); }
  size_t GetRecordCount() const { return rooms_.Count(); }
  // Forgets every record without releasing, lowers the room-check flag and restarts the period.
  void Reset();

 protected:
  // Hands the name to the cache that owns resources of its kind.
  virtual void ReleaseResource(const RoomResourceEntry& entry);

 private:
  void AgeRooms(const RoomResourceRecord* current);
  void AgeRoom(RoomResourceRecord& record, const RoomResourceRecord* current);
  void FlushResource(const RoomResourceEntry& entry, const RoomResourceRecord* current);
  void ReleaseUnusedWhenDue();

  Clock& clock_;
  num::NamedSet<RoomResourceRecord> rooms_;
  int roomsToKeep_ = kRoomsToKeep;
  double lastFlushTime_ = 0.0;
  bool roomCheckActive_ = false;
};

}  // namespace hom
