// The prerequisite check of an item's use: the rules come from the prerequisite table, the
// answers from the inventory, the held item, the keyword store and the item's room.

#include <strings.h>

#include <string>

#include "core/log.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/items/hom_drag_item.h"
#include "hom/items/hom_inventory.h"
#include "hom/items/hom_item.h"
#include "hom/items/hom_item_state.h"
#include "hom/rooms/hom_room.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

constexpr float kFailTooltipSeconds = 4.0f;

bool HoldsNamedItem(const std::string& name) {
  const ItemInfo* held = HOMDragItem::Instance().GetItem();
  return held && strcasecmp(held->Name.c_str(), name.c_str()) == 0;
}

// Without a keyword store there are no keywords to test: the condition is not held against
// the player, as everywhere else keywords are read.
bool KeywordHolds(const std::string& condition) {
  HOMGameRMS* store = HOMGameRMS::Instance();
  return !store || store->TestKeywords(condition, HOMGameRMS::KeywordMatch::All, nullptr);
}

// Every named item that the room has passes the test; names the room lacks are ignored.
template <typename Test>
bool RoomItemsPass(const HOMRoom& room, const num::StringList& names, Test test) {
  for (const std::string& name : names) {
    const HOMItem* item = room.FindItem(name, NeighbourSearch::kThisRoom);
    if (item && !test(*item)) return false;
  }
  return true;
}

// The first name of the rule's item lists that the room lacks; empty when it has them all.
std::string MissingRoomItem(const PrerequisiteInfo& rule, const HOMRoom& room) {
  for (const num::StringList* names : {&rule.visibleItems, &rule.hiddenItems, &rule.stateItems, &rule.volumeItems}) {
    for (const std::string& name : *names) {
      if (!room.FindItem(name, NeighbourSearch::kThisRoom)) return name;
    }
  }
  return std::string();
}

// A drag rule that names an item its room lacks still allows what the name would have blocked;
// the hover asks on every frame, so the record says so once.
void ReportMissingItem(const PrerequisiteInfo& rule, const HOMItem& item) {
  if (rule.reportedMissingItem || !item.GetRoom()) return;
  const std::string missing = MissingRoomItem(rule, *item.GetRoom());
  if (missing.empty()) return;
  rule.reportedMissingItem = true;
  LOG_BADDATA("Prerequisite of '" << rule.item << "' names item '" << missing << "', which room '"
                                   << item.GetRoom()->GetName() << "' lacks");
}

bool InCorrectState(const HOMItem& item) { return item.GetItemState() && item.GetItemState()->IsCorrect(); }

bool InCorrectVolume(const HOMItem& item) {
  return item.GetItemState() && item.GetItemState()->IsInCorrectVolume();
}

bool Passes(const PrerequisiteInfo& rule, const HOMItem& item) {
  if (!rule.inventory.empty() &&
      !HOMInventory::Instance().HasItem(rule.inventory, HOMInventory::UnitCheck::kAtLeastOne,
                                        HOMInventory::CompleteCheck::kComplete)) {
    return false;
  }
  if (!rule.mouseItem.empty() && !HoldsNamedItem(rule.mouseItem)) return false;
  if (!rule.keyword.empty() && !KeywordHolds(rule.keyword)) return false;
  const HOMRoom* room = item.GetRoom();
  if (!room) return true;
  return RoomItemsPass(*room, rule.visibleItems, [](const HOMItem& other) { return other.IsVisible(); }) &&
         RoomItemsPass(*room, rule.hiddenItems, [](const HOMItem& other) { return !other.IsVisible(); }) &&
         RoomItemsPass(*room, rule.stateItems, InCorrectState) &&
         RoomItemsPass(*room, rule.volumeItems, InCorrectVolume);
}

}  // namespace

bool PrerequisiteData::Check(HOMItem* item, bool* returnFail, PrerequisiteFailure failure,
                             PrerequisitePurpose purpose) const {
  if (!item) return true;
  const PrerequisiteInfo* rule = Find(item->GetName());
  if (!rule) return true;
  if (purpose == PrerequisitePurpose::kDrag && !rule->blockDrag) return true;
  if (purpose == PrerequisitePurpose::kDrag) ReportMissingItem(*rule, *item);
  if (Passes(*rule, *item)) return true;
  if (failure == PrerequisiteFailure::kAct) {
    if (!rule->failTooltip.empty() && item->GetRoom()) {
      item->GetRoom()->ShowHintText(rule->failTooltip, kFailTooltipSeconds, 0);
    }
    if (!rule->failAction.empty()) item->RunActions(rule->failAction);
  }
  if (returnFail) *returnFail = rule->returnFail;
  return false;
}

}  // namespace hom
