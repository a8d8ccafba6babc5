/*
 * Turns the hint texts of checkpoints into live items that a hint can point at. AddHintData
 * resolves each text against the room and item tables and files pairs of checkpoint and item under
 * the room's name. A later query by room skips the pairs whose checkpoint is not next at that
 * moment, so the stored records need no update as the player progresses. A separate slot holds the
 * one hint object that callers reach through Instance.
 */
#include "hom/checkpoints/hom_checkpoint_hint.h"

#include "core/log.h"
#include "core/string_utils.h"
#include "hom/actions/hom_action_trigger_events.h"
#include "hom/checkpoints/checkpoint_manager.h"
#include "hom/data/hint_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/room_data.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

HOMCheckpointHint* installed = nullptr;

// The separators between the item names inside a "HintData"'s brackets.
constexpr const char* kHintItemSeparators = ",;|";

// What the hint button may point at: an item the player can see, use and is meant to use now.
bool CheckpointHintAllowsItem(HOMItem* item) {
  if (!item->IsVisible() || !item->IsActive()) return false;
  // An item without a state object passes this step; only an existing state can refuse hints.
  const HOMItemState* state = item->GetItemState();
  if (state && state->IsHintDisabled()) return false;
  return HOMItem::GetPrerequisiteTable().Check(item, nullptr, PrerequisiteFailure::kQuiet, PrerequisitePurpose::kUse);
}

}  // namespace

HOMCheckpointHint* HOMCheckpointHint::Instance() { return installed; }

// Overwrites the slot without deleting what it held, so the owner must keep the object alive until
// another pointer, or null, is put in.
void HOMCheckpointHint::Install(HOMCheckpointHint* hint) { installed = hint; }

HOMCheckpointHints& HOMCheckpointHints::Process() {
  static HOMCheckpointHints hints;
  return hints;
}

HOMCheckpointHints::HOMCheckpointHints(const ChapterData& chapters, const CheckpointTracker& tracker)
    : chapters_(&chapters), tracker_(&tracker) {}

void HOMCheckpointHints::AddHintData(const CheckpointInfo* checkpoint) {
  if (!checkpoint || checkpoint->hintData.empty()) return;
  const std::string& hintData = checkpoint->hintData;
  // "Hall[key,lamp]" splits into "Hall" and "key,lamp"; when both items are known, two entries
  // with this checkpoint join the record of Hall.
  const auto [roomText, itemText] = SplitBrackets(hintData, '[', ']');
  const std::string roomName = Trim(roomText);
  if (roomName.empty() || Trim(itemText).empty()) return;
  const RoomInfo* room = HOMRoom::GetRoomTable().Find(roomName);
  if (!room) {
    LOG_BADDATA("Checkpoint HintData '" << hintData << "' contains invalid room!!");
    return;
  }
  // Checkpoints share rooms: a later checkpoint's items join the record an earlier one made
  // (the query picks only the checkpoints that are next, so no earlier hint comes back).
  CheckpointHintInfo* record = records_.Find(roomName);
  // The record is made before the item names are looked up, so a text whose items are all unknown
  // still leaves a record without entries, which yields no hints.
  if (!record) {
    auto fresh = std::make_unique<CheckpointHintInfo>();
    fresh->room = room;
    // Taken before the move, which leaves fresh null; the items below are added through this
    // pointer.
    record = fresh.get();
    Insert(roomName, std::move(fresh));
  }
  const ItemData& items = HOMItem::GetItemTable();
  for (const std::string& itemName : Tokenize(itemText, kHintItemSeparators, true)) {
    if (const ItemInfo* item = items.Find(itemName)) {
      record->entries.emplace_back(checkpoint, item);
    } else {
      LOG_BADDATA("Checkpoint HintData '" << hintData << "' contains invalid item '" << itemName << "' !!");
    }
  }
}

bool HOMCheckpointHints::IsNextInCurrentChapter(const CheckpointInfo& checkpoint) const {
  const ChapterData& chapters = chapters_ ? *chapters_ : ChapterData::Instance();
  const CheckpointTracker& tracker = tracker_ ? *tracker_ : HOMActionTriggerEvents::Instance();
  // With A reached, B optional and C right after it in one group, the lenient rule counts both B
  // and C as next, so the items of both are hinted.
  return chapters.IsCurrentChapter(checkpoint.group, ChapterMatch::Exact) &&
         tracker.IsNextInGroup(&checkpoint, NextRule::kLenient);
}

int HOMCheckpointHints::GetHintItems(std::vector<HOMItem*>& out, HOMRoom* room, VisibleOnly visibleOnly) const {
  if (!room) return 0;
  const CheckpointHintInfo* record = records_.Find(room->GetName());
  if (!record) return 0;
  int count = 0;
  for (const auto& [checkpoint, itemRecord] : record->entries) {
    if (!IsNextInCurrentChapter(*checkpoint)) continue;
    std::vector<HOMItem*> found;
    room->FindItemsOfInfo(itemRecord, &found, VisibleOnly::kNo);
    for (HOMItem* item : found) {
      if (visibleOnly == VisibleOnly::kYes && !CheckpointHintAllowsItem(item)) continue;
      out.push_back(item);
      ++count;
    }
  }
  return count;
}

int HOMCheckpointHints::CollectItems(std::vector<HOMItem*>& out, HOMRoom& room) {
  return GetHintItems(out, &room, VisibleOnly::kYes);
}

bool HOMCheckpointHints::Insert(const std::string& roomName, std::unique_ptr<CheckpointHintInfo> record) {
  if (!record || records_.HasEntry(roomName)) return false;
  return records_.Insert(roomName, std::move(record));
}

}  // namespace hom
