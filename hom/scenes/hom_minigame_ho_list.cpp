// The find-list game's list building: which items, groups and items of other rooms the player
// looks for this time, drawn from the record's item list.
#include "hom/scenes/hom_minigame_ho.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <unordered_set>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/difficulty_data.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/rooms/hom_room.h"
#include "hom/rooms/hom_room_tables.h"
#include "hom/save/hom_game_rms.h"

namespace hom {

namespace {

// GetVariant's levels above the table's last count as this one.
constexpr int32_t kFindListVariantCap = 3;
constexpr int32_t kFindListVariantFallback = 2;

// Moves count entries, drawn without repeats with the shared generator, from pool to out.
void DrawFromExternalPool(std::vector<const ItemListEntry*>& pool, int32_t count,
                          std::vector<const ItemListEntry*>& out) {
  Random& random = Random::Instance();
  // A count larger than the pool simply empties it.
  for (int32_t drawn = 0; drawn < count && !pool.empty(); ++drawn) {
    // The upper bound is worked out anew for each draw, because the erase below shortens the pool.
    const auto at = static_cast<size_t>(random.RangeInt(0, static_cast<int32_t>(pool.size()) - 1));
    out.push_back(pool[at]);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
  }
}

}  // namespace

// Working state of one LoadFindList run: random external entries wait here until
// DrawRandomExternals moves some of them into the candidate lists.
struct HOMMinigameHO::ExternalPools {
  // External item and group entries still to be drawn from ("RandomExternal").
  std::vector<const ItemListEntry*> items;
  std::vector<const ItemListEntry*> groups;
  // The "GroupC" of the external groups in use.
  int32_t groupTotal = 0;
};

int32_t HOMMinigameHO::ItemCount() const { return GetInfo() ? GetInfo()->ItemC : 0; }

int32_t HOMMinigameHO::CountGroupMembers(const std::string& group) const {
  HOMRoom* room = GetRoom();
  if (!room) return 0;
  // Only visible members of this room count, and multigroup_ decides whether an item counts for
  // any of its groups or just its first.
  return room->FindItemsInGroup(group, nullptr, VisibleOnly::kYes, HiddenToo::kNo,
                                multigroup_ ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly);
}

// Reduces the item list to playList_: entries without "unique" pass straight through, and each set
// sharing a value yields at most one entry. The pointers lead into the item list's own entries, so
// playList_ is usable only while that list stays in place.
void HOMMinigameHO::ApplyUniqueness() {
  playList_.clear();
  const ItemListInfo* list = GetItemList();
  if (!list) return;
  // The sets in order of first appearance, found by their value without case.
  std::vector<std::vector<const ItemListEntry*>> sets;
  std::unordered_map<std::string, size_t> setOfValue;
  for (const ItemListEntry& entry : list->Entries) {
    const std::string unique = entry.Params.GetString("unique", std::string());
    if (unique.empty()) {
      playList_.push_back(&entry);
      continue;
    }
    // emplace keeps the old index for a known value and otherwise stores the next free one. The
    // values "Key", "key" and "lamp" give 0, 0 and 1, so two sets.
    const auto [at, added] = setOfValue.emplace(ToLower(unique), sets.size());
    if (added) sets.emplace_back();
    sets[at->second].push_back(&entry);
  }
  for (const std::vector<const ItemListEntry*>& set : sets) {
    if (SkipsUniqueSet(set)) continue;
    // A set is created only to receive an entry at once, so the division is never by zero. Picks
    // follow the plain entries, which means playList_ need not keep the item list's order.
    playList_.push_back(set[static_cast<size_t>(CRand()) % set.size()]);
  }
}

int32_t HOMMinigameHO::FindListLevel() const {
  const int32_t variant = GetVariant();
  // Variant 3 stays 3, while 4 or more becomes 2. A negative variant leaves the level to the
  // stored difficulty, or 0 without a store.
  if (variant >= 0) return variant > kFindListVariantCap ? kFindListVariantFallback : variant;
  HOMGameRMS* store = HOMGameRMS::Instance();
  return store ? store->GetDifficulty() : 0;
}

// Sorts the entries into kinds, then shares out the record's ItemC. Fixed items, externals and
// external groups are counted first, the remainder is drawn by difficulty, and ordinary groups get
// the places still free at the end. The order of the steps therefore decides what fits.
void HOMMinigameHO::LoadFindList() {
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (!record || !room || !GetItemList()) return;
  const int32_t level = FindListLevel();
  // ClassifyEntry and the draws only add to these counts, so they must start at zero for each
  // build.
  listCounts_.externalCount = 0;
  listCounts_.groupsAnnounced = 0;
  listCounts_.groupSlots = 0;
  ApplyUniqueness();
  std::vector<HOMItem*> chosen;
  if (playList_.empty()) {
    LOG_BADDATA("Warning: No list " << record->ItemList << " found for minigame " << record->Name << " !!!");
    // With nothing in the play list, the game falls back to drawing from all items of the room.
    PickByDifficulty(room->GetItems(), record->ItemC, level, chosen);
    SelectFindItems(chosen);
    return;
  }
  HOFindCandidates lists;
  ExternalPools pools;
  for (const ItemListEntry* entry : playList_) {
    if (!IsEntryExcluded(*entry)) ClassifyEntry(*entry, lists, pools);
  }
  if (UsesRewardItem() && !record->RewardItem.empty()) {
    // A reward item that is not in this room leaves a null here and takes no place in the count
    // below.
    lists.reward = room->FindItem(record->RewardItem, NeighbourSearch::kThisRoom);
  }
  // Must run before the subtraction below, because it adds to both the externals and groupTotal.
  DrawRandomExternals(lists, pools);
  // With ItemC 12, a reward, 2 externals, 3 static items and a groupTotal of 4, this leaves 12 - 1
  // - 2 - 3 - 4 = 2 items to draw. Ordinary groups are not subtracted, as they only fill leftover
  // places.
  lists.remaining = record->ItemC - (lists.reward ? 1 : 0) - static_cast<int32_t>(lists.externals.size()) -
                    static_cast<int32_t>(lists.staticItems.size()) - pools.groupTotal;
  // Called between the count and the draw, so a change made to the candidates or to remaining
  // takes effect in the draw.
  AdjustFindCandidates(lists);
  if (lists.remaining > 0) {
    PickByDifficulty(lists.candidates, lists.remaining, level, chosen);
  } else if (lists.remaining < 0) {
    // Too many fixed entries are only logged: nothing is drawn, but none of them is dropped.
    LOG_BADDATA("Warning: minigame " << record->Name << " has more items to find than specified ItemC!");
  }
  chosen.insert(chosen.end(), lists.staticItems.begin(), lists.staticItems.end());
  if (lists.reward) chosen.push_back(lists.reward);
  // This clears the find list before filling it, so it has to come ahead of the three Add calls.
  // AddGroupCandidates in turn needs the item entries, externals included, to know how many places
  // are free.
  SelectFindItems(chosen);
  AddExternalItems(lists.externals);
  AddGroupCandidates(lists.groups);
  AddExternalGroups(lists.externalGroups);
  if (GetItemEntries().empty() && GetGroupEntries().empty()) {
    LOG_BADDATA("Warning: No valid items or groups found for minigame " << record->Name << " !!!");
  }
}

void HOMMinigameHO::PickByDifficulty(const std::vector<HOMItem*>& candidates, int32_t wanted, int32_t level,
                                     std::vector<HOMItem*>& chosen) const {
  if (wanted <= 0) return;
  std::vector<HOMItem*> valid;
  for (HOMItem* item : candidates) {
    if (item && item->GetInfo() && IsValidFindItem(item)) valid.push_back(item);
  }
  // The predicate accepts everything because unusable items were already filtered out above and
  // cannot use up the wanted number.
  RoomTables::Difficulty().SelectItems(chosen, valid, wanted, level, [](const HOMItem&) { return true; });
}

void HOMMinigameHO::ClassifyEntry(const ItemListEntry& entry, HOFindCandidates& lists, ExternalPools& pools) {
  const std::string& name = GetInfo()->Name;
  if (entry.IsExternal && !SupportsExternals()) {
    LOG_BADDATA("Minigame '" << name << "' does not support externals, ignoring item '" << entry.Item << "' !!");
    return;
  }
  if (entry.IsGroup && !SupportsGroups()) {
    LOG_BADDATA("Minigame '" << name << "' does not support groups, ignoring item '" << entry.Item << "' !!");
    return;
  }
  // External is tested before group, so an external group goes to AddExternalEntry and is never
  // looked for among this room's groups.
  if (entry.IsExternal) {
    AddExternalEntry(entry, lists, pools);
  } else if (entry.IsGroup && !entry.HideIfUnused) {
    // Such a group becomes one entry of its own, sized later by AddGroupCandidates. With
    // HideIfUnused its members are instead collected now as single items, which SelectFindItems
    // may gather again.
    lists.groups.push_back(&entry);
    ++listCounts_.groupsAnnounced;
    ++listCounts_.groupSlots;
  } else if (entry.IsGroup) {
    CollectHiddenGroupMembers(entry, lists);
  } else if (HOMItem* item = GetRoom()->FindItem(entry.Item, NeighbourSearch::kThisRoom)) {
    // Candidates are validated later in PickByDifficulty; static items bypass that draw, so they
    // are checked here.
    if (!entry.IsStatic) {
      lists.candidates.push_back(item);
    } else if (IsValidFindItem(item)) {
      lists.staticItems.push_back(item);
    }
  }
}

void HOMMinigameHO::AddExternalEntry(const ItemListEntry& entry, HOFindCandidates& lists, ExternalPools& pools) {
  // A static entry is never left to chance, even when externals are drawn at random.
  const bool drawn = randomExternal_ && !entry.IsStatic;
  if (!entry.IsGroup) {
    (drawn ? pools.items : lists.externals).push_back(&entry);
    return;
  }
  // The members may lie outside this room, so the number to find cannot be counted here and has to
  // be given.
  if (entry.GroupC <= 0) {
    LOG_BADDATA("Warning: Must specify GroupC for external group " << entry.Item << " !!!");
    return;
  }
  // A pooled group is counted only once it is drawn, so groupTotal and the list counts stay
  // untouched here.
  if (drawn) {
    pools.groups.push_back(&entry);
    return;
  }
  lists.externalGroups.push_back(&entry);
  pools.groupTotal += entry.GroupC;
  ++listCounts_.groupsAnnounced;
  ++listCounts_.groupSlots;
}

void HOMMinigameHO::CollectHiddenGroupMembers(const ItemListEntry& entry, HOFindCandidates& lists) {
  const HOMItem::GroupScope scope = multigroup_ ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly;
  std::vector<HOMItem*> members;
  // Without a positive "GroupC" all visible members are taken; otherwise the room picks, with that
  // number as the limit.
  if (entry.GroupC < 1) {
    GetRoom()->FindItemsInGroup(entry.Item, &members, VisibleOnly::kYes, HiddenToo::kNo, scope);
  } else {
    GetRoom()->PickItemsInGroup(entry.Item, &members, entry.GroupC, VisibleOnly::kYes, scope);
  }
  if (entry.IsStatic) {
    // The size before the copy tells whether any member passed the check; a group that added
    // nothing is not announced.
    const size_t before = lists.staticItems.size();
    std::copy_if(members.begin(), members.end(), std::back_inserter(lists.staticItems),
                 [this](HOMItem* member) { return IsValidFindItem(member); });
    if (lists.staticItems.size() > before) ++listCounts_.groupsAnnounced;
    return;
  }
  lists.candidates.insert(lists.candidates.end(), members.begin(), members.end());
  if (!members.empty()) ++listCounts_.groupsAnnounced;
}

void HOMMinigameHO::DrawRandomExternals(HOFindCandidates& lists, ExternalPools& pools) {
  Random& random = Random::Instance();
  if (!pools.items.empty()) {
    // A pool that is not empty always gives up at least one entry; the bounds are 1 and the pool's
    // size.
    const int32_t count = random.RangeInt(1, static_cast<int32_t>(pools.items.size()));
    DrawFromExternalPool(pools.items, count, lists.externals);
  }
  if (pools.groups.empty()) return;
  // Groups before this index were already counted by AddExternalEntry. Starting the loop at 0
  // would count them twice.
  const size_t first = lists.externalGroups.size();
  const int32_t count = random.RangeInt(1, static_cast<int32_t>(pools.groups.size()));
  DrawFromExternalPool(pools.groups, count, lists.externalGroups);
  for (size_t i = first; i < lists.externalGroups.size(); ++i) {
    pools.groupTotal += lists.externalGroups[i]->GroupC;
    ++listCounts_.groupsAnnounced;
    ++listCounts_.groupSlots;
  }
}

// ---- the entries ----

void HOMMinigameHO::SelectFindItems(const std::vector<HOMItem*>& items) {
  ClearFindList();
  const std::string& game = GetInfo() ? GetInfo()->Name : std::string();
  const GroupData& groupTable = RoomTables::Groups();
  // Chosen members of one group, in order of creation.
  struct Bucket {
    const GroupInfo* group;
    std::vector<HOMItem*> items;
  };
  std::vector<Bucket> buckets;
  std::unordered_set<std::string> seen;
  for (HOMItem* item : items) {
    if (!item) continue;
    const ItemInfo* info = item->GetInfo();
    // An entry without a record could never be clicked: the click refuses such items.
    if (!info) {
      LOG_WARNING("Item " << item->GetName() << " does not have data and will be ignored!!!");
      continue;
    }
    // Names are compared without case and the first item wins. A dropped repeat is not replaced,
    // so the list ends up shorter.
    if (!seen.insert(ToLower(item->GetName())).second) {
      LOG_BADDATA("More than one " << item->GetName() << " found in " << game
                                   << " ItemList! Redundant items will be ignored.");
      continue;
    }
    // Items are gathered into groups only if the list announced at least one group; otherwise each
    // gets an entry of its own.
    if (listCounts_.groupsAnnounced > 0 && !info->Groups.empty()) {
      // An open bucket that fits takes the item before the item's own first group is tried, so the
      // order of the items can decide where one of several groups ends up.
      const auto fits = std::find_if(buckets.begin(), buckets.end(),
                                     [&](const Bucket& bucket) { return BelongsToGroup(item, bucket.group); });
      if (fits != buckets.end()) {
        fits->items.push_back(item);
        continue;
      }
      // A first group the table does not know falls through to a plain item entry.
      if (const GroupInfo* group = groupTable.Find(info->Groups.front())) {
        buckets.push_back({group, {item}});
        continue;
      }
    }
    AddItemEntry(item, info);
  }
  for (const Bucket& bucket : buckets) {
    // A lone member is shown as a plain item unless the item list itself names the group. Two or
    // more always form a group entry that asks for all of them.
    if (bucket.items.size() < 2 && !FindItemListInfo(bucket.group->name, nullptr)) {
      AddItemEntry(bucket.items.front(), bucket.items.front()->GetInfo());
      continue;
    }
    const auto size = static_cast<int32_t>(bucket.items.size());
    HOFindGroup& entry = AddGroupEntry(bucket.group, size);
    entry.total = size;
    entry.items.assign(bucket.items.begin(), bucket.items.end());
  }
}

void HOMMinigameHO::AddExternalItems(const std::vector<const ItemListEntry*>& entries) {
  const ItemData& table = HOMItem::GetItemTable();
  for (const ItemListEntry* entry : entries) {
    const ItemInfo* info = table.Find(entry->Item);
    if (!info) continue;
    // An external item has no object in this room, so its entry carries the record alone.
    AddItemEntry(nullptr, info);
    ++listCounts_.externalCount;
  }
}

void HOMMinigameHO::AddGroupCandidates(const std::vector<const ItemListEntry*>& entries) {
  // With ItemC 10 and 7 item entries, 3 places are free. A group with 5 visible members then asks
  // for 3 of a total of 5, and the groups after it get nothing.
  int32_t free = ItemCount() - static_cast<int32_t>(GetItemEntries().size());
  const GroupData& groupTable = RoomTables::Groups();
  for (const ItemListEntry* entry : entries) {
    if (free < 1) return;
    const GroupInfo* group = groupTable.Find(entry->Item);
    if (!group) continue;
    const int32_t members = CountGroupMembers(group->name);
    if (members < 1) continue;
    HOFindGroup& added = AddGroupEntry(group, std::min(members, free));
    added.total = members;
    free -= added.required;
  }
}

void HOMMinigameHO::AddExternalGroups(const std::vector<const ItemListEntry*>& entries) {
  const GroupData& groupTable = RoomTables::Groups();
  for (const ItemListEntry* entry : entries) {
    const GroupInfo* group = groupTable.Find(entry->Item);
    if (!group) {
      LOG_BADDATA("Warning: Group " << entry->Item << " does not exist!!!");
      continue;
    }
    HOFindGroup& added = AddGroupEntry(group, entry->GroupC);
    // Fewer members here than "GroupC" must not lower the total: 4 wanted with 1 in this room
    // still gives 4.
    added.total = std::max(entry->GroupC, CountGroupMembers(group->name));
  }
}

bool HOMMinigameHO::IsValidFindItem(HOMItem* item) const {
  if (!item) return false;
  const ItemInfo* info = item->GetInfo();
  if (!info) {
    LOG_WARNING("Item " << item->GetName() << " does not have data and will be ignored!!!");
    return false;
  }
  HOMSysOpt* options = HOMSysOpt::Instance();
  // The record is needed in every case; the checks below apply only when the options ask for
  // strict validation.
  if (!options || !options->ValidatesFindItemsStrictly()) return true;
  // An item is refused only if it is invisible now, its record does not make it visible, and it
  // has no keyword that could.
  if (!item->IsVisible() && !info->IsVisible && info->KeywordHook(ItemKeywordKind::Visible).empty()) {
    LOG_WARNING("Item " << info->Name << " is not visible and won't become visible via keyword, and will be ignored!!!");
    return false;
  }
  if (!info->OnUse.empty()) {
    LOG_WARNING("Item " << info->Name << " has OnUse script and will be ignored!!!");
    return false;
  }
  return true;
}

}  // namespace hom
