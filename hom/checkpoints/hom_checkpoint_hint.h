#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/named_set.h"

namespace hom {

class ChapterData;
class CheckpointTracker;
class HOMItem;
class HOMRoom;
struct CheckpointInfo;
struct ItemInfo;
struct RoomInfo;
enum class VisibleOnly;

// The items of a room that the current checkpoint's hints point at, asked by the room's hint
// button before its own choice. The checkpoint hints fill the slot at start-up; the system
// options' shutdown empties it. Main thread only.
class HOMCheckpointHint {
 public:
  virtual ~HOMCheckpointHint() = default;

  // Appends the room's designated items to out; the number appended.
  virtual int CollectItems(std::vector<HOMItem*>& out, HOMRoom& room) = 0;

  // Null while none is installed; the slot does not own it.
  static HOMCheckpointHint* Instance();
  static void Install(HOMCheckpointHint* hint);
};

// One room's hinted items, each with the checkpoint whose "HintData" named it, in registration
// order. Neither the room's record nor the entries' records are owned: they belong to the room,
// checkpoint and item tables, which outlive the run that fills the hints.
struct CheckpointHintInfo {
  using Entry = std::pair<const CheckpointInfo*, const ItemInfo*>;

  const RoomInfo* room = nullptr;
  std::vector<Entry> entries;
};

// The checkpoint hints: each checkpoint's "HintData" ("Room[item,item;item|item]") kept per room,
// answering which live items of a room to hint at while the checkpoint that named them is next
// to be reached in the current chapter. The checkpoint events hand it every checkpoint they take
// on; the system options install the process's hints at start-up and clear them at shutdown.
// Main thread only.
class HOMCheckpointHints : public HOMCheckpointHint {
 public:
  // The process's hints, over the process's chapter table and checkpoint tracker; built on
  // first use.
  static HOMCheckpointHints& Process();

  // Over the process's chapter table and checkpoint tracker, found when asked.
  HOMCheckpointHints() = default;
  // Over a chapter table and a tracker of the caller's, which outlive the hints.
  HOMCheckpointHints(const ChapterData& chapters, const CheckpointTracker& tracker);

  // Registers the checkpoint's "HintData": nothing without a record, brackets, a room name or an
  // item list; an unknown room or item is logged at BADDATA and left out. A room named by an
  // earlier checkpoint gets this checkpoint's items appended.
  void AddHintData(const CheckpointInfo* checkpoint);
  // Appends the room's live items made from the entries whose checkpoint lies in the current
  // chapter and is next in its group (optional checkpoints between allowed); with
  // VisibleOnly::kYes only visible, active items whose state allows hints and whose
  // prerequisites pass. An item named by several entries comes once for each. The number
  // appended; 0 without a room.
  int GetHintItems(std::vector<HOMItem*>& out, HOMRoom* room, VisibleOnly visibleOnly) const;
  // GetHintItems with VisibleOnly::kYes.
  int CollectItems(std::vector<HOMItem*>& out, HOMRoom& room) override;
  // False, and nothing added, when the room already has a record.
  bool Insert(const std::string& roomName, std::unique_ptr<CheckpointHintInfo> record);
  // The room's record; null when none.
  const CheckpointHintInfo* Find(const std::string& roomName) const { return records_.Find(roomName); }
  // Deletes every record.
  void Clear() { records_.Clear(); }
  size_t Count() const { return records_.Count(); }

 private:
  bool IsNextInCurrentChapter(const CheckpointInfo& checkpoint) const;

  const ChapterData* chapters_ = nullptr;
  const CheckpointTracker* tracker_ = nullptr;
  num::NamedSet<CheckpointHintInfo> records_;
};

}  // namespace hom
