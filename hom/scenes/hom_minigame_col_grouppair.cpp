/*
 * Sorts the dealt pairs into named groups and lets the player clear one group at a time; a correct
 * pair from another group does not match. Deal rebuilds everything for a round: it gathers
 * candidates and group names, places pairs under rising keys, puts decoys on leftover waypoints
 * and picks the first group. groupNames_ holds the names, groups_ the keys under each, and
 * currentGroup_ is a position in groups_, with -1 for none. IsInCurrentGroup reads these for
 * matches and hints, and ResolveMatch moves on once the current group has no unfound entry left.
 */
#include "hom/scenes/hom_minigame_col_grouppair.h"

#include <algorithm>

#include "core/log.h"
#include "core/random.h"
#include "core/string_utils.h"
#include "hom/data/item_data.h"
#include "hom/data/minigame_data.h"
#include "hom/data/minigame_side_data.h"
#include "hom/hom_sys_opt.h"
#include "hom/items/hom_item.h"
#include "hom/minigame/hom_layout.h"
#include "hom/minigame/hom_minigame_factory.h"
#include "hom/minigame/hom_minigame_holder.h"
#include "hom/minigame/hom_minigame_ui.h"
#include "hom/rooms/hom_room.h"

namespace hom {

namespace {

constexpr int kGroupPairHintShown = 2;
constexpr int kGroupPairNoHint = 0;
// IsItemBusy's flag for a hint: the item's blocking work only.
constexpr bool kGroupPairHintBusyFlag = true;
// The reward pair needs its two pieces and room for one more.
constexpr size_t kGroupPairRewardWaypoints = 3;

HOMMinigameBase* MakeColGroupPairGame(HOMRoom* room) { return new HOMMinigameColGroupPair(room); }

bool SameGroupName(const std::string& a, const std::string& b) { return ToLower(a) == ToLower(b); }

bool IsDecoyEntry(const ItemListEntry* entry) { return SameGroupName(entry->CustomData, HOMMinigameColGroupPair::kDecoyData); }

// A random element's index; the list is not empty.
size_t PickGroupPairIndex(size_t size) { return static_cast<size_t>(CRand()) % size; }

}  // namespace

void RegisterColGroupPairGame(HOMMinigameFactory& factory) {
  factory.Register("col_grouppair", &MakeColGroupPairGame, false);
}

HOMMinigameColGroupPair::HOMMinigameColGroupPair(HOMRoom* room) : HOMMinigameCollection(room) {}

void HOMMinigameColGroupPair::Setup(const MinigameInfo* record) {
  HOMMinigameCollection::Setup(record);
  // Fractions are cut off, and MaxDecoy falls back to MinDecoy: with only a MinDecoy of 3 given,
  // both are 3.
  minDecoy_ = static_cast<int32_t>(GetParamFloat("MinDecoy", 0.0f));
  maxDecoy_ = static_cast<int32_t>(GetParamFloat("MaxDecoy", static_cast<float>(minDecoy_)));
  randomGroupOrder_ = GetParamFloat("RandomGroupOrder", -1.0f) > 0.0f;
  showWrongPairTooltip_ = GetParamFloat("ShowWrongPairTooltip", -1.0f) > 0.0f;
}

// ---- groups ----

void HOMMinigameColGroupPair::OnCandidateGathered(const ItemListEntry* entry) {
  if (entry->CustomData.empty()) {
    LOG_BADDATA("Warning!!! Item " << entry->Item << " does not have a valid CustomData to use as group!!!");
    return;
  }
  // A decoy's mark is not a group name; kept out here, it does not become a group to collect.
  if (IsDecoyEntry(entry)) return;
  const bool known = std::any_of(groupNames_.begin(), groupNames_.end(),
                                 [entry](const std::string& name) { return SameGroupName(name, entry->CustomData); });
  if (!known) groupNames_.push_back(entry->CustomData);
}

// Adds the key to the group of that name and creates the group on first use. A negative key
// creates it empty, which lets Deal fix the order of the groups before ordinary pairs are placed.
// A name that is not in groupNames_ is dropped silently. Groups store a position in groupNames_,
// so names must not be removed or reordered while groups exist.
void HOMMinigameColGroupPair::AddToGroup(const std::string& name, int32_t key) {
  for (Group& group : groups_) {
    if (!SameGroupName(groupNames_[static_cast<size_t>(group.nameIndex)], name)) continue;
    if (key >= 0) group.keys.push_back(key);
    return;
  }
  const auto known = std::find_if(groupNames_.begin(), groupNames_.end(),
                                  [&name](const std::string& groupName) { return SameGroupName(groupName, name); });
  if (known == groupNames_.end()) return;
  Group group;
  group.nameIndex = static_cast<int32_t>(known - groupNames_.begin());
  if (key >= 0) group.keys.push_back(key);
  groups_.push_back(std::move(group));
}

void HOMMinigameColGroupPair::ExtractDecoys(std::vector<const ItemListEntry*>& list,
                                            std::vector<const ItemListEntry*>& pool) {
  // Runs backwards so that an erase does not shift the elements still to be visited.
  for (size_t i = list.size(); i-- > 0;) {
    if (!IsDecoyEntry(list[i])) continue;
    pool.push_back(list[i]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

bool HOMMinigameColGroupPair::IsInCurrentGroup(const SlotEntry* entry) const {
  if (!entry || IsDecoy(entry)) return false;
  if (currentGroup_ < 0) return entry->key == kOddKey;
  if (currentGroup_ >= static_cast<int32_t>(groups_.size())) return false;
  const std::vector<int32_t>& keys = groups_[static_cast<size_t>(currentGroup_)].keys;
  return std::find(keys.begin(), keys.end(), entry->key) != keys.end();
}

// Gives the position of the group to play after current, or -1 when none is left. In random order
// the finished group is erased first and the next is drawn from the rest: with three groups and
// current 1, two remain and the result is 0 or 1. In listed order groups stay until the last is
// done: -1 leads to 0, 0 to 1, and after 2 the list is cleared. The caller must store the result,
// since current may no longer be valid.
int32_t HOMMinigameColGroupPair::NextGroup(int32_t current, bool random) {
  const int32_t count = static_cast<int32_t>(groups_.size());
  if (random && current >= 0 && current < count) groups_.erase(groups_.begin() + current);
  if (groups_.empty()) return -1;
  if (random) return static_cast<int32_t>(PickGroupPairIndex(groups_.size()));
  if (current + 1 >= 0 && current + 1 < static_cast<int32_t>(groups_.size())) return current + 1;
  groups_.clear();
  return -1;
}

void HOMMinigameColGroupPair::RemoveEmptyGroups() {
  for (size_t i = groups_.size(); i-- > 0;) {
    if (groups_[i].keys.empty()) groups_.erase(groups_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// ---- dealing ----

int HOMMinigameColGroupPair::GetItemCount() const {
  const MinigameInfo* record = GetInfo();
  if (!record) {
    LOG_FATAL("--- PROGRAMMER ASSERT!!! ---");
    return 0;
  }
  const HOMMinigameHolder* holder = GetHolder();
  if (!holder) return record->ItemC * 2;
  // With ItemC 4, round index 2, a round scaling of 1 and a maximum of at least 6 this makes 6
  // pairs: 12 items, or 14 with the reward pair.
  const int pairs = std::min(GetMaxScaling(), record->ItemC + holder->GetRoundIndex() * GetRoundScaling());
  const bool reward = !record->RewardItem.empty() && holder->IsOnLastRound();
  return pairs * 2 + (reward ? 2 : 0);
}

bool HOMMinigameColGroupPair::PlacePair(const std::string& infoName, int32_t key,
                                        std::vector<HOMLayoutWaypoint*>& free, const std::vector<int32_t>& typesA,
                                        const std::vector<int32_t>& typesB) {
  if (PlaceItems(infoName, infoName + "a", key, 1, free, typesA) != Placed::kAll) return false;
  return PlaceItems(infoName, infoName + "b", key, 1, free, typesB) == Placed::kAll;
}

// Puts the last round's special pair on the board under key 1: the record's reward or, if none is
// named, a random non-static entry. On false, Deal goes on as in any other round and counts from
// key 1. The record must exist.
bool HOMMinigameColGroupPair::PlaceRewardPair(std::vector<const ItemListEntry*>& nonStatic,
                                              std::vector<HOMLayoutWaypoint*>& free,
                                              const std::vector<int32_t>& typesA,
                                              const std::vector<int32_t>& typesB) {
  const MinigameInfo& record = *GetInfo();
  const std::string& reward = record.RewardItem;
  if (!reward.empty()) {
    // A reward naming no item leaves its two places to one more ordinary pair.
    if (!HOMItem::GetItemTable().Find(reward)) return false;
    const bool placed = PlaceNamedItems(reward + "a", 1, 1, free, typesA) == Placed::kAll &&
                        PlaceNamedItems(reward + "b", 1, 1, free, typesB) == Placed::kAll;
    if (!placed) {
      LOG_BADDATA("Failed to add reward '" << reward << "' item pair!!");
      return false;
    }
    SetNeededCount(GetNeededCount() + 1);
    // The name has to be in the list first, or AddToGroup would drop the key.
    groupNames_.push_back(kRewardGroup);
    AddToGroup(kRewardGroup, 1);
    return true;
  }
  if (nonStatic.empty()) {
    LogInsufficientSlots();
    return false;
  }
  const size_t pick = PickGroupPairIndex(nonStatic.size());
  const ItemListEntry* entry = nonStatic[pick];
  if (!PlacePair(entry->Item, 1, free, typesA, typesB)) return false;
  SetNeededCount(GetNeededCount() + 1);
  nonStatic.erase(nonStatic.begin() + static_cast<std::ptrdiff_t>(pick));
  AddToGroup(entry->CustomData, 1);
  return true;
}

void HOMMinigameColGroupPair::PlaceDecoys(std::vector<const ItemListEntry*>& pool,
                                          std::vector<HOMLayoutWaypoint*>& free) {
  std::vector<const ItemListEntry*> used;
  // Draws without repeats until the pool is used up, then starts over with the used entries: 5
  // decoys from 2 entries come as 2, 2 and 1. Running out of waypoints ends it early.
  while (!pool.empty() && !free.empty() && decoyCount_ >= 1) {
    const size_t pick = PickGroupPairIndex(pool.size());
    const ItemListEntry* decoy = pool[pick];
    if (PlaceNamedItemsOfType(decoy->Item, kDecoyKey, 1, free, -1) != Placed::kAll) {
      LOG_BADDATA("Failed to add '" << decoy->Item << "' as decoy!!");
      return;
    }
    used.push_back(decoy);
    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    --decoyCount_;
    // Decoys repeat when there are more to place than decoy entries.
    if (decoyCount_ > 0 && !free.empty() && pool.empty()) pool.swap(used);
  }
}

void HOMMinigameColGroupPair::Deal(bool /*nextRound*/) {
  const HOMMinigameHolder* holder = GetHolder();
  const bool lastRound = holder && holder->IsOnLastRound();
  int remaining = GetItemCount();
  int32_t key = 1;
  std::vector<HOMLayoutWaypoint*> free;
  BeginDeal(free);
  // Cleared before the candidates are gathered, because that step fills in this round's names.
  groupNames_.clear();
  groups_.clear();
  currentGroup_ = -1;
  // No decoys unless MinDecoy is above 0, even with a MaxDecoy given; a maximum below the minimum
  // also gives none.
  decoyCount_ = minDecoy_ > 0 && maxDecoy_ >= minDecoy_ ? Random::Instance().RangeInt(minDecoy_, maxDecoy_) : 0;
  const MinigameInfo* record = GetInfo();
  if (!record) return;

  std::vector<const ItemListEntry*> nonStatic;
  std::vector<const ItemListEntry*> statics;
  std::vector<const ItemListEntry*> pool;
  GatherCandidates(&nonStatic, &statics);
  // Decoys leave both lists, or they would be dealt as pairs.
  ExtractDecoys(nonStatic, pool);
  ExtractDecoys(statics, pool);
  // An entry without a group could never be matched: it is warned about and never placed.
  const auto groupless = [](const ItemListEntry* entry) { return entry->CustomData.empty(); };
  nonStatic.erase(std::remove_if(nonStatic.begin(), nonStatic.end(), groupless), nonStatic.end());
  statics.erase(std::remove_if(statics.begin(), statics.end(), groupless), statics.end());
  std::vector<int32_t> typesA;
  std::vector<int32_t> typesB;
  GetRoundWaypointTypes(typesA, true);
  GetRoundWaypointTypes(typesB, false);
  // Creates the groups in the order of the candidates, not in that of the random picks below.
  // Those that get no pair are removed again before play.
  for (const ItemListEntry* entry : nonStatic) AddToGroup(entry->CustomData, -1);

  if (lastRound && free.size() >= kGroupPairRewardWaypoints && PlaceRewardPair(nonStatic, free, typesA, typesB)) {
    // Key 1 now belongs to the special pair; using it again would let pieces of two different
    // pairs match.
    key = 2;
    remaining -= 2;
  }
  // A pair of the entry with the next key; false ends the step.
  const auto placeNext = [&](const ItemListEntry* entry, const char* noLayout) {
    if (free.size() < 2) {
      const HOMLayout* layout = GetLayout();
      LOG_BADDATA(record->Name << " has insufficient slots in layout "
                               << (layout ? layout->GetName() : std::string(noLayout)));
      return false;
    }
    if (!PlacePair(entry->Item, key, free, typesA, typesB)) {
      LOG_BADDATA("Failed to add '" << entry->Item << "' item pair!!");
      return false;
    }
    AddToGroup(entry->CustomData, key);
    SetNeededCount(GetNeededCount() + 1);
    remaining -= 2;
    return true;
  };
  for (const ItemListEntry* entry : statics) {
    if (!placeNext(entry, "none")) break;
    ++key;
    if (remaining < 1) break;
  }
  while (!nonStatic.empty() && remaining >= 1) {
    const size_t pick = PickGroupPairIndex(nonStatic.size());
    if (!placeNext(nonStatic[pick], "unknown")) break;
    nonStatic.erase(nonStatic.begin() + static_cast<std::ptrdiff_t>(pick));
    if (remaining <= 0) break;
    ++key;
  }
  // Decoys come after the pairs and get only the waypoints those left over.
  PlaceDecoys(pool, free);
  // Has to come before the first group is chosen: a group without pairs could not be completed,
  // and removing groups shifts the positions.
  RemoveEmptyGroups();
  if (HOMLayout* layout = GetLayout()) layout->SnapItemsToWaypoints();
  currentGroup_ = NextGroup(-1, randomGroupOrder_);
}

// ---- play ----

bool HOMMinigameColGroupPair::IsMatch(const SlotEntry* a, const SlotEntry* b) {
  // Decoys are ruled out because they share one key and would match each other. Checking a alone
  // against the current group is enough, as b has the same key.
  return a && b && !IsDecoy(a) && !IsDecoy(b) && a->key == b->key && IsInCurrentGroup(a);
}

void HOMMinigameColGroupPair::OnWrongPair(SlotEntry* selected, SlotEntry* entry) {
  if (!selected || !entry || IsDecoy(selected) || IsDecoy(entry)) return;
  // Only a true pair from a group that is not current is reported here; two pieces with different
  // keys return without a message.
  if (selected->key != entry->key || IsInCurrentGroup(selected)) return;
  const MinigameInfo* record = GetInfo();
  HOMRoom* room = GetRoom();
  if (showWrongPairTooltip_ && record && room) room->ShowMessage(record->Name + "_wrong_pair", kWrongPairSeconds, 0);
  OnItemWrong(entry->item.Get());
}

void HOMMinigameColGroupPair::ResolveMatch(SlotEntry* first, SlotEntry* second) {
  HOMMinigameCollection::ResolveMatch(first, second);
  // The two just matched are skipped by pointer, so it does not matter whether the base class has
  // marked them found yet. Any other unfound entry of the group keeps it current; decoys do not
  // count.
  for (const auto& entry : GetEntries()) {
    if (entry.get() == first || entry.get() == second || entry->found) continue;
    if (IsInCurrentGroup(entry.get())) return;
  }
  currentGroup_ = NextGroup(currentGroup_, randomGroupOrder_);
}

int HOMMinigameColGroupPair::ShowHint(std::unique_ptr<HOMGameItem>* /*target*/) {
  if (IsEffectRunning(false) || GetFoundCount() >= GetNeededCount()) return kGroupPairNoHint;
  HOMRoom* room = GetRoom();
  if (!room) return kGroupPairNoHint;
  std::vector<SlotEntry*> candidates;
  for (const auto& entry : GetEntries()) {
    HOMItem* item = entry->item.Get();
    if (item && !entry->found && IsInCurrentGroup(entry.get()) && !IsItemBusy(item, kGroupPairHintBusyFlag)) {
      candidates.push_back(entry.get());
    }
  }
  if (candidates.size() < 2) return kGroupPairNoHint;
  SlotEntry* selected = GetSelected();
  // A selected piece is used only if it belongs to the current group. Otherwise the hint starts
  // from a random candidate, so that it points at a pair that would match now.
  SlotEntry* hinted = selected && selected->key >= 0 && IsInCurrentGroup(selected)
                          ? selected
                          : candidates[PickGroupPairIndex(candidates.size())];
  room->ShowHintOnItem(hinted->item.Get(), 0);
  for (SlotEntry* partner : candidates) {
    if (partner == hinted || !IsMatch(hinted, partner)) continue;
    room->ShowHintOnItem(partner->item.Get(), 0);
    break;
  }
  return kGroupPairHintShown;
}

bool HOMMinigameColGroupPair::GetItemState(HOMItem* item, uint32_t* flags) const {
  if (!HOMMinigameCollection::GetItemState(item, flags)) return false;
  // A caller without flags gets only the yes or no; otherwise the decoy bit is added to what the
  // base class has set.
  if (!flags) return true;
  for (const auto& entry : GetEntries()) {
    if (entry->item.Get() == item && IsDecoy(entry.get())) *flags |= kDecoyState;
  }
  return true;
}

// ---- the title ----

std::string HOMMinigameColGroupPair::GetTitle() const {
  const MinigameInfo* record = GetInfo();
  const std::string reward = record ? record->RewardItem : std::string();
  const HOMSysOpt* options = HOMSysOpt::Instance();
  const bool rewardTitle = options && options->rewardTitlesLastGroup != 0;
  if (currentGroup_ >= 0) {
    const bool lastGroup = groupNames_.size() == static_cast<size_t>(currentGroup_) + 1;
    if (!(rewardTitle && lastGroup)) {
      // The group's position leads to its name through nameIndex, because the two lists need not
      // run in step once empty or finished groups are gone.
      return "COLLECT_" + groupNames_[static_cast<size_t>(groups_[static_cast<size_t>(currentGroup_)].nameIndex)];
    }
    return reward.empty() ? std::string() : "COLLECT_" + reward;
  }
  // Without a current group the reward gives the title only while the option is off.
  if (!rewardTitle && !reward.empty()) return "COLLECT_" + reward;
  return std::string();
}

void HOMMinigameColGroupPair::InitUI() {
  HOMMinigameCollection::InitUI();
  HOMMinigameUIBase* ui = GetUI();
  if (!ui || !ui->CanShowMessage()) return;
  const std::string title = GetTitle();
  if (!title.empty()) ui->ShowMessage(title, std::string());
}

}  // namespace hom
