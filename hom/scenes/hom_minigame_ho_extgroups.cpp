/*
 * Builds a find list made of groups alone and marks the entries that what is on screen cannot
 * complete. LoadFindList turns each usable list entry into a group entry with a needed number and
 * a total, then hands its counts over through SetListCounts. AdjustUIEntries compares what is
 * still needed with the members showing and sets or clears the highlight colour. Both count
 * through CountMembers, so they treat items of several groups alike.
 */
#include "hom/scenes/hom_minigame_ho_extgroups.h"

#include <algorithm>

#include "core/log.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"

namespace hom {

namespace {

HOMMinigameBase* MakeExtGroupsFindListGame(HOMRoom* room) { return new HOMMinigameHOExtGroups(room); }

}  // namespace

void RegisterExtGroupsFindListGame(HOMMinigameFactory& factory) {
  factory.Register("ho_extgroups", &MakeExtGroupsFindListGame, false);
}

int32_t HOMMinigameHOExtGroups::CountMembers(const HOMRoom& room, const GroupInfo& group, VisibleOnly visible) const {
  return room.FindItemsInGroup(group.name, nullptr, visible, HiddenToo::kNo,
                               IsMultigroup() ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly);
}

void HOMMinigameHOExtGroups::LoadFindList() {
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  const ItemListInfo* list = GetItemList();
  // This check comes before ClearFindList, so a call without record, room or item list leaves the
  // earlier list as it was.
  if (!record || !room || !list) return;
  ClearFindList();
  // A fresh build: nothing a failed restore left counts.
  HOFindListCounts counts;
  int32_t wanted = 0;
  const GroupData& groupTable = RoomTables::Groups();
  for (const ItemListEntry& entry : list->Entries) {
    if (!entry.IsGroup) {
      LOG_BADDATA("Warning! Non-group entry " << entry.Item
                                              << " found in itemlist for ho_extgroups variant!!! Ignoring...");
      continue;
    }
    const GroupInfo* group = groupTable.Find(entry.Item);
    if (!group) {
      LOG_BADDATA("Warning: group " << entry.Item << " does not exist in groups data!!!");
      continue;
    }
    if (entry.GroupC <= 0) {
      LOG_BADDATA("Warning: must specify GroupC for group " << entry.Item << " !!!");
      continue;
    }
    // The members missing here lie in close-ups, so the room's count may fall short of "GroupC".
    HOFindGroup& added = AddGroupEntry(group, entry.GroupC);
    // The total never drops below the number asked for: "GroupC" 5 with 3 members here gives 5,
    // with 8 members here it gives 8.
    added.total = std::max(entry.GroupC, CountMembers(*room, *group, VisibleOnly::kNo));
    wanted += entry.GroupC;
    ++counts.extendedGroups;
    ++counts.groupsAnnounced;
    ++counts.groupSlots;
    if (entry.HideIfUnused) {
      LOG_COMMENT("Note: ho_extgroups ignores HideIfUnused for " << entry.Item << " and assumes unbound groups.");
    }
  }
  SetListCounts(counts);
  // A differing ItemC is only logged; the group entries stand as built.
  if (wanted != record->ItemC) {
    LOG_COMMENT("Note: Minigame " << record->Name << " wants to find " << record->ItemC
                                  << " items, but its ItemList provides " << wanted << " items");
  }
}

const HOFindGroup* HOMMinigameHOExtGroups::FindGroupEntry(const GroupInfo* group) const {
  const auto& groups = GetGroupEntries();
  // Comparing addresses is enough, since the entries and the callers' groups both come from the
  // same groups table.
  const auto found =
      std::find_if(groups.begin(), groups.end(), [group](const auto& entry) { return entry->group == group; });
  return found == groups.end() ? nullptr : found->get();
}

void HOMMinigameHOExtGroups::AdjustUIEntries(std::vector<HOMMinigameListEntry>& entries) {
  HOMRoom* judged = GetRoom();
  if (!judged) return;
  if (HighlightsUnreachableEntries()) {
    if (HOMRoom* closeUp = FindOpenCloseUp().room) judged = closeUp;
  }
  const GroupData& groupTable = RoomTables::Groups();
  for (HOMMinigameListEntry& cell : entries) {
    const GroupInfo* info = groupTable.Find(cell.name);
    const HOFindGroup* group = info ? FindGroupEntry(info) : nullptr;
    // Cells that name no group of this list keep the colour they came with.
    if (!group) continue;
    const int32_t shown = CountMembers(*judged, *info, VisibleOnly::kYes);
    const int32_t remaining = group->required - group->found;
    // With 5 required and 2 found, 3 remain: 2 members showing highlight the entry by the normal
    // rule, but not when only empty groups count.
    const bool unreachable = HighlightsOnlyEmptyGroups() ? shown == 0 && remaining > 0 : shown < remaining;
    // Writing -1 in the other case takes off a highlight set by an earlier pass.
    cell.colour = unreachable ? EntryHighlightColour() : -1;
  }
}

}  // namespace hom
