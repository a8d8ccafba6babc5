/*
 * Keeps the primed triggers of each profile slot, tests them against the room and the save store,
 * and runs the actions of those whose conditions hold. Check spends a request and calls Evaluate,
 * which asks Judge for a verdict on each trigger and then fires, removes or leaves it. Prime and
 * Unprime edit the same list, but go through two queues while evaluating_ points at it. Save and
 * Load turn the lists into names and back, so a load depends on the trigger table in use.
 */
#include "hom/actions/hom_action_trigger.h"

#include <algorithm>
#include <cstdint>

#include "app/screens/achievements.h"
#include "app/shell/game_app.h"
#include "core/file_io.h"
#include "core/log.h"
#include "core/string_utils.h"
#include "core/vfs.h"
#include "hom/data/action_data.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"
#include "ui/ui_version_replacer.h"

namespace hom {
namespace {

constexpr size_t kDumpWidth = 80;

bool ReadU32(vfs::FileData& data, uint32_t& value) { return data.Read(&value, sizeof(value)); }

bool WriteU32(util::AbstractFile& file, uint32_t value) { return file.Write(&value, sizeof(value)); }

// Does nothing when the trigger is absent; a queued removal may name one that has already fired
// and left the list.
void RemoveFirst(std::vector<const ActionTriggerInfo*>& list, const ActionTriggerInfo* trigger) {
  const auto found = std::find(list.begin(), list.end(), trigger);
  if (found != list.end()) list.erase(found);
}

bool Contains(const std::vector<const ActionTriggerInfo*>& list, const ActionTriggerInfo* trigger) {
  return std::find(list.begin(), list.end(), trigger) != list.end();
}

bool PopupsShowing() {
  const Achievements* achievements = GameApp::CurrentAchievements();
  if (achievements && achievements->GetPendingCount() > 0) return true;
  return !HOMPopupManager::Instance().HasNoPopups();
}

bool TestCondition(HOMGameRMS& store, const std::string& condition, HOMRoom& room) {
  const TriggerKeywordTest test = ParseTriggerKeywords(condition);
  return store.TestKeywords(test.keywords, test.match, &room);
}

}  // namespace

HOMActionTriggers& HOMActionTriggers::Instance() {
  static HOMActionTriggers triggers;
  return triggers;
}

HOMActionTriggers::HOMActionTriggers(const ActionTriggerData* table) : table_(table) {}

const ActionTriggerData& HOMActionTriggers::Table() { return table_ ? *table_ : ActionTriggerData::Instance(); }

int HOMActionTriggers::CurrentSlot() {
  const HOMGameRMS* store = HOMGameRMS::Instance();
  const int slot = store ? store->GetCurrentProfileIndex() : -1;
  return slot >= 0 && slot < kSlotCount ? slot : -1;
}

HOMActionTriggers::List* HOMActionTriggers::CurrentList() {
  const int slot = CurrentSlot();
  return slot >= 0 ? &primed_[slot] : nullptr;
}

std::vector<const ActionTriggerInfo*> HOMActionTriggers::GetPrimed() const {
  const int slot = CurrentSlot();
  // Hands out a copy, so a caller may prime or unprime while walking the result.
  return slot >= 0 ? primed_[slot] : List();
}

void HOMActionTriggers::Prime(const std::string& name) {
  List* list = CurrentList();
  const ActionTriggerInfo* trigger = Table().Find(name);
  if (!list || !trigger || Contains(*list, trigger)) return;
  const UIVersionReplacer& versions = UIVersionReplacer::Instance();
  // An empty tag restricts nothing; with both set, the first must be present and the second
  // absent.
  if (!trigger->versionInclude.empty() && !versions.HasTag(trigger->versionInclude)) return;
  if (!trigger->versionExclude.empty() && versions.HasTag(trigger->versionExclude)) return;
  // A name the record cannot hold would make every later save of the profile fail.
  if (trigger->name.size() > kMaxNameLength) {
    LOG_BADDATA("Unable to prime action trigger " << trigger->name << ", name too long!!");
    return;
  }
  (list == evaluating_ ? pendingAdds_ : *list).push_back(trigger);
}

void HOMActionTriggers::Unprime(const std::string& name) {
  List* list = CurrentList();
  const ActionTriggerInfo* trigger = Table().Find(name);
  if (!list || !trigger) return;
  if (list == evaluating_) {
    pendingRemoves_.push_back(trigger);
  } else {
    RemoveFirst(*list, trigger);
  }
}

void HOMActionTriggers::RequestCheck(CheckForce force) {
  // Unforced, a count of 1 stays 1; forced, it becomes 2.
  if (checksRequested_ <= 0 || force == CheckForce::kForce) ++checksRequested_;
}

void HOMActionTriggers::WaitForNextPass() {
  // Leaves a higher count alone, so several waiting triggers in one pass ask for a single further
  // pass.
  if (checksRequested_ <= 0) checksRequested_ = 1;
}

void HOMActionTriggers::Check(HOMRoom* room, TriggerPass pass, RoomReady ready) {
  // A pass asked for by an action that fired inside a pass (FORCE_TRIGGER) waits for the next
  // one: the firing trigger still stands in the list and would fire again, without end.
  if (checksRequested_ <= 0 || !room || !HOMGameRMS::Instance() || evaluating_) return;
  // Taken down before the triggers run, so that a wait during a normal pass counts towards the
  // next one. Without a current profile the request is spent all the same.
  const int requested = checksRequested_--;
  List* list = CurrentList();
  if (!list) return;
  Evaluate(*list, *room, pass, ready);
  // The post-load pass skips unmarked triggers, so the old count is put back for them: 1 drops to
  // 0 and returns to 1.
  if (pass == TriggerPass::kPostLoad && !list->empty()) checksRequested_ = requested;
}

void HOMActionTriggers::Evaluate(List& list, HOMRoom& room, TriggerPass pass, RoomReady ready) {
  if (list.empty()) return;
  evaluating_ = &list;
  // The walk needs its own copy, because firing and removing erase from the list itself.
  const List walked = list;
  for (const ActionTriggerInfo* trigger : walked) {
    switch (Judge(*trigger, room, pass, ready)) {
      case Verdict::kSkip:
        break;
      case Verdict::kWait:
        WaitForNextPass();
        break;
      case Verdict::kFire:
        // The trigger is still in the list while its actions start, so a Prime of the same name
        // made at that moment finds it there and adds nothing.
        Fire(*trigger, room);
        RemoveFirst(list, trigger);
        break;
      case Verdict::kRemove:
        RemoveFirst(list, trigger);
        break;
    }
  }
  evaluating_ = nullptr;
  // Additions go to the end after the walk, so a trigger primed during this pass is first judged
  // in a later one.
  for (const ActionTriggerInfo* trigger : pendingRemoves_) RemoveFirst(list, trigger);
  list.insert(list.end(), pendingAdds_.begin(), pendingAdds_.end());
  pendingRemoves_.clear();
  pendingAdds_.clear();
}

// The first test that settles the matter wins. Skip leaves the trigger primed without asking for
// another pass, while wait asks for one. The popup and room-ready tests come before the room name,
// so a trigger meant for another room can also keep a pass asked for.
HOMActionTriggers::Verdict HOMActionTriggers::Judge(const ActionTriggerInfo& trigger, HOMRoom& room,
                                                    TriggerPass pass, RoomReady ready) {
  if (pass == TriggerPass::kPostLoad && !trigger.postLoad) return Verdict::kSkip;
  if (trigger.waitForPopups && PopupsShowing()) return Verdict::kWait;
  if (trigger.waitForRoom && ready == RoomReady::kNo) return Verdict::kWait;
  if (!trigger.room.empty()) {
    if (ToLower(trigger.room) != ToLower(room.GetName())) return Verdict::kSkip;
    // Looked at only when a room is named; the item blocks the trigger while visible, and one that
    // is not found does not block.
    if (!trigger.hiddenItem.empty()) {
      const HOMItem* hidden = room.FindItem(trigger.hiddenItem, NeighbourSearch::kThisRoom);
      if (hidden && hidden->IsVisible()) return Verdict::kSkip;
    }
  }
  const HOMItem* item = nullptr;
  if (!trigger.item.empty()) {
    item = room.FindItem(trigger.item, NeighbourSearch::kThisRoom);
    if (!item || !item->IsVisible()) return Verdict::kSkip;
    if (item->IsDeleted()) {
      LOG_COMMENT("Action trigger " << trigger.name << " to be removed, because item " << trigger.item
                                    << " is deleted");
      return Verdict::kRemove;
    }
  }
  HOMGameRMS& store = *HOMGameRMS::Instance();
  // Tested before the active keywords, so when both conditions hold the trigger leaves the list
  // without firing.
  if (!trigger.removeKeywords.empty() && TestCondition(store, trigger.removeKeywords, room)) {
    LOG_COMMENT("Action trigger " << trigger.name
                                  << " to be removed, because KeywordsRemove entry has been fulfilled");
    return Verdict::kRemove;
  }
  if (!trigger.activeKeywords.empty() && !TestCondition(store, trigger.activeKeywords, room)) return Verdict::kSkip;
  // Fire passes a timing only to the room's actions, so a trigger with an item waits until the
  // room no longer defers.
  if (item && room.DefersActions()) return Verdict::kWait;
  return Verdict::kFire;
}

void HOMActionTriggers::Fire(const ActionTriggerInfo& trigger, HOMRoom& room) {
  LOG_COMMENT("Action trigger " << trigger.name << " is to be activated, because all conditions have been met");
  if (!trigger.item.empty()) {
    // Looked up again, since Judge returns only a verdict; if nothing is found, the actions run on
    // the room.
    if (HOMItem* item = room.FindItem(trigger.item, NeighbourSearch::kThisRoom)) {
      item->RunActions(trigger.action);
      return;
    }
  }
  room.RunActions(trigger.action, nullptr, room.DefersActions() ? ActionTiming::kDeferred : ActionTiming::kNow,
                  std::string());
}

void HOMActionTriggers::Dump() const {
  LOG_COMMENT(std::string(kDumpWidth, '-'));
  std::string title = " PRIMED ACTION TRIGGERS";
  title.resize(kDumpWidth, ' ');
  LOG_COMMENT(title);
  LOG_COMMENT(" ");
  const List primed = GetPrimed();
  for (const ActionTriggerInfo* trigger : primed) LOG_COMMENT("    * " << trigger->name);
  LOG_COMMENT(" ");
  LOG_COMMENT(" Total Triggers Primed: " << primed.size());
  LOG_COMMENT(" ");
}

bool HOMActionTriggers::Save(util::AbstractFile& file) {
  if (!WriteU32(file, kTag) || !WriteU32(file, kVersion)) return false;
  for (const List& list : primed_) {
    // A name too long for the record is left out, so that it cannot stop the rest of the save.
    List saved;
    for (const ActionTriggerInfo* trigger : list) {
      if (trigger->name.size() <= kMaxNameLength) {
        saved.push_back(trigger);
      } else {
        LOG_FATAL("Unable to save action trigger " << trigger->name << ", name too long!!");
      }
    }
    // Counts the names kept, because ReadSlot reads exactly this many entries.
    if (!WriteU32(file, static_cast<uint32_t>(saved.size()))) return false;
    for (const ActionTriggerInfo* trigger : saved) {
      const uint8_t length = static_cast<uint8_t>(trigger->name.size());
      // The closing zero is written but not counted: a name of 4 bytes gives the length 4, then 5
      // bytes.
      if (!file.Write(&length, 1) || !file.Write(trigger->name.c_str(), length + 1u)) return false;
    }
  }
  return WriteU32(file, kEndTag);
}

bool HOMActionTriggers::ReadSlot(vfs::FileData& data, List& list) {
  uint32_t count = 0;
  if (!ReadU32(data, count)) return false;
  for (uint32_t i = 0; i < count; ++i) {
    uint8_t length = 0;
    if (!data.Read(&length, 1)) return false;
    // A length of 249 still passes; 250 to 255 end the load.
    if (length > kMaxNameLength) {
      LOG_FATAL("Error reading action trigger length " << static_cast<int>(length) << ", too long!!");
      return false;
    }
    std::string bytes(length + 1u, '\0');
    if (!data.Read(&bytes[0], length + 1u)) return false;
    // A name the table does not know is dropped, and the entries after it still load.
    if (const ActionTriggerInfo* trigger = Table().Find(bytes.c_str())) list.push_back(trigger);
  }
  return true;
}

bool HOMActionTriggers::Load(vfs::FileData& data) {
  uint32_t tag = 0;
  if (!ReadU32(data, tag) || tag != kTag) return false;
  // Cleared only once the tag has matched, so data with another tag leaves the primed lists as
  // they were.
  ClearAll();
  uint32_t version = 0;
  if (!ReadU32(data, version) || version != kVersion) return false;
  for (List& list : primed_) {
    if (!ReadSlot(data, list)) return false;
  }
  uint32_t endTag = 0;
  return ReadU32(data, endTag) && endTag == kEndTag;
}

void HOMActionTriggers::ClearProfile(int slot) {
  if (slot >= 0 && slot < kSlotCount) primed_[slot].clear();
}

void HOMActionTriggers::DeleteProfile(int slot) {
  if (slot < 0 || slot >= kSlotCount) return;
  // Deleting slot 2 moves lists 3 to 6 into 2 to 5; for slot 6 nothing moves. The last list is
  // then cleared, as a moved-from vector's content is unspecified.
  std::move(primed_.begin() + slot + 1, primed_.end(), primed_.begin() + slot);
  primed_.back().clear();
}

void HOMActionTriggers::ClearAll() {
  for (List& list : primed_) list.clear();
}

void HOMActionTriggers::Reset() {
  ClearAll();
  checksRequested_ = 0;
  pendingAdds_.clear();
  pendingRemoves_.clear();
  table_ = nullptr;
}

}  // namespace hom
