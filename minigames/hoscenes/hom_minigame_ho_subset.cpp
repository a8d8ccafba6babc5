/*
 * Opens a find list a few entries at a time. BuildSubsets wraps each item entry and group entry in
 * a waiting record, and ActivateSubsets moves records to the active list; an item is idle, and an
 * entry is listed, only while an active record holds it. On a find, PlayFoundTransition takes the
 * record out, refills the active list if the derived game wants it, and then lets the base play
 * the transition. The records hold plain pointers into the base's find list, so they are dropped
 * before that list goes and built after it is loaded.
 */
#include "minigames/hoscenes/hom_minigame_ho_subset.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "hom/data/item_data.h"
#include "hom/data/item_rule_data.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_minigame_factory.h"

namespace hom {

void HOMMinigameHOSubset::ReadParameters() {
  HOMMinigameHO::ReadParameters();
  // Any number above 0 turns the fixed order on; 0 or the default of -1 leaves the draw random.
  orderedSet_ = GetParamFloat("OrderedSet", -1.0f) > 0.0f;
}

void HOMMinigameHOSubset::StartGame() {
  HOMMinigameHO::StartGame();
  // Loading the list already activates subsets, so this tops up a set that is short, for instance
  // one filled through AppendSubsetEntry. What the list shows depends on the active set, hence
  // InitUI afterwards.
  if (static_cast<int>(active_.size()) >= GetActiveSubsetCount()) return;
  ActivateSubsets(-1);
  InitUI();
}

void HOMMinigameHOSubset::EndGame() {
  // The records point into the find list, which the base's end takes apart.
  waiting_.clear();
  active_.clear();
  HOMMinigameHO::EndGame();
}

void HOMMinigameHOSubset::OnWin() {
  for (const auto& entry : GetItemEntries()) entry->found = true;
  CompleteGroupEntries();
}

void HOMMinigameHOSubset::LoadFindList() {
  HOMMinigameHO::LoadFindList();
  BuildSubsets();
}

void HOMMinigameHOSubset::BuildSubsets() {
  waiting_.clear();
  active_.clear();
  for (const auto& entry : GetItemEntries()) {
    // Items go in before groups, and an ordered set takes from the front, so it opens all item
    // entries before the first group.
    waiting_.push_back(std::make_unique<SUBSET>(SUBSET{entry.get(), nullptr}));
  }
  for (const auto& group : GetGroupEntries()) {
    waiting_.push_back(std::make_unique<SUBSET>(SUBSET{nullptr, group.get()}));
  }
  if (waiting_.empty()) {
    LOG_BADDATA("No subsets founds!");
    return;
  }
  ActivateSubsets(-1);
}

void HOMMinigameHOSubset::ActivateSubsets(int count) {
  int free = GetActiveSubsetCount() - static_cast<int>(active_.size());
  // With three subsets wanted and one active, two places are free. A count of 1 limits the loop to
  // one, while a count of 5 does not fit and is ignored, so both places are filled, as with -1.
  if (count > 0 && free >= count) free = count;
  for (; !waiting_.empty() && free > 0; --free) {
    const size_t index = orderedSet_ ? 0 : static_cast<size_t>(CRand()) % waiting_.size();
    // The record is moved out first, because erasing its slot would delete it.
    std::unique_ptr<SUBSET> taken = std::move(waiting_[index]);
    waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(index));
    AddActiveSubset(std::move(taken));
  }
}

void HOMMinigameHOSubset::AddActiveSubset(std::unique_ptr<SUBSET> subset) {
  if (subset) active_.push_back(std::move(subset));
}

bool HOMMinigameHOSubset::RemoveFoundSubset(HOMItem* item) {
  const auto subset = FindActiveSubset(item);
  if (subset == active_.end()) return false;
  RemoveActiveSubset(subset);
  return true;
}

bool HOMMinigameHOSubset::HoldsItem(const SUBSET& subset, const HOMItem* item) const {
  if (const HOFindEntry* entry = subset.entry) {
    // Another item with the same info record counts as well. The test of entry->info keeps two
    // null infos from matching.
    return entry->item.Get() == item || (entry->info && entry->info == item->GetInfo());
  }
  const HOFindGroup* group = subset.group;
  if (!group) return false;
  // A group with its own item list goes by that list alone; the group name is asked only when the
  // list is empty.
  if (!group->items.empty()) {
    return std::any_of(group->items.begin(), group->items.end(),
                       [item](const ItemRef& member) { return member.Get() == item; });
  }
  return group->group && item->IsInGroup(group->group->name,
                                         IsMultigroup() ? HOMItem::GroupScope::kAny : HOMItem::GroupScope::kFirstOnly);
}

HOMMinigameHOSubset::SubsetRecords::iterator HOMMinigameHOSubset::FindActiveSubset(const HOMItem* item) {
  if (!item) return active_.end();
  // If several active subsets hold the item, the one nearest the front is taken.
  return std::find_if(active_.begin(), active_.end(), [&](const auto& subset) { return HoldsItem(*subset, item); });
}

HOMMinigameHOSubset::SubsetRecords::const_iterator HOMMinigameHOSubset::FindActiveSubset(const HOMItem* item) const {
  if (!item) return active_.end();
  return std::find_if(active_.begin(), active_.end(), [&](const auto& subset) { return HoldsItem(*subset, item); });
}

void HOMMinigameHOSubset::PlayFoundTransition(HOMItem* item, const HOFindGroup* group) {
  // In the sequence game an unfinished group answers true with nothing removed. The refill then
  // finds 1 - 1 = 0 free places and draws nothing.
  if (RemoveFoundSubset(item) && RefillsOnFound()) ActivateSubsets(-1);
  HOMMinigameHO::PlayFoundTransition(item, group);
}

bool HOMMinigameHOSubset::IsItemIdle(HOMItem* item) const {
  return HOMMinigameHO::IsItemIdle(item) && FindActiveSubset(item) != active_.end();
}

bool HOMMinigameHOSubset::IsItemToFind(HOMItem* item, SkipDone skipFound) const {
  if (skipFound == SkipDone::kNo) return HOMMinigameHO::IsItemToFind(item, skipFound);
  const auto subset = FindActiveSubset(item);
  // An entry still waiting answers false, just like one already found.
  return subset != active_.end() && (*subset)->entry && !(*subset)->entry->found;
}

bool HOMMinigameHOSubset::IsInFindGroup(HOMItem* item, SkipDone skipComplete) const {
  if (skipComplete == SkipDone::kNo) return HOMMinigameHO::IsInFindGroup(item, skipComplete);
  const auto subset = FindActiveSubset(item);
  return subset != active_.end() && (*subset)->group && !(*subset)->group->IsComplete();
}

bool HOMMinigameHOSubset::ShowsEntryInUI(const HOFindEntry* entry, const HOFindGroup* group) const {
  // With both null, the comparison below would match every item subset, since its group is null
  // too.
  if (!entry && !group) return false;
  return std::any_of(active_.begin(), active_.end(), [entry, group](const auto& subset) {
    return entry ? subset->entry == entry : subset->group == group;
  });
}

// ---- the save record's view ----

std::vector<HOSubsetLists::Entry> HOMMinigameHOSubset::GetSubsetEntries(SubsetList list) const {
  std::vector<Entry> entries;
  for (const auto& subset : list == SubsetList::kPool ? waiting_ : active_) {
    // The list order is kept, because an ordered set depends on it when the entries are put back.
    entries.push_back(Entry{subset->entry, subset->group});
  }
  return entries;
}

void HOMMinigameHOSubset::ClearSubsetEntries() {
  waiting_.clear();
  active_.clear();
}

void HOMMinigameHOSubset::AppendSubsetEntry(SubsetList list, HOFindEntry* item, HOFindGroup* group) {
  if (!item && !group) return;
  // If both are given the item wins and the group is dropped, so a record never holds two
  // pointers.
  auto subset = std::make_unique<SUBSET>(SUBSET{item, item ? nullptr : group});
  if (list == SubsetList::kPool) {
    waiting_.push_back(std::move(subset));
  } else {
    AddActiveSubset(std::move(subset));
  }
}

// ---- the sequence ----

bool HOMMinigameHOSequence::RemoveFoundSubset(HOMItem* item) {
  const auto subset = FindActiveSubset(item);
  if (subset == GetActiveSubsets().end()) return false;
  // The group must already count the current find when this runs, or its last item would leave the
  // subset open.
  if ((*subset)->group && !(*subset)->group->IsComplete()) return true;
  RemoveActiveSubset(subset);
  return true;
}

void RegisterSequenceGame(HOMMinigameFactory& factory) {
  factory.Register("ho_sequence", &HOMMinigameFactory::Make<HOMMinigameHOSequence>, false);
}

}  // namespace hom
